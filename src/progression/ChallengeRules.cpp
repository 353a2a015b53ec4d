/*
 * Pure calculations without state: each function works from its arguments alone, and bad input
 * such as negative counts is mostly clamped instead of reported. The run, its bar and its winner
 * window take their numbers from here.
 */
#include "progression/ChallengeRules.h"

#include <algorithm>

namespace ChallengeRules {

namespace {

// Replaces the first occurrence only, and returns the text unchanged when the key is not in it.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const auto at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

}  // namespace

int ChallengeSize(int seasonIndex) {
    static constexpr int kSizes[] = {3, 4, 5, 5};
    if (seasonIndex < 0) seasonIndex = 0;
    return seasonIndex < 4 ? kSizes[seasonIndex] : kSizes[3];
}

// Season 0 with 12 levels gives 5, 3, 3, 1: the tutorial, two full challenges and the rest. No
// levels, or a negative count, gives an empty list.
std::vector<int> ChallengeSizes(int seasonIndex, int levelCount) {
    std::vector<int> sizes;
    int left = std::max(0, levelCount);
    if (seasonIndex == 0 && left > 0) {
        const int tutorial = std::min(kTutorialLevels, left);
        sizes.push_back(tutorial);
        left -= tutorial;
    }
    const int n = ChallengeSize(seasonIndex);
    while (left >= n) {
        sizes.push_back(n);
        left -= n;
    }
    if (left > 0) sizes.push_back(left);
    return sizes;
}

std::string InfoText(int challengeID, int challengeCount) {
    return Replace(Replace(kInfoText, "{0}", std::to_string(challengeID)), "{1}", std::to_string(challengeCount));
}

// Best stars 3, 2, 1 on a completed row give maximum 9, stars 6, a cover of 1 - 6/9 = 0.33 and 6 *
// 3 / 9 = 2 lit stars. A row not completed keeps the full cover and writes 0 stars.
RowScore Score(const std::vector<int>& bestStars, bool completed) {
    RowScore score;
    score.maximum = 3 * static_cast<int>(bestStars.size());
    if (completed) {
        for (int s : bestStars) score.stars += s;
        score.fill = score.stars <= 0 || score.maximum <= 0
                         ? 1.f
                         : 1.f - static_cast<float>(score.stars) / static_cast<float>(score.maximum);
        score.fill = std::clamp(score.fill, 0.f, 1.f);
        score.litStars = score.maximum > 0 ? std::clamp(score.stars * 3 / score.maximum, 0, 3) : 0;
    }
    score.text = Replace(Replace(kScoreText, "{0}", std::to_string(score.maximum)), "{1}",
                         std::to_string(completed ? score.stars : 0));
    return score;
}

int GiftCount(const std::vector<GiftLevel>& levels) {
    int count = 0;
    for (const GiftLevel& level : levels)
        if (level.gifts > 0 && level.firstLoading) count += level.gifts;
    return count;
}

int StarRating(int bestStarsSum, int levelCount) {
    if (levelCount <= 0) return 0;
    // Integer division rounds down: 5 stars over 3 levels give 15 / 9 = 1.
    return std::clamp(bestStarsSum * 3 / (levelCount * 3), 0, 3);
}

int NewStars(int starCatchedInGame, int starCountInOpening, bool firstCompletion) {
    if (firstCompletion) return std::max(0, starCatchedInGame);
    return std::max(0, starCatchedInGame - starCountInOpening);
}

bool QualifiesForSecondChance(int lastOpendLevelIndex, int levelCount) {
    // With 5 levels the limit is 40 / 10 = 4, the last index; with 3 it is 24 / 10 = 2.
    return lastOpendLevelIndex >= (levelCount * 8) / 10;
}

float FillRightInset(float barWidth, float margin, int levelCount, int currentIndex) {
    const float w = barWidth - margin;
    if (currentIndex <= 0 || levelCount <= 0) return w;
    if (currentIndex >= levelCount) return margin;
    // For width 460, margin 24 and 1 of 4 levels, w is 436 and the inset is 436 - 412 / 4 = 333.
    return w - (w - margin) / static_cast<float>(levelCount) * static_cast<float>(currentIndex);
}

}  // namespace ChallengeRules
