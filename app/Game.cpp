#include "Game.h"

#include <stdexcept>

#include "engine/platform/Log.h"

FrameLoopResult RunGame(const AppOptions& options) {
    if (!options.headless)
        throw std::runtime_error("this build has no window front end; run with --headless (see --help)");
    engine::Log::Info("zerafin: headless, fixed step of 1/60 s");
    return RunFrameLoop(options, [](double) {});
}
