/*
 * Holds the process-wide facts behind Application's static calls in one lazily built state object.
 * The data folder is resolved and tested on the first request, then cached until
 * SetPersistentDataPath() replaces it. OpenURL() filters the address, starts the opener without
 * waiting for it and remembers its pid so that a later OpenURL() can collect it. The state has no
 * lock, so callers must keep to one thread or synchronise themselves.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::string version = "0.0.0";
    std::filesystem::path dataPath;  // empty: the default rule
    // True once dataPath has passed CheckDataFolder(); before that it may be empty or an untested
    // override.
    bool dataPathChecked = false;
    std::string opener = "xdg-open";
    std::vector<pid_t> openers;  // started and not yet reaped
    bool quit = false;
};

AppState& S() {
    static AppState state;
    return state;
}

[[noreturn]] void Fail(const std::filesystem::path& dir, const std::string& what) {
    throw ApplicationError(dir.string() + ": " + what);
}

void CheckDataFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto st = std::filesystem::status(dir, ec);
    // Tested before ec, because status() may set ec for a missing path as well, and a missing
    // folder is to be created rather than reported.
    if (st.type() == std::filesystem::file_type::not_found) {
        std::filesystem::create_directories(dir, ec);
        if (ec) Fail(dir, "cannot create the data folder: " + ec.message());
    } else if (ec) {
        Fail(dir, "cannot reach the data folder: " + ec.message());
    } else if (st.type() != std::filesystem::file_type::directory) {
        Fail(dir, "the data folder is not a folder");
    }
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0)
        Fail(dir, std::string("the data folder is not readable and writable: ") + std::strerror(errno));
    // access() grants root everything; only writing a file tells whether the game's
    // files can be saved there (a read-only mount, a kernel folder).
    std::string probe = (dir / ".zerafin-probe-XXXXXX").string();
    // mkstemp() writes the name it chose over the X characters, so probe names the real file when
    // it is unlinked below.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) Fail(dir, std::string("the data folder is not writable: ") + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

// Never blocks: waitpid() with WNOHANG returns 0 for an opener that still runs, which keeps it in
// the list. Its own pid means it has ended and is now collected; ECHILD means there is no such
// child left to wait for. Without this, finished openers would stay behind as zombies.
void ReapOpeners(AppState& s) {
    std::erase_if(s.openers, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace

const std::string& Application::version() { return S().version; }

void Application::SetVersion(std::string_view version) { S().version = std::string(version); }

std::filesystem::path Application::DefaultPersistentDataPath() {
    // XDG says relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "zerafin";
    const char* home = std::getenv("HOME");
    // The password database is asked only when HOME is unset or empty.
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) throw ApplicationError("no home folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
    return std::filesystem::path(home) / ".local" / "share" / "zerafin";
}

const std::filesystem::path& Application::persistentDataPath() {
    AppState& s = S();
    if (!s.dataPathChecked) {
        std::filesystem::path dir = s.dataPath.empty() ? DefaultPersistentDataPath() : s.dataPath;
        CheckDataFolder(dir);
        // Reached only if the check did not throw, so after a failure nothing is cached and the
        // next call tries again.
        s.dataPath = std::move(dir);
        s.dataPathChecked = true;
    }
    return s.dataPath;
}

// Only records the folder; the check waits for the next persistentDataPath(). An empty path brings
// back the default rule. A relative path is made absolute now, so a later change of working
// directory does not move the folder.
void Application::SetPersistentDataPath(const std::filesystem::path& dir) {
    AppState& s = S();
    std::error_code ec;
    std::filesystem::path abs = dir.empty() ? dir : std::filesystem::absolute(dir, ec);
    s.dataPath = ec ? dir : abs;
    s.dataPathChecked = false;
}

bool Application::IsOpenableURL(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Blanks and control characters are never part of a well-formed address.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    if (scheme == "mailto") return !rest.empty();
    return false;
}

void Application::SetURLOpener(std::string_view program) {
    S().opener = program.empty() ? std::string("xdg-open") : std::string(program);
}

// True means only that the opener was started; how it ended is not looked at.
bool Application::OpenURL(std::string_view url) {
    AppState& s = S();
    ReapOpeners(s);
    if (!IsOpenableURL(url)) {
        Log::Warning("Application: not opening \"" + std::string(url) + "\": only http, https and mailto addresses");
        return false;
    }
    std::string program = s.opener;
    std::string arg(url);
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Handed over as one argument, no shell in between.
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp() returns the error number itself, so rc and not errno goes to strerror().
    if (rc != 0) {
        Log::Warning("Application: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    s.openers.push_back(pid);
    return true;
}

// Raises a flag and nothing more; whoever polls IsQuitRequested() has to act on it.
void Application::Quit() { S().quit = true; }
bool Application::IsQuitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

std::string Application::platform() { return "linux"; }

}  // namespace engine
