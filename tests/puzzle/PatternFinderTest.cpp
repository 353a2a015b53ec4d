#include "puzzle/PatternFinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Dir = correctDirectionOfPatterns;

struct RunCase {
    const char* name;
    std::string answer;
    std::string dish;  // letters in circular order
    bool found;
    std::string text;
    int indexOfStr;
    Dir direction;
    std::vector<std::size_t> indexes;  // tiles of the run, in reading order
};

class PatternFinderRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(PatternFinderRuns, FindsTheExpectedRun) {
    const RunCase& c = GetParam();
    auto run = PatternFinder::FindRun(PatternFinder::Decode(c.dish), PatternFinder::Decode(c.answer));
    ASSERT_EQ(run.has_value(), c.found);
    if (!c.found) return;
    EXPECT_EQ(PatternFinder::Encode(run->text), c.text);
    EXPECT_EQ(run->indexOfStr, c.indexOfStr);
    EXPECT_EQ(run->direction, c.direction);
    EXPECT_EQ(run->indexes, c.indexes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternFinderRuns,
    ::testing::Values(RunCase{"Empty", "ABCD", "", false, "", 0, Dir::Unknow, {}},
                      RunCase{"OneTile", "ABCD", "A", false, "", 0, Dir::Unknow, {}},
                      RunCase{"TwoTiles", "ABCD", "AB", false, "", 0, Dir::Unknow, {}},
                      RunCase{"InOrder", "ABCD", "ABCD", true, "ABCD", 0, Dir::Right, {0, 1, 2, 3}},
                      // Forward from A reads ADCB; backward reads the answer.
                      RunCase{"Reversed", "ABCD", "DCBA", true, "ABCD", 0, Dir::Left, {3, 2, 1, 0}},
                      RunCase{"StrangerInFront", "ABCDE", "XABC", true, "ABC", 0, Dir::Right, {1, 2, 3}},
                      RunCase{"WrapsAroundTheEnd", "ABCDE", "CDEAB", true, "ABCDE", 0, Dir::Right, {3, 4, 0, 1, 2}},
                      // Both A tiles share key 0 and keep dish order: the first A's backward reading
                      // wins over the second A's forward one.
                      RunCase{"RepeatedLetterDishOrder", "ABAC", "ACAB", true, "ABAC", 0, Dir::Left, {0, 3, 2, 1}},
                      RunCase{
                          "RepeatedLetterFirstCandidate", "ABAC", "CABA", true, "ABAC", 0, Dir::Right, {1, 2, 3, 0}},
                      // The longer run DEFG beats ABC although A comes first in the answer.
                      RunCase{"LongerRunWins", "ABCDEFG", "ABCXDEFG", true, "DEFG", 3, Dir::Right, {4, 5, 6, 7}},
                      // Equal length: the candidate whose letter comes first in the answer is read first.
                      RunCase{"EarlierLetterFirst", "ABCDEF", "ABCXDEF", true, "ABC", 0, Dir::Right, {0, 1, 2}},
                      // More tiles than letters: lengths past the answer are skipped.
                      RunCase{"MoreTilesThanAnswer", "ABC", "ABCX", true, "ABC", 0, Dir::Right, {0, 1, 2}},
                      RunCase{"PieceInsideAnswer", "XABC", "CBA", true, "ABC", 1, Dir::Left, {2, 1, 0}},
                      RunCase{"NoLetterInAnswer", "ABC", "XYZ", false, "", 0, Dir::Unknow, {}},
                      // Only pieces of three or more count.
                      RunCase{"OnlyPairsMatch", "ABCD", "ABXCDY", false, "", 0, Dir::Unknow, {}},
                      RunCase{"Persian", "سلام", "امسل", true, "سلام", 0, Dir::Right, {2, 3, 0, 1}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Tiles as the dish hands them over: objects carrying their letter in `Char`.
struct TextTile {
    std::string Char;
};
struct CodePointTile {
    char32_t letter;
    char32_t Char() const { return letter; }
};

TEST(PatternFinderTiles, RunHoldsTheTilesInReadingOrder) {
    std::vector<std::unique_ptr<TextTile>> owned;
    std::vector<TextTile*> dish;
    for (const char* letter : {"د", "ر", "و", "خ"}) {
        owned.push_back(std::make_unique<TextTile>(TextTile{letter}));
        dish.push_back(owned.back().get());
    }
    // Forward from د spells the whole answer.
    auto found = PatternFinder::findAllTruePatternsInLessThan6MDs(dish, "دروخ");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->patternStr, "دروخ");
    EXPECT_EQ(found->indexOfStr, 0);
    EXPECT_EQ(found->correctDirectionOfPattern, Dir::Right);
    EXPECT_EQ(found->pattern, dish);

    // Forward from خ reads خدرو; backward reads خورد.
    auto backward = PatternFinder::findAllTruePatternsInLessThan6MDs(dish, "خورد");
    ASSERT_TRUE(backward.has_value());
    EXPECT_EQ(backward->patternStr, "خورد");
    EXPECT_EQ(backward->correctDirectionOfPattern, Dir::Left);
    EXPECT_EQ(backward->pattern, (std::vector<TextTile*>{dish[3], dish[2], dish[1], dish[0]}));
}

TEST(PatternFinderTiles, AccessorLettersAndNoRun) {
    CodePointTile a{U'A'}, b{U'B'}, x{U'X'};
    std::vector<CodePointTile*> dish{&x, &a, &b};
    EXPECT_FALSE(PatternFinder::findAllTruePatternsInLessThan6MDs(dish, "ABC").has_value());
    std::vector<CodePointTile*> two{&a, &b};
    EXPECT_FALSE(PatternFinder::findAllTruePatternsInLessThan6MDs(two, "AB").has_value());
}

TEST(PatternFinderText, DamagedLettersNeverMatch) {
    // A stray continuation byte and a truncated sequence decode as U+FFFD, one each.
    EXPECT_EQ(PatternFinder::Decode("A\x80"
                                    "B\xD8"),
              (std::u32string{U'A', 0xFFFD, U'B', 0xFFFD}));
    EXPECT_EQ(PatternFinder::Decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
    EXPECT_EQ(PatternFinder::FirstLetter(""), char32_t{0xFFFD});
    EXPECT_EQ(PatternFinder::Encode(PatternFinder::Decode("زرافین")), "زرافین");
    // A tile whose letter is damaged is not mistaken for an answer letter.
    TextTile a{"A"}, bad{"\xFF"}, c{"C"};
    std::vector<TextTile*> dish{&a, &bad, &c};
    EXPECT_FALSE(PatternFinder::findAllTruePatternsInLessThan6MDs(dish, "ABC").has_value());
}

}  // namespace
