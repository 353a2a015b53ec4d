// The store window over a level (pause, resume, then the waiting charge) and the
// app-store intents, which the desktop cannot start.
#include "EconomyFixture.h"

#include "economy/StoreIntent.h"

using namespace economytest;

// Fixture that can load the coin bar and store in a scene named like the real game scene, which is
// how the store tells a level from other places.
class StoreWindowTest : public EconomyTest {
protected:
    void OpenAsGameScene(int balance) {
        // A scene under the game scene's name, so the store treats it as a level.
        engine::SceneManager::Register(StoreWindows::kGameSceneName, [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            CoinBar::Build(canvas, {360, 885});
            StoreWindows::Build(canvas);
        });
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, balance);
        driver().LoadScene(StoreWindows::kGameSceneName);
        OnBackEventListener::Install();
        driver().Step(2);
    }
    void TearDown() override {
        // Runs after each test of this fixture, including the one that never calls
        // OpenAsGameScene.
        engine::SceneManager::Unregister(StoreWindows::kGameSceneName);
        EconomyTest::TearDown();
    }
};

TEST_F(StoreWindowTest, DuringALevelItPausesAndResumesBeforeSettlingTheCharge) {
    // The two hooks and the charge's callback write into one list, so its contents prove the order
    // of events and not just that they happened.
    std::vector<std::string> order;
    StoreWindows::PauseGame = [&] { order.push_back("pause"); };
    StoreWindows::ResumeGame = [&] { order.push_back("resume"); };
    OpenAsGameScene(10);
    // 10 coins cannot cover 30, so the call returns false and the charge waits on the store. The
    // callback stays silent until the window closes.
    EXPECT_FALSE(wallet().ReductCoin(30, [&](bool ok) { order.push_back(ok ? "paid" : "refused"); }));
    WaitStoreShown();
    EXPECT_EQ(order, std::vector<std::string>{"pause"});
    // Raises the balance to 35, enough for the waiting 30, which leaves the 5 checked at the end.
    wallet().AddCoin(25);
    Settle();
    ASSERT_TRUE(driver().Press("Canvas/StoreWindow/Panel/Close"));
    WaitStoreHidden();
    // The charge settles only after the game has resumed, so whatever the payment starts does not
    // run in a paused level.
    EXPECT_EQ(order, (std::vector<std::string>{"pause", "resume", "paid"}));
    Settle();
    EXPECT_EQ(Stored(), 5);
}

TEST_F(StoreWindowTest, OutsideALevelTheGameIsLeftAlone) {
    // Shared by both hooks, so zero at the end rules out a pause as well as a resume.
    int calls = 0;
    StoreWindows::PauseGame = [&] { ++calls; };
    StoreWindows::ResumeGame = [&] { ++calls; };
    Open(10);
    store().Show(true);
    WaitStoreShown();
    store().Show(true);  // already open: no second back action
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    store().Hide();
    WaitStoreHidden();
    EXPECT_EQ(calls, 0);
    // Hiding takes its back action away again; one left behind would catch a later back press
    // meant for something else.
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
}

class StoreIntentTest : public EconomyTest {
protected:
    void TearDown() override {
        // The starter is static and the tests' lambdas refer to their locals, so the default is
        // put back after each test.
        StoreIntent::ResetActivityStarter();
        EconomyTest::TearDown();
    }
};

TEST_F(StoreIntentTest, TheDesktopHasNoStoreAppSoTheFailureIsLoggedAndPlayGoesOn) {
    StoreIntent::OpenAPP(StoreIntent::kGamePackage);
    StoreIntent::Like(StoreIntent::kGamePackage);
    const std::string log = LogText();
    std::size_t first = log.find("***: StoreIntent-> ");
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first hit finds a second entry, so each of the two calls has
    // written its own.
    EXPECT_NE(log.find("***: StoreIntent-> ", first + 1), std::string::npos) << "both are logged";
    EXPECT_NE(log.find("bazaar://details?id=ir.quenlo.Zerafin"), std::string::npos);
}

TEST_F(StoreIntentTest, IntentsNameTheStoreAppAndTheGamePage) {
    // Keeps copies, since the starter is only lent each intent by reference.
    std::vector<StoreIntent::Intent> started;
    StoreIntent::SetActivityStarter([&](const StoreIntent::Intent& intent) { started.push_back(intent); });
    StoreIntent::OpenAPP(StoreIntent::kGamePackage);
    StoreIntent::Like(StoreIntent::kGamePackage);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].action, StoreIntent::kActionView);
    EXPECT_EQ(started[1].action, StoreIntent::kActionEdit);
    // Both calls name the same page and store app; only the action tells viewing from rating.
    for (const auto& intent : started) {
        EXPECT_EQ(intent.data, "bazaar://details?id=ir.quenlo.Zerafin");
        EXPECT_EQ(intent.package, "com.farsitel.bazaar");
    }
}

TEST_F(StoreIntentTest, APackageIdThatWouldChangeTheAddressIsRefused) {
    int started = 0;
    StoreIntent::SetActivityStarter([&](const StoreIntent::Intent&) { ++started; });
    // The id is joined onto the address, where an ampersand would begin a second parameter and a
    // slash would alter the path. Also refused are a single part without a dot, an empty part
    // between dots, and a part that starts with a digit.
    for (const char* bad : {"", "ir", "ir.quenlo.Zerafin&id=evil", "ir..x", "ir.quenlo/../x", "1ir.x"}) {
        StoreIntent::OpenAPP(bad);
        EXPECT_FALSE(StoreIntent::IsPackageName(bad)) << bad;
    }
    // The check comes before the starter, so a refused id launches nothing and only leaves a log
    // entry.
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(StoreIntent::IsPackageName("com.farsitel.bazaar"));
    EXPECT_NE(LogText().find("not a package name"), std::string::npos);
}
