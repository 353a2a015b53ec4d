// Loading the shipped level catalogue from its bytes: decipher, gunzip, parse.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "persistence/ZipClass.h"
#include "puzzle/catalogue/JsonHelper.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/StepRules.h"

namespace {

// Measures StepClass::Decode as a whole, then the cipher, gunzip, parse and layout check one by
// one. The input comes from ShippedBytes, which on first use loads the settings, configures the
// cipher and reads the file into a static vector that later calls share. The single-stage
// benchmarks run the stages before theirs ahead of the timed loop, so only their own stage is on
// the clock.
const std::vector<std::uint8_t>& ShippedBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        engine::Settings::Load(std::string(ZERAFIN_TEST_SOURCE_DIR) + "/content/settings.json");
        Cryptography::ConfigureFromSettings();
        std::ifstream in(std::string(ZERAFIN_TEST_ASSETS_DIR) + "/" + StepClass::kResourceName, std::ios::binary);
        std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that cannot be opened yields no bytes, just like an empty one, so this check
        // covers both. Throwing leaves the static uninitialised, and the next call tries the load
        // again.
        if (b.empty()) throw std::runtime_error("level database not built");
        return b;
    }();
    return bytes;
}

void BM_DecodeCatalogue(benchmark::State& state) {
    const auto& bytes = ShippedBytes();
    std::size_t records = 0;
    for (auto _ : state) {
        auto steps = StepClass::Decode(bytes);
        records = steps.size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["records"] = static_cast<double>(records);
    // Counts the enciphered file's size, while BM_ParseOnly counts the unzipped JSON text, so the
    // two byte rates are not directly comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeCatalogue)->Unit(benchmark::kMillisecond);

// The three stages alone, to see where the time goes.
void BM_DecipherOnly(benchmark::State& state) {
    const auto& bytes = ShippedBytes();
    for (auto _ : state) benchmark::DoNotOptimize(Cryptography::DecryptBytesFile(bytes));
}
BENCHMARK(BM_DecipherOnly)->Unit(benchmark::kMillisecond);

void BM_GunzipOnly(benchmark::State& state) {
    // ShippedBytes is evaluated as the argument, so the cipher is already configured when
    // DecryptBytesFile starts.
    const auto payload = Cryptography::DecryptBytesFile(ShippedBytes());
    for (auto _ : state) benchmark::DoNotOptimize(ZipClass::Unzip(payload));
}
BENCHMARK(BM_GunzipOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseOnly(benchmark::State& state) {
    const std::string json = ZipClass::Unzip(Cryptography::DecryptBytesFile(ShippedBytes()));
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::FromJson<Step>(json));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

// The layout check the reader runs over every record after parsing.
void BM_LayoutCheckOnly(benchmark::State& state) {
    const auto steps = JsonHelper::FromJson<Step>(ZipClass::Unzip(Cryptography::DecryptBytesFile(ShippedBytes())));
    // One iteration walks the whole catalogue; divide its time by the records counter for the cost
    // per record.
    for (auto _ : state)
        for (const Step& s : steps) benchmark::DoNotOptimize(StepRules::Layout(s));
    state.counters["records"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_LayoutCheckOnly)->Unit(benchmark::kMicrosecond);
