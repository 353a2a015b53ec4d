#include "Game.h"

#include <stdexcept>

#include "LevelStart.h"
#include "OnlineStart.h"
#include "WindowedGame.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "shell/OnBackEventListener.h"

namespace {

engine::HeadlessDriver* g_driver = nullptr;

// The level's scenes on the simulated clock, no window: the same flow as the window
// front (level, result windows, the next level), stepped by the frame loop.
FrameLoopResult RunHeadlessGame(const AppOptions& options) {
    const int level = options.level ? *options.level : PlayerCurrentLevel();
    CheckLevelNumber(level);
    engine::HeadlessDriver driver(kHeadlessStepSeconds);
    g_driver = &driver;
    RegisterLevelScenes([](const std::string& scene) { g_driver->LoadScene(scene); });
    if (options.seed) engine::Random::InitState(*options.seed);
    OnBackEventListener::Install();
    OnBackEventListener::FirstMenuResetStack();
    OnBackEventListener::AllowToBack = true;
    StartOnlineServices();
    OpenStart(options.level);
    engine::Log::Info("zerafin: headless, fixed step of 1/60 s");
    const FrameLoopResult r = RunFrameLoop(options, [&driver](double) { driver.Step(1); });
    g_driver = nullptr;
    return r;
}

}  // namespace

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
    return RunHeadlessGame(options);
}
