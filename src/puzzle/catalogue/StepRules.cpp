/*
 * Checks one level record and reports every broken rule it finds as a field name and a message,
 * rather than throwing. Layout goes from the answer's length through the motion profile, angles
 * and presets to the room on the rim, and stops early once later geometry would rest on values
 * already refused. Content checks the words and numbers and then appends what Layout finds. The
 * text checks work on code points and share the letter stripping of TileForm, so blanks,
 * zero-width non-joiners and tanwin never count as tiles. The rim check works in degrees and tries
 * the answer in both reading directions. No state is kept between calls.
 */
#include "puzzle/catalogue/StepRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

#include "puzzle/catalogue/DishGeometry.h"
#include "puzzle/catalogue/Utf8Text.h"

namespace {

using Problem = StepRules::Problem;

// These code points shape how a word is displayed but get no tile: CheckLetters lets them through
// in display forms only, and Letters strips them.
constexpr char32_t kZwnj = 0x200C;
constexpr char32_t kTanwin = 0x064B;  // fathatan, as in فوراً
constexpr char32_t kAlef = 0x0627;

// The Arabic yeh (U+064A, U+0649) and kaf (U+0643) are absent although they look like the Persian
// ones. They would be different tiles to any comparison by code point, so they are refused and
// WhyNotLetter names the replacement.
bool IsPersianLetter(char32_t c) {
    switch (c) {
        case 0x0621:
        case 0x0622:
        case 0x0623:
        case 0x0624:
        case 0x0626:
        case 0x0627:
        case 0x0628:
        case 0x067E:
        case 0x062A:
        case 0x062B:
        case 0x062C:
        case 0x0686:
        case 0x062D:
        case 0x062E:
        case 0x062F:
        case 0x0630:
        case 0x0631:
        case 0x0632:
        case 0x0698:
        case 0x0633:
        case 0x0634:
        case 0x0635:
        case 0x0636:
        case 0x0637:
        case 0x0638:
        case 0x0639:
        case 0x063A:
        case 0x0641:
        case 0x0642:
        case 0x06A9:
        case 0x06AF:
        case 0x0644:
        case 0x0645:
        case 0x0646:
        case 0x0648:
        case 0x0647:
        case 0x06CC: return true;
        default: return false;
    }
}

// At least four hex digits, more when the code point needs them: 0x64B gives U+064B. Sixteen bytes
// hold the longest result, U+ with eight digits and the terminator.
std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// The order of the tests matters. Madda U+0653 after an alef and tanwin U+064B both lie inside the
// diacritic range tested further down, so they must come first to get their own message.
// `previous` is 0 at the start of a word, which matches no letter.
std::string WhyNotLetter(char32_t c, char32_t previous) {
    if (c == 0x064A || c == 0x0649) return "Arabic yeh " + Hex(c) + ": write Persian yeh \u06CC (U+06CC)";
    if (c == 0x0643) return "Arabic kaf U+0643: write Persian kaf \u06A9 (U+06A9)";
    if (c == 0x0653 && previous == kAlef) return "alef followed by madda U+0653: write the precomposed \u0622 (U+0622)";
    if (c == kTanwin) return "tanwin U+064B is not allowed here";
    if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return "diacritic " + Hex(c) + " is not allowed";
    if (c == kZwnj) return "zero-width non-joiner (U+200C) is not allowed";
    if (c == U' ') return "blank is not allowed";
    if (c == 0x0640) return "tatweel U+0640 is not allowed";
    return "character " + Hex(c) + " is not a Persian letter";
}

// The first problem of a display form (letters, a blank between words, a ZWNJ
// between letters, tanwin on a word-final alef), or "". With `display` false only
// letters pass.
std::string CheckLetters(const std::u32string& s, bool display) {
    // An empty string has no problem here. Callers that need text must test for it themselves, as
    // Content does for FirstWord.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        const char32_t prev = i ? s[i - 1] : 0;
        const bool last = i + 1 == s.size();
        const bool edge = i == 0 || last;
        // The edge test comes first, so reading s[i + 1] below stays inside the string.
        if (display && c == U' ') {
            if (edge) return "starts or ends with a blank";
            if (s[i + 1] == U' ' || s[i + 1] == kZwnj || prev == kZwnj) return "blanks must stand alone between words";
            continue;
        }
        // Testing `edge` first also keeps both neighbours within the string. A non-joiner beside a
        // blank, a tanwin or another non-joiner fails because that neighbour is not a letter.
        if (display && c == kZwnj) {
            if (edge || !IsPersianLetter(prev) || !IsPersianLetter(s[i + 1]))
                return "zero-width non-joiner must stand between two letters";
            continue;
        }
        // Word-final means the end of the text or a following blank, so a tanwin inside a longer
        // display form passes when its word ends there. With `display` false this branch is
        // skipped and the letter test below refuses the mark.
        if (display && c == kTanwin) {
            if (prev != kAlef || !(last || s[i + 1] == U' '))
                return "tanwin U+064B belongs on a word-final alef (\u0641\u0648\u0631\u0627\u064B)";
            continue;
        }
        if (!IsPersianLetter(c)) return WhyNotLetter(c, prev);
    }
    return {};
}

// Turns the exception for malformed UTF-8 into a problem on `field`, so one bad string does not
// stop the remaining checks. Callers skip their own checks of that field when they get nullopt.
std::optional<std::u32string> Decode(const std::string& text, const char* field, std::vector<Problem>& out) {
    try {
        return Utf8Text::ToCodePoints(text);
    } catch (const std::invalid_argument& e) {
        out.push_back({field, e.what()});
        return std::nullopt;
    }
}

std::string Indexed(const char* name, std::size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

std::string Degrees(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", d);
    return buf;
}

// How many tiles fit in the arc of `length` degrees counter-clockwise from `start`,
// with `obstacles` (angles) inside it and at both of its ends.
int Capacity(double start, double length, const std::vector<double>& obstacles, double sep) {
    // The cuts are distances from `start`, so an arc that crosses 0 degrees needs no special case:
    // from 350, an obstacle at 20 lies 30 degrees in.
    std::vector<double> cuts{0.0, length};
    for (double o : obstacles) {
        double d = DishGeometry::ArcCounterClockwise(start, o);
        // Obstacles outside the arc, or on its ends within rounding, are dropped. The ends are
        // cuts already, and callers pass all obstacles of the rim without sorting out which belong
        // to this arc.
        if (d > 1e-9 && d < length - 1e-9) cuts.push_back(d);
    }
    std::sort(cuts.begin(), cuts.end());
    int cap = 0;
    // A gap needs one separation more than it has tiles, because both of its ends are occupied: 90
    // degrees at a separation of 30 holds 3 - 1 = 2 tiles, at 30 and 60. The small tolerance keeps
    // an exact multiple from rounding down. The clamp at 0 stops a gap narrower than one
    // separation, which gives -1, from eating into the room of other gaps.
    for (std::size_t i = 1; i < cuts.size(); ++i)
        cap += std::max(0, static_cast<int>(std::floor((cuts[i] - cuts[i - 1]) / sep + 1e-9)) - 1);
    return cap;
}

std::u32string Letters(const std::string& display) {
    std::u32string out;
    // Malformed text yields no letters instead of the exception ToCodePoints would throw, so
    // TileForm and WeakPair can be called before the text has been validated.
    if (!Utf8Text::IsValid(display)) return out;
    for (char32_t c : Utf8Text::ToCodePoints(display))
        if (c != U' ' && c != kZwnj && c != kTanwin) out.push_back(c);
    return out;
}

std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
    // Two rows of the Levenshtein table are enough. `prev` holds the distances from the first i -
    // 1 letters of `a` to each prefix of `b`, and `cur` is being filled for i letters.
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        // The three candidates are dropping a letter of `a`, inserting a letter of `b`, and
        // matching or replacing one, which costs nothing when the letters are equal.
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(prev, cur);
    }
    // The swap after each row leaves the finished one in `prev`. With an empty `a` this is still
    // the starting row, so the answer is the length of `b`.
    return prev[b.size()];
}

// Every form of a word with at most one of the prefixes and two of the suffixes
// that make an opposite or a relative of a word in Persian taken off (stems of at
// least three letters).
std::vector<std::u32string> Stems(const std::u32string& w) {
    static const std::vector<std::u32string> kPrefixes = {U"\u0646\u0627",       U"\u0628\u06CC", U"\u063A\u06CC\u0631",
                                                          U"\u0628\u0627",       U"\u067E\u0631", U"\u06A9\u0645",
                                                          U"\u062E\u0648\u0634", U"\u0628\u062F"};
    static const std::vector<std::u32string> kSuffixes = {U"\u06A9\u0646\u0646\u062F\u0647",
                                                          U"\u0648\u0627\u0631",
                                                          U"\u0645\u0646\u062F",
                                                          U"\u0646\u0627\u06A9",
                                                          U"\u06AF\u06CC\u0646",
                                                          U"\u0627\u0646\u0647",
                                                          U"\u06CC"};
    // Guards against stripping short words down to fragments that would match by chance. A
    // four-letter word that begins with a two-letter prefix stays whole, since 4 is less than 2 +
    // 3.
    constexpr std::size_t kMinStem = 3;
    std::vector<std::u32string> out{w};
    // Prefixes are taken off the full word only, not off each other's results, which is what
    // limits a form to one prefix.
    for (const auto& p : kPrefixes)
        if (w.starts_with(p) && w.size() >= p.size() + kMinStem) out.push_back(w.substr(p.size()));
    // Each round tries the suffixes on all the forms so far, with and without a prefix. The second
    // round meets the earlier forms again and adds some twice, which does not matter to a test for
    // a common stem.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::u32string> more;
        for (const auto& s : out)
            for (const auto& x : kSuffixes)
                if (s.ends_with(x) && s.size() >= x.size() + kMinStem) more.push_back(s.substr(0, s.size() - x.size()));
        // New forms are gathered in `more` and appended after the loop, because growing `out`
        // while it is being iterated would invalidate the iterators.
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

std::string Encode(const std::u32string& w) {
    std::string out;
    for (char32_t c : w) out += Utf8Text::FromCodePoint(c);
    return out;
}

}  // namespace

// Malformed UTF-8 gives an empty string, not an exception.
std::string StepRules::TileForm(const std::string& display) { return Encode(Letters(display)); }

std::vector<std::string> StepRules::Words(const std::string& display) {
    std::vector<std::string> words;
    std::string cur;
    // Malformed text gives no words.
    if (!Utf8Text::IsValid(display)) return words;
    for (char32_t c : Utf8Text::ToCodePoints(display)) {
        if (c == U' ') {
            // The test for an empty word makes leading, trailing and doubled blanks harmless: they
            // produce no empty entries.
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else if (c != kTanwin) {
            cur += Utf8Text::FromCodePoint(c);
        }
    }
    // The last word has no blank after it, so it is added here.
    if (!cur.empty()) words.push_back(cur);
    return words;
}

std::string StepRules::WeakPair(const std::string& shownWord, const std::string& answer) {
    // Both sides are compared by tiles, so spacing, half-spaces and tanwin cannot hide a likeness.
    const std::u32string a = Letters(shownWord);
    const std::u32string b = Letters(answer);
    // An empty string is found inside any other, so without this test an empty or malformed word
    // would be reported as contained.
    if (a.empty() || b.empty()) return {};
    // Equal words also contain each other, so equality is tested first to give the more exact
    // reason.
    if (a == b) return "is the shown word itself";
    if (b.find(a) != std::u32string::npos) return "contains the shown word";
    if (a.find(b) != std::u32string::npos) return "is contained in the shown word";
    for (const auto& x : Stems(a))
        for (const auto& y : Stems(b))
            if (x == y)
                return "differs from the shown word only by a prefix or suffix (both come from \"" + Encode(x) + "\")";
    // Words under three letters are exempt, since one changed letter is at least half of such a
    // word.
    if (a.size() >= 3 && b.size() >= 3 && EditDistance(a, b) <= 1)
        return "is a spelling variant of the shown word (one letter apart)";
    return {};
}

std::string StepRules::Label(const Step& s) {
    // Both numbers are stored from 0 and shown from 1: SeassonNumber 1 with LevelNumber 30 reads
    // as season 2 level 31.
    return "season " + std::to_string(s.SeassonNumber + 1) + " level " + std::to_string(s.LevelNumber + 1) + " \"" +
           s.FirstWord + "\"";
}

bool StepRules::FitsOnRim(int letters, const std::vector<int>& emptyAngles, const std::vector<PreSettedMD>& presets,
                          double sep) {
    // The word may read counter-clockwise or clockwise; mirroring the angles turns
    // the second case into the first.
    for (bool mirrored : {false, true}) {
        // The outer fmod brings the mirror of 0, which is 360, back to 0; 90 becomes 270.
        auto angle = [&](double a) { return mirrored ? std::fmod(360.0 - a, 360.0) : a; };
        std::vector<double> empties;
        for (int a : emptyAngles) empties.push_back(angle(a));
        std::vector<std::pair<int, double>> fixed;  // (answer index, angle), by index
        for (const auto& p : presets) fixed.emplace_back(p.index, angle(p.angle));
        // Sorting by answer index lets the loops below walk the presets in reading order, whatever
        // order the record lists them in.
        std::sort(fixed.begin(), fixed.end());

        // With a bare rim the tiles form a closed ring, so n tiles need n separations: 12 fit at
        // 30 degrees. With empty tiles the ring is cut open at the first one and measured all the
        // way round to it: one empty tile leaves room for 11 at 30 degrees, two opposite ones for
        // 5 + 5 = 10.
        if (fixed.empty()) {
            int cap = empties.empty() ? static_cast<int>(std::floor(360.0 / sep + 1e-9))
                                      : Capacity(empties[0], 360.0, empties, sep);
            if (cap >= letters) return true;
            continue;
        }
        // Preset tiles must already stand in the order of their letters.
        bool ordered = true;
        // Measured from the first preset, the others must lie further and further round. Presets
        // for letters 0, 2 and 4 at 0, 200 and 100 degrees fail as given (200, then 100) but pass
        // mirrored (160, then 260). Two presets at the same angle fail in both directions.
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
            // The modulo pairs the last preset with the first, so the arc that crosses the end of
            // the answer is checked too.
            const auto& [j, b] = fixed[(k + 1) % fixed.size()];
            // Counts the letters after i and before j, wrapping past the end of the answer. With 5
            // letters and presets 1 and 3, the arc from 3 back to 1 gives -3, then 2: letters 4
            // and 0. Adding `letters` is needed because % keeps a negative sign in C++. A lone
            // preset is both ends of one full-turn arc that takes all the other letters.
            int between = fixed.size() == 1 ? letters - 1 : ((j - i - 1) % letters + letters) % letters;
            double arc = fixed.size() == 1 ? 360.0 : DishGeometry::ArcCounterClockwise(a, b);
            // The full list can be passed for each arc, as Capacity ignores what lies at its ends
            // or beyond them.
            std::vector<double> obstacles = empties;
            for (const auto& f : fixed) obstacles.push_back(f.second);
            if (Capacity(a, arc, obstacles, sep) < between) fits = false;
        }
        if (fits) return true;
    }
    return false;
}

std::vector<Problem> StepRules::Layout(const Step& s) {
    std::vector<Problem> out;
    auto fault = [&](const std::string& field, const std::string& message) { out.push_back({field, message}); };

    // Stays -1 when SecondWord is not valid UTF-8. The index range and grid checks are then
    // skipped, and the early return below is taken.
    int letters = -1;
    if (auto second = Decode(s.SecondWord, "SecondWord", out)) {
        // Counts code points, whatever they are. Whether they are Persian letters is for Content
        // to say.
        letters = static_cast<int>(second->size());
        if (letters < DishGeometry::kMinAnswerLetters || letters > DishGeometry::kMaxAnswerLetters)
            fault("SecondWord", "has " + std::to_string(letters) + " letters; answers have " +
                                    std::to_string(DishGeometry::kMinAnswerLetters) + " to " +
                                    std::to_string(DishGeometry::kMaxAnswerLetters));
    }

    if (s.RotateCurves.empty()) fault("RotateCurves", "needs at least one segment");
    // Tells whether the key times can be trusted for the drift sum further down. Faulty speeds do
    // not clear it, since only times enter that sum.
    bool measurable = !s.RotateCurves.empty();
    for (std::size_t c = 0; c < s.RotateCurves.size(); ++c) {
        const auto& keys = s.RotateCurves[c].animationCurve.keys;
        const std::string base = Indexed("RotateCurves", c) + ".animationCurve.keys";
        if (keys.size() < 2) {
            // One key (or none) is a segment of no length: the dish would never turn.
            fault(base, "needs at least two keyframes");
            measurable = false;
            continue;
        }
        if (keys.front().time != 0.0f)
            fault(Indexed(base.c_str(), 0) + ".time", "the first keyframe must be at time 0");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // Written as a negated comparison so that NaN fails as well. Equal times are refused
            // along with falling ones.
            if (!std::isfinite(keys[k].time) || (k > 0 && !(keys[k].time > keys[k - 1].time))) {
                fault(Indexed(base.c_str(), k) + ".time", "key times must increase");
                measurable = false;
            }
            // The negated form refuses NaN along with zero and negative speeds; the second test
            // refuses infinity.
            if (!(keys[k].value > 0.0f) || !std::isfinite(keys[k].value))
                fault(Indexed(base.c_str(), k) + ".value",
                      "speed must be positive (a stopped dish never ends its segment)");
        }
    }
    // The landing point must be able to reach every place on the rim: either the
    // profile drifts round (its segments do not cancel out) or one pass of it
    // swings through a whole turn.
    if (measurable) {
        // Follows the landing point through one pass of the profile, in turns: Left adds, the
        // other direction subtracts, and `low` and `high` keep the extremes. Left 0.5 then Right
        // 0.5 ends at 0 with a swing of 0.5 and is refused. Left 1 then Right 1 swings a whole
        // turn and passes, and so does Left 2 then Right 1.5, which drifts by 0.5 on each pass.
        double at = 0.0, low = 0.0, high = 0.0;
        for (const auto& c : s.RotateCurves) {
            double len = c.animationCurve.keys.back().time - c.animationCurve.keys.front().time;
            at += (c.rotationDir == RotationDir::Left ? 1.0 : -1.0) * len;
            low = std::min(low, at);
            high = std::max(high, at);
        }
        if (std::fabs(at) < 1e-6 && high - low < 1.0 - 1e-6)
            fault("RotateCurves",
                  "the segments cancel out and swing through less than a whole turn: part of the "
                  "rim can never be reached");
    }

    // Reports a bad angle and returns false, so the caller can fold the result into one flag.
    auto checkAngle = [&](int a, const std::string& field) {
        if (a < 0 || a > 359) {
            fault(field, "angle " + std::to_string(a) + " is outside 0..359");
            return false;
        }
        return true;
    };
    bool anglesOk = true;
    // &= evaluates its right side even when the flag is already false, so all the bad angles are
    // reported, not just the first.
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
    // Maps an answer index to the first entry that presets it, so the message for a duplicate can
    // point at that entry.
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < s.SettedMiniDishPosition.size(); ++i) {
        const int idx = s.SettedMiniDishPosition[i].index;
        const std::string field = Indexed("SettedMiniDishPosition", i) + ".index";
        if (letters >= 0 && (idx < 0 || idx >= letters)) {
            fault(field,
                  "index " + std::to_string(idx) + " is outside the answer (0.." + std::to_string(letters - 1) + ")");
            // emplace leaves an existing entry alone, so a third duplicate is also reported
            // against the first. An index outside the answer is not recorded.
            presetsOk = false;
        } else if (auto [it, fresh] = seen.emplace(idx, i); !fresh) {
            fault(field, "index " + std::to_string(idx) + " is already preset by SettedMiniDishPosition[" +
                             std::to_string(it->second) + "]");
            presetsOk = false;
        }
    }
    // The grid has a layout for 3 to 11 tiles; fewer would all stand on one point.
    const int grid = letters - static_cast<int>(s.SettedMiniDishPosition.size());
    // Skipped for answers that are too short or unreadable, which have their own problem already.
    // With a minimum of 3, a five-letter answer with 3 presets leaves 2 tiles and is refused.
    if (letters >= DishGeometry::kMinAnswerLetters && grid < DishGeometry::kMinAnswerLetters) {
        fault("SettedMiniDishPosition", std::to_string(s.SettedMiniDishPosition.size()) + " presets leave " +
                                            std::to_string(std::max(grid, 0)) + " of the " + std::to_string(letters) +
                                            " letters to tap; the grid needs at least " +
                                            std::to_string(DishGeometry::kMinAnswerLetters));
        presetsOk = false;
    }

    // The geometry below assumes angles within 0..359, distinct preset indices inside the answer
    // and an allowed length. FitsOnRim does arithmetic modulo the length, so a bad value must not
    // get that far. Problems with curves or object counts do not stop the checks.
    if (!anglesOk || !presetsOk || letters < DishGeometry::kMinAnswerLetters ||
        letters > DishGeometry::kMaxAnswerLetters)
        return out;

    // Objects that start on the rim must not overlap one another.
    const double touch = DishGeometry::MinSeparationDegrees();
    // Pairs an angle with the name of the field it came from, so empty and preset tiles can be
    // tested together and still be named in messages.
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
    // Each pair is tested once and blamed on the later entry. Presets come after the empty tiles,
    // so a clash between the two kinds is reported on the preset.
    for (std::size_t a = 0; a < fixed.size(); ++a)
        for (std::size_t b = a + 1; b < fixed.size(); ++b)
            if (DishGeometry::Touch(fixed[a].angle, fixed[b].angle)) {
                fault(fixed[b].field,
                      "touches " + fixed[a].field + " (tiles " + Degrees(touch) + " degrees apart at least)");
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
    // With fixed tiles already touching, a message about missing room would only repeat the same
    // fault in other words.
    if (overlap) return out;

    // Stricter than the touching test above: a letter tile needs the clearance plus a margin for
    // the player's aim, whereas fixed objects only have to clear one another.
    const double sep = touch + DishGeometry::kAimMarginDegrees;
    if (!FitsOnRim(letters, s.EmptyMiniDishPosition, s.SettedMiniDishPosition, sep)) {
        // Blames the presets when there are any, else the empty tiles.
        fault(s.SettedMiniDishPosition.empty() ? "EmptyMiniDishPosition" : "SettedMiniDishPosition",
              "the " + std::to_string(letters) +
                  " answer tiles cannot be placed around the rim in the order of the "
                  "answer: every gap needs " +
                  Degrees(sep) + " degrees (" + Degrees(touch) + " to clear a tile plus " +
                  Degrees(DishGeometry::kAimMarginDegrees) + " to aim)");
    }
    return out;
}

std::vector<Problem> StepRules::Content(const Step& s) {
    std::vector<Problem> out;
    auto fault = [&](const std::string& field, const std::string& message) { out.push_back({field, message}); };

    if (auto first = Decode(s.FirstWord, "FirstWord", out)) {
        if (first->empty())
            fault("FirstWord", "is empty");
        else if (auto why = CheckLetters(*first, true); !why.empty())
            fault("FirstWord", why);
    }
    bool answerLetters = false;
    // Malformed text is passed over without a problem here, because Layout adds one for the same
    // field and it would otherwise appear twice.
    if (auto second =
            Utf8Text::IsValid(s.SecondWord) ? std::optional(Utf8Text::ToCodePoints(s.SecondWord)) : std::nullopt) {
        if (auto why = CheckLetters(*second, false); !why.empty())
            fault("SecondWord", why);
        else
            answerLetters = true;
    }
    if (auto spaced = Decode(s.SecondWordSpaced, "SecondWordSpaced", out)) {
        if (auto why = CheckLetters(*spaced, true); !why.empty()) {
            // The comparison is byte by byte, so SecondWord must hold exactly the tiles. It runs
            // only after the display form has passed, so the fault named first is the character at
            // fault.
            fault("SecondWordSpaced", why);
        } else if (TileForm(s.SecondWordSpaced) != s.SecondWord) {
            fault("SecondWordSpaced", "without its blanks, zero-width non-joiners and tanwin must equal SecondWord");
        }
    }
    // Only an answer made of plain letters is compared with the shown word. If FirstWord is empty
    // or malformed, WeakPair finds no letters in it and reports nothing.
    if (answerLetters)
        if (auto why = WeakPair(s.FirstWord, s.SecondWord); !why.empty()) fault("SecondWord", why);

    if (s.SeassonNumber < 0) fault("SeassonNumber", "must not be negative");
    if (s.LevelNumber < 0) fault("LevelNumber", "must not be negative");
    if (s.CoinsPerStar < 0) fault("CoinsPerStar", "must not be negative");
    // The negated test refuses NaN as well as zero and negative times.
    if (!(s.Time > 0.0f)) fault("Time", "must be a positive number of dish turns");

    // An answer that is not valid UTF-8 is named by the layout rules.
    auto layout = Layout(s);
    out.insert(out.end(), layout.begin(), layout.end());
    return out;
}
