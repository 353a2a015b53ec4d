#pragma once
// The numbers and texts of a won level, kept apart from the window so they can be
// checked on their own.
#include <string>
#include <vector>

#include "puzzle/catalogue/Step.h"
#include "texts/GameTexts.h"

namespace WinRewards {

inline constexpr const char* kInvisibleMarker = "<color=#00000000>.</color>";
inline constexpr const char* kSynonymWord = texts::win::kSynonymWord;
inline constexpr const char* kAntonymWord = texts::win::kAntonymWord;
inline constexpr const char* kSynonymColor = "#005500";
inline constexpr const char* kAntonymColor = "red";

// Coins of the rewarded video offered by the win window: 50, plus 3 per star above
// one unless the level's video bonus was already used.
int PlayADCoin(int starCount, bool isPlayedAD);
// "+{0}" with PlayADCoin.
std::string PlayADLabel(int starCount, bool isPlayedAD);

// trunc(1.5 x newStars): 1, 3, 4 coins for 1, 2, 3 new stars; 0 for none.
int StarRewardCoin(int newStars);

// Which of the three gift icons (0 left, 1 centre, 2 right) show the collected
// gifts, in gift order: one gift the centre, two left and right, three all.
std::vector<int> GiftIconSlots(int giftCount);

// The solved pair for the rich-text label. The text is in reading (logical) order,
// which the right-to-left label lays out itself: the first word, the relation word
// in its colour, the second word, both words in bold. Words of different lengths
// are padded with spaces on their outer sides to the longer length, and the
// invisible marker at both ends keeps those spaces from being trimmed.
std::string WordPairText(const Step& step);

}  // namespace WinRewards
