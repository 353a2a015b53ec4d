// The rewarded offers of the store and the free-coin window: each of the three
// results, a second tap while a request runs, and coins granted exactly once for
// every path over random sequences of offers, watches, closes and scene changes.
#include "economy/FreeCoinButton.h"

#include <random>

#include "EconomyFixture.h"
#include "ads_analytics/AdvertiseManager.h"
#include "persistence/GameData.h"

using namespace economytest;

namespace {

class FreeCoinTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The broker answers when the test says: a request waits in `pending`.
        AdvertiseManager::SetRewardServer(
            [this](AdvertiseManager::RewardAdResultCallback done) { pending.push_back(std::move(done)); });
    }
    void TearDown() override {
        AdvertiseManager::SetRewardServer({});
        EconomyTest::TearDown();
    }
    void Answer(std::optional<bool> result) {
        ASSERT_FALSE(pending.empty());
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result, ADPublisher::Tapsell);
    }
    bool PressEntry() { return driver().Press("Canvas/StoreWindow/Panel/Entries/StorePlayAD"); }
    void OpenStoreWindow() {
        store().Show();
        WaitStoreShown();
    }
    std::string Message() { return MessageBox::IsShowing() ? MessageBox::instance->Text->text() : ""; }

    std::vector<AdvertiseManager::RewardAdResultCallback> pending;
};

TEST_F(FreeCoinTest, TheStoreOfferFollowsEachResultAndIgnoresASecondTapWhileItRuns) {
    struct Case {
        const char* name;
        std::optional<bool> result;
        int coins;
        const char* message;
        const char* analytics;
    };
    const Case cases[] = {
        {"watched", true, GameData::PlayADRewardedCoin, "تعداد 50 سکه دریافت شد.", "tapsell_play_ad"},
        {"closed early", false, 0, FreeCoinButton::kAdNotCompletedText, "tapsell_play_ad"},
        {"none to show", std::nullopt, 0, FreeCoinButton::kNoAdContentText, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(100);
        OpenStoreWindow();
        ASSERT_TRUE(PressEntry());
        PressEntry();
        EXPECT_EQ(pending.size(), 1u) << "the locked button ignores the second tap";
        Answer(c.result);
        driver().Step(2);
        EXPECT_EQ(Stored(), 100 + c.coins);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Analytics("tapsell_play_ad").size(), c.analytics ? 1u : 0u);
        if (c.analytics) {
            EXPECT_EQ(Analytics("tapsell_play_ad")[0]["params"]["play_location"], "Store");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FreeCoinTest, TheStoresFreeCoinEntryOpensTheFreeCoinWindow) {
    int opened = 0;
    FreeCoinButton::ShowFreeCoinWindow = [&] { ++opened; };
    Open(100);
    OpenStoreWindow();
    ASSERT_TRUE(driver().Press("Canvas/StoreWindow/Panel/Entries/StoreFreeCoin"));
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(Analytics("select_content").size(), 1u);
    EXPECT_EQ(Analytics("select_content")[0]["params"]["open_free_coin"], "StorePanel");
    FreeCoinButton::ShowFreeCoinWindow = nullptr;
}

// Random sequences: taps (also while a request runs), answers in any order of time,
// message boxes dismissed or not, and scene changes with a request outstanding. The
// balance is the start plus 50 for every watched advertisement, never more.
TEST_F(FreeCoinTest, CoinsAreGrantedExactlyOnceForEveryWatchedAdvertisement) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Open(100);
        OpenStoreWindow();
        int watched = 0;
        for (int step = 0; step < 25; ++step) {
            switch (rng() % 6) {
                case 0:
                case 1:
                    if (!MessageBox::IsShowing() && store().IsShown()) PressEntry();
                    break;
                case 2:
                case 3:
                    if (!pending.empty()) {
                        const int r = static_cast<int>(rng() % 3);
                        watched += r == 0;
                        Answer(r == 0 ? std::optional<bool>(true) : r == 1 ? std::optional<bool>(false) : std::nullopt);
                    }
                    break;
                case 4:
                    if (MessageBox::IsShowing()) driver().PressBack();
                    break;
                default:
                    // Leave and come back with the request (if any) still out.
                    driver().LoadScene(kScene);
                    driver().Step(2);
                    OpenStoreWindow();
                    break;
            }
            driver().Step(2);
        }
        while (!pending.empty()) {
            ++watched;
            Answer(true);
            driver().Step(2);
        }
        driver().Step(5);
        EXPECT_EQ(Stored(), 100 + watched * GameData::PlayADRewardedCoin);
        TearDown();
        SetUp();
    }
}

}  // namespace
