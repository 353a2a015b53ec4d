#include "levelpack/ContentLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "puzzle/catalogue/DishGeometry.h"
#include "puzzle/catalogue/Utf8Text.h"

namespace levelpack {

namespace {

constexpr char32_t kZwnj = 0x200C;

bool IsPersianLetter(char32_t c) {
    switch (c) {
        case 0x0621: case 0x0622: case 0x0623: case 0x0624: case 0x0626: case 0x0627:
        case 0x0628: case 0x067E: case 0x062A: case 0x062B: case 0x062C: case 0x0686:
        case 0x062D: case 0x062E: case 0x062F: case 0x0630: case 0x0631: case 0x0632:
        case 0x0698: case 0x0633: case 0x0634: case 0x0635: case 0x0636: case 0x0637:
        case 0x0638: case 0x0639: case 0x063A: case 0x0641: case 0x0642: case 0x06A9:
        case 0x06AF: case 0x0644: case 0x0645: case 0x0646: case 0x0648: case 0x0647:
        case 0x06CC:
            return true;
        default:
            return false;
    }
}

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// What is wrong with a character that is not a Persian letter.
std::string WhyNotLetter(char32_t c, char32_t previous) {
    if (c == 0x064A || c == 0x0649) return "Arabic yeh " + Hex(c) + ": write Persian yeh \u06CC (U+06CC)";
    if (c == 0x0643) return "Arabic kaf U+0643: write Persian kaf \u06A9 (U+06A9)";
    if (c == 0x0653 && previous == 0x0627) return "alef followed by madda U+0653: write the precomposed \u0622 (U+0622)";
    if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return "diacritic " + Hex(c) + " is not allowed";
    if (c == kZwnj) return "zero-width non-joiner (U+200C) is not allowed";
    if (c == U' ') return "blank is not allowed";
    if (c == 0x0640) return "tatweel U+0640 is not allowed";
    return "character " + Hex(c) + " is not a Persian letter";
}

// The first problem of a run of letters, or "".
std::string CheckLetters(const std::u32string& s, bool allowBlank, bool allowZwnj) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        char32_t prev = i ? s[i - 1] : 0;
        bool edge = i == 0 || i + 1 == s.size();
        if (c == U' ' && allowBlank) {
            if (edge) return "starts or ends with a blank";
            if (s[i + 1] == U' ' || s[i + 1] == kZwnj || prev == kZwnj) return "blanks must stand alone between words";
            continue;
        }
        if (c == kZwnj && allowZwnj) {
            if (edge || !IsPersianLetter(prev) || !IsPersianLetter(s[i + 1]))
                return "zero-width non-joiner must stand between two letters";
            continue;
        }
        if (!IsPersianLetter(c)) return WhyNotLetter(c, prev);
    }
    return {};
}

struct Reporter {
    const SourceRecord& r;
    std::vector<Fault>& out;
    void operator()(const std::string& field, const std::string& message) const {
        out.push_back({r.file, r.RecordName(), field, message});
    }
};

std::string Indexed(const char* name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

std::string Degrees(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", d);
    return buf;
}

// How many tiles fit in the arc of `length` degrees counter-clockwise from `start`,
// with `obstacles` (angles) inside it and at both of its ends.
int Capacity(double start, double length, const std::vector<double>& obstacles, double sep) {
    std::vector<double> cuts{0.0, length};
    for (double o : obstacles) {
        double d = DishGeometry::ArcCounterClockwise(start, o);
        if (d > 1e-9 && d < length - 1e-9) cuts.push_back(d);
    }
    std::sort(cuts.begin(), cuts.end());
    int cap = 0;
    for (std::size_t i = 1; i < cuts.size(); ++i)
        cap += std::max(0, static_cast<int>(std::floor((cuts[i] - cuts[i - 1]) / sep + 1e-9)) - 1);
    return cap;
}

}  // namespace

bool FitsOnRim(int letters, const std::vector<int>& emptyAngles, const std::vector<PreSettedMD>& presets,
               double sep) {
    // The word may read counter-clockwise or clockwise; mirroring the angles turns
    // the second case into the first.
    for (bool mirrored : {false, true}) {
        auto angle = [&](double a) { return mirrored ? std::fmod(360.0 - a, 360.0) : a; };
        std::vector<double> empties;
        for (int a : emptyAngles) empties.push_back(angle(a));
        std::vector<std::pair<int, double>> fixed;  // (answer index, angle), by index
        for (const auto& p : presets) fixed.emplace_back(p.index, angle(p.angle));
        std::sort(fixed.begin(), fixed.end());

        if (fixed.empty()) {
            int cap = empties.empty() ? static_cast<int>(std::floor(360.0 / sep + 1e-9))
                                      : Capacity(empties[0], 360.0, empties, sep);
            if (cap >= letters) return true;
            continue;
        }
        // Preset tiles must already stand in the order of their letters.
        bool ordered = true;
        for (std::size_t k = 1; k < fixed.size(); ++k) {
            double prev = DishGeometry::ArcCounterClockwise(fixed[0].second, fixed[k - 1].second);
            double cur = DishGeometry::ArcCounterClockwise(fixed[0].second, fixed[k].second);
            if (cur <= prev) ordered = false;
        }
        if (!ordered) continue;
        // The letters between two consecutive preset tiles go in the arc between them.
        bool fits = true;
        for (std::size_t k = 0; k < fixed.size() && fits; ++k) {
            const auto& [i, a] = fixed[k];
            const auto& [j, b] = fixed[(k + 1) % fixed.size()];
            int between = fixed.size() == 1 ? letters - 1 : ((j - i - 1) % letters + letters) % letters;
            double arc = fixed.size() == 1 ? 360.0 : DishGeometry::ArcCounterClockwise(a, b);
            std::vector<double> obstacles = empties;
            for (const auto& f : fixed) obstacles.push_back(f.second);
            if (Capacity(a, arc, obstacles, sep) < between) fits = false;
        }
        if (fits) return true;
    }
    return false;
}

std::vector<Fault> LintRecord(const SourceRecord& r) {
    std::vector<Fault> out;
    Reporter fault{r, out};
    const Step& s = r.step;

    auto decode = [&](const std::string& text, const char* field) -> std::optional<std::u32string> {
        try {
            return Utf8Text::ToCodePoints(text);
        } catch (const std::invalid_argument& e) {
            fault(field, e.what());
            return std::nullopt;
        }
    };

    // Shown word: letters, single blanks between words, ZWNJ between letters.
    if (auto first = decode(s.FirstWord, "FirstWord")) {
        if (first->empty()) fault("FirstWord", "is empty");
        else if (auto why = CheckLetters(*first, true, true); !why.empty()) fault("FirstWord", why);
    }

    int letters = -1;
    if (auto second = decode(s.SecondWord, "SecondWord")) {
        letters = static_cast<int>(second->size());
        if (letters < DishGeometry::kMinAnswerLetters || letters > DishGeometry::kMaxAnswerLetters)
            fault("SecondWord", "has " + std::to_string(letters) + " letters; answers have " +
                                    std::to_string(DishGeometry::kMinAnswerLetters) + " to " +
                                    std::to_string(DishGeometry::kMaxAnswerLetters));
        if (auto why = CheckLetters(*second, false, false); !why.empty()) fault("SecondWord", why);
        if (s.SecondWord == s.FirstWord) fault("SecondWord", "is the shown word itself");
    }
    if (auto spaced = decode(s.SecondWordSpaced, "SecondWordSpaced")) {
        if (auto why = CheckLetters(*spaced, true, false); !why.empty()) {
            fault("SecondWordSpaced", why);
        } else {
            std::string joined;
            for (char c : s.SecondWordSpaced)
                if (c != ' ') joined += c;
            if (joined != s.SecondWord) fault("SecondWordSpaced", "without its blanks must equal SecondWord");
        }
    }

    if (s.SeassonNumber < 0) fault("SeassonNumber", "must not be negative");
    if (s.LevelNumber < 0) fault("LevelNumber", "must not be negative");
    if (s.CoinsPerStar < 0) fault("CoinsPerStar", "must not be negative");
    if (!(s.Time > 0.0f)) fault("Time", "must be a positive number of dish turns");

    if (s.RotateCurves.empty()) fault("RotateCurves", "needs at least one segment");
    for (std::size_t c = 0; c < s.RotateCurves.size(); ++c) {
        const auto& keys = s.RotateCurves[c].animationCurve.keys;
        const std::string base = Indexed("RotateCurves", c) + ".animationCurve.keys";
        if (keys.size() < 2) {
            // One key (or none) is a segment of no length: the dish would never turn.
            fault(base, "needs at least two keyframes");
            continue;
        }
        if (keys.front().time != 0.0f) fault(Indexed(base.c_str(), 0) + ".time", "the first keyframe must be at time 0");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k > 0 && !(keys[k].time > keys[k - 1].time))
                fault(Indexed(base.c_str(), k) + ".time", "key times must increase");
            if (!(keys[k].value > 0.0f))
                fault(Indexed(base.c_str(), k) + ".value", "speed must be positive (a stopped dish never ends its segment)");
        }
    }

    // The landing point must be able to reach every place on the rim: either the
    // profile drifts round (its segments do not cancel out) or one pass of it
    // swings through a whole turn.
    if (!s.RotateCurves.empty()) {
        double at = 0.0, low = 0.0, high = 0.0;
        bool measurable = true;
        for (const auto& c : s.RotateCurves) {
            if (c.animationCurve.keys.size() < 2) { measurable = false; break; }
            double len = c.animationCurve.keys.back().time - c.animationCurve.keys.front().time;
            at += (c.rotationDir == RotationDir::Left ? 1.0 : -1.0) * len;
            low = std::min(low, at);
            high = std::max(high, at);
        }
        if (measurable && std::fabs(at) < 1e-6 && high - low < 1.0 - 1e-6)
            fault("RotateCurves", "the segments cancel out and swing through less than a whole turn: part of the "
                                  "rim can never be reached");
    }

    auto checkAngle = [&](int a, const std::string& field) {
        if (a < 0 || a > 359) {
            fault(field, "angle " + std::to_string(a) + " is outside 0..359");
            return false;
        }
        return true;
    };
    bool anglesOk = true;
    for (std::size_t i = 0; i < s.EmptyMiniDishPosition.size(); ++i)
        anglesOk &= checkAngle(s.EmptyMiniDishPosition[i], Indexed("EmptyMiniDishPosition", i));
    for (std::size_t i = 0; i < s.GiftPositions.size(); ++i)
        anglesOk &= checkAngle(s.GiftPositions[i].angle, Indexed("GiftPositions", i) + ".angle");
    for (std::size_t i = 0; i < s.SettedMiniDishPosition.size(); ++i)
        anglesOk &= checkAngle(s.SettedMiniDishPosition[i].angle, Indexed("SettedMiniDishPosition", i) + ".angle");

    if (static_cast<int>(s.EmptyMiniDishPosition.size()) > DishGeometry::kMaxEmptyTiles)
        fault("EmptyMiniDishPosition", "at most " + std::to_string(DishGeometry::kMaxEmptyTiles) + " empty tiles");
    if (static_cast<int>(s.GiftPositions.size()) > DishGeometry::kMaxGifts)
        fault("GiftPositions", "at most " + std::to_string(DishGeometry::kMaxGifts) + " gifts");

    bool presetsOk = true;
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < s.SettedMiniDishPosition.size(); ++i) {
        int idx = s.SettedMiniDishPosition[i].index;
        const std::string field = Indexed("SettedMiniDishPosition", i) + ".index";
        if (letters >= 0 && (idx < 0 || idx >= letters)) {
            fault(field, "index " + std::to_string(idx) + " is outside the answer (0.." + std::to_string(letters - 1) + ")");
            presetsOk = false;
        } else if (auto [it, fresh] = seen.emplace(idx, i); !fresh) {
            fault(field, "index " + std::to_string(idx) + " is already preset by SettedMiniDishPosition[" +
                             std::to_string(it->second) + "]");
            presetsOk = false;
        }
    }
    if (letters > 0 && static_cast<int>(s.SettedMiniDishPosition.size()) >= letters) {
        fault("SettedMiniDishPosition", "presets every letter: nothing is left to tap");
        presetsOk = false;
    }

    if (!anglesOk || !presetsOk || letters < DishGeometry::kMinAnswerLetters ||
        letters > DishGeometry::kMaxAnswerLetters)
        return out;

    // Objects that start on the rim must not overlap one another.
    const double touch = DishGeometry::MinSeparationDegrees();
    struct Placed {
        std::string field;
        int angle;
    };
    std::vector<Placed> fixed;
    for (std::size_t i = 0; i < s.EmptyMiniDishPosition.size(); ++i)
        fixed.push_back({Indexed("EmptyMiniDishPosition", i), s.EmptyMiniDishPosition[i]});
    for (std::size_t i = 0; i < s.SettedMiniDishPosition.size(); ++i)
        fixed.push_back({Indexed("SettedMiniDishPosition", i), s.SettedMiniDishPosition[i].angle});
    bool overlap = false;
    for (std::size_t a = 0; a < fixed.size(); ++a)
        for (std::size_t b = a + 1; b < fixed.size(); ++b)
            if (DishGeometry::Touch(fixed[a].angle, fixed[b].angle)) {
                fault(fixed[b].field, "touches " + fixed[a].field + " (tiles " + Degrees(touch) +
                                          " degrees apart at least)");
                overlap = true;
            }
    // A gift under a tile could never be collected; two gifts in one place look like one.
    for (std::size_t g = 0; g < s.GiftPositions.size(); ++g) {
        const std::string field = Indexed("GiftPositions", g);
        for (const auto& f : fixed)
            if (DishGeometry::Touch(s.GiftPositions[g].angle, f.angle)) fault(field, "lies under " + f.field);
        for (std::size_t h = 0; h < g; ++h)
            if (DishGeometry::Touch(s.GiftPositions[g].angle, s.GiftPositions[h].angle))
                fault(field, "overlaps GiftPositions[" + std::to_string(h) + "]");
    }
    if (overlap) return out;

    const double sep = touch + DishGeometry::kAimMarginDegrees;
    if (!FitsOnRim(letters, s.EmptyMiniDishPosition, s.SettedMiniDishPosition, sep)) {
        fault(s.SettedMiniDishPosition.empty() ? "EmptyMiniDishPosition" : "SettedMiniDishPosition",
              "the " + std::to_string(letters) + " answer tiles cannot be placed around the rim in the order of the "
              "answer: every gap needs " + Degrees(sep) + " degrees (" + Degrees(touch) + " to clear a tile plus " +
              Degrees(DishGeometry::kAimMarginDegrees) + " to aim)");
    }
    return out;
}

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t p = text.find(sep, start);
        parts.push_back(text.substr(start, p - start));
        if (p == std::string::npos) break;
        start = p + sep.size();
    }
    return parts;
}

const std::string kZwnjUtf8 = "\u200C";

void LintSpelling(const Content& content, const LintOptions& options, std::vector<Fault>& out) {
    // Every form a word may be accepted in: whole, or each of its parts.
    std::set<std::string> ask;
    for (const auto& r : content.records) {
        for (const auto& token : Split(r.step.FirstWord, " ")) {
            ask.insert(token);
            for (const auto& part : Split(token, kZwnjUtf8)) ask.insert(part);
        }
        ask.insert(r.step.SecondWord);
        auto parts = Split(r.step.SecondWordSpaced, " ");
        for (const auto& p : parts) ask.insert(p);
        std::string zwnj;
        for (std::size_t i = 0; i < parts.size(); ++i) zwnj += (i ? kZwnjUtf8 : "") + parts[i];
        ask.insert(zwnj);
    }
    for (const auto& w : options.extraWords) ask.erase(w);
    ask.erase("");
    std::set<std::string> unknownTokens = options.spell(ask);
    auto known = [&](const std::string& w) {
        if (w.empty()) return false;
        if (options.extraWords.count(w)) return true;
        if (unknownTokens.count(w)) return false;
        // The dictionary may cut a word into pieces of its own; any unknown piece counts.
        for (const auto& u : unknownTokens)
            if (!ask.count(u) && w.find(u) != std::string::npos) return false;
        return true;
    };
    auto allKnown = [&](const std::vector<std::string>& parts) {
        return std::all_of(parts.begin(), parts.end(), known);
    };
    for (const auto& r : content.records) {
        for (const auto& token : Split(r.step.FirstWord, " ")) {
            if (!known(token) && !allKnown(Split(token, kZwnjUtf8)))
                out.push_back({r.file, r.RecordName(), "FirstWord",
                               "\"" + token + "\" is not in the Persian dictionary (nor in dictionary-extra.txt)"});
        }
        auto parts = Split(r.step.SecondWordSpaced, " ");
        std::string zwnj;
        for (std::size_t i = 0; i < parts.size(); ++i) zwnj += (i ? kZwnjUtf8 : "") + parts[i];
        if (!known(r.step.SecondWord) && !known(zwnj) && !allKnown(parts))
            out.push_back({r.file, r.RecordName(), "SecondWord",
                           "\"" + r.step.SecondWordSpaced + "\" is not in the Persian dictionary (nor in dictionary-extra.txt)"});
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
    // 0 within each season.
    int expectedSeason = 0;
    std::string currentFile;
    int fileSeason = -1;
    int expectedLevel = 0;
    for (const auto& r : content.records) {
        if (r.file != currentFile) {
            currentFile = r.file;
            fileSeason = r.step.SeassonNumber;
            if (fileSeason != expectedSeason)
                out.push_back({r.file, r.RecordName(), "SeassonNumber",
                               "is " + std::to_string(fileSeason) + "; this file's season should be " +
                                   std::to_string(expectedSeason) + " (seasons count from 0, one file each, in file-name order)"});
            expectedSeason = fileSeason + 1;
            expectedLevel = 0;
        } else if (r.step.SeassonNumber != fileSeason) {
            out.push_back({r.file, r.RecordName(), "SeassonNumber",
                           "is " + std::to_string(r.step.SeassonNumber) + " in a file of season " + std::to_string(fileSeason)});
        }
        if (r.step.LevelNumber != expectedLevel)
            out.push_back({r.file, r.RecordName(), "LevelNumber",
                           "is " + std::to_string(r.step.LevelNumber) + "; expected " + std::to_string(expectedLevel) +
                               " (levels count from 0 in record order)"});
        expectedLevel = r.step.LevelNumber + 1;
    }
    for (const auto& f : content.files)
        if (f.recordCount == 0) out.push_back({f.file, "-", "Items", "holds no level"});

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
