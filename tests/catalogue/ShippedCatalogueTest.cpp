// The level database the build ships, read the way the game reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "puzzle/catalogue/DishGeometry.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Load(std::string(ZERAFIN_TEST_SOURCE_DIR) + "/content/settings.json");
        Cryptography::ResetConfiguration();
        Cryptography::ConfigureFromSettings();
        auto bytes = ReadAll(std::string(ZERAFIN_TEST_ASSETS_DIR) + "/" + StepClass::kResourceName);
        ASSERT_FALSE(bytes.empty()) << "the build did not produce the level database";
        StepClass::LoadFrom(std::move(bytes));
    }
    void TearDown() override {
        StepClass::Reset();
        Cryptography::ResetConfiguration();
        engine::Settings::Clear();
    }
};

}  // namespace

TEST_F(ShippedCatalogue, HoldsFourFullSeasonsInPlayOrder) {
    const auto& all = StepClass::DBDataset();
    ASSERT_EQ(all.size(), 240u);
    int season = 0, level = 0;
    for (const Step& s : all) {
        if (s.SeassonNumber != season) {
            EXPECT_EQ(s.SeassonNumber, season + 1) << "seasons must follow one another";
            season = s.SeassonNumber;
            level = 0;
        }
        EXPECT_EQ(s.LevelNumber, level++) << s.SecondWord;
    }
    EXPECT_GE(season, 3);
    // Three map pages of 20 per season.
    for (int t = 0; t <= 3; ++t) EXPECT_EQ(StepClass::GetLevelCount(t), 60) << "season " << t;
    // The look-up rule: level 61 across seasons is season 2's first.
    const Step& s = StepClass::GetStep(2, StepClass::GetLevelCount(0) + 1);
    EXPECT_EQ(s.SeassonNumber, 1);
    EXPECT_EQ(s.LevelNumber, 0);
}

TEST_F(ShippedCatalogue, RecordsAreFitForPlay) {
    const auto& all = StepClass::DBDataset();
    std::set<std::string> answers;
    int synonyms = 0;
    for (const Step& s : all) {
        const auto letters = Utf8Text::Characters(s.SecondWord);
        EXPECT_GE(letters.size(), 3u) << s.SecondWord;
        EXPECT_LE(letters.size(), 11u) << s.SecondWord;
        EXPECT_TRUE(answers.insert(s.SecondWord).second) << "repeated answer " << s.SecondWord;
        EXPECT_GT(s.Time, 0.0f) << s.SecondWord;
        EXPECT_FALSE(s.RotateCurves.empty()) << s.SecondWord;
        EXPECT_LE(static_cast<int>(s.EmptyMiniDishPosition.size()), DishGeometry::kMaxEmptyTiles);
        EXPECT_LE(static_cast<int>(s.GiftPositions.size()), DishGeometry::kMaxGifts);
        synonyms += s.Type == StepType::Motaradef;
    }
    // About half of each kind.
    EXPECT_NEAR(synonyms, static_cast<int>(all.size()) / 2, static_cast<int>(all.size()) / 10);
    // The first two levels teach tapping: short answers, nothing on the dish; the
    // fourth teaches gifts.
    for (int n = 1; n <= 5; ++n) {
        const Step& s = StepClass::GetStep(1, n);
        EXPECT_TRUE(s.SettedMiniDishPosition.empty()) << n;
        EXPECT_TRUE(s.EmptyMiniDishPosition.empty()) << n;
        EXPECT_EQ(s.RotateCurves.size(), 1u) << n;
    }
    EXPECT_FALSE(StepClass::GetStep(1, 4).GiftPositions.empty());
    // Three tiles read right in any tap order, so they only teach tapping: never
    // after the first five levels. Answers get longer from season to season.
    int level = 0;
    std::vector<std::size_t> shortest(4, 99), longestOf(4, 0);
    for (const Step& s : all) {
        const std::size_t n = Utf8Text::Length(s.SecondWord);
        if (++level > 5) {
            EXPECT_GE(n, 4u) << "level " << level << " " << s.SecondWord;
        }
        auto t = static_cast<std::size_t>(s.SeassonNumber);
        if (t < 4 && level > 5) shortest[t] = std::min(shortest[t], n);
        if (t < 4) longestOf[t] = std::max(longestOf[t], n);
    }
    for (std::size_t t = 1; t < 4; ++t) {
        EXPECT_GE(shortest[t], shortest[t - 1]) << "season " << t + 1;
        EXPECT_GE(longestOf[t], longestOf[t - 1]) << "season " << t + 1;
    }
    // The longest answer the scene must host.
    std::size_t longest = 0;
    for (const Step& s : all) longest = std::max(longest, Utf8Text::Length(s.SecondWord));
    EXPECT_EQ(longest, static_cast<std::size_t>(DishGeometry::kMaxAnswerLetters));
}

TEST(Utf8Text, SplitsAWordIntoItsTiles) {
    EXPECT_EQ(Utf8Text::Characters("آسمان"), (std::vector<std::string>{"آ", "س", "م", "ا", "ن"}));
    EXPECT_EQ(Utf8Text::ToUtf16("کیک"), (std::u16string{u'\u06A9', u'\u06CC', u'\u06A9'}));
    EXPECT_EQ(Utf8Text::FromUtf16(Utf8Text::ToUtf16("بی ادب a")), "بی ادب a");
    EXPECT_EQ(Utf8Text::Length("ازخودگذشتگی"), 11u);
    EXPECT_TRUE(Utf8Text::Characters("").empty());
    // Cut in the middle of a letter, an overlong form, a lone continuation byte.
    for (std::string bad :
         {std::string("\xD8"), std::string("\xC0\xAF"), std::string("\x80"), std::string("\xED\xA0\x80")}) {
        EXPECT_THROW(Utf8Text::Characters(bad), std::invalid_argument);
        EXPECT_FALSE(Utf8Text::IsValid(bad));
    }
    EXPECT_EQ(Utf8Text::ToUtf16("\xF0\x9F\x98\x80").size(), 2u);  // outside the BMP: two units
}

TEST(DishGeometry, SeparationIsWhereTilesStopTouching) {
    const double sep = DishGeometry::MinSeparationDegrees();
    EXPECT_NEAR(DishGeometry::ChordDistance(0, sep), DishGeometry::kTileDiameter, 1e-6);
    EXPECT_TRUE(DishGeometry::Touch(10, 10 + sep - 0.01));
    EXPECT_FALSE(DishGeometry::Touch(10, 10 + sep + 0.01));
    EXPECT_TRUE(DishGeometry::Touch(355, 5));  // across 0 degrees
    EXPECT_DOUBLE_EQ(DishGeometry::AngularDistance(350, 10), 20.0);
    EXPECT_DOUBLE_EQ(DishGeometry::ArcCounterClockwise(350, 10), 20.0);
    EXPECT_DOUBLE_EQ(DishGeometry::ArcCounterClockwise(10, 350), 340.0);
    // The longest answer with three empty tiles, spread evenly, leaves room to aim.
    const double even = 360.0 / (DishGeometry::kMaxAnswerLetters + 3);
    EXPECT_GT(even, sep + DishGeometry::kAimMarginDegrees);
    // The dish with its tiles fits the canvas width.
    EXPECT_LT(2 * (DishGeometry::kRimRadius + DishGeometry::kTileDiameter / 2), DishGeometry::kCanvasWidth);
}
