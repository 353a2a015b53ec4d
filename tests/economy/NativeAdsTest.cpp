// Native advertisements: the special offer's panel shows the same advertisement until
// a click asks for a new one, its picture and its open button do the same, and the
// banner view follows the result windows' show and hide.
#include "economy/NativeAds.h"

#include "../ads_analytics/ScriptedAdNetwork.h"
#include "EconomyFixture.h"
#include "ads_analytics/AdvertiseManager.h"

using namespace economytest;

namespace {

// Fixture with the native panel, its button and the banner, fed by a scripted network. SetUp
// returns with a banner and a button advertisement already answered, so tests start from loaded
// views.
class NativeTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        engine::SceneManager::Register("NativeTest", [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            NativeADPanelManager::Build(canvas);
            NativeButtonBannerAD::Attach(NativeButtonBannerAD::BuildBanner(canvas),
                                         NativeButtonBannerAD::BuildButton(canvas, {-450, 560}));
        });
        AdvertiseManager::tapsellAdManager.SetClient(net);
        AdvertiseManager::admobAdManager.SetClient(std::make_shared<ScriptedAdNetwork>());
        AdvertiseManager::Environment env;
        // With AdMob off and Tapsell on, the native requests and clicks can be counted on net
        // alone.
        env.admobOn = [] { return false; };
        env.tapsellOn = [] { return true; };
        AdvertiseManager::Install(env);
        driver().LoadScene("NativeTest");
        OnBackEventListener::Install();
        driver().Step(3);
        // Banner first, then the button.
        ASSERT_TRUE(driver().StepUntil([this] { return net->Waiting(AdFormat::native) > 0; }, 60));
        net->Answer(AdLoadResult::Kind::Available, AdFormat::native);
        ASSERT_TRUE(driver().StepUntil([this] { return net->Waiting(AdFormat::native) > 0; }, 60));
        net->Answer(AdLoadResult::Kind::Available, AdFormat::native);
        driver().Step(2);
    }
    void TearDown() override {
        // The two ad managers are static and outlive the scene, so their clients and native
        // callbacks are cleared here. Otherwise the next test would start with this one's.
        AdvertiseManager::Uninstall();
        AdvertiseManager::tapsellAdManager.SetClient(nullptr);
        AdvertiseManager::admobAdManager.SetClient(nullptr);
        AdvertiseManager::tapsellAdManager.onNativeBanner = nullptr;
        AdvertiseManager::tapsellAdManager.onNativeButton = nullptr;
        engine::SceneManager::Unregister("NativeTest");
        EconomyTest::TearDown();
    }
    NativeADPanelManager& panel() { return *NativeADPanelManager::instance; }
    void OpenPanel() {
        ASSERT_TRUE(driver().Press("Canvas/NativeButton"));
        ASSERT_TRUE(driver().StepUntil([this] { return panel().IsShown(); }, 120));
    }
    // Shared with the Tapsell manager, so the test can answer requests and read clicks on the same
    // object the game code uses. The framework makes a new fixture for each test, so the counts
    // start afresh.
    std::shared_ptr<ScriptedAdNetwork> net = std::make_shared<ScriptedAdNetwork>();
};

TEST_F(NativeTest, ThePanelKeepsItsAdvertisementUntilAClickAndBothClicksDoTheSame) {
    ASSERT_TRUE(driver().Find("Canvas/NativeButton")->activeSelf()) << "active once a button arrived";
    OpenPanel();
    const std::string first = panel().ADTitle->text();
    driver().PressBack();
    // IsOpened drops as soon as closing starts, while the panel is still sliding, so both have to
    // be waited for before the next opening.
    ASSERT_TRUE(driver().StepUntil([this] { return !panel().IsOpened && !panel().IsSliding(); }, 120));
    OpenPanel();
    EXPECT_EQ(panel().ADTitle->text(), first);
    // Both openings count as views, though the advertisement is the same.
    EXPECT_EQ(Analytics("view_native_ad").size(), 2u);

    for (const char* target : {"Canvas/NativeADPanel/Panel/Wallpaper", "Canvas/NativeADPanel/Panel/OpenADButton"}) {
        SCOPED_TRACE(target);
        // The panel is still open on the first pass, but that pass's click closes it, so the
        // second has to open it again.
        if (!panel().IsOpened) OpenPanel();
        const int clicks = net->clicks;
        const int asked = net->Waiting(AdFormat::native);
        ASSERT_TRUE(driver().Press(target));
        EXPECT_EQ(net->clicks, clicks + 1);
        // Nothing is answered inside the loop, so requests pile up. The check therefore compares
        // with the count taken just before the press.
        EXPECT_EQ(net->Waiting(AdFormat::native), asked + 1) << "a new button is asked for";
        EXPECT_FALSE(panel().IsOpened);
        ASSERT_TRUE(driver().StepUntil([this] { return !panel().IsSliding(); }, 120));
    }
    // The new advertisement shows on the next opening.
    net->Answer(AdLoadResult::Kind::Available, AdFormat::native);
    driver().Step(2);
    OpenPanel();
    // The title stands for the advertisement's identity: equal after a plain close, different once
    // a click has led to a new answer.
    EXPECT_NE(panel().ADTitle->text(), first);
}

TEST_F(NativeTest, TheBannerShowsWithTheResultWindowsAndItsClickAsksForANewOne) {
    engine::GameObject* banner = driver().Find("Canvas/NativeBanner");
    // The banner's advertisement has already arrived in SetUp, yet the view stays hidden until it
    // is asked to show.
    EXPECT_FALSE(banner->activeSelf());
    AdvertiseManager::ShowBannerAD();
    // No frame step in between: show, and hide below, take effect within the call.
    EXPECT_TRUE(banner->activeSelf());
    const int asked = net->Waiting(AdFormat::native);
    ASSERT_TRUE(driver().Press("Canvas/NativeBanner"));
    EXPECT_EQ(net->clicks, 1);
    EXPECT_EQ(net->Waiting(AdFormat::native), asked + 1);
    AdvertiseManager::HideBannerAD();
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
