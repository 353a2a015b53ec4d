/*
 * Turns a win's star count, gift count and solved step into coin amounts, icon slots and label
 * markup. The functions keep no state, so WinnerWindowManager can call them in whatever order its
 * Show needs.
 */
#include "progression/WinRewards.h"

#include <string>

#include "persistence/GameData.h"
#include "puzzle/StarBudget.h"
#include "puzzle/catalogue/Utf8Text.h"

namespace WinRewards {

int PlayADCoin(int starCount, bool isPlayedAD) {
    // Below two stars the formula would add nothing or even subtract: 0 stars would give 50 - 3 =
    // 47. Three stars give 50 + 2 x 3 = 56.
    if (isPlayedAD || starCount < 2) return GameData::PlayADRewardedCoin;
    return GameData::PlayADRewardedCoin + (starCount - 1) * GameData::PlayADEndLevelRewardedCoin;
}

std::string PlayADLabel(int starCount, bool isPlayedAD) {
    return "+" + std::to_string(PlayADCoin(starCount, isPlayedAD));
}

int StarRewardCoin(int newStars) { return StarBudget::RewardCoin(newStars); }

std::vector<int> GiftIconSlots(int giftCount) {
    switch (giftCount) {
        case 0: return {};
        case 1: return {1};
        case 2: return {0, 2};
        default: return {0, 1, 2};
    }
}

std::string WordPairText(const Step& step) {
    std::string first = step.FirstWord;
    std::string second = step.SecondWordSpaced;
    const std::size_t firstLength = Utf8Text::Length(first);
    const std::size_t secondLength = Utf8Text::Length(second);
    std::string marker;
    if (firstLength != secondLength) {
        const std::size_t longest = firstLength > secondLength ? firstLength : secondLength;
        // Lengths 3 and 5 put two spaces before the first word; equal lengths skip both the
        // padding and the markers.
        first.insert(0, longest - firstLength, ' ');
        second.append(longest - secondLength, ' ');
        marker = kInvisibleMarker;
    }
    const bool synonym = step.Type == StepType::Motaradef;
    std::string text;
    text += marker;
    text += "<b>" + first + "</b>";
    text += std::string("<color=") + (synonym ? kSynonymColor : kAntonymColor) + ">";
    text += synonym ? kSynonymWord : kAntonymWord;
    text += "</color>";
    text += "<b>" + second + "</b>";
    text += marker;
    return text;
}

}  // namespace WinRewards
