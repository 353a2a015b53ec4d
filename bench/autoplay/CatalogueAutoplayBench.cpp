// The bot over a run of shipped levels: in this process, one level after another on one
// data folder (what `--levels A-B` does), against starting a process per level (what a
// script looping over `--level N` pays). The process start is measured on `--version`,
// for the binary with the window front end and for zerafin-headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <sstream>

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

extern char** environ;

namespace {

void FreshInstall() {
    static const auto dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("zerafin_bench_levels_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::Log::SetQuiet(true);
        engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
        Cryptography::ConfigureFromSettings();
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        return d;
    }();
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenInMemory();
    LevelProfileStore::Unload();
    GameManager::isFirstChanseWindows = false;
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
}

// Levels 1 to N won in one process.
void BM_LevelsInOneProcess(benchmark::State& state) {
    const int last = static_cast<int>(state.range(0));
    AutoplayOptions o;
    o.mode = "win";
    for (auto _ : state) {
        state.PauseTiming();
        FreshInstall();
        state.ResumeTiming();
        std::ostringstream out, err;
        if (Autoplay::RunLevels(o, 1, last, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * last);  // levels per second
}

// One process start and exit: exec, dynamic linking, static set-up, `--version`.
void BM_ProcessStart(benchmark::State& state, const char* binary) {
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(binary), const_cast<char*>("--version"), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, binary, &fa, nullptr, argv, environ) != 0) state.SkipWithError("spawn failed");
        posix_spawn_file_actions_destroy(&fa);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

}  // namespace

BENCHMARK(BM_LevelsInOneProcess)->Arg(10)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessStart, zerafin, ZERAFIN_BINARY)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessStart, zerafin_headless, ZERAFIN_HEADLESS_BINARY)->Unit(benchmark::kMillisecond);
