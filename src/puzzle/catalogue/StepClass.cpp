/*
 * Holds the one decoded level catalogue of the process and answers lookups in it. Bytes are
 * decrypted, unzipped, parsed and checked for layout before they replace the shared state. The
 * accessors load the built-in resource on first use unless LoadFrom has already supplied a
 * database. References and pointers handed out point into that state, so LoadFrom and Reset
 * invalidate them.
 */
#include "puzzle/catalogue/StepClass.h"

#include <stdexcept>
#include <utility>

#include "engine/platform/Resources.h"
#include "persistence/Cryptography.h"
#include "persistence/ZipClass.h"
#include "puzzle/catalogue/JsonHelper.h"
#include "puzzle/catalogue/StepRules.h"

namespace {

struct Catalogue {
    bool loaded = false;
    std::vector<std::uint8_t> db;
    std::vector<Step> dataset;
};

Catalogue& State() {
    static Catalogue c;
    return c;
}

}  // namespace

std::vector<Step> StepClass::DecodePayload(std::span<const std::uint8_t> gzipPayload) {
    std::vector<Step> records = JsonHelper::FromJson<Step>(ZipClass::Unzip(gzipPayload));
    // A database may come from elsewhere than our build: a record the level scene
    // cannot lay out stops the load here, named, rather than in the middle of a level.
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto problems = StepRules::Layout(records[i]);
        if (problems.empty()) continue;
        std::string what = "Items[" + std::to_string(i) + "] (" + StepRules::Label(records[i]) +
                           "): " + problems[0].field + ": " + problems[0].message;
        // Only the first problem is spelled out; with three, the text ends in "(and 2 more)".
        if (problems.size() > 1) what += " (and " + std::to_string(problems.size() - 1) + " more)";
        throw CatalogueFormatError(what);
    }
    return records;
}

std::vector<Step> StepClass::Decode(std::span<const std::uint8_t> db) {
    return DecodePayload(Cryptography::DecryptBytesFile(db));
}

std::vector<Step> StepClass::Decode(std::span<const std::uint8_t> db, std::string_view passPhrase) {
    return DecodePayload(Cryptography::DecryptBytesFile(db, passPhrase));
}

void StepClass::EnsureLoaded() {
    Catalogue& c = State();
    if (c.loaded) return;
    std::vector<std::uint8_t> bytes = engine::Resources::LoadBytes(kResourceName);
    // Decoding comes before any change to c, so when it throws, loaded stays false and the next
    // access tries again.
    std::vector<Step> records = Decode(bytes);
    c.db = std::move(bytes);
    c.dataset = std::move(records);
    c.loaded = true;
}

void StepClass::LoadFrom(std::vector<std::uint8_t> db) {
    // Decoded first, so a database that fails leaves the previous catalogue in place.
    std::vector<Step> records = Decode(db);
    Catalogue& c = State();
    c.db = std::move(db);
    c.dataset = std::move(records);
    c.loaded = true;
}

// Drops the data as well as the flag; the next accessor loads the resource again.
void StepClass::Reset() { State() = Catalogue{}; }

bool StepClass::IsLoaded() { return State().loaded; }

const std::vector<std::uint8_t>& StepClass::DB() {
    EnsureLoaded();
    return State().db;
}

const std::vector<Step>& StepClass::DBDataset() {
    EnsureLoaded();
    return State().dataset;
}

int StepClass::GetLevelCount(int seassonID) {
    int n = 0;
    for (const Step& s : DBDataset())
        if (s.SeassonNumber == seassonID) ++n;
    return n;
}

// Both arguments count from 1, and level runs on across seasons. If season 0 has 10 levels,
// FindStep(2, 13) gives s = 1 and l = 12 - 10 = 2, the third level of the second season. A level
// that belongs to an earlier season makes l negative and so matches no record numbered from 0.
const Step* StepClass::FindStep(int seasson, int level) {
    const int s = seasson - 1;
    int l = level - 1;
    for (int t = 0; t < s; ++t) l -= GetLevelCount(t);
    for (const Step& step : DBDataset())
        if (step.LevelNumber == l && step.SeassonNumber == s) return &step;
    return nullptr;
}

const Step& StepClass::GetStep(int seasson, int level) {
    if (const Step* step = FindStep(seasson, level)) return *step;
    throw std::out_of_range(kOutOfRangeMessage);
}

// Unlike FindStep, compares the record's own numbers, which count from 0 within a season. "Next"
// means next in database order, so it can cross into another season. The result is a copy and
// outlives a reload.
std::optional<Step> StepClass::GetNextStep(int seasson, int level) {
    const auto& all = DBDataset();
    std::ptrdiff_t i = -1;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].SeassonNumber == seasson && all[k].LevelNumber == level) {
            i = static_cast<std::ptrdiff_t>(k);
            break;
        }
    }
    // With no match i is still -1, so the first record is returned; after the last record, or in
    // an empty catalogue, there is none.
    if (static_cast<std::size_t>(i + 1) >= all.size()) return std::nullopt;
    return all[static_cast<std::size_t>(i + 1)];
}

// Last in database order, not by highest season or level number.
const Step& StepClass::GetLastStep() {
    const auto& all = DBDataset();
    if (all.empty()) throw std::out_of_range("The level catalogue is empty.");
    return all.back();
}
