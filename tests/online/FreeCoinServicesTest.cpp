// The free-coin offers' online needs as the game installs them, against the real game
// service on loopback: gift codes, a friend's referral code, the network time, and
// the lucky-spin offer opening the wheel with that time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "economy/FreeCoinButton.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/ServerWait.h"
#include "engine/core/Engine.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "online/DateTimeText.h"
#include "online/FreeCoinServices.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/InternetChecker.h"
#include "online/OnlineFixture.h"
#include "online/RemoteConfig.h"
#include "online/ServiceProcess.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/SecurePlayerPrefs.h"
#include "platform/TempDir.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"

namespace {

using K = Enums::SPPKey;

class FreeCoinServices : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServiceProcess::Available()) GTEST_SKIP() << "zerafin-service was not built";
        engine::Log::SetQuiet(std::getenv("ZERAFIN_TEST_LOG") == nullptr);
        engine::Reachability::SetOverride(true);
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        Cryptography::Configure(std::string(125, 't'), std::string(126, 'f'), "0123456789abcdef");
        SecurePlayerPrefs::Configure(std::string(63, 's'));
        service = std::make_unique<ServiceProcess>(dir / "service");
        ASSERT_FALSE(service->base().empty());
        OnlineFixture::PointSettingsAt(service->base());
        InstallFreeCoinServices();
    }
    void TearDown() override {
        LeaveDevice();
        FreeCoinWindows::RedeemGiftCode = nullptr;
        FreeCoinWindows::RegisterReagent = nullptr;
        FreeCoinButton::GetNetworkTime = nullptr;
        FreeCoinButton::OpenLuckySpine = nullptr;
        ServerWait::CheckOnline = nullptr;
        ServerWait::IsFirstConnected = nullptr;
        ServerWait::ClientTimeoutSeconds = nullptr;
        engine::Reachability::SetOverride(std::nullopt);
        engine::Settings::Clear();
        SecurePlayerPrefs::ResetConfiguration();
        Cryptography::ResetConfiguration();
    }
    // One registered device: its own data folder, store and online objects.
    void EnterDevice(const std::string& name) {
        LeaveDevice();
        engine::Engine::Reset();
        const auto data = dir / name;
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data);
        engine::PlayerPrefs::Open(data / "prefs.sqlite");
        Enums::ResetDeviceIdentifier();
        GameServiceClient::ResetRun();
        RemoteConfig::ForceToUseOldData();
        SecurePlayerPrefs::SetString(Enums::DeviceUniqueIdentifier() + "__obinpq",
                                     LevelProfile::MakeDefault({5, 5}).ToJson());
        auto* go = engine::GameObject::Create("Online");
        go->AddComponent<RestClientHandler>();
        go->AddComponent<InternetChecker>();
        go->AddComponent<GameServiceClient>();
        GameServiceClient::instance->StartUpServerChecking();
        ASSERT_TRUE(PumpUntil([] { return GameServiceClient::IsConnectedServer(); }, 20));
        ASSERT_TRUE(ServerWait::IsFirstConnected());
    }
    void LeaveDevice() {
        if (!engine::PlayerPrefs::IsOpen()) return;
        engine::WebRequestLoop::AbortAll();
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        RestClientHandler::instance = nullptr;
        InternetChecker::instance = nullptr;
        GameServiceClient::instance = nullptr;
        ICPManager::instance = nullptr;
        MessageBox::instance = nullptr;
        FreeCoinWindows::instance = nullptr;
        LuckyWheelWindowsManager::instance = nullptr;
        RemoteConfig::loadedData.reset();
    }
    std::optional<int> Redeem(const std::string& code) {
        std::optional<std::optional<int>> answer;
        FreeCoinWindows::RedeemGiftCode(code, [&](std::optional<int> coins) { answer = coins; });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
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
        return answer.value_or(DateTimeText::MinValue());
    }

    TempDir dir;
    std::unique_ptr<ServiceProcess> service;
};

TEST_F(FreeCoinServices, AGiftCodeGrantsTheServicesCoinsOnceAndUnknownCodesNothing) {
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
    const std::string friendsCode = SecurePlayerPrefs::GetString(K::ReagentID);
    ASSERT_EQ(friendsCode.size(), 8u);
    EnterDevice("newcomer");
    ASSERT_NE(SecurePlayerPrefs::GetString(K::ReagentID), friendsCode);
    EXPECT_EQ(Register(friendsCode), std::optional<bool>(true));
    EXPECT_NE(Register("ZZZZZZZZ"), std::optional<bool>(true));
}

TEST_F(FreeCoinServices, TheLuckySpinOfferOpensTheWheelWithTheNetworkTime) {
    EnterDevice("a");
    const FreeCoinButton::UtcTime now = Now();
    ASSERT_FALSE(DateTimeText::IsMin(now));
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
    ASSERT_TRUE(PumpUntil([] { return !LuckyWheelWindowsManager::instance->IsOpened; }, 2));
    service->Stop();
    FreeCoinButton::OpenLuckySpine();
    EXPECT_TRUE(PumpUntil([] { return MessageBox::IsShowing(); }, 40));
    EXPECT_NE(MessageBox::instance->Text->text().find("گردونه شانس نیاز به اتصال اینترنت"), std::string::npos);
    EXPECT_FALSE(LuckyWheelWindowsManager::instance->IsOpened);
}

}  // namespace
