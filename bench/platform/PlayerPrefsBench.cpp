// Cost of the settings store: look-ups served from memory, and saves that write
// changed keys to disk in one fully synced transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// Each benchmark creates its own store on disk in a fresh temporary folder, fills it with
// generated keys, and times look-ups, saves or openings. The store is reached through static
// calls, so only one TempStore may live at a time: its constructor opens the store and its
// destructor closes it.
struct TempStore {
    TempStore() {
        std::string t = (std::filesystem::temp_directory_path() / "zerafin-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the writable buffer of t and not a
        // temporary's.
        dir = ::mkdtemp(t.data());
        engine::Log::SetQuiet(true);
        PlayerPrefs::Open(dir / "prefs.sqlite");
    }
    ~TempStore() {
        // Closed before the folder goes, so the database is not deleted while in use.
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("messageItem_" + std::to_string(i) + "_1_IsFisrtLoaded");
    return keys;
}

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
    // Saved before the loop, so the look-ups run with no changes pending.
    PlayerPrefs::Save();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_GetInt);

// state.range(0) keys changed, then one Save().
void BM_SaveChanged(benchmark::State& state) {
    TempStore store;
    const auto keys = Keys(static_cast<int>(state.range(0)));
    int v = 0;
    for (auto _ : state) {
        // v keeps rising across iterations, so a key never gets the value it already holds: with
        // 10 keys the first pass writes 1 to 10, the second 11 to 20.
        for (const auto& k : keys) PlayerPrefs::SetInt(k, ++v);
        PlayerPrefs::Save();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveChanged)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Opening a store of 1000 keys (integrity check and load).
void BM_Open(benchmark::State& state) {
    TempStore store;
    for (const auto& k : Keys(1000)) PlayerPrefs::SetString(k, std::string(40, 'x'));
    PlayerPrefs::Close();
    for (auto _ : state) PlayerPrefs::Open(store.dir / "prefs.sqlite");
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

}  // namespace
