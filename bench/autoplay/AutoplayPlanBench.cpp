// Cost of whole autoplay plans on the headless engine (wall time per plan, one core):
// a plain win and the longest outcome path, a collision with a paid second chance
// and the win after it, coins counted in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "autoplay/Autoplay.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/GameManager.h"

namespace {

// Times Autoplay::Play for a fixed level and plan string, with each iteration starting from a new
// player store. The benchmark stops its clock, calls FreshInstall, starts the clock again and
// plays; a plan that misses its aim is reported as an error along with its JSON result.
// Process-wide set-up sits in a static initialiser and happens once, while the store, the level
// profile and the flags are reset on each call.
void FreshInstall() {
    static const auto dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("zerafin_bench_plan_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::Log::SetQuiet(true);
        engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
        Cryptography::ConfigureFromSettings();
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        return d;
    }();
    engine::Application::SetPersistentDataPath(dir);
    // The new in-memory store has to be open before SetBool below, so that the flag lands in the
    // store the plan will use and not in the one being dropped.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenInMemory();
    LevelProfileStore::Unload();
    GameManager::isFirstChanseWindows = false;
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
}

void BM_AutoplayPlan(benchmark::State& state, int level, const char* plan) {
    AutoplayOptions o;
    o.level = level;
    o.mode = plan;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshInstall();
        state.ResumeTiming();
        const AutoplayResult r = Autoplay::Play(o);
        if (!r.aimReached) state.SkipWithError(("plan missed its aim: " + r.ToJson()).c_str());
        // Overwritten on each pass, so the counter reports the last plan only.
        gameSeconds = r.seconds;
    }
    state.counters["game_s"] = gameSeconds;
}

}  // namespace

BENCHMARK_CAPTURE(BM_AutoplayPlan, win_level1, 1, "win")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoplayPlan, collide_pay_win_level20, 20, "collide,chance-pay,win")
    ->Unit(benchmark::kMillisecond);
