// zerafin: parse the flags, bring up the platform services, run the frame loop,
// save on the way out.
#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "FrameLoop.h"
#include "Game.h"
#include "PlatformSession.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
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

    try {
        PlatformSession session(options);
        InstallQuitSignals();
        const FrameLoopResult r = RunGame(options);
        engine::Log::Info("zerafin: stopped after " + std::to_string(r.frames) + " frames");
        session.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zerafin: %s\n", e.what());
        return 1;
    }
    return 0;
}
