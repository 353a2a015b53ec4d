/*
 * Filters log messages by level, flattens each to one line and sends it to standard error and to
 * an optional file. Write() does this work under one mutex, which the setters and getters share,
 * so settings may change while other threads log. The helpers ending in Locked expect the mutex to
 * be held and must not take it, since std::mutex is not recursive. The file's size is read on
 * opening and then counted in memory, and that count decides when Write() rotates.
 */
#include "engine/platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::filesystem::path path;
    // Null means file logging is off; path is then empty too whenever the mutex is free.
    std::FILE* file = nullptr;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxBytes = Log::kDefaultMaxFileBytes;
    LogLevel level = LogLevel::Info;
    bool quiet = false;
    LogLevel consoleLevel = LogLevel::Info;

    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
        case LogLevel::Off: break;
    }
    return "";
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // The part within the current second: 1234567 ms since the epoch gives 567.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// One entry is one line: embedded line breaks would let a message forge entries.
std::string OneLine(std::string_view message) {
    std::string out(message);
    for (char& c : out) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

// Opens s.path for appending. The counter starts at the size already there, so the limit also
// covers what earlier runs wrote; if the size cannot be read it starts at 0.
bool OpenFileLocked(LogState& s) {
    s.file = std::fopen(s.path.c_str(), "a");
    if (!s.file) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    s.fileBytes = ec ? 0 : size;
    return true;
}

// Closes the file, renames it and opens a fresh one at the same path. "game.log" becomes
// "game.log.1", replacing an older file of that name, so one old file is kept. On failure file
// stays null and path is cleared, which turns file logging off. The failure goes straight to
// stderr, since Write() would lock the mutex again.
void RotateLocked(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    std::filesystem::path old = s.path;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(s.path, old, ec);
    if (ec || !OpenFileLocked(s)) {
        std::fprintf(stderr, "zerafin: %s: cannot rotate the log file; file logging stops\n", s.path.c_str());
        s.path.clear();
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Relies on the order of LogLevel's values. A threshold of Off drops every line, as no level
    // that can be written reaches it.
    if (level == LogLevel::Off || level < s.level) return;
    const std::string text = OneLine(message);
    if (!s.quiet && level >= s.consoleLevel) {
        if (level == LogLevel::Info)
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", level == LogLevel::Error ? "error" : "warning", text.c_str());
    }
    if (!s.file) return;
    const std::string line = Timestamp() + " " + LevelName(level) + " " + text + "\n";
    // With a limit of 100 and 90 bytes in the file, a 20-byte line would make 110, so the file is
    // rotated and the line opens the new one; a 10-byte line still fits. An empty file is never
    // rotated, so a line longer than the limit is written whole.
    if (s.fileBytes > 0 && s.fileBytes + line.size() > s.maxBytes) {
        RotateLocked(s);
        if (!s.file) return;
    }
    if (std::fwrite(line.data(), 1, line.size(), s.file) == line.size()) s.fileBytes += line.size();
    // Flushed per line so the last words before a crash are on disk.
    std::fflush(s.file);
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed call leaves file logging off
    // instead of going back to the old file.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    s.fileBytes = 0;
    if (path.empty()) return true;
    if (!OpenFileLocked(s)) {
        if (!s.quiet)
            std::fprintf(stderr, "zerafin: %s: cannot open the log file: %s\n", path.c_str(), std::strerror(errno));
        s.path.clear();
        return false;
    }
    return true;
}

std::filesystem::path Log::File() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void Log::SetLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.level = level;
}

LogLevel Log::Level() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.level;
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.consoleLevel;
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

bool Log::Quiet() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.quiet;
}

void Log::SetMaxFileBytes(std::uintmax_t bytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Zero selects the default. A smaller limit takes effect at the next line written to the file.
    s.maxBytes = bytes == 0 ? kDefaultMaxFileBytes : bytes;
}

}  // namespace engine
