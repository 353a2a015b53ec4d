// The bot's advertisement steps through the real broker and the full-screen player,
// over a network of the test's own that fills every request: watched to the end the
// win window's offer pays, closed early it does not.
#include "scenes/SceneFixture.h"

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/HouseAdPlayer.h"
#include "persistence/GameData.h"

using namespace scenetest;

namespace {

// Fills every request; shows in the house player, as the desktop's network does.
class FillingNetwork : public AdNetworkClient {
public:
    std::string Version() const override { return "test"; }
    void Request(AdFormat, std::function<void(AdLoadResult)> answer) override {
        AdLoadResult r;
        r.kind = AdLoadResult::Kind::Available;
        r.creative = AdCreative{"t", "title", "text", "", 2};
        answer(r);
    }
    void Show(const AdCreative& c, AdShowEvents e) override { HouseAdPlayer::Play(c, std::move(e)); }
    void ReportClick(const AdCreative&) override {}
};

class AutoplayAdsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseCatalogue({MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه")});
        AdvertiseManager::admobAdManager.SetClient(std::make_shared<FillingNetwork>());
        AdvertiseManager::tapsellAdManager.SetClient(std::make_shared<FillingNetwork>());
        AdvertiseManager::Environment env;
        env.admobOn = [] { return true; };
        env.tapsellOn = [] { return true; };
        AdvertiseManager::Install(env);
    }
    void TearDown() override {
        AdvertiseManager::Uninstall();
        AdvertiseManager::admobAdManager.SetClient(nullptr);
        AdvertiseManager::tapsellAdManager.SetClient(nullptr);
        SceneTest::TearDown();
    }
};

TEST_F(AutoplayAdsTest, WatchedPaysTheOfferClosedEarlyDoesNot) {
    constexpr int kStart = GameData::FistInstalCoin, kStars = 4;  // trunc(1.5 x 3)
    struct Case {
        const char* plan;
        int coins;
    };
    const Case cases[] = {
        {"win,ad-watch", kStart + kStars + GameData::PlayADRewardedCoin + 2 * GameData::PlayADEndLevelRewardedCoin},
        {"win,ad-close", kStart + kStars},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        TearDown();
        SetUp();
        SecurePlayerPrefs::DeleteKey(Enums::SPPKey::UserRated);
        AutoplayOptions o;
        o.level = 1;
        o.mode = c.plan;
        const AutoplayResult r = Autoplay::Play(o);
        EXPECT_TRUE(r.aimReached) << r.ToJson();
        EXPECT_EQ(r.coins, c.coins) << r.ToJson();
        EXPECT_EQ(SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, -1), c.coins);
    }
}

}  // namespace
