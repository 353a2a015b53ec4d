// The cost of one headless frame of "MainScene" while the win window runs its
// closing animation (word, stars, three gifts paid one after another) and the coin
// bar flies and counts the coins; and, for comparison, a frame of the same scene
// with no window open.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "economy/CoinSymbolManager.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "persistence/ZipClass.h"
#include "progression/ResultWindows.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameWindows.h"
#include "puzzle/catalogue/StepClass.h"
#include "scenes/MainScene.h"

namespace {

// Level3 builds a playable session from nothing: platform services first, then a small catalogue
// made by Level, then a scene loaded through a hook onto a headless driver. It hands over the
// session paused, with three gifts already collected. Both benchmarks step that same fixture one
// frame per iteration, so the gap between their times is the cost of the window and the coin
// count. The managers are reached through static instances, so only one Level3 may exist at a
// time.
Step Level(int number, const std::string& answer) {
    Step s;
    s.Type = StepType::Motaradef;
    s.FirstWord = "آغاز";
    s.SecondWord = s.SecondWordSpaced = answer;
    s.LevelNumber = number;
    s.Time = 8.f;
    RotateCurve c;
    c.rotationDir = RotationDir::Left;
    c.animationCurve.keys = {CurveKeyframe{0.f, 1.f}, CurveKeyframe{1.f, 1.f}};
    s.RotateCurves = {c};
    return s;
}

// A fresh data folder and store, a three-level catalogue, and level 3 open.
class Level3 {
public:
    Level3() {
        std::random_device rd;
        // The random suffix keeps runs from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() / ("zerafin_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        engine::Log::SetQuiet(true);
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Application::SetPersistentDataPath(dir_);
        // Settings must be loaded before the next line, because the cipher configuration is read
        // from them.
        engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
        Cryptography::ConfigureFromSettings();
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        engine::PlayerPrefs::OpenInMemory();
        SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
        nlohmann::ordered_json doc;
        doc["Items"] = std::vector<Step>{Level(0, "باد"), Level(1, "آب"), Level(2, "کتاب")};
        // The catalogue is zipped first and encrypted second, the form LoadFrom is given;
        // reversing the two would hand it something else.
        StepClass::LoadFrom(Cryptography::EncryptResourceFile(ZipClass::Gzip(doc.dump())));
        LevelProfileStore::SetConfiguration(LevelProfile::MakeDefault({3}));
        LevelProfileStore::Unload();
        engine::SceneManager::Register(std::string(MainScene::kName), [](engine::Scene& s) {
            // Build has to run first: the result windows are attached to the Canvas, which is
            // looked up in the scene just built.
            MainScene::Build(s);
            BuildResultWindows(s.Find("Canvas"));
        });
        driver_ = std::make_unique<engine::HeadlessDriver>();
        engine::HeadlessDriver* d = driver_.get();
        // The hook holds a bare pointer to the driver and must be set before LoadLevel. It stays
        // installed after this object is gone, so no level may be loaded until the next fixture
        // replaces it.
        LevelProfileStore::SetLoadSceneHook([d](const LevelProfileLevel& l) { d->LoadScene(l.scene); });
        LevelProfileStore::LoadLevel(LevelProfile::LevelName(3));
        d->StepUntil(
            [] { return GameManager::instance && GameManager::instance->GameStatus() == GameStatus::Curently; }, 1200);
        // Takes the first three gifts still on the dish as if the player had collected them, so
        // the level must have at least three.
        for (int i = 0; i < 3; ++i)
            GameManager::instance->GettedGiftByUser.push_back(
                GameManager::instance->dishScript->UnSettedGifts[static_cast<size_t>(i)]->transform());
        // The session stands still under the window, as after a win.
        GameManager::instance->PauseGame();
    }
    ~Level3() {
        // The driver goes first, so the scene is torn down while the profile, catalogue and store
        // it was built on are still there.
        driver_.reset();
        LevelProfileStore::Unload();
        StepClass::Reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // With an error code passed, a failed removal is ignored and does not throw out of the
        // destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    engine::HeadlessDriver& driver() { return *driver_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

void BM_MainSceneFrame_WinWindowAndCoinCount(benchmark::State& state) {
    Level3 level;
    // Valid only once the fixture has loaded its scene, and the scene is not reloaded during the
    // run.
    WinnerWindowManager* win = WinnerWindowManager::instance;
    int frames = 0;
    int windows = 0;
    auto open = [&] {
        win->Show(
            3, 3, [] {}, [] {}, [] {});
        ++windows;
    };
    open();
    for (auto _ : state) {
        level.driver().Step(1);
        ++frames;
        // Both must hold: the coin bar can still be counting when the window's own sequence is
        // over, and closing then would drop those frames from the measurement.
        if (win->IsSequenceDone() && CoinSymbolManager::IsStopd) {
            // Hiding and reopening are kept off the clock, so only frames with the window open are
            // timed.
            state.PauseTiming();
            win->Hide();
            // The window must be fully hidden before it is shown again, otherwise the next Show
            // would meet a closing animation.
            level.driver().StepUntil([win] { return win->state() == WindowManger::WindowState::Hidden; }, 120);
            open();
            state.ResumeTiming();
        }
    }
    // 600 frames over 3 windows give 200. The last window counts as a whole one even if the run
    // ends partway through it; windows is at least 1 because open() ran before the loop.
    state.counters["frames_per_window"] =
        benchmark::Counter(static_cast<double>(frames) / windows, benchmark::Counter::kDefaults);
}
BENCHMARK(BM_MainSceneFrame_WinWindowAndCoinCount)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrame_NoWindow(benchmark::State& state) {
    // The session is paused here too, so the window is the only difference from the benchmark
    // above.
    Level3 level;
    for (auto _ : state) level.driver().Step(1);
}
BENCHMARK(BM_MainSceneFrame_NoWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
