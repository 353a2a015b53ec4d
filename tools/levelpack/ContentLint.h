#pragma once
// The content rules every level must pass before it ships. Each fault names the file,
// the record and the field.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "levelpack/LevelSource.h"

namespace levelpack {

// Words the dictionary is asked about, and the answer it gives: the subset unknown.
using SpellLookup = std::function<std::set<std::string>(const std::set<std::string>&)>;

struct LintOptions {
    // Unset: no spelling check.
    SpellLookup spell;
    // Words accepted although the dictionary lacks them (content/dictionary-extra.txt).
    std::set<std::string> extraWords;
};

// Rules of one record alone (letters, lengths, curves, angles, presets, fitting
// around the rim).
std::vector<Fault> LintRecord(const SourceRecord& r);
// Every rule: the loader's faults, each record's, the order of seasons and levels,
// repeated answers, and spelling when options.spell is set.
std::vector<Fault> Lint(const Content& content, const LintOptions& options);

// Reads a word list, one word a line; '#' starts a comment line. Missing file: empty.
std::set<std::string> ReadWordList(const std::filesystem::path& file);

// Whether the answer tiles fit around the rim, in the order of the answer read in
// either direction, without coming closer than `separation` degrees to each other,
// to the empty tiles or to the preset tiles.
bool FitsOnRim(int letters, const std::vector<int>& emptyAngles, const std::vector<PreSettedMD>& presets,
               double separation);

}  // namespace levelpack
