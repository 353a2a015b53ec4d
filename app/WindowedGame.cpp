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
#include "online/GameServiceClient.h"
#include "online/OnlineServices.h"
#include "scenes/MainScene.h"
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

// Until the menus are built, leaving a level (or finishing a season) comes back to
// the level the player is at.
class OpenCurrentLevel : public engine::Component {
public:
    void Start() override {
        try {
            OpenLevel(PlayerCurrentLevel());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("zerafin: cannot open the current level: ") + e.what());
        }
    }
};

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
    if (!engine::SceneManager::IsRegistered("FirstMenu"))
        engine::SceneManager::Register("FirstMenu", [](engine::Scene& scene) {
            scene.CreateGameObject("OpenCurrentLevel")->AddComponent<OpenCurrentLevel>();
        });
    if (options.seed) engine::Random::InitState(*options.seed);
    // Escape is the device's Back key. With no menus yet the bottom of the back
    // stack is the "leave the game?" question.
    OnBackEventListener::Install();
    OnBackEventListener::FirstMenuResetStack();
    OnBackEventListener::AllowToBack = true;
    // The account check runs while the first level opens (the preloader's place until
    // there is one); with no menu yet, every level change is where the save goes up.
    OnlineServices::Install();
    GameServiceClient::UploadScenes = {"FirstMenu", std::string(MainScene::kName)};
    GameServiceClient::StartUpScenes = {"FirstMenu", "PreLoader", std::string(MainScene::kName)};
    GameServiceClient::ReloadAfterRestore = {"FirstMenu", std::string(MainScene::kName)};
    OnlineServices::StartUpCheck();
    OpenLevel(options.level ? *options.level : PlayerCurrentLevel());
    SoundManager::PlayGameMusic();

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
