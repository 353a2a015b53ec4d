// zerafin: parse the flags, bring up the platform services, run the frame loop,
// save on the way out.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "AdsStart.h"
#include "AppOptions.h"
#include "FrameLoop.h"
#include "Game.h"
#include "LevelStart.h"
#include "LocalService.h"
#include "PlatformSession.h"
#include "WindowedGame.h"
#include "autoplay/Autoplay.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "persistence/PrefsCommand.h"

namespace {

// Pictures are large blocks that come and go with the windows. By default glibc
// keeps freed blocks in one arena per thread (the painter, the sound worker, the
// network) and, each time a large mapped block is freed, raises the size from which
// blocks are mapped, so later pictures land in the heap and stay after they are
// freed. A fixed threshold and two arenas give them back: about 8 MB less after a
// minute of play.
void KeepMemoryReturnable() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// "zerafin prefs WORDS... [--data-dir DIR] [--settings FILE]": the save inspector.
// The flags may stand anywhere; the other words go to the inspector.
int RunPrefs(const std::vector<std::string>& args) {
    std::vector<std::string> flags, words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" || args[i] == "--settings" || args[i] == "--assets") {
            flags.push_back(args[i]);
            if (i + 1 < args.size()) flags.push_back(args[++i]);
        } else {
            words.push_back(args[i]);
        }
    }
    AppOptions options;
    try {
        options = ParseAppOptions(flags);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zerafin: %s\nTry 'zerafin --help' for the list of options.\n", e.what());
        return 2;
    }
    try {
        PlatformSession session(options);
        const int status = RunPrefsCommand(words, std::cout, std::cerr);
        session.Close();
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zerafin: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    KeepMemoryReturnable();
    if (argc > 1 && std::string(argv[1]) == "prefs") {
        return RunPrefs(std::vector<std::string>(argv + 2, argv + argc));
    }
    AppOptions options;
    try {
        options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zerafin: %s\nTry 'zerafin --help' for the list of options.\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zerafin %s\n", ZERAFIN_VERSION);
        return 0;
    }

    // A normal start is quiet: information lines go to the log file only.
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    try {
        PlatformSession session(options);
        if (!options.autoplay.empty()) {
            // A plan that watches advertisements reaches the house network as play does.
            std::optional<LocalService> adService;
            if (options.autoplay.find("ad-watch") != std::string::npos ||
                options.autoplay.find("ad-close") != std::string::npos) {
                adService.emplace(options);
                adService->WaitUntilSettled();
                StartAds();
            }
            AutoplayOptions bot;
            bot.level = options.level.value_or(1);
            bot.mode = options.autoplay;
            bot.seed = options.seed.value_or(1);
            bot.fromStart = options.fromStart;
            int status = 0;
            if (options.levels) {
                CheckLevelNumber(options.levels->first);
                CheckLevelNumber(options.levels->second);
                status = Autoplay::RunLevels(bot, options.levels->first, options.levels->second, std::cout, std::cerr);
            } else {
                CheckLevelNumber(bot.level);
                ShootAfterAutoplay(options, bot);
                status = Autoplay::Run(bot, std::cout, std::cerr);
            }
            session.Close();
            return status;
        }
        InstallQuitSignals();
        LocalService service(options);  // ends with this run
        const FrameLoopResult r = RunGame(options, &service);
        engine::Log::Info("zerafin: stopped after " + std::to_string(r.frames) + " frames");
        session.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zerafin: %s\n", e.what());
        return 1;
    }
    return 0;
}
