// Loading a catalogue-sized resource from its bytes: decrypt, gunzip, parse the JSON
// of 120 level records. The shipped level database is measured too when the build
// has produced it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "persistence/ZipClass.h"

namespace {

// Measures turning an enciphered, gzipped JSON resource into a parsed document. Load holds the
// timed loop both benchmarks share: decrypt, unzip, parse, count the records. One benchmark feeds
// it a file made in memory from CatalogueJson and a generated phrase, the other the built database
// from disk with the phrase that Cryptography::File returns.
std::string Phrase(std::size_t length, int start) {
    std::string s;
    // The result stays within character codes 33 to 126, printable and without spaces. With start
    // 0 the codes run 33, 40, 47 and so on up to 124 at i = 13, then wrap to 37 at i = 14, since
    // 98 % 94 is 4. As 7 and 94 share no factor, a character comes back only after 94 steps.
    for (std::size_t i = 0; i < length; ++i) s.push_back(static_cast<char>(33 + (start + i * 7) % 94));
    return s;
}

// 120 records shaped like level records (words, timing, curves, tile layouts).
std::string CatalogueJson() {
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < 120; ++n) {
        nlohmann::json curves = nlohmann::json::array();
        // Records get one to four curves in turn, so 120 records hold 300 curves of three keys
        // each.
        for (int c = 0; c < 1 + n % 4; ++c) {
            nlohmann::json keys = nlohmann::json::array();
            for (int k = 0; k < 3; ++k)
                keys.push_back({{"time", k * 0.5},
                                {"value", 1.0 + 0.1 * k + 0.01 * n},
                                {"inTangent", 0},
                                {"outTangent", 0},
                                {"weightedMode", 0},
                                {"inWeight", 0.3333},
                                {"outWeight", 0.3333}});
            curves.push_back({{"animationCurve", keys}, {"rotationDir", c % 2}});
        }
        // Season and level both count from zero, 30 levels to a season: n = 95 becomes season 3,
        // level 5.
        items.push_back({{"Type", n % 2},
                         {"FirstWord", "خوشحال"},
                         {"SecondWord", "شادمان"},
                         {"SecondWordSpaced", "شادمان"},
                         {"SeassonNumber", n / 30},
                         {"LevelNumber", n % 30},
                         {"CoinsPerStar", 1},
                         {"Time", 3.5},
                         {"RotateCurves", curves},
                         {"EmptyMiniDishPosition", {45, 135}},
                         {"GiftPositions", nlohmann::json::array({{{"angle", 90}, {"index", 0}}})},
                         {"SettedMiniDishPosition", nlohmann::json::array({{{"angle", 270}, {"index", 1}}})}});
    }
    return nlohmann::json{{"Items", items}}.dump();
}

// The phrase must be the one the file was enciphered with. Every pass starts again from the
// enciphered bytes and reuses nothing from the pass before.
void Load(benchmark::State& state, const std::vector<std::uint8_t>& file, const std::string& phrase) {
    std::size_t records = 0;
    for (auto _ : state) {
        const auto payload = Cryptography::DecryptBytesFile(file, phrase);
        const std::string text = ZipClass::Unzip(payload);
        const auto doc = nlohmann::json::parse(text);
        // The at call throws if Items is missing, so a wrong document cannot pass as one with zero
        // records.
        records = doc.at("Items").size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_LoadCatalogueFromBytes(benchmark::State& state) {
    const std::string phrase = Phrase(126, 0);
    // Gzip goes first and the cipher second, the reverse of the order in which Load undoes them.
    const auto file = Cryptography::EncryptResourceFile(ZipClass::Gzip(CatalogueJson()), phrase);
    Load(state, file, phrase);
}

void BM_LoadShippedCatalogue(benchmark::State& state) {
    const std::filesystem::path db = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "bSwhDKoaLPqr";
    const std::filesystem::path settings = std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content/settings.json";
    // Returning before the timed loop reports the benchmark as skipped with a message when either
    // file is absent, and the other benchmark can still run.
    if (!std::filesystem::exists(db) || !std::filesystem::exists(settings)) {
        state.SkipWithError("the level database has not been built");
        return;
    }
    engine::Settings::Load(settings);
    std::ifstream in(db, std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Load(state, file, Cryptography::File());
}

}  // namespace

BENCHMARK(BM_LoadCatalogueFromBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShippedCatalogue)->Unit(benchmark::kMillisecond);
