#pragma once
// The engine's log: plain lines to standard error and, once a file is set, to a
// log file that is rotated (file -> file.1) when it passes a size limit so it never
// grows without bound.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends to this file from now on (created if missing). An empty path stops
    // file logging. Returns false (and says so on stderr) if the file cannot be opened.
    static bool SetFile(const std::filesystem::path& path);
    static std::filesystem::path File();

    // Lines below this level are dropped (both outputs).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Lines below this level stay off stderr; the file still gets them. Default Info.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Quiet: nothing on stderr (tests); the file still gets every line.
    static void SetQuiet(bool quiet);
    static bool Quiet();

    // Size at which the file is rotated; default 1 MiB.
    static void SetMaxFileBytes(std::uintmax_t bytes);
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 1024 * 1024;
};

}  // namespace engine
