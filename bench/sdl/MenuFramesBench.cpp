// The menus with the software renderer at 540 x 960: process start to the first menu
// being interactive (the fixed waits reported apart from the work), a first-menu frame
// while the wheel turns and while the map slides (median and worst), and the scene
// changes from the first menu to a level and back.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "art/GameArt.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SceneDrawList.h"
#include "engine/ui/PageScroller.h"
#include "persistence/Cryptography.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/GameLevelsManager.h"
#include "progression/RadialMenuManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/catalogue/StepClass.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScenes.h"
#include "shell/SceneManagment.h"
#include "shell/StartUpSettings.h"

using namespace engine::sdl;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// A player with the catalogue's first 25 levels won, on a fresh data folder.
struct World {
    // Named with the process id, so two runs of the program at once don't share a folder. Worlds
    // within one process do share the name, and each destructor removes the folder before the next
    // World makes it again.
    std::filesystem::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<Renderer2D> renderer;
    // Not owned. The same registry goes to Renderer2D and to each SceneDrawList, so what is
    // collected and what is drawn refer to one set of pictures.
    const PainterRegistry* pictures = &art::GamePictures();

    World() {
        dir = std::filesystem::temp_directory_path() / ("zerafin_bench_menu_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Log::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir);
        // Order matters from here: the settings are loaded before Cryptography configures itself
        // from them, and PlayerPrefs is opened before SecurePlayerPrefs writes its first flag.
        engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
        Cryptography::ConfigureFromSettings();
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        engine::PlayerPrefs::OpenInMemory();
        SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
        for (Enums::SPPKey k : {Enums::SPPKey::IsHelpShow1, Enums::SPPKey::IsHelpShow2, Enums::SPPKey::IsHelpShow3,
                                Enums::SPPKey::IsHelpShow5, Enums::SPPKey::IsHelpShowGift})
            SecurePlayerPrefs::SetBool(k, true);
        // The level store is reached through static calls and each benchmark in the process builds
        // its own World, so the store is unloaded before this player's wins are written.
        LevelProfileStore::Unload();
        for (int n = 1; n <= 25; ++n) {
            LevelProfileStore::Unlock(LevelProfile::LevelName(n));
            LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
        }
        // Level 26 is unlocked but not completed, which leaves this player one open level after
        // the 25 won ones.
        LevelProfileStore::Unlock(LevelProfile::LevelName(26));
        SDL_Init(0);
        target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(target);
        fonts = std::make_unique<FontLibrary>(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    }
    ~World() {
        // Renderer2D was built on sdl, so it has to go first. Left to the unique_ptr it would be
        // destroyed only after this body, when SDL_DestroyRenderer has already run. The surface is
        // freed last because the software renderer draws into it.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        engine::PlayerPrefs::Close();
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Has to run before the first Frame(), since the constructor leaves renderer null. A second
    // call replaces the renderer, so a new start does not draw with one that has already drawn the
    // menu.
    void NewRenderer() {
        renderer = std::make_unique<Renderer2D>(sdl, *fonts, pictures);
        renderer->DrawInto(target);
        renderer->SetViewport(Viewport::Fit(540, 960));
    }
    // One frame as the window runs it: the engine's frame, then collecting and drawing.
    double Frame() {
        const auto a = Clock::now();
        engine::Engine::RunFrame();
        renderer->Draw(SceneDrawList(pictures));
        // SDL queues draw commands; flushing runs them here, so their cost falls inside this
        // frame's time and not in a later one.
        SDL_RenderFlush(sdl);
        return Ms(a, Clock::now());
    }
    // Runs once for each new driver: the hook holds a reference to the driver it was given, so it
    // must not be called after that driver is gone. IsStartUP is set again too, so a repeated
    // start begins with the same flag as the first.
    void Register(engine::HeadlessDriver& driver) {
        StartUpSettings::IsStartUP = true;
        MainScene::Register();
        PreLoader::Register();
        SceneManagment::OnFirstMenuLoaded();
        LevelProfileStore::SetLoadSceneHook([&driver](const LevelProfileLevel& l) { driver.LoadScene(l.scene); });
    }
    // The first menu with the wheel in, every picture painted once.
    void ToWheel(engine::HeadlessDriver& driver) {
        // The preloader is stepped until its scene can no longer be found, because the button
        // pressed next belongs to the menu that follows it.
        driver.LoadScene(PreLoader::kName);
        while (engine::SceneManager::GetSceneByName(PreLoader::kName)) Frame();
        driver.Press("Canvas/Menu/Main/PlayButton");
        for (int i = 0; i < 60; ++i) Frame();
    }
};

// Sorts its own copy, so the caller's samples keep their order. The median is the element at size
// / 2: ms[1] of 3 samples, ms[150] of 300, the upper of the two middle ones. With no samples no
// counter is set.
void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

// Start to the first menu taking presses: the preloader's scene and the menu built, every
// frame drawn; the fixed waits (2 s to close offline, the 1 s fade) are simulated time and
// reported apart.
void BM_StartToFirstMenu(benchmark::State& state) {
    World world;
    std::vector<double> work;
    double fixed = 0;
    for (auto _ : state) {
        engine::HeadlessDriver driver;
        world.Register(driver);
        world.NewRenderer();
        StepClass::Reset();
        // The clock starts after the driver, the registration and the renderer are made, so
        // median_ms leaves them out, although the benchmark's own time column includes them.
        // DBDataset() and LoadScene() count here but not in frames_ms, which sums the drawn frames
        // alone.
        const auto a = Clock::now();
        StepClass::DBDataset();
        const double t0 = driver.time();
        driver.LoadScene(PreLoader::kName);
        double frames = 0;
        while (engine::SceneManager::GetSceneByName(PreLoader::kName)) frames += world.Frame();
        work.push_back(Ms(a, Clock::now()));
        fixed = driver.time() - t0;
        // Overwritten on each pass, as is fixed, so both report the last start, while the median
        // and worst cover all of them.
        state.counters["frames_ms"] = frames;
    }
    Report(state, work);
    state.counters["fixed_waits_s"] = fixed;
    state.counters["fixed_close_s"] = StartUpSettings::kCloseOffline;
    state.counters["fixed_fade_s"] = StartUpSettings::kLogoFadeSeconds;
}

void BM_FirstMenuFrameWheelTurning(benchmark::State& state) {
    World world;
    std::vector<double> ms;
    {
        engine::HeadlessDriver driver;
        world.Register(driver);
        world.NewRenderer();
        world.ToWheel(driver);
        for (auto _ : state) {
            RadialMenuManager* wheel = RadialMenuManager::instance;
            // A finished turn is followed at once by another, so the samples are frames of a
            // moving wheel. Starting the turn falls outside the sample; the frame after it is
            // inside.
            if (!wheel->rotating) wheel->NextItem(0);
            ms.push_back(world.Frame());
        }
    }
    Report(state, ms);
}

void BM_FirstMenuFrameMapSliding(benchmark::State& state) {
    World world;
    std::vector<double> ms;
    {
        engine::HeadlessDriver driver;
        world.Register(driver);
        world.NewRenderer();
        world.ToWheel(driver);
        GameLevelsManager::instance->ShowLevelWindow(1, false);
        // Frames left unmeasured, so the opening of the level window does not mix with the
        // sliding.
        for (int i = 0; i < 90; ++i) world.Frame();
        bool forward = true;
        for (auto _ : state) {
            engine::PageScroller* pages = GameLevelsManager::instance->HSS;
            // A new slide starts only when the last has ended, and the direction flips at the
            // ends: three pages go 0, 1, 2, 1, 0. With a single page both tests match and the
            // second wins, so forward stays true.
            if (!pages->isMoving()) {
                if (pages->currentPage() == pages->pageCount() - 1) forward = false;
                if (pages->currentPage() == 0) forward = true;
                forward ? pages->NextScreen() : pages->PreviousScreen();
            }
            ms.push_back(world.Frame());
        }
    }
    Report(state, ms);
}

// The frame that changes the scene (the build of the new scene and its first drawing),
// from the first menu to a level and from a level back to the first menu.
void BM_SceneChange(benchmark::State& state) {
    World world;
    std::vector<double> toLevel, toMenu;
    {
        engine::HeadlessDriver driver;
        world.Register(driver);
        world.NewRenderer();
        world.ToWheel(driver);
        for (auto _ : state) {
            auto a = Clock::now();
            engine::SceneManager::LoadScene(MainScene::kName);
            world.Frame();
            toLevel.push_back(Ms(a, Clock::now()));
            // These frames are drawn but not timed, so what the new scene does just after loading
            // is over or under way before the change back is measured.
            for (int i = 0; i < 30; ++i) world.Frame();
            a = Clock::now();
            engine::SceneManager::LoadScene(SceneManagment::kFirstMenu);
            world.Frame();
            toMenu.push_back(Ms(a, Clock::now()));
            for (int i = 0; i < 30; ++i) world.Frame();
        }
    }
    std::sort(toLevel.begin(), toLevel.end());
    std::sort(toMenu.begin(), toMenu.end());
    // The fixed ten iterations give each list ten samples, so the median is the sixth smallest.
    state.counters["to_level_median_ms"] = toLevel[toLevel.size() / 2];
    state.counters["to_level_worst_ms"] = toLevel.back();
    state.counters["to_menu_median_ms"] = toMenu[toMenu.size() / 2];
    state.counters["to_menu_worst_ms"] = toMenu.back();
}

}  // namespace

BENCHMARK(BM_StartToFirstMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstMenuFrameWheelTurning)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FirstMenuFrameMapSliding)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_SceneChange)->Unit(benchmark::kMillisecond)->Iterations(10);
