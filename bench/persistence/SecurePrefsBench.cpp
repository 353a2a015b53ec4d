// SecurePlayerPrefs reads and writes with the text-cipher key derived on every call
// (PBKDF2, 1000 rounds, twice per operation) and with the per-pass-phrase cache.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "persistence/Cryptography.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

// Both benchmarks pass their argument, 0 or 1, to SetUp, which configures the ciphers, switches
// the key cache and stores one Coins value; each iteration then times a single read or write. If
// no store is open yet, SetUp opens one in memory, which keeps disk time out of the figures.
std::string Phrase(std::size_t length, int start) {
    std::string s;
    // Since 7 and 94 share no factor, the steps visit all 94 characters from 33 to 126 before one
    // repeats; start 3 gives 36, 43, 50.
    for (std::size_t i = 0; i < length; ++i) s.push_back(static_cast<char>(33 + (start + i * 7) % 94));
    return s;
}

void SetUp(bool cache) {
    Cryptography::Configure(Phrase(125, 3), Phrase(126, 0), "a1b2c3d4e5f60718");
    SecurePlayerPrefs::Configure(Phrase(63, 11));
    Cryptography::SetKeyCacheEnabled(cache);
    if (!engine::PlayerPrefs::IsOpen()) engine::PlayerPrefs::OpenInMemory();
    // Stored before timing, so GetInt has a value to decrypt.
    SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 1234);
}

void BM_GetInt(benchmark::State& state) {
    SetUp(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins));
    state.SetLabel(state.range(0) ? "cached" : "uncached");
}

void BM_SetInt(benchmark::State& state) {
    SetUp(state.range(0) != 0);
    int v = 0;
    for (auto _ : state) SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, ++v);
    state.SetLabel(state.range(0) ? "cached" : "uncached");
}

}  // namespace

BENCHMARK(BM_GetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
