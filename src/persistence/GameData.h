#pragma once
// Coin prices and rewards.

class GameData {
public:
    static constexpr int PresenterCoinUnit = 300;          // invitation code accepted
    static constexpr int PlayADRewardedCoin = 50;          // rewarded video
    static constexpr int PlayADEndLevelRewardedCoin = 3;   // win-window video, per star above one
    static constexpr int IgnoreSpineTimeCoin = 100;        // skip the lucky-wheel wait
    static constexpr int ChanceResumeCoin = 85;            // second chance
    static constexpr float RewardLevelCoinPerStar = 1.5f;  // per star on a win
    static constexpr int ResetTimerCoin = 30;
    static constexpr int UndoCoin = 30;
    static constexpr int HelpCoin = 20;
    static constexpr int MinGiftReward = 20;  // inclusive
    static constexpr int MaxGiftReward = 30;  // exclusive
    static constexpr int GameUpdateReward = 300;
    static constexpr int EmailRegisteringReward = 200;
    static constexpr int FistInstalCoin = 100;  // starting balance
};
