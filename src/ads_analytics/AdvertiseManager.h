#pragma once
// The one entry point through which the game shows advertisements.
//
// This build links no ad network, so the broker answers as it does when both network
// switches are off: a rewarded request is answered "no value" with ADPublisher::none
// at once, and banner requests only remember whether a banner is wanted (there is no
// banner to draw). Every caller's no-advertisement branch therefore runs for real.
#include <functional>
#include <optional>

#include "ads_analytics/ADPublisher.h"

class AdvertiseManager {
public:
    // result: true watched to the end, false not completed / failed / offline,
    // no value: no advertisement available. Called exactly once.
    using RewardAdResultCallback = std::function<void(std::optional<bool> result, ADPublisher adPublisher)>;

    static void ShowRewardVidoeAD(RewardAdResultCallback rewardAdResultCallback);

    // Where rewarded videos come from. No ad network is linked yet, so none is
    // installed and every request is answered "no value" at once; the network
    // adapters plug in here, and tests install a scripted one. An empty server
    // restores the default.
    using RewardServer = std::function<void(RewardAdResultCallback)>;
    static void SetRewardServer(RewardServer server);

    static void ShowBannerAD();
    static void HideBannerAD();
    // Whether the game currently asks for a banner (result windows open).
    static bool IsBannerRequested();
    // Rewarded requests answered so far in this process.
    static int RewardRequestCount();
};
