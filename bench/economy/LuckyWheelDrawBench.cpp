// The lucky wheel's weighted draw: 1,000,000 draws through the window's draw table,
// the observed share of each prize against its weight (counters prize<k>_observed and
// prize<k>_weight, in per mille), and the time per draw.
#include <benchmark/benchmark.h>

#include <vector>

#include "economy/LuckyWheelWindowsManager.h"
#include "engine/core/Random.h"

namespace {

void BM_LuckyWheelDraw(benchmark::State& state) {
    const std::vector<engine::Vec2> prizes = LuckyWheelWindowsManager::DefaultPrizes();
    const auto ranges = LuckyWheelWindowsManager::CalcPDF(prizes);
    double total = 0;
    for (const auto& p : prizes) total += p.y;
    engine::Random::InitState(12345);
    std::vector<long> counts(prizes.size(), 0);
    long draws = 0;
    const auto uniform = [](int n) { return engine::Random::Range(0, n); };
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            const int k = LuckyWheelWindowsManager::IndexForDraw(ranges, engine::Random::Range(0, 1000), uniform);
            ++counts[static_cast<std::size_t>(k)];
        }
        draws += 1000000;
    }
    for (std::size_t k = 0; k < prizes.size(); ++k) {
        state.counters["prize" + std::to_string(k) + "_weight"] = 1000.0 * prizes[k].y / total;
        state.counters["prize" + std::to_string(k) + "_observed"] = 1000.0 * static_cast<double>(counts[k]) / draws;
    }
    state.counters["ns_per_draw"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LuckyWheelDraw)->Unit(benchmark::kMillisecond)->Iterations(1);
