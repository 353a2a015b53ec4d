// The free-coin offers' online needs as the game installs them, against the real game
// service on loopback: gift codes, a friend's referral code, the network time, and
// the lucky-spin offer opening the wheel with that time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "economy/FreeCoinButton.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/ServerWait.h"
#include "engine/ui/Text.h"
#include "online/DateTimeText.h"
#include "online/FreeCoinServices.h"
#include "online/ServiceDevices.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"

namespace {

using K = Enums::SPPKey;

// The offers reach the service through static function slots on FreeCoinWindows, FreeCoinButton
// and ServerWait. SetUp fills them once the service fixture is ready and TearDown empties them, so
// a test calls the same slots the game's windows call and waits for the callback by pumping
// frames.
class FreeCoinServices : public ServiceDevices {
protected:
    void SetUp() override {
        ServiceDevices::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so
        // both flags are checked here before the slots are installed.
        if (IsSkipped() || HasFatalFailure()) return;
        InstallFreeCoinServices();
    }
    void TearDown() override {
        ServiceDevices::TearDown();
        // The slots are static and outlive the fixture. Left filled, they would still be installed
        // when the next test in this process starts.
        FreeCoinWindows::RedeemGiftCode = nullptr;
        FreeCoinWindows::RegisterReagent = nullptr;
        FreeCoinButton::GetNetworkTime = nullptr;
        FreeCoinButton::OpenLuckySpine = nullptr;
        ServerWait::CheckOnline = nullptr;
        ServerWait::IsFirstConnected = nullptr;
        ServerWait::ClientTimeoutSeconds = nullptr;
    }
    // One registered device, connected to the service.
    void EnterDevice(const std::string& name) {
        ServiceDevices::EnterDevice(name);
        StartAndWaitForAccount();
        ASSERT_TRUE(ServerWait::IsFirstConnected());
    }
    void ForgetWindows() override {
        FreeCoinWindows::instance = nullptr;
        LuckyWheelWindowsManager::instance = nullptr;
    }
    std::optional<int> Redeem(const std::string& code) {
        // The outer optional tells whether the callback ran, the inner one holds the answer. A
        // refused code thus ends the wait with an engaged outer value and an empty inner one.
        std::optional<std::optional<int>> answer;
        FreeCoinWindows::RedeemGiftCode(code, [&](std::optional<int> coins) { answer = coins; });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        // A timeout also comes out as nullopt, but by then the expectation above has failed the
        // test.
        return answer.value_or(std::nullopt);
    }
    std::optional<bool> Register(const std::string& code) {
        std::optional<std::optional<bool>> answer;
        FreeCoinWindows::RegisterReagent(code, [&](std::optional<bool> recorded) { answer = recorded; });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }
    FreeCoinButton::UtcTime Now() {
        std::optional<FreeCoinButton::UtcTime> answer;
        FreeCoinButton::GetNetworkTime([&](FreeCoinButton::UtcTime t) { answer = t; });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, 40));
        // With no answer the result is MinValue, the same value a caller tests for with IsMin.
        return answer.value_or(DateTimeText::MinValue());
    }
};

TEST_F(FreeCoinServices, AGiftCodeGrantsTheServicesCoinsOnceAndUnknownCodesNothing) {
    // The code is added by a separate admin run on the service's own data directory. Five uses are
    // allowed and the first redeem takes one, so the second refusal comes from the per-account
    // rule and not from a used-up code.
    const std::string admin = ServiceProcess::Binary().string() + " admin --data-dir '" + (dir / "service").string() +
                              "' add-gift SPRING 70 --max-uses 5 > /dev/null";
    ASSERT_EQ(std::system(admin.c_str()), 0);
    EnterDevice("a");
    EXPECT_EQ(Redeem("SPRING"), std::optional<int>(70));
    EXPECT_EQ(Redeem("SPRING"), std::nullopt) << "once per account";
    EXPECT_EQ(Redeem("NOSUCHCODE"), std::nullopt);
}

TEST_F(FreeCoinServices, AFriendsReferralCodeIsRecordedAndAnUnknownOneRefused) {
    EnterDevice("friend");
    // Copied before the next EnterDevice, after which the same key holds the newcomer's own code.
    const std::string friendsCode = SecurePlayerPrefs::GetString(K::ReagentID);
    ASSERT_EQ(friendsCode.size(), 8u);
    EnterDevice("newcomer");
    ASSERT_NE(SecurePlayerPrefs::GetString(K::ReagentID), friendsCode);
    EXPECT_EQ(Register(friendsCode), std::optional<bool>(true));
    // Either false or no answer value passes here; only a recorded code would fail.
    EXPECT_NE(Register("ZZZZZZZZ"), std::optional<bool>(true));
}

TEST_F(FreeCoinServices, TheLuckySpinOfferOpensTheWheelWithTheNetworkTime) {
    EnterDevice("a");
    const FreeCoinButton::UtcTime now = Now();
    ASSERT_FALSE(DateTimeText::IsMin(now));
    // The difference may have either sign and is cut to whole minutes, so 23 h 59 min 59 s counts
    // as 1439 and still passes the bound of 1440.
    const auto drift = std::chrono::duration_cast<std::chrono::minutes>(
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) - now);
    EXPECT_LT(std::abs(drift.count()), 24 * 60);
    // No wait stored: the window open, the offer opens the wheel at once.
    auto* canvas = engine::GameObject::Create("Canvas");
    FreeCoinWindows::Build(canvas)->Show(false);
    LuckyWheelWindowsManager::Build(canvas);
    PumpUntil([] { return FreeCoinWindows::instance->IsShown(); }, 2);
    SecurePlayerPrefs::DeleteKey(K::SavedLuckySpineTimeout);
    FreeCoinButton::OpenLuckySpine();
    EXPECT_TRUE(PumpUntil([] { return LuckyWheelWindowsManager::instance->IsOpened; }, 20));
    // The service gone: no time, the internet message, no wheel.
    OnBackEventListener::AllowToBack = true;
    LuckyWheelWindowsManager::instance->Hide();
    // The wheel from the first half must be closed before the service stops, or the last
    // expectation would read that earlier opening.
    ASSERT_TRUE(PumpUntil([] { return !LuckyWheelWindowsManager::instance->IsOpened; }, 2));
    service->Stop();
    FreeCoinButton::OpenLuckySpine();
    EXPECT_TRUE(PumpUntil([] { return MessageBox::IsShowing(); }, 40));
    EXPECT_NE(MessageBox::instance->Text->text().find("گردونه شانس نیاز به اتصال اینترنت"), std::string::npos);
    EXPECT_FALSE(LuckyWheelWindowsManager::instance->IsOpened);
}

}  // namespace
