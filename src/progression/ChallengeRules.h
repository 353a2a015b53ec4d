#pragma once
// The numbers of challenge mode, kept apart from the windows so they can be checked
// on their own: how a season's levels are cut into challenges, what a row of the
// challenge list shows, and the stars and coins of a won challenge.
#include <string>
#include <vector>

#include "texts/GameTexts.h"

namespace ChallengeRules {

inline constexpr const char* kInfoText = texts::challenge::kInfo;
inline constexpr const char* kTutorialDescription = texts::challenge::kTutorialDescription;
inline constexpr const char* kScoreText = texts::challenge::kScore;
// Levels of the first season's opening (tutorial) challenge.
inline constexpr int kTutorialLevels = 5;

// Levels per challenge for a season (index from 0): 3, 4, 5, 5, and 5 for every later
// season (a size is needed there, and the last one given carries on).
int ChallengeSize(int seasonIndex);

// The sizes of the challenges of a season of `levelCount` levels, in order: in the
// first season a tutorial challenge of the first 5 levels, then challenges of
// ChallengeSize while that many levels are left, then one shorter challenge for the
// rest. A first season of fewer than 5 levels is one challenge.
std::vector<int> ChallengeSizes(int seasonIndex, int levelCount);

// texts::challenge::kInfo ("Challenge {0} of {1}") with the two numbers.
std::string InfoText(int challengeID, int challengeCount);

// What a row shows of its score.
struct RowScore {
    int maximum = 0;   // 3 x level count
    int stars = 0;     // the sum of the levels' best stars (completed rows only)
    float fill = 1.f;  // the bar's cover: 1 - stars / maximum, 1 when stars <= 0
    int litStars = 0;  // 0..3
    std::string text;  // texts::challenge::kScore with {max} and {stars}
};
// `bestStars` holds each level's best stars; `completed` = every level completed.
RowScore Score(const std::vector<int>& bestStars, bool completed);

// One level of a row, for its gift count.
struct GiftLevel {
    int gifts = 0;             // gift tiles in the level's record
    bool firstLoading = true;  // the level's isFirstLoading (gifts are only placed then)
};
// Gifts still to collect in a challenge: the gifts of every level not yet opened.
int GiftCount(const std::vector<GiftLevel>& levels);

// The star rating of a won challenge: the average of the levels' best stars,
// truncated ((sum x 3) / (levels x 3)); 0 for no levels.
int StarRating(int bestStarsSum, int levelCount);

// Stars a won challenge pays for: on its first completion every star caught in the
// run, afterwards only those beyond the stars the challenge had when opened.
int NewStars(int starCatchedInGame, int starCountInOpening, bool firstCompletion);

// LastOpendLevelIndex >= floor(0.8 x levels): the last fifth of a run gets a
// second chance.
bool QualifiesForSecondChance(int lastOpendLevelIndex, int levelCount);

// The progress bar's fill right inset for `currentIndex` of `levelCount` levels
// done, with w = bar width - margin: w at 0, `margin` when all are done, and
// w - (w - margin) / levelCount x currentIndex between.
float FillRightInset(float barWidth, float margin, int levelCount, int currentIndex);

}  // namespace ChallengeRules
