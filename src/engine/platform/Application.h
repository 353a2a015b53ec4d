#pragma once
// Facts about the running program and the few things it asks of the desktop.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class ApplicationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Application {
public:
    static const std::string& version();
    static void SetVersion(std::string_view version);

    // $XDG_DATA_HOME/zerafin or ~/.local/share/zerafin unless set. Created on first
    // use; throws ApplicationError ("<dir>: <what>") if it cannot be created, read
    // or written.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);
    // The folder the default rule gives (no checks, nothing created).
    static std::filesystem::path DefaultPersistentDataPath();

    // Opens an http, https or mailto address with xdg-open (no shell). False, with a
    // log line, when the address is refused or the opener cannot be started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableURL(std::string_view url);
    // The program used by OpenURL (tests point it at a recorder).
    static void SetURLOpener(std::string_view program);

    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();

    static std::string platform();
};

}  // namespace engine
