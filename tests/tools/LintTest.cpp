// levelpack lint: every kind of content fault is caught and named by file, record
// and field; good content passes.
#include <gtest/gtest.h>

#include <sstream>

#include "ToolsTestUtil.h"
#include "levelpack/AspellChecker.h"
#include "levelpack/Commands.h"
#include "levelpack/ContentLint.h"
#include "levelpack/LevelSource.h"
#include "puzzle/catalogue/DishGeometry.h"

using namespace levelpack;
using nlohmann::json;

namespace {

// Feeds the pairs through the loader in the order given, all into one Content, so nothing touches
// the disk. The names matter as much as the texts: faults carry them, and the tests match on them.
Content FromFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    Content c;
    for (const auto& [name, text] : files) LoadSourceText(name, text, c);
    return c;
}

// Two seasons of two levels each.
std::vector<json> GoodLevels() {
    // Season and level numbers are zero-based here, while the lint names records from 1: the last
    // entry, season 1 and level 1, is reported in season-02.json as level 2. The four answers have
    // to differ from each other, since a repeated answer is itself a fault.
    return {SourceLevel(0, 0, "زیبا", "قشنگ"), SourceLevel(0, 1, "سریع", "چابک"), SourceLevel(1, 0, "خانه", "منزل"),
            SourceLevel(1, 1, "کمک", "یاری")};
}

// Splits by position alone: entries 0 and 1 go to the first file, everything from entry 2 on to
// the second. The SeassonNumber inside a record is not looked at, so a test can put a record with
// the wrong season into a file.
Content Assemble(const std::vector<json>& levels) {
    json s1 = json::array(), s2 = json::array();
    for (std::size_t i = 0; i < levels.size(); ++i) (i < 2 ? s1 : s2).push_back(levels[i]);
    return FromFiles(
        {{"levels/season-01.json", json{{"Items", s1}}.dump()}, {"levels/season-02.json", json{{"Items", s2}}.dump()}});
}

// One fault per line, for the failure messages; no faults give an empty string.
std::string Describe(const std::vector<Fault>& faults) {
    std::string s;
    for (const auto& f : faults) s += f.ToString() + "\n";
    return s;
}

}  // namespace

// The baseline for the tests that start from GoodLevels and damage one thing. Most of them only
// look for the expected fault among those found, so a fault already present in the undamaged
// content would show up here rather than there. The empty options leave out the spelling check.
TEST(Lint, GoodContentHasNoFault) {
    auto faults = Lint(Assemble(GoodLevels()), {});
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// Each case damages one record and looks for a fault with the right file, record and field.
// Further faults may come with it, because one change can break several rules; they are not
// counted.
TEST(Lint, EachKindOfRecordFaultIsNamed) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* field;
    };
    // Written as an escape because the character has no visible shape. The lambdas that use it
    // capture by reference, so it has to be declared before the table and outlive the loop below.
    const std::string zwnj = "\u200C";
    // Where a case sets SecondWord and SecondWordSpaced together, it keeps the two in step, so
    // that their disagreement is not one more fault. The cases that index entry 0 of a list rely
    // on SourceLevel filling that list; a change to its defaults can change what a case tests.
    const Case cases[] = {
        {"answer too short", [](json& r) { r["SecondWord"] = r["SecondWordSpaced"] = "رو"; }, "SecondWord"},
        {"answer too long", [](json& r) { r["SecondWord"] = r["SecondWordSpaced"] = "غیرمسئولانهها"; }, "SecondWord"},
        {"blank in answer", [](json& r) { r["SecondWord"] = "قش نگ"; }, "SecondWord"},
        {"ZWNJ in answer", [&](json& r) { r["SecondWord"] = "قش" + zwnj + "نگ"; }, "SecondWord"},
        {"diacritic", [](json& r) { r["SecondWord"] = r["SecondWordSpaced"] = "قَشنگ"; }, "SecondWord"},
        {"Arabic yeh", [](json& r) { r["SecondWord"] = r["SecondWordSpaced"] = "زيبا"; }, "SecondWord"},
        {"Arabic kaf in shown word", [](json& r) { r["FirstWord"] = "كمك"; }, "FirstWord"},
        {"decomposed alef madda", [](json& r) { r["SecondWord"] = r["SecondWordSpaced"] = "\u0627\u0653سمان"; },
         "SecondWord"},
        {"Latin letter", [](json& r) { r["SecondWord"] = r["SecondWordSpaced"] = "abc"; }, "SecondWord"},
        {"spaced form differs", [](json& r) { r["SecondWordSpaced"] = "قش نگی"; }, "SecondWordSpaced"},
        {"double blank", [](json& r) { r["SecondWordSpaced"] = "قش  نگ"; }, "SecondWordSpaced"},
        {"answer is the shown word", [](json& r) { r["FirstWord"] = r["SecondWord"]; }, "SecondWord"},
        {"type name", [](json& r) { r["Type"] = "Synonym"; }, "Type"},
        {"type value", [](json& r) { r["Type"] = 3; }, "Type"},
        {"direction name", [](json& r) { r["RotateCurves"][0]["rotationDir"] = "Up"; }, "RotateCurves[0].rotationDir"},
        {"missing member", [](json& r) { r.erase("Time"); }, "Time"},
        {"unknown member", [](json& r) { r["Tme"] = 3; }, "Tme"},
        {"time not positive", [](json& r) { r["Time"] = 0; }, "Time"},
        {"no segment", [](json& r) { r["RotateCurves"] = json::array(); }, "RotateCurves"},
        {"one keyframe", [](json& r) { r["RotateCurves"][0]["animationCurve"]["keys"].erase(1); },
         "RotateCurves[0].animationCurve.keys"},
        {"times not increasing", [](json& r) { r["RotateCurves"][0]["animationCurve"]["keys"][1]["time"] = 0; },
         "RotateCurves[0].animationCurve.keys[1].time"},
        {"first time not 0", [](json& r) { r["RotateCurves"][0]["animationCurve"]["keys"][0]["time"] = 0.25; },
         "RotateCurves[0].animationCurve.keys[0].time"},
        {"speed not positive", [](json& r) { r["RotateCurves"][0]["animationCurve"]["keys"][0]["value"] = 0; },
         "RotateCurves[0].animationCurve.keys[0].value"},
        {"keyframe not a number", [](json& r) { r["RotateCurves"][0]["animationCurve"]["keys"][0]["value"] = "fast"; },
         "RotateCurves[0].animationCurve.keys[0].value"},
        {"rim only half reached",
         [](json& r) {
             // Half a turn one way, half a turn back, over and over.
             r["RotateCurves"][0]["animationCurve"]["keys"][1]["time"] = 0.5;
             // The copy is taken after the time was set to 0.5, so both segments run equally long.
             // Only then is the direction of the copy turned, which makes the two cancel out.
             // Copying first would leave the second segment at its old length.
             r["RotateCurves"].push_back(r["RotateCurves"][0]);
             r["RotateCurves"][1]["rotationDir"] = "Right";
         },
         "RotateCurves"},
        {"empty angle 360", [](json& r) { r["EmptyMiniDishPosition"][0] = 360; }, "EmptyMiniDishPosition[0]"},
        {"gift angle negative", [](json& r) { r["GiftPositions"][0]["angle"] = -5; }, "GiftPositions[0].angle"},
        {"preset angle", [](json& r) { r["SettedMiniDishPosition"][0]["angle"] = 400; },
         "SettedMiniDishPosition[0].angle"},
        {"preset outside answer", [](json& r) { r["SettedMiniDishPosition"][0]["index"] = 4; },
         "SettedMiniDishPosition[0].index"},
        {"preset repeated",
         [](json& r) {
             // Another angle but the same letter index, so it is the index that repeats. The fault
             // is placed on the later of the two entries.
             r["SettedMiniDishPosition"].push_back({{"angle", 120}, {"index", 0}});
         },
         "SettedMiniDishPosition[1].index"},
        // Four letters, two preset: the grid would get two tiles, which it stacks on one point.
        {"fewer than three letters left for the grid",
         [](json& r) {
             // The outer braces become a JSON array and the inner ones objects: the library makes
             // an object only of a list whose elements are all pairs starting with a string.
             r["SettedMiniDishPosition"] = {{{"angle", 0}, {"index", 0}}, {{"angle", 90}, {"index", 2}}};
         },
         "SettedMiniDishPosition"},
        {"ZWNJ at the end of the spaced form", [&](json& r) { r["SecondWordSpaced"] = "یاری" + zwnj; },
         "SecondWordSpaced"},
        {"tanwin inside a word", [](json& r) { r["FirstWord"] = "کمًک"; }, "FirstWord"},
        {"tanwin in the tiles",
         [](json& r) {
             // Both forms carry the mark, so they still agree with each other. A final tanwin is
             // refused only in the answer: the spelling test below has a shown word that ends in
             // one and expects no fault for it.
             r["SecondWord"] = "یاریاً";
             r["SecondWordSpaced"] = "یاریاً";
         },
         "SecondWord"},
        {"antonym by a prefix", [](json& r) { r["FirstWord"] = "یار"; }, "SecondWord"},
        {"answer inside the shown word", [&](json& r) { r["FirstWord"] = "یاری" + zwnj + "گر"; }, "SecondWord"},
        {"empty tiles touch",
         [](json& r) {
             // Ten degrees apart. The second entry of the pair is the one named.
             r["EmptyMiniDishPosition"] = {180, 190};
         },
         "EmptyMiniDishPosition[1]"},
        {"empty tile on a preset", [](json& r) { r["EmptyMiniDishPosition"] = {5}; }, "SettedMiniDishPosition[0]"},
        {"too many empty tiles",
         [](json& r) {
             // No two of the five are closer than 60 degrees, so they do not touch each other. The
             // fault is on the list as a whole, not on an entry.
             r["EmptyMiniDishPosition"] = {60, 120, 180, 240, 300};
         },
         "EmptyMiniDishPosition"},
        {"gift under an empty tile", [](json& r) { r["GiftPositions"][0]["angle"] = 185; }, "GiftPositions[0]"},
        {"letters do not fit between presets",
         // Read either way, one of the two 30-degree gaps must hold a letter.
         [](json& r) {
             r["SettedMiniDishPosition"] = {{{"angle", 0}, {"index", 0}}, {{"angle", 30}, {"index", 2}}};
             r["GiftPositions"] = json::array();
         },
         "SettedMiniDishPosition"},
        {"no room between empty tiles",
         [](json& r) {
             // Eleven letters for ten places: the gaps of 60, 60 and 60 degrees hold one tile each
             // and the gap of 180 holds seven. The presets are cleared so that all eleven letters
             // have to find room in those gaps.
             r["SecondWord"] = r["SecondWordSpaced"] = "ازخودگذشتگی";
             r["SettedMiniDishPosition"] = json::array();
             r["GiftPositions"] = json::array();
             r["EmptyMiniDishPosition"] = {0, 60, 120, 180};
         },
         "EmptyMiniDishPosition"},
    };
    // The levels are built anew for each case, so no damage carries over into the next one.
    for (const auto& c : cases) {
        auto levels = GoodLevels();
        c.breakIt(levels[3]);  // season 2, level 2
        auto faults = Lint(Assemble(levels), {});
        bool named = false;
        // The record is matched by its beginning only, because its name goes on with the shown
        // word, and some cases replace FirstWord. The comparisons bind tighter than the
        // assignment, so one matching fault is enough and later ones cannot undo it.
        for (const auto& f : faults)
            named |= f.file == "levels/season-02.json" && f.record.starts_with("level 2") && f.field == c.field;
        EXPECT_TRUE(named) << c.what << ": expected a fault on " << c.field << ", got:\n" << Describe(faults);
    }
}

// These faults show only when records are compared with their neighbours or with their file, so a
// case gets the whole list of levels instead of one record.
TEST(Lint, OrderAndRepetitionFaultsAcrossRecords) {
    struct Case {
        const char* what;
        std::function<void(std::vector<json>&)> breakIt;
        const char* record;
        const char* field;
    };
    // In the level gap case the record holds LevelNumber 2, which counted from 1 would be level 3,
    // yet it is named level 2: the name comes from the place in the file, not from the field. In
    // the skipped season both records of the file agree with each other, and the first is named.
    // The repeated answer belongs to the first level of season 1, and the later record takes the
    // fault.
    const Case cases[] = {
        {"level gap", [](auto& l) { l[3]["LevelNumber"] = 2; }, "level 2 \"کمک\"", "LevelNumber"},
        {"season of another file", [](auto& l) { l[3]["SeassonNumber"] = 0; }, "level 2 \"کمک\"", "SeassonNumber"},
        {"season skipped", [](auto& l) { l[2]["SeassonNumber"] = l[3]["SeassonNumber"] = 2; }, "level 1 \"خانه\"",
         "SeassonNumber"},
        {"answer repeated", [](auto& l) { l[2]["SecondWord"] = l[2]["SecondWordSpaced"] = "قشنگ"; }, "level 1 \"خانه\"",
         "SecondWord"},
    };
    for (const auto& c : cases) {
        auto levels = GoodLevels();
        c.breakIt(levels);
        auto faults = Lint(Assemble(levels), {});
        bool named = false;
        // The record name is compared whole here, as none of these cases changes a shown word.
        for (const auto& f : faults)
            named |= f.file == "levels/season-02.json" && f.record == c.record && f.field == c.field;
        EXPECT_TRUE(named) << c.what << ":\n" << Describe(faults);
    }
}

// Four files fail at four depths: text that breaks off, valid JSON without the Items list, an item
// that is not an object, and a number too large for a double, whose limit is about 1.8e308. All
// are loaded into one Content, so one damaged file must not keep the others from being reported.
TEST(Lint, DamagedFilesAreFaults) {
    auto c = FromFiles({{"levels/season-01.json", "{\"Items\": [\n  {"},
                        {"levels/season-02.json", "{\"Levels\": []}"},
                        {"levels/season-03.json", "{\"Items\": [3]}"},
                        {"levels/season-04.json", "{\"Items\": [{\"Time\": 1e400}]}"}});
    auto faults = Lint(c, {});
    // The record is compared by its beginning, which leaves the column of a syntax error and the
    // rest of a record name open. A "-" is what a fault holds when it has no record or no field.
    auto has = [&](const std::string& file, const std::string& record, const std::string& field) {
        for (const auto& f : faults)
            if (f.file == file && f.record.starts_with(record) && f.field == field) return true;
        return false;
    };
    // The syntax error is placed by line and column, and printed without empty parts.
    EXPECT_TRUE(has("levels/season-01.json", "line 2, column ", "-")) << Describe(faults);
    // The file parses, so there is no position to give; the missing member is named as the field.
    EXPECT_TRUE(has("levels/season-02.json", "-", "Items")) << Describe(faults);
    // The item has no shown word to be named by, so its place in the list has to do.
    EXPECT_TRUE(has("levels/season-03.json", "level 1", "-")) << Describe(faults);
    // A number out of the reader's range is an error in our words, not a crash.
    EXPECT_TRUE(has("levels/season-04.json", "-", "-")) << Describe(faults);
    for (const auto& f : faults) {
        // A fault with neither record nor field would print as "file: -: -: message" if the
        // placeholders were written out.
        EXPECT_EQ(f.ToString().find("-: -:"), std::string::npos) << f.ToString();
        // The JSON library starts its exception texts with a "[json.exception..." tag, so finding
        // it would mean that such a text was passed on as it is.
        EXPECT_EQ(f.ToString().find("json.exception"), std::string::npos) << f.ToString();
    }
}

// The season a file must hold follows from its place among the files. If the unreadable first file
// gave up its place, season-02.json would be expected to hold season 0 and its correct records
// would be reported.
TEST(Lint, AFileThatIsNotJsonKeepsItsSeasonsPlace) {
    // Season 1 does not parse; seasons 2 and 3 are right and must not be blamed.
    auto levels = GoodLevels();
    json third = SourceLevel(2, 0, "بالا", "پایین");
    third["SettedMiniDishPosition"] = json::array();
    auto c = FromFiles({{"levels/season-01.json", "{\"Items\": [ {"},
                        {"levels/season-02.json", json{{"Items", {levels[2], levels[3]}}}.dump()},
                        {"levels/season-03.json", json{{"Items", {third}}}.dump()}});
    auto faults = Lint(c, {});
    // Exactly one fault shows that neither of the later files was blamed. It is an ASSERT because
    // the next line reads the first element.
    ASSERT_EQ(faults.size(), 1u) << Describe(faults);
    EXPECT_EQ(faults[0].file, "levels/season-01.json");
}

TEST(Lint, SpellingGoesWordByWordThroughTheDisplayForms) {
    auto levels = GoodLevels();
    levels[0]["FirstWord"] = "خوش\u200Cبین";  // known through its parts
    levels[1]["SecondWord"] = "بیادب";        // asked only in its display form
    levels[1]["SecondWordSpaced"] = "بی\u200Cادب";
    levels[1]["FirstWord"] = "فوراً";                                     // tanwin is not part of the word asked
    levels[2]["SecondWord"] = levels[2]["SecondWordSpaced"] = "منزلگگ";  // unknown
    levels[3]["FirstWord"] = "کمککک";                                    // unknown but listed as extra
    std::set<std::string> asked;
    LintOptions options;
    options.extraWords = {"کمککک"};
    // Stands in for the dictionary: it takes a set of words and returns those it does not know. It
    // keeps the words of the latest call only, so the checks on them at the end count on the lint
    // asking for everything at once.
    options.spell = [&](const std::set<std::string>& words) {
        asked = words;
        std::set<std::string> unknown;
        // The two compounds are unknown both joined and with the ZWNJ, so they pass only if the
        // lint accepts them by their parts. Only "منزلگگ" is left to be reported.
        for (const auto& w : words)
            if (w == "منزلگگ" || w == "بیادب" || w == "بی\u200Cادب" || w == "خوش\u200Cبین" || w == "خوشبین")
                unknown.insert(w);
        return unknown;
    };
    auto faults = Lint(Assemble(levels), options);
    ASSERT_EQ(faults.size(), 1u) << Describe(faults);
    EXPECT_EQ(faults[0].file, "levels/season-02.json");
    EXPECT_EQ(faults[0].record, "level 1 \"خانه\"");
    // Both forms of the answer hold the misspelt word, but a single fault is expected, on the
    // spaced form, since that is the one whose spelling is checked.
    EXPECT_EQ(faults[0].field, "SecondWordSpaced");
    EXPECT_FALSE(asked.count("کمککک")) << "listed words need no dictionary";
    EXPECT_TRUE(asked.count("فورا")) << "asked without its tanwin";
}

TEST(Lint, RealDictionaryWhenInstalled) {
    std::string why;
    auto aspell = AspellChecker::Find(&why);
    // A machine without the dictionary skips the test instead of failing it, with the reason that
    // Find gave. The check has to stay ahead of the first use of the checker.
    if (!aspell) GTEST_SKIP() << why;
    // Two real words and one invented word: comparing the whole set shows both that the unknown
    // word is returned and that the known ones are not.
    auto unknown = aspell->Unknown({"زیبا", "آسمان", "قشنگگگزز"});
    EXPECT_EQ(unknown, (std::set<std::string>{"قشنگگگزز"}));
}

TEST(FitsOnRim, CountsTheRoomBetweenFixedTiles) {
    // The distance two tile centres need. A gap between two fixed tiles holds one tile fewer than
    // the times this fits into it: 60 degrees hold 2 - 1 = 1, 90 hold 4 - 1 = 3, 180 hold 8 - 1 =
    // 7 and 30 hold none. A bare rim has no fixed ends and holds 360 / 20.7, so 17.
    const double sep = DishGeometry::MinSeparationDegrees() + DishGeometry::kAimMarginDegrees;  // about 20.7
    struct Case {
        const char* what;
        int letters;
        std::vector<int> empties;
        // Written as {angle, letter index}.
        std::vector<PreSettedMD> presets;
        bool fits;
    };
    // Clockwise means falling angles, as in 0, 330, 300 for letters 0, 1, 2. In the hemmed in case
    // letters 1 and 2 need two places, but the gaps between the empty tiles are 30 degrees wide
    // and hold none; only the 60 degrees from 300 back to 0 hold one.
    const Case cases[] = {
        {"longest answer on a bare rim", 11, {}, {}, true},
        {"as many as the rim holds", 17, {}, {}, true},
        {"one more than it holds", 18, {}, {}, false},
        // Gaps of 90, 90 and 180 degrees hold 3 + 3 + 7 tiles.
        {"three empty tiles", 11, {0, 90, 180}, {}, true},
        // Gaps of 60, 60, 60 and 180 hold 1 + 1 + 1 + 7.
        {"crowded empty tiles", 11, {0, 60, 120, 180}, {}, false},
        // Letters 1 and 2 cannot go in the 30 degrees from letter 0 to letter 3, but
        // read clockwise they go in the other 330.
        {"presets read clockwise", 4, {}, {{0, 0}, {30, 3}}, true},
        {"presets hemmed in by empty tiles", 4, {60, 90, 120, 150, 180, 210, 240, 270, 300}, {{0, 0}, {30, 3}}, false},
        {"presets in order", 5, {}, {{0, 0}, {60, 2}, {30, 1}}, true},
        {"presets in clockwise order", 5, {}, {{0, 0}, {330, 1}, {300, 2}}, true},
        // Clockwise they are in order, but then letters 3 and 4 have only 30 degrees.
        {"presets leave too small a gap", 5, {}, {{0, 0}, {60, 1}, {30, 2}}, false},
        {"presets in no order", 5, {}, {{0, 0}, {60, 1}, {200, 2}, {100, 3}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(FitsOnRim(c.letters, c.empties, c.presets, sep), c.fits) << c.what;
}

// Runs the command inside the test: it returns its exit code and writes to the streams it is
// given. The faults go to the error stream.
TEST(LintCommand, ReportsFaultsAndExitsOne) {
    ScratchDir dir;
    auto levels = GoodLevels();
    // Twice around is the same direction as 0, but angles are not wrapped: one outside the circle
    // is a fault.
    levels[1]["EmptyMiniDishPosition"][0] = 720;
    dir.Write("levels/season-01.json", SeasonFile({levels[0], levels[1]}));
    dir.Write("levels/season-02.json", SeasonFile({levels[2], levels[3]}));
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand({"lint", dir.str()}, out, err), 1);
    EXPECT_NE(err.str().find("levels/season-01.json: level 2 \"سریع\": EmptyMiniDishPosition[0]: angle 720"),
              std::string::npos)
        << err.str();
}

// Reads the content folder of the source tree, so an edit to a level there can fail this test
// without any change to the code.
TEST(LintCommand, ShippedContentPasses) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand({"lint", std::string(ZERAFIN_TEST_SOURCE_DIR) + "/content"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("no faults"), std::string::npos) << out.str();
}
