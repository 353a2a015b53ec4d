#pragma once
#include "persistence/GameData.h"

// The level's time budget and the stars it still holds, as plain numbers.
//
// The budget is measured in degrees of dish travel: t turns (t = the record's Time,
// 3 when it is not above 0) give t x 360 degrees. Each third of it that is used up
// takes one of the three stars; a reset gives the full budget and 3 stars again.
struct StarBudget {
    float totalTimeValue = 0;
    float totalRemainedTimeValue = 0;
    float amountOfTimeOfEachStar = 0;
    float amountOfTimeForDeletNextStar = 0;
    int starCountUntilNow = 3;

    // What one frame of turning did.
    enum class Tick { None, StarLost, OutOfTime };

    static StarBudget ForTime(float time) {
        const float t = time > 0 ? time : 3.f;
        StarBudget b;
        b.totalTimeValue = b.totalRemainedTimeValue = t * 360.f;
        b.amountOfTimeOfEachStar = t * 360.f / 3.f;
        b.amountOfTimeForDeletNextStar = t * 360.f - t * 360.f / 3.f;
        return b;
    }

    // One frame: `degrees` of travel are taken when the clock runs. An exhausted
    // budget reports OutOfTime before anything is taken; otherwise at most one star
    // goes per frame.
    Tick Advance(float degrees, bool running) {
        if (totalRemainedTimeValue <= 0) return Tick::OutOfTime;
        if (running) totalRemainedTimeValue -= degrees;
        if (amountOfTimeForDeletNextStar > totalRemainedTimeValue) {
            starCountUntilNow -= 1;
            amountOfTimeForDeletNextStar -= amountOfTimeOfEachStar;
            return Tick::StarLost;
        }
        return Tick::None;
    }

    void Reset() {
        starCountUntilNow = 3;
        totalRemainedTimeValue = totalTimeValue;
        amountOfTimeForDeletNextStar = totalTimeValue - amountOfTimeOfEachStar;
    }

    // Stars above the best stored for the level; never below 0.
    static int NewStars(int stars, int oldStars) { return stars > oldStars ? stars - oldStars : 0; }
    // Coins for new stars: trunc(1.5 x newStars), so 1, 3, 4 for 1, 2, 3; 0 for none.
    static int RewardCoin(int newStars) {
        if (newStars <= 0) return 0;
        return static_cast<int>(GameData::RewardLevelCoinPerStar * static_cast<float>(newStars));
    }
};
