#include "ads_analytics/AdvertiseManager.h"

#include <utility>

#include "engine/platform/Log.h"

namespace {
bool bannerRequested = false;
int rewardRequests = 0;
AdvertiseManager::RewardServer rewardServer;
}  // namespace

void AdvertiseManager::ShowRewardVidoeAD(RewardAdResultCallback rewardAdResultCallback) {
    engine::Log::Info("***:ADM-> ShowRewardVidoeAD");
    ++rewardRequests;
    if (rewardServer) {
        rewardServer(std::move(rewardAdResultCallback));
        return;
    }
    // No network can serve one: the same answer as a broker whose networks are all
    // switched off.
    if (rewardAdResultCallback) rewardAdResultCallback(std::nullopt, ADPublisher::none);
}

void AdvertiseManager::SetRewardServer(RewardServer server) { rewardServer = std::move(server); }

void AdvertiseManager::ShowBannerAD() { bannerRequested = true; }

void AdvertiseManager::HideBannerAD() { bannerRequested = false; }

bool AdvertiseManager::IsBannerRequested() { return bannerRequested; }

int AdvertiseManager::RewardRequestCount() { return rewardRequests; }
