// Without an installed ad network the broker answers every rewarded request at once
// with "no value" and ADPublisher::none, exactly once.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads_analytics/AdvertiseManager.h"

TEST(AdvertiseManagerWithoutNetwork, ARewardedRequestIsAnsweredAtOnceWithNoValue) {
    std::vector<std::pair<std::optional<bool>, ADPublisher>> answers;
    const int before = AdvertiseManager::RewardRequestCount();
    AdvertiseManager::ShowRewardVidoeAD([&](std::optional<bool> result, ADPublisher publisher) {
        answers.push_back({result, publisher});
    });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first.has_value());
    EXPECT_EQ(answers[0].second, ADPublisher::none);
    EXPECT_EQ(AdvertiseManager::RewardRequestCount(), before + 1);
    AdvertiseManager::ShowRewardVidoeAD(nullptr);  // nobody to tell: still fine
    AdvertiseManager::ShowBannerAD();
    EXPECT_TRUE(AdvertiseManager::IsBannerRequested());
    AdvertiseManager::HideBannerAD();
    EXPECT_FALSE(AdvertiseManager::IsBannerRequested());
}
