/*
 * Sets up a complete online session for account tests: stored settings and a level profile, a
 * scripted service with default answers, and helpers that act as the player. A test first scripts
 * the account's situation, then calls Start, which creates the three online components and begins
 * the server check. From there it runs frames until a message box appears, presses a button and
 * waits for the follow-up. The components and boxes are reached through static instances, so
 * TearDown clears these between tests.
 */
#pragma once
// The online objects of the game (client, probe, account) over a scripted service,
// with helpers to answer the message box.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/GameServiceClient.h"
#include "online/InternetChecker.h"
#include "online/OnlineFixture.h"
#include "online/RemoteConfig.h"
#include "online/ScriptedService.h"
#include "persistence/LevelProfile.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"

// Derived fixtures that override SetUp or TearDown must call these versions too, as the session's
// static state is set and cleared here.
class AccountTest : public ::testing::Test {
protected:
    using K = Enums::SPPKey;

    // The order matters for the profile: its key contains the device identifier, so the identifier
    // is reset before StoreProfile writes. The service answers given here are defaults for a
    // reachable network, which a test may add to before Start.
    void SetUp() override {
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        engine::Reachability::SetOverride(true);
        engine::Application::SetVersion("1.2.0");
        Enums::ResetDeviceIdentifier();
        GameServiceClient::ResetRun();
        RemoteConfig::ForceToUseOldData();
        StoreProfile();
        for (const char* site : {"/time-site/", "/store-site/", "/ad-site/"}) service.Set(site, 200, "ok");
        service.Op("TestConnection", "true");
        service.Op("GetString", "\"\"");
        service.Op("GetUserPresentersCountByUserID", "0");
        service.Op("InsertUpdateUserData", "true");
        service.Set("/Time.aspx", 200, R"({"datetime":"2026-12-30T10:00:00+00:00"})");
    }
    // The override, the loaded config and the instance pointers are static and would otherwise
    // outlive the fixture, leaving the next test with pointers to this test's objects.
    void TearDown() override {
        engine::Reachability::SetOverride(std::nullopt);
        RemoteConfig::loadedData.reset();
        GameServiceClient::ResetRun();
        InternetChecker::instance = nullptr;
        GameServiceClient::instance = nullptr;
        MessageBox::instance = nullptr;
    }

    // The fixture's own level progress (the shipped default is not needed).
    static void StoreProfile() {
        // Two seasons of two levels keep the profile small.
        SecurePlayerPrefs::SetString(Enums::DeviceUniqueIdentifier() + "__obinpq",
                                     LevelProfile::MakeDefault({2, 2}).ToJson());
    }

    // The service knows this device as account 44 and holds its cloud save `save`.
    void ScriptSavedAccount(const std::string& save) {
        // Answers are raw JSON, so a string needs its own quotes while a number or a bool stands
        // bare.
        service.Op("IsIMEIExists", "true");
        service.Op("GetUserIDByIMEI", "44");
        service.Op("GetAccountTokenByIMEI", "\"tok44\"");
        service.Op("IsUserDataExists", "true");
        service.Op("GetUserData", "\"" + save + "\"");
    }
    // This device's account 31 is active on another device with no moves left; the new
    // account made here is 77.
    void ScriptAccountElsewhereWithNoMovesLeft() {
        // The registration reply packs four fields into one string, parted by "%@%": 77, CODE7777,
        // RESTORE77777 and tok77.
        SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
        SecurePlayerPrefs::SetInt(K::UserID, 31);
        RestClientHandler::SetAccountToken("tok31");
        service.Op("GetIMEIByUserID", "\"someone-else\"");
        service.Op("IsAllowSwitch", "false");
        service.Op("RegisterNewUser", "\"77%@%CODE7777%@%RESTORE77777%@%tok77\"");
    }

    // Adds all three components before the check starts. The stored pointers do not own anything;
    // the game object holds the components. Scripted answers and settings should be in place
    // before this call.
    GameServiceClient* Start() {
        auto* go = engine::GameObject::Create("Online");
        engine::SceneManager::DontDestroyOnLoad(go);  // as the game keeps them
        client = go->AddComponent<RestClientHandler>();
        checker = go->AddComponent<InternetChecker>();
        account = go->AddComponent<GameServiceClient>();
        account->StartUpServerChecking();
        return account;
    }
    // IsShowing is tested first, so the instance is not followed while there is no box.
    bool WaitForBox() {
        return PumpUntil([] { return MessageBox::IsShowing() && MessageBox::instance->IsShow; });
    }
    std::string BoxText() { return MessageBox::IsShowing() ? MessageBox::instance->Text->text() : ""; }
    // Presses a button of the box on screen: "yes", "no" or "ok".
    void Press(const std::string& which) {
        // A fatal check in a helper leaves only the helper, so the test goes on after a failed
        // Press.
        ASSERT_TRUE(WaitForBox());
        // The condition never holds, so this simply runs frames for 0.3 real seconds.
        PumpUntil([] { return false; }, 0.3);  // the box finishes opening
        auto* box = MessageBox::instance;
        // Any name other than "yes" or "no" picks the OK button.
        engine::GameObject* b = which == "yes" ? box->Yes : which == "no" ? box->No : box->OK;
        b->GetComponent<engine::Button>()->onClick.Invoke();
        PumpUntil([] { return !MessageBox::IsShowing(); });
    }
    bool WaitForFollowUp() {
        return PumpUntil([] { return GameServiceClient::IsConnectedServer(); }, 20);
    }
    // Keeps only requests whose path starts with the service prefix and cuts it off, so
    // ".../ZerafinService.svc/GetUserData" gives "GetUserData". Probes of the sites and the time
    // page are left out, and repeated calls stay in the list.
    std::vector<std::string> OpsCalled() {
        std::vector<std::string> out;
        for (const auto& s : service.seen()) {
            const std::string prefix = "/Services/ZerafinService.svc/";
            if (s.path.rfind(prefix, 0) == 0) out.push_back(s.path.substr(prefix.size()));
        }
        return out;
    }
    bool Called(const std::string& op) {
        for (const auto& o : OpsCalled())
            if (o == op) return true;
        return false;
    }

    // Must be declared before `service`, which is built on this environment's peer and is
    // destroyed before it.
    OnlineFixture env{"account"};
    ScriptedService service{env.peer};
    RestClientHandler* client = nullptr;
    InternetChecker* checker = nullptr;
    GameServiceClient* account = nullptr;
};
