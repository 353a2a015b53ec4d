#include "Game.h"

#include <stdexcept>

#include "WindowedGame.h"
#include "engine/platform/Log.h"

FrameLoopResult RunGame(const AppOptions& options) {
    if (!options.headless) {
#ifdef ZERAFIN_HAVE_SDL
        return RunWindowedGame(options);
#else
        throw std::runtime_error("this build has no window front end; run with --headless (see --help)");
#endif
    }
    if (!options.screenshot.empty())
        throw std::runtime_error("--screenshot draws with the window front end; leave out --headless");
    engine::Log::Info("zerafin: headless, fixed step of 1/60 s");
    return RunFrameLoop(options, [](double) {});
}
