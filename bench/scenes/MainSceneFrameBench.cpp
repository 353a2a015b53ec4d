// Headless frame cost of "MainScene" during play: a shipped level with its timer
// running and tiles on the dish, one simulated frame per iteration (one core).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "autoplay/Autoplay.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/GameManager.h"
#include "scenes/MainScene.h"

namespace {

struct Level {
    std::unique_ptr<engine::HeadlessDriver> driver;

    void Open(int n) {
        driver = std::make_unique<engine::HeadlessDriver>();
        engine::HeadlessDriver* d = driver.get();
        LevelProfileStore::SetLoadSceneHook([d](const LevelProfileLevel& l) { d->LoadScene(l.scene); });
        GameManager::CurentLevelIsFirst = true;
        LevelProfileStore::LoadLevel(LevelProfile::LevelName(n));
        d->StepUntil(
            [] { return GameManager::instance && GameManager::instance->GameStatus() == GameStatus::Curently; }, 1200);
        // Two tiles on the dish, well apart, and the timer running.
        Autoplay::TapAtRimAngle(*d, 0, 0);
        d->Step(2);
        Autoplay::TapAtRimAngle(*d, 0, 180);
        d->Step(2);
    }
};

void SetUpPlatform() {
    static bool done = false;
    if (done) return;
    done = true;
    const auto dir = std::filesystem::temp_directory_path() / "zerafin_bench_scene";
    std::filesystem::create_directories(dir);
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Log::SetQuiet(true);
    engine::Application::SetPersistentDataPath(dir);
    engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
    Cryptography::ConfigureFromSettings();
    engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
    engine::PlayerPrefs::OpenInMemory();
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
    MainScene::Register();
}

void BM_MainSceneFrame(benchmark::State& state) {
    SetUpPlatform();
    const int levelNumber = static_cast<int>(state.range(0));
    Level level;
    level.Open(levelNumber);
    for (auto _ : state) {
        if (GameManager::instance->isStopGameTimer) {
            state.PauseTiming();
            level.Open(levelNumber);
            state.ResumeTiming();
        }
        level.driver->Step(1);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// An early level (3 letters) and a late one (long answer, empty tiles, several segments).
BENCHMARK(BM_MainSceneFrame)->Arg(3)->Arg(120);
