#include "levelpack/ContentLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "puzzle/catalogue/StepRules.h"

namespace levelpack {

bool FitsOnRim(int letters, const std::vector<int>& emptyAngles, const std::vector<PreSettedMD>& presets, double sep) {
    return StepRules::FitsOnRim(letters, emptyAngles, presets, sep);
}

std::vector<Fault> LintRecord(const SourceRecord& r) {
    std::vector<Fault> out;
    for (auto& p : StepRules::Content(r.step)) out.push_back({r.file, r.RecordName(), p.field, p.message});
    return out;
}

namespace {

std::vector<std::string> SplitAt(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        std::size_t p = text.find(sep, start);
        if (p > start) parts.push_back(text.substr(start, p == std::string::npos ? p : p - start));
        if (p == std::string::npos) break;
        start = p + sep.size();
    }
    return parts;
}

const std::string kZwnj = "\u200C";

std::string WithoutZwnj(const std::string& w) {
    std::string out;
    for (const auto& p : SplitAt(w, kZwnj)) out += p;
    return out;
}

void LintSpelling(const Content& content, const LintOptions& options, std::vector<Fault>& out) {
    // Word by word on the display forms. A word written with a half-space passes
    // when the dictionary knows it whole (with or without the half-space) or knows
    // each of its parts: "بی\u200cارزش" as "بی" and "ارزش".
    std::set<std::string> ask;
    auto forms = [](const std::string& w) {
        std::vector<std::string> f{w, WithoutZwnj(w)};
        for (const auto& p : SplitAt(w, kZwnj)) f.push_back(p);
        return f;
    };
    for (const auto& r : content.records)
        for (const std::string* display : {&r.step.FirstWord, &r.step.SecondWordSpaced})
            for (const auto& w : StepRules::Words(*display))
                for (const auto& f : forms(w)) ask.insert(f);
    for (const auto& w : options.extraWords) ask.erase(w);
    const std::set<std::string> unknown = ask.empty() ? std::set<std::string>{} : options.spell(ask);
    auto known = [&](const std::string& w) {
        if (options.extraWords.count(w)) return true;
        if (unknown.count(w)) return false;
        // The dictionary may cut a word into pieces of its own; any unknown piece counts.
        for (const auto& u : unknown)
            if (!ask.count(u) && w.find(u) != std::string::npos) return false;
        return true;
    };
    auto check = [&](const SourceRecord& r, const std::string& display, const char* field) {
        for (const auto& w : StepRules::Words(display)) {
            const auto parts = SplitAt(w, kZwnj);
            if (known(w) || known(WithoutZwnj(w)) || std::all_of(parts.begin(), parts.end(), known)) continue;
            out.push_back({r.file, r.RecordName(), field,
                           "\"" + w + "\" is not in the Persian dictionary (nor in dictionary-extra.txt)"});
        }
    };
    for (const auto& r : content.records) {
        check(r, r.step.FirstWord, "FirstWord");
        check(r, r.step.SecondWordSpaced, "SecondWordSpaced");
    }
}

}  // namespace

std::vector<Fault> Lint(const Content& content, const LintOptions& options) {
    std::vector<Fault> out = content.faults;
    for (const auto& r : content.records) {
        auto f = LintRecord(r);
        out.insert(out.end(), f.begin(), f.end());
    }

    // Order of play: one season per file, seasons from 0 in file order, levels from
    // 0 within each season. A file that could not be read still takes its season's
    // place, so the files after it are not blamed for the gap.
    int expectedSeason = 0;
    for (const auto& f : content.files) {
        if (!f.decoded) {
            ++expectedSeason;
            continue;
        }
        if (f.recordCount == 0) {
            out.push_back({f.file, "-", "Items", "holds no level"});
            ++expectedSeason;
            continue;
        }
        int fileSeason = -1;
        int expectedLevel = 0;
        for (const auto& r : content.records) {
            if (r.file != f.file) continue;
            if (fileSeason < 0) {
                fileSeason = r.step.SeassonNumber;
                if (fileSeason != expectedSeason)
                    out.push_back({r.file, r.RecordName(), "SeassonNumber",
                                   "is " + std::to_string(fileSeason) + "; this file's season should be " +
                                       std::to_string(expectedSeason) +
                                       " (seasons count from 0, one file each, in file-name order)"});
            } else if (r.step.SeassonNumber != fileSeason) {
                out.push_back({r.file, r.RecordName(), "SeassonNumber",
                               "is " + std::to_string(r.step.SeassonNumber) + " in a file of season " +
                                   std::to_string(fileSeason)});
            }
            if (r.step.LevelNumber != expectedLevel)
                out.push_back({r.file, r.RecordName(), "LevelNumber",
                               "is " + std::to_string(r.step.LevelNumber) + "; expected " +
                                   std::to_string(expectedLevel) + " (levels count from 0 in record order)"});
            expectedLevel = r.step.LevelNumber + 1;
        }
        expectedSeason = (fileSeason < 0 ? expectedSeason : fileSeason) + 1;
    }

    std::map<std::string, const SourceRecord*> answers;
    for (const auto& r : content.records) {
        auto [it, fresh] = answers.emplace(r.step.SecondWord, &r);
        if (!fresh)
            out.push_back({r.file, r.RecordName(), "SecondWord",
                           "answer \"" + r.step.SecondWord + "\" is already used by " + it->second->file + " " +
                               it->second->RecordName()});
    }

    if (options.spell) LintSpelling(content, options, out);
    return out;
}

std::set<std::string> ReadWordList(const std::filesystem::path& file) {
    std::set<std::string> words;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        std::size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        words.insert(line.substr(b));
    }
    return words;
}

}  // namespace levelpack
