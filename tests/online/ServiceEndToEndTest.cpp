// The game's online parts against the real game service on loopback: two data
// folders as two devices, one service.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "online/GameServiceClient.h"
#include "online/ProfileWindowsManager.h"
#include "online/ServiceDevices.h"
#include "persistence/LevelProfile.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"

namespace {

using K = Enums::SPPKey;

class ServiceEndToEnd : public ServiceDevices {
protected:
    void SetUp() override {
        ServiceDevices::SetUp();
        engine::Application::SetVersion("1.2.0");
    }
    void EnterDevice(const std::string& name) {
        ServiceDevices::EnterDevice(name);
        window = ProfileWindowsManager::Build();
    }
    void ForgetWindows() override { ProfileWindowsManager::instance = nullptr; }
    void PressOk() {
        ASSERT_TRUE(PumpUntil([] { return MessageBox::IsShowing() && MessageBox::instance->IsShow; }));
        PumpUntil([] { return false; }, 0.3);
        MessageBox::instance->OK->GetComponent<engine::Button>()->onClick.Invoke();
        PumpUntil([] { return !MessageBox::IsShowing(); });
    }
    void Submit(const std::string& text) {
        if (!window->IsOpened) {
            window->_Show(false);
            PumpUntil([&] { return window->IsShown(); });
        }
        window->EmailBox->SetText(text);
        window->OnClickSubmitEmail();
    }

    ProfileWindowsManager* window = nullptr;
};

TEST_F(ServiceEndToEnd, ASaveMadeOnOneDeviceIsRestoredOnAnotherThroughTheEmailCode) {
    // Device A: a new player registers, plays, binds an e-mail address.
    EnterDevice("deviceA");
    StartAndWaitForAccount();
    const int userA = SecurePlayerPrefs::GetInt(K::UserID);
    ASSERT_GT(userA, 0);
    ASSERT_FALSE(RestClientHandler::AccountToken().empty());
    SecurePlayerPrefs::SetInt(K::Coins, 777);
    SecurePlayerPrefs::SetBool(K::MusicSoundState, false);
    LevelProfile progress = LevelProfile::MakeDefault({5, 5});
    progress.levels[0].completed = true;
    progress.levels[0].SetInt(Enums::LevelPropertyKey::StarsCount, 3);
    progress.levels[1].locked = false;
    SecurePlayerPrefs::SetString(Enums::DeviceUniqueIdentifier() + "__obinpq", progress.ToJson());
    SecurePlayerPrefs::Save();

    Submit("player.one@example.com");
    ASSERT_TRUE(PumpUntil([&] { return !service->LatestCode().empty(); }));
    PressOk();  // "the code was mailed"
    Submit(service->LatestCode());
    ASSERT_TRUE(PumpUntil([] { return SecurePlayerPrefs::HasKey(Enums::SPPKey::Email); }));
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::Email), "play*****ne@example.com");
    PressOk();  // the e-mail reward
    const int coinsA = SecurePlayerPrefs::GetInt(K::Coins);
    // The game uploads at every return to the menu; here once, by hand.
    bool uploaded = false;
    auto upload = [](bool* done) -> engine::Task {
        auto save = GameServiceClient::instance->SaveToServer();
        co_await save;
        *done = true;
    };
    engine::RunTask(upload(&uploaded));
    ASSERT_TRUE(PumpUntil([&] { return uploaded; }));
    const std::string profileA = SecurePlayerPrefs::GetString(Enums::DeviceUniqueIdentifier() + "__obinpq", "");

    // Device B: a fresh install registers its own account, then recovers A's by e-mail.
    EnterDevice("deviceB");
    StartAndWaitForAccount();
    EXPECT_NE(SecurePlayerPrefs::GetInt(K::UserID), userA);
    Submit("Player.One@example.com");
    ASSERT_TRUE(PumpUntil([&] { return service->MailCount() == 2; }));
    const std::string firstCode = service->LatestCode();
    ASSERT_TRUE(PumpUntil([] { return MessageBox::IsShowing(); }));
    PressOk();
    Submit("000000" == firstCode ? "111111" : "000000");  // a wrong code first
    ASSERT_TRUE(PumpUntil([] { return MessageBox::IsShowing(); }));
    EXPECT_EQ(MessageBox::instance->Text->text(), "کد وارد شده نامعتبر است");
    PressOk();
    Submit(firstCode);
    ASSERT_TRUE(PumpUntil([&] { return SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins) == coinsA; }, 15))
        << (MessageBox::IsShowing() ? MessageBox::instance->Text->text() : "no box") << " coins "
        << SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins) << " vs " << coinsA;
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::UserID), userA);
    EXPECT_FALSE(SecurePlayerPrefs::GetBool(K::MusicSoundState, true));
    EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::DeviceUniqueIdentifier() + "__obinpq", ""), profileA);
    // B now holds a credential for A's account: an account-bound call works.
    auto exists = RestClientHandler::instance->IsUserDataExists(userA, {});
    ASSERT_TRUE(PumpUntil([&] { return exists.isDone(); }));
    EXPECT_EQ(exists.get(), true);
}

TEST_F(ServiceEndToEnd, EveryFaultOfTheServiceGivesNeutralValuesWhileFramesRunOn) {
    service.reset();
    service = std::make_unique<ServiceProcess>(dir / "faulty", std::vector<std::string>{"--fault-control"});
    OnlineFixture::PointSettingsAt(service->base());
    EnterDevice("deviceF");
    auto* client = RestClientHandler::instance;
    client->Timeout = 2;
    const std::vector<std::string> modes = {"status500", "status404",          "garbage", "truncated", "huge",
                                            "close",     "delay&delay_ms=4000"};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode);
        auto set = engine::WebRequest::Get(service->base() + "_fault?mode=" + mode +
                                           "&path=/Services/ZerafinService.svc/GetUserIDByIMEI");
        set->SendWebRequest();
        ASSERT_TRUE(PumpUntil([&] { return set->isDone(); }, 20));
        ASSERT_EQ(set->result(), engine::WebRequest::Result::Success) << set->error();
        int errors = 0;
        auto op = client->GetUserIDByIMEI("device-1", [&](const std::string&) { ++errors; });
        const int before = engine::Time::frameCount();
        ASSERT_TRUE(PumpUntil([&] { return op.isDone(); }, 30));
        EXPECT_EQ(op.get(), RestClientHandler::kNoInt);
        // "garbage" is a reply that does not read; the others are transport errors.
        EXPECT_EQ(errors, mode == "garbage" ? 0 : 1);
        // A reply held past the timeout: the game went on meanwhile, frame after frame.
        if (mode.rfind("delay", 0) == 0) {
            EXPECT_GT(engine::Time::frameCount() - before, 20);
        }
    }
}

TEST_F(ServiceEndToEnd, WithTheServiceStoppedTheGamePlaysOnAndSyncsWhenItReturns) {
    const std::string base = service->base();
    const std::string port = base.substr(base.rfind(':') + 1, base.size() - base.rfind(':') - 2);
    service->Stop();
    EnterDevice("deviceOffline");
    SecurePlayerPrefs::SetInt(K::Coins, 640);
    GameServiceClient::instance->StartUpServerChecking();
    // Every probe fails and the check fails quietly: no account, the local game untouched.
    const int before = engine::Time::frameCount();
    PumpUntil([] { return false; }, 1.5);
    EXPECT_GT(engine::Time::frameCount() - before, 50);
    EXPECT_FALSE(GameServiceClient::IsConnectedServer());
    EXPECT_FALSE(SecurePlayerPrefs::GetBool(K::IsServerConfig, false));
    EXPECT_TRUE(InternetChecker::instance->InternetConnectedCallback.Has(GameServiceClient::kStartUpKey));
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 640);

    // The service comes back on its address: the probe loop sees it and the check runs.
    ServiceProcess back(dir / "service", {"--port", port});
    ASSERT_EQ(back.base(), base);
    ASSERT_TRUE(PumpUntil([] { return GameServiceClient::IsConnectedServer(); }, 30));
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(K::IsServerConfig, false));
    EXPECT_GT(SecurePlayerPrefs::GetInt(K::UserID), 0);
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 640);
    back.Stop();
}

}  // namespace
