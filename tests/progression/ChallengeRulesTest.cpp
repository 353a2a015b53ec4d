// How a season is cut into challenges and what a challenge row and a won run count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/ChallengeRules.h"

using namespace ChallengeRules;

TEST(ChallengeRulesTest, SeasonsAreCutIntoChallengesOfTheirSize) {
    struct Case {
        int season;
        int levels;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {0, 20, {5, 3, 3, 3, 3, 3}},     // the tutorial, then five of 3
        {0, 21, {5, 3, 3, 3, 3, 3, 1}},  // one level left over: a last challenge of 1
        {0, 4, {4}},                     // shorter than the tutorial: all of it
        {1, 20, {4, 4, 4, 4, 4}},
        {1, 22, {4, 4, 4, 4, 4, 2}},
        {2, 12, {5, 5, 2}},
        {3, 10, {5, 5}},
        {4, 11, {5, 5, 1}},  // later seasons keep the last size
        {1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeSizes(c.season, c.levels), c.sizes)
            << "season " << c.season << ", " << c.levels << " levels";
}

TEST(ChallengeRulesTest, ARowShowsItsScoreStarsAndBar) {
    struct Case {
        std::vector<int> best;
        bool completed;
        int lit;
        float fill;
        std::string text;
    };
    const Case cases[] = {
        {{3, 3, 3}, true, 3, 0.f, "9 امتیاز / 9 امتیاز"},  // every star: an empty cover
        {{2, 2, 2}, true, 2, 1.f / 3, "9 امتیاز / 6 امتیاز"},
        {{3, 1, 1}, true, 1, 4.f / 9, "9 امتیاز / 5 امتیاز"},
        {{1, 1, 0, 0}, true, 0, 10.f / 12, "12 امتیاز / 2 امتیاز"},
        {{0, 0, 0}, true, 0, 1.f, "9 امتیاز / 0 امتیاز"},
        // Not completed (or locked): a full cover and no points, whatever is stored.
        {{3, 3, 0}, false, 0, 1.f, "9 امتیاز / 0 امتیاز"},
    };
    for (const Case& c : cases) {
        const RowScore s = Score(c.best, c.completed);
        EXPECT_EQ(s.litStars, c.lit) << c.text;
        EXPECT_NEAR(s.fill, c.fill, 1e-5) << c.text;
        EXPECT_EQ(s.text, c.text);
    }
}

TEST(ChallengeRulesTest, GiftsCountOnlyLevelsNotYetOpened) {
    EXPECT_EQ(GiftCount({}), 0);
    EXPECT_EQ(GiftCount({{0, true}, {0, true}}), 0);    // no gift levels
    EXPECT_EQ(GiftCount({{2, false}, {1, false}}), 0);  // all opened before
    EXPECT_EQ(GiftCount({{2, true}, {0, true}, {1, false}}), 2);
    EXPECT_EQ(GiftCount({{2, true}, {1, true}}), 3);  // every unopened level counts
}

TEST(ChallengeRulesTest, AWonRunPaysForTheRightStars) {
    EXPECT_EQ(NewStars(7, 0, true), 7);
    EXPECT_EQ(NewStars(7, 5, true), 7);   // first completion: every star of the run
    EXPECT_EQ(NewStars(9, 7, false), 2);  // replayed: only the stars beyond the opening
    EXPECT_EQ(NewStars(5, 7, false), 0);
    EXPECT_EQ(StarRating(9, 3), 3);
    EXPECT_EQ(StarRating(8, 3), 2);
    EXPECT_EQ(StarRating(2, 3), 0);
    EXPECT_EQ(StarRating(0, 0), 0);
}

TEST(ChallengeRulesTest, TheLastFifthOfARunGetsASecondChance) {
    EXPECT_FALSE(QualifiesForSecondChance(7, 10));
    EXPECT_TRUE(QualifiesForSecondChance(8, 10));
    EXPECT_TRUE(QualifiesForSecondChance(9, 10));
    EXPECT_FALSE(QualifiesForSecondChance(1, 3));
    EXPECT_TRUE(QualifiesForSecondChance(2, 3));
    EXPECT_TRUE(QualifiesForSecondChance(0, 1));
}

TEST(ChallengeRulesTest, TheProgressBarFillsByLevelsDone) {
    // A bar of 560 with a margin of 24: w = 536.
    EXPECT_FLOAT_EQ(FillRightInset(560, 24, 4, 0), 536);
    EXPECT_FLOAT_EQ(FillRightInset(560, 24, 4, 1), 536 - 512.f / 4);
    EXPECT_FLOAT_EQ(FillRightInset(560, 24, 4, 3), 536 - 512.f * 3 / 4);
    EXPECT_FLOAT_EQ(FillRightInset(560, 24, 4, 4), 24);
    EXPECT_EQ(InfoText(2, 6), "چالش 2 از 6");
}
