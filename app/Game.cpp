#include "Game.h"

#include <stdexcept>

#include "LevelStart.h"
#include "OnlineStart.h"
#include "WindowedGame.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "scenes/MenuScenes.h"
#include "shell/OnBackEventListener.h"
#include "shell/SettingsManager.h"
#include "shell/StartUpSettings.h"

namespace {

engine::HeadlessDriver* g_driver = nullptr;

// The level's scenes on the simulated clock, no window: the same flow as the window
// front (level, result windows, the next level), stepped by the frame loop.
FrameLoopResult RunHeadlessGame(const AppOptions& options) {
    if (options.level) CheckLevelNumber(*options.level);
    engine::HeadlessDriver driver(kHeadlessStepSeconds);
    g_driver = &driver;
    RegisterLevelScenes([](const std::string& scene) { g_driver->LoadScene(scene); });
    PreLoader::Register();
    SettingsManager::ApplyStoredSettings();
    if (options.seed) engine::Random::InitState(*options.seed);
    OnBackEventListener::Install();
    OnBackEventListener::FirstMenuResetStack();
    if (options.level) {
        // Straight into a level, as in the window.
        PreLoader::EnsureServices();
        OnBackEventListener::AllowToBack = true;
        StartOnlineServices(true);
        OpenLevelNumber(*options.level);
    } else {
        OnBackEventListener::AllowToBack = false;
        StartUpSettings::CheckStore();  // a store that does not decipher stops here
        StartOnlineServices(false);
        HandStartUpCheckToThePreloader();
        driver.LoadScene(PreLoader::kName);
    }
    engine::Log::Info("zerafin: headless, fixed step of 1/60 s");
    const FrameLoopResult r = RunFrameLoop(options, [&driver](double) { driver.Step(1); });
    g_driver = nullptr;
    return r;
}

}  // namespace

FrameLoopResult RunGame(const AppOptions& options, LocalService* service) {
    if (!options.headless) {
#ifdef ZERAFIN_HAVE_SDL
        return RunWindowedGame(options, service);
#else
        throw std::runtime_error("this build has no window front end; run with --headless (see --help)");
#endif
    }
    if (!options.screenshot.empty())
        throw std::runtime_error("--screenshot draws with the window front end; leave out --headless");
    if (service) service->WaitUntilSettled();
    return RunHeadlessGame(options);
}
