#include "WindowedGame.h"

#include <stdexcept>

#include "engine/headless/HeadlessDriver.h"

#ifdef ZERAFIN_HAVE_SDL

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_ttf.h>
#include "LevelStart.h"
#include "OnlineStart.h"
#include "PicturesVersion.h"
#include "art/GameArt.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/DesktopShare.h"
#include "engine/sdl/SceneWindow.h"
#include "puzzle/catalogue/StepClass.h"
#include "scenes/MenuScenes.h"
#include "shell/OnBackEventListener.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/StartUpSettings.h"

EndScenes::~EndScenes() {
    try {
        engine::Engine::Reset();
    } catch (...) {
        // Ending the game on the way out of an error: nothing more to report.
    }
}

void LoadFirstScenes(const AppOptions& options, std::function<bool()> onlineReady) {
    StepClass::DBDataset();                               // a missing or damaged level database stops here, named
    if (options.level) CheckLevelNumber(*options.level);  // before anything starts
    RegisterLevelScenes([](const std::string& scene) { engine::SceneManager::LoadScene(scene); });
    // The menus replace the stand-in first menu.
    PreLoader::Register();
    SettingsManager::ApplyStoredSettings();
    if (options.seed) engine::Random::InitState(*options.seed);
    // Escape is the device's Back key; the bottom of the back stack is the menu's
    // "leave the game?" question.
    OnBackEventListener::Install();
    OnBackEventListener::FirstMenuResetStack();
    // The desktop's share sheet (the clipboard) and the pictures handed to it.
    engine::sdl::InstallClipboardShareSheet();
    engine::sdl::InstallPictureEncoder(art::GamePictures());
    // Online once the first frame is up and the local service (if any) has its address.
    // Set before the scenes are built: the preloader's remote configuration asks its
    // source as it wakes.
    StartOnlineServicesAfterFirstFrame(options.level.has_value(), std::move(onlineReady));
    if (options.level) {
        // Straight into a level; leaving it goes to the first menu.
        PreLoader::EnsureServices();
        OnBackEventListener::AllowToBack = true;
        OpenLevelNumber(*options.level);
    } else {
        // The preloader allows Back once its logo has gone.
        OnBackEventListener::AllowToBack = false;
        StartUpSettings::CheckStore();  // a store that does not decipher stops here
        engine::SceneManager::LoadScene(PreLoader::kName);
    }
}

std::string WindowPicturesVersion() {
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    const SDL_version* ttf = TTF_Linked_Version();
    int ft[3] = {0, 0, 0}, hb[3] = {0, 0, 0};
    TTF_GetFreeTypeVersion(&ft[0], &ft[1], &ft[2]);
    TTF_GetHarfBuzzVersion(&hb[0], &hb[1], &hb[2]);
    auto v = [](int a, int b, int c) { return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c); };
    return std::string(PicturesVersion()) + " sdl " + v(sdl.major, sdl.minor, sdl.patch) + " ttf " +
           v(ttf->major, ttf->minor, ttf->patch) + " ft " + v(ft[0], ft[1], ft[2]) + " hb " + v(hb[0], hb[1], hb[2]);
}

std::filesystem::path ShippedPicturesDir() { return engine::Resources::Root() / "pictures"; }

FrameLoopResult RunWindowedGame(const AppOptions& options, LocalService* service) {
    EndScenes endScenes;
    LoadFirstScenes(options, [service] { return !service || service->Settled(); });

    engine::sdl::WindowOptions window;
    window.title = "Zerafin";
    window.pictures = &art::GamePictures();
    window.sounds = &art::GameSounds();
    // Pictures painted once are read back on later starts, per build of the painters
    // and per version of the libraries that draw their text.
    window.pictureCacheDir = engine::Application::persistentDataPath() / "pictures";
    window.picturesVersion = WindowPicturesVersion();
    // The build painted the first screens at the usual window size.
    window.pictureSeedDir = ShippedPicturesDir();
    window.composeCacheDir = engine::Application::persistentDataPath() / "compose-cache";
    window.screenshot = options.screenshot;
    window.frames = options.frames;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool unseen = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    engine::Log::Info(!options.screenshot.empty() ? "zerafin: offscreen screenshot, fixed step of 1/60 s"
                      : unseen ? std::string("zerafin: no window (SDL_VIDEODRIVER=") + driver + "), real clock"
                               : std::string("zerafin: window, real clock"));
    const auto limit = [&options] {
        if (QuitSignalReceived()) return true;
        return options.seconds && engine::Time::time() + 1e-6 >= *options.seconds;
    };
    std::string error;
    if (engine::sdl::RunSceneWindowed(window, limit, &error) != 0) throw std::runtime_error(error);
    FrameLoopResult r;
    r.frames = static_cast<std::uint64_t>(engine::Time::frameCount());
    r.gameSeconds = engine::Time::timeAsDouble();
    return r;
}

#endif  // ZERAFIN_HAVE_SDL

void ShootAfterAutoplay(const AppOptions& options, AutoplayOptions& bot) {
    if (options.screenshot.empty()) return;
#ifdef ZERAFIN_HAVE_SDL
    const std::filesystem::path file = options.screenshot;
    const int frames = static_cast<int>(options.frames.value_or(90));
    bot.afterOutcome = [file, frames](engine::HeadlessDriver& driver) {
        driver.Step(frames);
        engine::sdl::SaveSceneScreenshot(file, 540, 960, {}, &art::GamePictures());
    };
#else
    (void)bot;
    throw std::runtime_error("this build has no window front end to draw --screenshot");
#endif
}
