#pragma once
// Command-line flags of the zerafin binary. Each flag is one row of the table in
// AppOptions.cpp; a new flag adds a field here and a row there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;                       // the log's information lines on stderr too
    std::optional<std::uint64_t> frames;        // stop after this many frames
    std::optional<double> seconds;              // stop after this much game time
    std::optional<std::uint32_t> seed;          // seed of the engine's Random
    std::filesystem::path dataDir;              // empty: the default data folder
    std::filesystem::path settingsFile;         // empty: $ZERAFIN_SETTINGS, else none
    std::filesystem::path assetsDir;            // empty: the build's assets folder
    std::optional<int> level;                   // --level N: the level the autoplay bot opens
    std::string autoplay;                       // --autoplay PLAN, steps joined by commas (empty: no bot)
    std::optional<std::pair<int, int>> levels;  // --levels A-B: the bot plays A to B in one process
    std::filesystem::path screenshot;           // --screenshot FILE.png: render offscreen, write it, stop
    bool fromStart = false;                     // --from-start: the bot starts at the preloader
};

// Throws UsageError with a one-line message for unknown flags, missing or bad values.
AppOptions ParseAppOptions(const std::vector<std::string>& args);
std::string AppUsage();
