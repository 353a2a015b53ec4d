// The coin wallet on the headless engine: first-install balance, charges at and below
// the balance, charges waiting for the store window, grants through the flying-coin
// panel (also several at once and across a scene change) and the received-coins
// message.
#include "EconomyFixture.h"

#include <cmath>

#include "economy/CoinMath.h"
#include "economy/SetCoinBarNumber.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

using namespace economytest;

namespace {

// Keeps the order of the events and skips those without open_store. Comparing the result with a
// one-element list therefore also proves that the store was opened just once. Each event must have
// a params entry, because indexing a const json object with an absent key is undefined.
std::vector<std::string> StoreLocations(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e["params"].contains("open_store")) out.push_back(e["params"]["open_store"]);
    return out;
}

}  // namespace

class CoinManagerTest : public EconomyTest {};

// With no stored entry the wallet starts from the first-install amount. Stored() proves that this
// amount is also written back, not just displayed.
TEST_F(CoinManagerTest, FirstStartShowsAndStoresTheFirstInstallBalance) {
    Open(std::nullopt);
    EXPECT_EQ(wallet().Coin(), 100);
    EXPECT_EQ(Stored(), 100);
    EXPECT_EQ(BarText(), "100");
}

TEST_F(CoinManagerTest, ADamagedStoredBalanceIsReportedAndLeftAlone) {
    SecurePlayerPrefs::SetString(Enums::SPPKey::Coins, "lots");  // not a number
    const std::string entry = SecurePlayerPrefs::EntryName("Coins");
    // The raw entry is compared instead of a decoded number, so writing any default over the
    // damaged value would be noticed. The wallet works with 0 here, not with the 100 of a fresh
    // installation.
    const std::string before = engine::PlayerPrefs::GetString(entry);
    Open(std::nullopt);
    EXPECT_EQ(wallet().Coin(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(entry), before);
    EXPECT_NE(LogText().find("stored balance unreadable"), std::string::npos);
}

// One row of the charge table. paidAtOnce is the expected return value of ReductCoin, and after
// must be found in the wallet, in the store and on the bar alike.
struct ChargeCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits only.
    const char* name;
    int balance;
    int price;
    bool paidAtOnce;
    int after;
    bool storeOpens;
};

class ChargeTest : public EconomyTest, public ::testing::WithParamInterface<ChargeCase> {};

// A price equal to the balance is paid and leaves 0, while a balance of 19 for a price of 20 opens
// the store. A price of zero or less counts as paid but moves nothing: 7 with a price of -5 stays
// 7 and does not become 12.
TEST_P(ChargeTest, PaysWhenTheBalanceCoversThePrice) {
    const ChargeCase& c = GetParam();
    Open(c.balance);
    std::vector<bool> results;
    // A paid charge runs its callback inside this call, so the results can be checked before any
    // frame is stepped.
    EXPECT_EQ(wallet().ReductCoin(c.price, [&](bool ok) { results.push_back(ok); }), c.paidAtOnce);
    if (c.paidAtOnce)
        EXPECT_EQ(results, std::vector<bool>{true}) << "reported at once";
    else
        EXPECT_TRUE(results.empty()) << "waits for the store window";
    Settle();
    EXPECT_EQ(wallet().Coin(), c.after);
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(BarText(), std::to_string(c.after));
    EXPECT_EQ(store().IsOpened, c.storeOpens);
}

INSTANTIATE_TEST_SUITE_P(Table, ChargeTest,
                         ::testing::Values(ChargeCase{"ExactlyTheBalance", 20, 20, true, 0, false},
                                           ChargeCase{"OneBelow", 19, 20, false, 19, true},
                                           ChargeCase{"Free", 7, 0, true, 7, false},
                                           ChargeCase{"Negative", 7, -5, true, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinManagerTest, TheBalanceReachesTheStoreOneFrameAfterTheCharge) {
    Open(50);
    EXPECT_TRUE(wallet().ReductCoin(20));
    EXPECT_EQ(wallet().Coin(), 50);  // committed at the end of the frame
    // AvailableCoin already leaves out the pending charge, 50 - 20 = 30, so a further charge in
    // the same frame is measured against what is really left.
    EXPECT_EQ(wallet().AvailableCoin(), 30);
    driver().Step(1);
    EXPECT_EQ(wallet().Coin(), 30);
    EXPECT_EQ(Stored(), 30);
}

// The first charge leaves 10 of the 30 coins. The second has to be measured against those 10, not
// against the 30 that are still uncommitted, or the balance would end at -10.
TEST_F(CoinManagerTest, TwoChargesInOneFrameNeverGoBelowZero) {
    Open(30);
    int paid = 0, refused = 0;
    auto count = [&](bool ok) { ok ? ++paid : ++refused; };
    EXPECT_TRUE(wallet().ReductCoin(20, count));
    EXPECT_FALSE(wallet().ReductCoin(20, count)) << "the first charge already took the coins";
    EXPECT_EQ(paid, 1);
    driver().Step(1);
    EXPECT_EQ(Stored(), 10);
    // A third charge while the second waits for the store is refused, once.
    EXPECT_FALSE(wallet().ReductCoin(15, count));
    // This one refusal belongs to the third charge, since 15 is more than the 10 left. The second
    // charge is still undecided and is counted only when the store closes.
    EXPECT_EQ(refused, 1);
    WaitStoreShown();
    ASSERT_TRUE(driver().Press("Canvas/StoreWindow/Panel/Close"));
    WaitStoreHidden();
    EXPECT_EQ(refused, 2) << "the waiting charge is settled when the window closes";
    EXPECT_EQ(paid, 1);
    Settle();
    EXPECT_EQ(Stored(), 10);
}

TEST_F(CoinManagerTest, ClosingTheStoreWithoutEnoughCoinsReportsFalseAndChangesNothing) {
    Open(19);
    std::vector<bool> results;
    EXPECT_FALSE(wallet().ReductCoin(20, [&](bool ok) { results.push_back(ok); }));
    // A charge that opens the store is logged under this location, whereas a press on the coin bar
    // is logged as CoinPanel.
    EXPECT_EQ(StoreLocations(Analytics("select_content")), std::vector<std::string>{"OtherLocation"});
    WaitStoreShown();
    ASSERT_TRUE(driver().Press("Canvas/StoreWindow/Panel/Close"));
    WaitStoreHidden();
    EXPECT_EQ(results, std::vector<bool>{false});
    Settle();
    EXPECT_EQ(Stored(), 19);
    EXPECT_EQ(wallet().TempStoreCoin, 0);
    EXPECT_FALSE(wallet().HasWaitingCharge());
    // Closing the store again later settles nothing a second time.
    wallet().AddCoin(0);
    // The callback of the refused charge must have been dropped when it was settled, otherwise
    // this second round would add another entry to results.
    store().Show(false);
    WaitStoreShown();
    driver().PressBack();
    WaitStoreHidden();
    EXPECT_EQ(results.size(), 1u);
}

// Having enough coins does not settle the charge by itself, closing the window does. The balance
// goes from 19 to 29 and stays there with no result reported, then closing takes the 20 and leaves
// 9.
TEST_F(CoinManagerTest, CoinsGainedWhileTheStoreIsOpenSettleTheWaitingCharge) {
    Open(19);
    std::vector<bool> results;
    EXPECT_FALSE(wallet().ReductCoin(20, [&](bool ok) { results.push_back(ok); }));
    WaitStoreShown();
    wallet().AddCoin(10);  // e.g. a rewarded video in the store
    Settle();
    EXPECT_EQ(Stored(), 29);
    EXPECT_TRUE(results.empty());
    driver().PressBack();  // the back key closes the store as its button does
    WaitStoreHidden();
    EXPECT_EQ(results, std::vector<bool>{true});
    Settle();
    EXPECT_EQ(Stored(), 9);
    EXPECT_EQ(BarText(), "9");
}

TEST_F(CoinManagerTest, TheCoinPopsUpAtTheScreenCentreThenFliesToTheBar) {
    Open(40);
    wallet().AddCoin(25);
    const engine::Vec2 centre = driver().Require("Canvas/CoinBar/CoinSymbol/Center").rect().position().xy();
    const engine::Vec2 icon = driver().Require("Canvas/CoinBar/Bar/Icon").rect().position().xy();
    const auto distance = [](engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The pop and the flight each last kFlySeconds. This sample falls 0.02 s before the pop ends,
    // and the next one 0.02 s after the flight ends, since the steps add up to two phases - 0.02 +
    // 0.04.
    driver().StepSeconds(CoinBar::kFlySeconds - 0.02);  // the pop is ending
    const engine::Vec2 popped =
        driver().Require("Canvas/CoinBar/CoinSymbol/Spot/Panel/CoinIcon").rect().position().xy();
    // The pop has not quite finished, so the coin may be off the centre by up to 15% of the way to
    // the icon.
    EXPECT_LT(distance(popped, centre), 0.15f * distance(icon, centre)) << "at " << popped.x << ", " << popped.y;
    driver().StepSeconds(CoinBar::kFlySeconds + 0.04);  // the flight has ended
    const engine::Vec2 landed =
        driver().Require("Canvas/CoinBar/CoinSymbol/Spot/Panel/CoinIcon").rect().position().xy();
    EXPECT_NEAR(landed.x, icon.x, 1.f);
    EXPECT_NEAR(landed.y, icon.y, 1.f);
}

TEST_F(CoinManagerTest, NothingIsGrantedForZeroOrLess) {
    Open(40);
    for (int coin : {0, -5}) {
        wallet().AddCoin(coin);
        // Three frames give a wrongly started panel time to appear. A negative amount must not act
        // as a charge either, so 40 stays stored at the end.
        driver().Step(3);
        EXPECT_TRUE(CoinSymbolManager::IsStopd) << coin;
        EXPECT_FALSE(driver().Require("Canvas/CoinBar/CoinSymbol/Spot/Panel").activeSelf()) << coin;
    }
    EXPECT_EQ(Stored(), 40);
}

TEST_F(CoinManagerTest, AGrantLandsWhenThePanelHides) {
    Open(40);
    wallet().AddCoin(25);
    EXPECT_FALSE(CoinSymbolManager::IsStopd);
    EXPECT_TRUE(driver().Require("Canvas/CoinBar/CoinSymbol/Spot/Panel").activeSelf());
    // The whole bar is lifted to this order while the coin flies, and goes back to 0 once the
    // panel has hidden.
    EXPECT_EQ(driver().Get<engine::Canvas>("Canvas/CoinBar")->sortingOrder, CoinSymbolManager::kFlyingOrder);
    EXPECT_FALSE(driver().Get<engine::Button>("Canvas/CoinBar/Bar")->interactable);
    // Pop, fly and count take three phases; the commit waits one more second.
    // The store holds the grant at once (a kill now loses nothing); the bar and the
    // wallet's balance wait for the panel.
    EXPECT_EQ(Stored(), 65);
    // The grant has to save the preferences itself. A value that was merely set would still count
    // as unsaved here.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Stops half a second into the extra second that follows the three phases, so the panel is
    // still up and the balance not yet shown.
    driver().StepSeconds(3 * CoinBar::kFlySeconds + 0.5);
    EXPECT_EQ(wallet().Coin(), 40) << "not before the panel starts to hide";
    EXPECT_EQ(BarText(), "40");
    EXPECT_EQ(driver().Get<engine::Text>("Canvas/CoinBar/CoinSymbol/Spot/Panel/Number")->text(), "+25");
    Settle();
    EXPECT_EQ(Stored(), 65);
    EXPECT_EQ(BarText(), "65");
    EXPECT_TRUE(driver().Get<engine::Button>("Canvas/CoinBar/Bar")->interactable);
    EXPECT_FALSE(driver().Require("Canvas/CoinBar/CoinSymbol/Spot/Panel").activeSelf());
    // Back at rest over the bar's icon, ready for the next grant.
    const engine::Vec2 icon = driver().Require("Canvas/CoinBar/Bar/Icon").rect().worldCenter();
    const engine::Vec2 panel = driver().Require("Canvas/CoinBar/CoinSymbol/Spot/Panel").rect().worldCenter();
    EXPECT_NEAR(panel.x, icon.x, 0.5f);
    EXPECT_NEAR(panel.y, icon.y, 0.5f);
    EXPECT_EQ(driver().Get<engine::Canvas>("Canvas/CoinBar")->sortingOrder, 0);
}

// The second grant arrives after two of the three phases, while the first is still on the panel.
// The sum has to come out in full: 40 + 25 + 7 - 30 + 3 = 45.
TEST_F(CoinManagerTest, ASecondGrantDuringTheAnimationLosesNothing) {
    Open(40);
    wallet().AddCoin(25);
    driver().StepSeconds(CoinBar::kFlySeconds * 2);
    wallet().AddCoin(7);
    EXPECT_TRUE(wallet().ReductCoin(30)) << "charges see what is already committed";
    wallet().AddCoin(3);
    Settle();
    EXPECT_EQ(Stored(), 40 + 25 + 7 - 30 + 3);
    EXPECT_EQ(BarText(), std::to_string(40 + 25 + 7 - 30 + 3));
    // Zero means that no grant is still held outside the balance once the panel has stopped.
    EXPECT_EQ(wallet().UncommittedGrantCoin(), 0);
}

TEST_F(CoinManagerTest, AGrantStillFlyingWhenTheSceneChangesIsKept) {
    Open(40);
    wallet().AddCoin(30);
    // Five frames are far too few for the panel to finish, so the grant is still flying when the
    // scene is replaced.
    driver().Step(5);
    driver().LoadScene(kScene);  // e.g. the next level
    driver().Step(2);
    EXPECT_EQ(Stored(), 70);
    EXPECT_EQ(wallet().Coin(), 70);
    EXPECT_EQ(BarText(), "70");
    // IsStopd is static and outlives the scene's objects. If it stayed false, Settle would wait
    // for a panel that no longer exists.
    EXPECT_TRUE(CoinSymbolManager::IsStopd);
}

TEST_F(CoinManagerTest, TheReceivedMessageShowsAtOnceAndItsOkRunsTheCallback) {
    Open(40);
    int called = 0;
    wallet().AddCoinWithMessage(50, [&] { ++called; });
    driver().Step(2);
    // An ASSERT, because the next line reads through MessageBox::instance and makes sense only
    // with a message up.
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::instance->Text->text(), "تعداد 50 سکه دریافت شد.");
    EXPECT_FALSE(CoinSymbolManager::IsStopd) << "the panel is still animating";
    driver().StepSeconds(0.5);
    ASSERT_TRUE(driver().Press("MessageBox/Panel/OK"));
    ASSERT_TRUE(driver().StepUntil([] { return !MessageBox::IsShowing(); }, 120));
    // The callback belongs to the OK press and runs once. It does not wait for the coins, whose
    // landing is checked separately after Settle.
    EXPECT_EQ(called, 1);
    Settle();
    EXPECT_EQ(Stored(), 90);
}

TEST_F(CoinManagerTest, UpdateCoinReloadsTheStoredBalance) {
    Open(40);
    // Written past the wallet, which goes on using its own copy until UpdateCoin reads the entry
    // again.
    SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 250);  // restored from the cloud
    wallet().UpdateCoin();
    EXPECT_EQ(wallet().Coin(), 250);
    EXPECT_EQ(BarText(), "250");
    // A missing entry is treated as a fresh installation, so the first-install 100 comes back and
    // is stored again.
    SecurePlayerPrefs::DeleteKey(Enums::SPPKey::Coins);
    wallet().UpdateCoin();
    EXPECT_EQ(wallet().Coin(), 100);
    EXPECT_EQ(Stored(), 100);
}

TEST_F(CoinManagerTest, TheCoinBarOpensTheStoreAndPressesDuringTheSlideAreIgnored) {
    Open(40);
    ASSERT_TRUE(driver().Press("Canvas/CoinBar/Bar"));
    EXPECT_FALSE(store().IsOpened) << "opens after a short delay";
    ASSERT_TRUE(driver().StepUntil([this] { return store().IsOpened; }, 30));
    EXPECT_TRUE(store().IsSliding());
    // The result of Press is not checked on purpose. What counts is that the window is still open
    // after the slide.
    driver().Press("Canvas/StoreWindow/Panel/Close");
    WaitStoreShown();
    EXPECT_TRUE(store().IsOpened) << "the close press during the slide was ignored";
    EXPECT_EQ(StoreLocations(Analytics("select_content")), std::vector<std::string>{"CoinPanel"});
    EXPECT_EQ(driver().Get<engine::Text>("Canvas/StoreWindow/Panel/Balance")->text(), "40");
    EXPECT_FALSE(driver().Require("Canvas/StoreWindow/Panel/StoreDeactivateMask").activeSelf());
    ASSERT_TRUE(driver().Press("Canvas/StoreWindow/Panel/Close"));
    WaitStoreHidden();
    // The store must take its Back action away when it closes. One left behind would let the Back
    // key act on a hidden window.
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
}

TEST_F(CoinManagerTest, PriceBadgesShowTheAidPricesAndAFreeAidHidesIts) {
    Open(40);
    engine::GameObject* canvas = driver().Find("Canvas");
    std::vector<std::string> shown;
    for (auto type : {SetCoinBarNumber::type::Help, SetCoinBarNumber::type::Undo, SetCoinBarNumber::type::ResetTimer}) {
        engine::GameObject* button = engine::GameObject::Create("Aid", canvas);
        SetCoinBarNumber* badge = SetCoinBarNumber::AddTo(button, type);
        // Read before the price is set to 0 below, because that call hides the badge.
        shown.push_back(badge->GetComponent<engine::Text>()->text());
        badge->configCoinBar(0);
        EXPECT_FALSE(button->Find("PriceBadge")->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"-20", "-30", "-30"}));
}

// Hiding the bar stops the panel in the middle of its animation, so the grant has to be finished
// at that moment instead of when the panel would have landed.
TEST_F(CoinManagerTest, AHiddenCoinBarStillCommitsEveryChange) {
    Open(40);
    wallet().AddCoin(20);
    driver().Step(10);
    driver().Require("Canvas/CoinBar").SetActive(false);  // as the tutorial hides it
    EXPECT_EQ(Stored(), 60) << "the grant on the panel is committed, not dropped";
    EXPECT_TRUE(CoinSymbolManager::IsStopd);
    wallet().AddCoin(10);
    EXPECT_TRUE(wallet().ReductCoin(5));
    // No frame is stepped after the two changes, so with the bar hidden neither may wait for the
    // animation or the end of the frame: 60 + 10 - 5 = 65.
    EXPECT_EQ(Stored(), 65);
    driver().Require("Canvas/CoinBar").SetActive(true);
    // The bar caught none of the changes while hidden and needs frames to show the balance and
    // settle its sorting order.
    driver().Step(2);
    EXPECT_EQ(BarText(), "65");
    EXPECT_EQ(driver().Get<engine::Canvas>("Canvas/CoinBar")->sortingOrder, 0);
}

TEST(CoinMath, BalancesStayBetweenZeroAndTheLargest32BitValue) {
    struct Case {
        int balance, change, sum, difference;
    };
    constexpr int kMax = CoinMath::kMaxCoin;
    // Sums stop at kMax and differences at 0: kMax - 10 plus 50 gives kMax, and 10 - 20 gives 0.
    // kMax plus kMax would overflow an int, so the limit has to hold without adding the two as
    // ints.
    const Case cases[] = {
        {40, 25, 65, 15}, {kMax - 10, 50, kMax, kMax - 60}, {kMax, kMax, kMax, 0}, {10, 20, 30, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoinMath::Add(c.balance, c.change), c.sum) << c.balance << " + " << c.change;
        EXPECT_EQ(CoinMath::Sub(c.balance, c.change), c.difference) << c.balance << " - " << c.change;
    }
    EXPECT_TRUE(CoinMath::CanPay(20, 20));
    EXPECT_FALSE(CoinMath::CanPay(19, 20));
    EXPECT_FALSE(CoinMath::CanPay(0, kMax));
    EXPECT_EQ(CoinMath::Clamp(-5), 0);
}

TEST_F(CoinManagerTest, ABalanceNearTheLimitStopsThereAndStillPays) {
    const int kMax = CoinMath::kMaxCoin;
    Open(kMax - 10);
    wallet().AddCoin(50);
    // Both grants are pending together and sum to more than an int can hold, so the limit must
    // also apply while grants are being collected, not just when they land.
    wallet().AddCoin(kMax);
    EXPECT_EQ(Stored(), kMax);
    Settle();
    EXPECT_EQ(wallet().Coin(), kMax);
    EXPECT_EQ(BarText(), std::to_string(kMax));
    EXPECT_TRUE(wallet().ReductCoin(30));
    driver().Step(2);
    // The coins above the limit are lost, not remembered: the charge counts down from kMax itself.
    EXPECT_EQ(Stored(), kMax - 30);
    EXPECT_EQ(wallet().Coin(), kMax - 30);
}

// Deposit changes the store alone and ShowDeposit brings the wallet and the bar up to it. The 29
// coins must count once, giving 69 and not 98.
TEST_F(CoinManagerTest, ADepositIsStoredAtOnceAndShownLaterWithoutStoringAgain) {
    Open(40);
    wallet().Deposit(29);
    EXPECT_EQ(Stored(), 69);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(BarText(), "40");
    wallet().ShowDeposit(29);
    Settle();
    EXPECT_EQ(wallet().Coin(), 69);
    EXPECT_EQ(Stored(), 69);
    // Showing more than was deposited grants the rest.
    wallet().ShowDeposit(5);
    EXPECT_EQ(Stored(), 74);
    Settle();
    EXPECT_EQ(wallet().Coin(), 74);
}
