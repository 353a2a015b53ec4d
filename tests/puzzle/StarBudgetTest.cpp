// The time budget and its stars as plain numbers.
#include <gtest/gtest.h>

#include "puzzle/StarBudget.h"

TEST(StarBudget, BudgetIsTurnsOfTheDishWithThreeAsTheFallback) {
    struct Case {
        float time;
        float total;
    };
    // One turn is 360 degrees, so 2 gives 720 and 0.5 gives 180. Zero and negative times fall back
    // to three turns, 1080.
    for (const Case c : {Case{2.f, 720.f}, Case{0.f, 1080.f}, Case{-1.f, 1080.f}, Case{0.5f, 180.f}}) {
        const StarBudget b = StarBudget::ForTime(c.time);
        EXPECT_FLOAT_EQ(b.totalTimeValue, c.total) << c.time;
        EXPECT_FLOAT_EQ(b.totalRemainedTimeValue, c.total) << c.time;
        EXPECT_FLOAT_EQ(b.amountOfTimeOfEachStar, c.total / 3) << c.time;
        // The first star goes when two thirds are left: 480 of 720.
        EXPECT_FLOAT_EQ(b.amountOfTimeForDeletNextStar, c.total * 2 / 3) << c.time;
        EXPECT_EQ(b.starCountUntilNow, 3);
    }
}

TEST(StarBudget, EachThirdUsedTakesOneStarThenTheTimeRunsOut) {
    StarBudget b = StarBudget::ForTime(1.f);  // 360 degrees, 120 a star
    EXPECT_EQ(b.Advance(119.f, true), StarBudget::Tick::None);
    EXPECT_EQ(b.starCountUntilNow, 3);
    // 121 used leaves 239, just under the mark of 240.
    EXPECT_EQ(b.Advance(2.f, true), StarBudget::Tick::StarLost);
    EXPECT_EQ(b.starCountUntilNow, 2);
    EXPECT_EQ(b.Advance(120.f, true), StarBudget::Tick::StarLost);
    EXPECT_EQ(b.starCountUntilNow, 1);
    // 361 used is already past the budget of 360, yet this call reports the lost star. OutOfTime
    // comes with the next one.
    EXPECT_EQ(b.Advance(120.f, true), StarBudget::Tick::StarLost);
    EXPECT_EQ(b.starCountUntilNow, 0);  // the last frame before the time-out
    EXPECT_EQ(b.Advance(1.f, true), StarBudget::Tick::OutOfTime);
    EXPECT_EQ(b.starCountUntilNow, 0);
}

TEST(StarBudget, AClockThatHasNotStartedTakesNothing) {
    StarBudget b = StarBudget::ForTime(1.f);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(b.Advance(50.f, false), StarBudget::Tick::None);
    EXPECT_FLOAT_EQ(b.totalRemainedTimeValue, 360.f);
    EXPECT_EQ(b.starCountUntilNow, 3);
}

TEST(StarBudget, ResetWithOneStarLeftGivesTheFullBudgetAndThreeStars) {
    StarBudget b = StarBudget::ForTime(1.f);
    // 250 used leaves 110, below both marks, 240 and 120. The two calls together take two stars,
    // the second without using any time.
    b.Advance(250.f, true);
    b.Advance(0.f, true);
    ASSERT_EQ(b.starCountUntilNow, 1);
    b.Reset();
    EXPECT_EQ(b.starCountUntilNow, 3);
    EXPECT_FLOAT_EQ(b.totalRemainedTimeValue, 360.f);
    EXPECT_FLOAT_EQ(b.amountOfTimeForDeletNextStar, 240.f);
    // 260 left is still above the restored mark of 240.
    EXPECT_EQ(b.Advance(100.f, true), StarBudget::Tick::None);
}

TEST(StarBudget, NewStarsNeverBelowZero) {
    EXPECT_EQ(StarBudget::NewStars(3, 2), 1);
    EXPECT_EQ(StarBudget::NewStars(3, 0), 3);
    // 1 - 3 would be -2 and is held at 0.
    EXPECT_EQ(StarBudget::NewStars(1, 3), 0);
    EXPECT_EQ(StarBudget::NewStars(2, 2), 0);
}
