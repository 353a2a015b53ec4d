#include "ads_analytics/AdvertiseManager.h"

#include <utility>

#include "engine/platform/Log.h"

namespace {
bool bannerRequested = false;
int rewardRequests = 0;
}  // namespace

void AdvertiseManager::ShowRewardVidoeAD(RewardAdResultCallback rewardAdResultCallback) {
    engine::Log::Info("***:ADM-> ShowRewardVidoeAD");
    ++rewardRequests;
    // No network can serve one: the same answer as a broker whose networks are all
    // switched off.
    if (rewardAdResultCallback) rewardAdResultCallback(std::nullopt, ADPublisher::none);
}

void AdvertiseManager::ShowBannerAD() { bannerRequested = true; }

void AdvertiseManager::HideBannerAD() { bannerRequested = false; }

bool AdvertiseManager::IsBannerRequested() { return bannerRequested; }

int AdvertiseManager::RewardRequestCount() { return rewardRequests; }
