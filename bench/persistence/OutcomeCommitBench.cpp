// The cost of saving one win: completion, next level, stars and the win's coins in
// one PlayerDataCommit (one profile text, one transaction), against the same four
// changes each saved on its own. The store is a real file in a scratch folder; the
// profile has 4 seasons of 60 levels, as shipped.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "persistence/Cryptography.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfile.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

std::string Phrase(std::size_t length, int start) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s.push_back(static_cast<char>(33 + (start + i * 7) % 94));
    return s;
}

class Scratch {
public:
    Scratch() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("zerafin-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        Cryptography::Configure(Phrase(125, 3), Phrase(126, 0), "a1b2c3d4e5f60718");
        SecurePlayerPrefs::Configure(Phrase(63, 11));
        engine::PlayerPrefs::Open(dir_ / engine::PlayerPrefs::kFileName);
        LevelProfileStore::SetConfiguration(LevelProfile::MakeDefault({60, 60, 60, 60}));
        LevelProfileStore::Unload();
        LevelProfileStore::Profile();
    }
    ~Scratch() {
        LevelProfileStore::Unload();
        LevelProfileStore::SetConfiguration(std::nullopt);
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// The four changes of a win; `i` varies them so every save has something to write.
void Win(int i) {
    const int n = 1 + i % 100;
    LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), (i / 100) % 2 == 0);
    LevelProfileStore::Unlock(LevelProfile::LevelName(n + 1));
    LevelProfileStore::SetInt(LevelProfile::LevelName(n), Enums::LevelPropertyKey::StarsCount, 1 + i % 3);
    SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 100 + i);
    PlayerDataCommit::SaveOrDefer();
}

void BM_WinOneCommit(benchmark::State& state) {
    Scratch scratch;
    int i = 0;
    for (auto _ : state) {
        PlayerDataCommit outcome;
        Win(i++);
        outcome.Commit();
    }
}

void BM_WinSavedStepByStep(benchmark::State& state) {
    Scratch scratch;
    int i = 0;
    for (auto _ : state) Win(i++);
}

}  // namespace

BENCHMARK(BM_WinOneCommit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinSavedStepByStep)->Unit(benchmark::kMicrosecond);
