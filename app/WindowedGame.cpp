#include "WindowedGame.h"

#include <stdexcept>

#include "engine/headless/HeadlessDriver.h"

#ifdef ZERAFIN_HAVE_SDL

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/sdl/SceneWindow.h"
#include "persistence/LevelProfileStore.h"
#include "puzzle/GameManager.h"
#include "puzzle/catalogue/StepClass.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScenes.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"

namespace {

int Number(const std::string& text, const char* what) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(std::string("the level profile's ") + what + " \"" + text + "\" is not a number");
    return v;
}

// Opens level `number` the way the level map does: first-visit flag, the start
// event, then the level's scene through the profile's load hook.
void OpenLevel(int number) {
    const std::string name = LevelProfile::LevelName(number);
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level) throw std::runtime_error("the level profile has no \"" + name + "\"");
    // Outside the catalogue: the catalogue's own error, before anything changes.
    StepClass::GetStep(Number(level->group, "group"), Number(level->argument, "level number"));
    GameManager::OpenLevel(*level);
}

}  // namespace

int PlayerCurrentLevel() {
    const LevelProfile& profile = LevelProfileStore::Profile();
    if (profile.levels.empty()) throw std::runtime_error("the level profile has no levels");
    int number = 0;
    for (const LevelProfileLevel& level : profile.levels) {
        ++number;
        if (!level.locked && !level.completed) return number;
    }
    return number;
}

FrameLoopResult RunWindowedGame(const AppOptions& options) {
    StepClass::DBDataset();  // a missing or damaged level database stops here, named
    MainScene::Register();
    LevelProfileStore::SetLoadSceneHook([](const LevelProfileLevel& l) {
        engine::SceneManager::LoadScene(l.scene.empty() ? std::string(MainScene::kName) : l.scene);
    });
    PreLoader::Register();
    if (options.seed) engine::Random::InitState(*options.seed);
    // Escape is the device's Back key; the bottom of the back stack is the menu's
    // "leave the game?" question.
    OnBackEventListener::Install();
    OnBackEventListener::FirstMenuResetStack();
    if (options.level) {
        // Straight into a level; leaving it goes to the first menu.
        PreLoader::EnsureSeasonCover();
        OnBackEventListener::AllowToBack = true;
        OpenLevel(*options.level);
        SoundManager::PlayGameMusic();
    } else {
        // The preloader allows Back once its logo has gone.
        OnBackEventListener::AllowToBack = false;
        engine::SceneManager::LoadScene(PreLoader::kName);
    }

    engine::sdl::WindowOptions window;
    window.screenshot = options.screenshot;
    window.frames = options.frames;
    engine::Log::Info(options.screenshot.empty() ? "zerafin: window, real clock"
                                                 : "zerafin: offscreen screenshot, fixed step of 1/60 s");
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
        engine::sdl::SaveSceneScreenshot(file);
    };
#else
    (void)bot;
    throw std::runtime_error("this build has no window front end to draw --screenshot");
#endif
}
