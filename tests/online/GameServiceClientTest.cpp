/*
 * Runs the account start-up against scripted replies and checks what it stores, which boxes it
 * shows and which operations it calls. A case first sets the stored settings and the replies,
 * because Start begins the check that reads them. It then answers the boxes with Press and waits
 * for the follow-up, the point at which a successful run is complete. A stored account makes the
 * client ask which device the account belongs to, while a device without one is looked up by its
 * identifier. Hooks on GameServiceClient are static, so the cases that set them also clear them.
 */
#include <gtest/gtest.h>

#include "online/AccountFixture.h"
#include "online/CloudSave.h"

namespace {

TEST_F(AccountTest, AKnownAccountOnThisDeviceGoesStraightToTheFollowUp) {
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    SecurePlayerPrefs::SetInt(K::UserID, 31);
    RestClientHandler::SetAccountToken("tok31");
    // Replies are JSON, so a text answer carries its own quotes and a number does not. Answering
    // with this device's identifier means the account is still active here.
    service.Op("GetIMEIByUserID", "\"" + Enums::DeviceUniqueIdentifier() + "\"");
    // Three presenters at 300 coins each make the 900 in the box, and with the 100 coins stored
    // below the total is 1000.
    service.Op("GetUserPresentersCountByUserID", "3");
    SecurePlayerPrefs::SetInt(K::Coins, 100);
    Start();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "تعداد 900 سکه برای معرفی 3 کاربر جدید دریافت شد.");
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 1000);
    Press("ok");
    ASSERT_TRUE(WaitForFollowUp());
    // The whole list is compared, so an extra or repeated operation fails the case too.
    EXPECT_EQ(OpsCalled(), (std::vector<std::string>{"GetIMEIByUserID", "GetString", "GetUserPresentersCountByUserID",
                                                     "InsertUpdateUserData"}));
    const auto upload = service.last();
    EXPECT_EQ(upload.token, "tok31");
    EXPECT_NE(upload.body.find("\"userID\":31"), std::string::npos);
    // The probe loop stops with the follow-up.
    EXPECT_TRUE(checker->isStoped);
}

TEST_F(AccountTest, ANewDeviceRegistersAndKeepsItsToken) {
    service.Op("IsIMEIExists", "false");
    // One string carries four fields split by %@%: the user id, the referral code, the restore
    // code and the account token. The expectations below check that each one lands under its own
    // key.
    service.Op("RegisterNewUser", "\"12%@%K7P2M9QX%@%R4T8R4T8R4T8%@%00112233445566778899aabbccddeeff\"");
    Start();
    ASSERT_TRUE(WaitForFollowUp());
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::UserID), 12);
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::ReagentID), "K7P2M9QX");
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::RestoreCode), "R4T8R4T8R4T8");
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(K::IsServerConfig, false));
    EXPECT_EQ(RestClientHandler::AccountToken(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(service.last().token, "00112233445566778899aabbccddeeff");
    // The token must not reach the log, so the whole log text is searched for it.
    EXPECT_EQ(env.LogText().find("00112233445566778899aabbccddeeff"), std::string::npos);
}

TEST_F(AccountTest, AKnownDeviceWithACloudSaveAsksAndNoRenewsKeepingTheUserId) {
    service.Op("IsIMEIExists", "true");
    service.Op("GetUserIDByIMEI", "44");
    service.Op("GetAccountTokenByIMEI", "\"tok44\"");
    service.Op("IsUserDataExists", "true");
    // The renewal reply has three fields and no user id. The id 44 from the lookup therefore has
    // to stay, while the token changes from tok44 to tok44b.
    service.Op("RenewUserFormDB", "\"NEWCODE1%@%RESTORE00000%@%tok44b\"");
    Start();
    ASSERT_TRUE(WaitForBox());
    EXPECT_NE(BoxText().find("شما قبلاً این بازی را نصب کرده‌اید."), std::string::npos);
    Press("no");
    ASSERT_TRUE(WaitForFollowUp());
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::UserID), 44);
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::ReagentID), "NEWCODE1");
    EXPECT_EQ(RestClientHandler::AccountToken(), "tok44b");
    EXPECT_TRUE(Called("RenewUserFormDB"));
}

TEST_F(AccountTest, YesRestoresTheCloudSaveAndSkipsTheUploadOfThisRun) {
    // The copy another device uploaded.
    SecurePlayerPrefs::SetInt(K::Coins, 2500);
    SecurePlayerPrefs::SetInt(K::UserID, 44);
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    // Exported from this same store while it holds the other device's values, so it must come
    // after the three settings above and before the wipe.
    const std::string save = *CloudSave::EncryptedExport();
    SecurePlayerPrefs::DeleteAll();
    StoreProfile();
    // Differs from the 2500 in the copy, so the final amount shows which of the two games was
    // kept.
    SecurePlayerPrefs::SetInt(K::Coins, 100);

    ScriptSavedAccount(save);
    Start();
    Press("yes");
    ASSERT_TRUE(WaitForFollowUp());
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 2500);
    EXPECT_EQ(RestClientHandler::AccountToken(), "tok44");
    EXPECT_FALSE(Called("InsertUpdateUserData"));
}

TEST_F(AccountTest, ARefusedCopyKeepsTheLocalGame) {
    SecurePlayerPrefs::SetInt(K::Coins, 321);
    // The argument takes the place of an exported save and is one the client refuses to import.
    ScriptSavedAccount("bm90IGEgc2F2ZQ==");
    Start();
    Press("yes");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "عملیات به درستی انجام نشد.");
    Press("ok");
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 321);
    EXPECT_FALSE(GameServiceClient::IsConnectedServer());
    // After a refusal the start-up check stays registered under its key, so a later connection can
    // run it again.
    EXPECT_TRUE(checker->InternetConnectedCallback.Has(GameServiceClient::kStartUpKey));
}

TEST_F(AccountTest, AnAccountOnAnotherDeviceWithNoMovesLeftStartsANewAccount) {
    // A marker amount: any other value at the end shows the reset, without tying the test to the
    // starting coins.
    SecurePlayerPrefs::SetInt(K::Coins, 999);
    ScriptAccountElsewhereWithNoMovesLeft();
    Start();
    ASSERT_TRUE(WaitForBox());
    EXPECT_NE(BoxText().find("حساب شما روی یک دستگاه دیگر فعال شده است!"), std::string::npos);
    Press("yes");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(),
              "امکان بازگردانی داده‌های بازی به دلیل فعال‌سازی مکرر حساب روی دستگاه‌های مختلف وجود "
              "ندارد.");
    Press("ok");
    ASSERT_TRUE(WaitForFollowUp());
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::UserID), 77);
    EXPECT_NE(SecurePlayerPrefs::GetInt(K::Coins), 999);  // the settings were reset
    EXPECT_FALSE(Called("EditIMEI"));
}

TEST_F(AccountTest, AServiceFailureLetsThePlayerPlayOnAndRearmsTheCheck) {
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    SecurePlayerPrefs::SetInt(K::UserID, 31);
    RestClientHandler::SetAccountToken("tok31");
    // The last argument is the HTTP status. The log line expected below is built from that status
    // and not from the body.
    service.Op("GetIMEIByUserID", "\"internal-error\"", 500);
    bool closed = false;
    GameServiceClient::ClosePreloader = [&] { closed = true; };
    Start();
    ASSERT_TRUE(PumpUntil([&] { return closed; }));
    // The hook refers to a local variable of this test, so it must not stay in the static slot.
    GameServiceClient::ClosePreloader = nullptr;
    EXPECT_TRUE(env.Logged("****: Server Request is Failed Error - MSG: network-error: HTTP/1.1 500"));
    EXPECT_TRUE(checker->InternetConnectedCallback.Has(GameServiceClient::kStartUpKey));
    EXPECT_FALSE(GameServiceClient::IsConnectedServer());

    // The service is back: the next time the device comes online the check runs again.
    service.Op("GetIMEIByUserID", "\"" + Enums::DeviceUniqueIdentifier() + "\"");
    // Stands in for the checker finding a connection. The good reply has to be in place first,
    // because this call starts the check.
    checker->InternetConnectedCallback.Invoke();
    ASSERT_TRUE(WaitForFollowUp());
}

TEST_F(AccountTest, TheUpdateCheckComparesDottedVersions) {
    // Parts compare as numbers: 2 is less than 10, although as text "1.10" would sort before
    // "1.2".
    EXPECT_LT(GameServiceClient::CompareVersions("1.2", "1.10"), 0);
    EXPECT_GT(GameServiceClient::CompareVersions("1.10.0", "1.9.9"), 0);
    EXPECT_EQ(GameServiceClient::CompareVersions("1.2.0", "1.2.0"), 0);
    // A version with a letter in it gives 0, the same result as two equal versions.
    EXPECT_EQ(GameServiceClient::CompareVersions("v1.2", "1.3"), 0);

    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    SecurePlayerPrefs::SetInt(K::UserID, 31);
    RestClientHandler::SetAccountToken("tok31");
    service.Op("GetIMEIByUserID", "\"" + Enums::DeviceUniqueIdentifier() + "\"");
    // The game runs as 1.2.0, so the offered 1.10.0 counts as newer and brings up the update box.
    service.Op("GetString", "\"1.10.0\"");
    Start();
    ASSERT_TRUE(WaitForBox());
    EXPECT_NE(BoxText().find("نسخه‌ی جدید بازی هم‌اکنون منتشر شده"), std::string::npos);
    EXPECT_NE(BoxText().find("300 سکه"), std::string::npos);
    Press("yes");  // "later"
    ASSERT_TRUE(WaitForFollowUp());
    // The stored version is the running one, not the one offered and put off.
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::GameVersion), "1.2.0");
}

}  // namespace

namespace {

TEST_F(AccountTest, ReturningToTheMenuUploadsOnceTheFollowUpHasRun) {
    // The scene registry lasts across tests and another case registers the same name, so this
    // works whether the cases run alone or together. An empty scene is enough, as only its loading
    // matters.
    if (!engine::SceneManager::IsRegistered("FirstMenu"))
        engine::SceneManager::Register("FirstMenu", [](engine::Scene&) {});
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    SecurePlayerPrefs::SetInt(K::UserID, 31);
    RestClientHandler::SetAccountToken("tok31");
    service.Op("GetIMEIByUserID", "\"" + Enums::DeviceUniqueIdentifier() + "\"");
    Start();
    ASSERT_TRUE(WaitForFollowUp());
    // Counts afresh from the recorded operations at each call, which lets the wait below poll it.
    const auto uploads = [&] {
        int n = 0;
        for (const auto& op : OpsCalled()) n += op == "InsertUpdateUserData";
        return n;
    };
    // Exactly one upload belongs to the follow-up, so a second one can be put down to the scene
    // load.
    ASSERT_EQ(uploads(), 1);
    SecurePlayerPrefs::SetInt(K::Coins, 4321);  // a win was saved
    engine::SceneManager::LoadScene("FirstMenu");
    ASSERT_TRUE(PumpUntil([&] { return uploads() == 2; }));
    EXPECT_EQ(account->loadedSceneName, "FirstMenu");
    // The request body carries the save as one encrypted string. Parse turns it back into rows,
    // and the first row is the coins.
    const auto rows =
        CloudSave::Parse(nlohmann::json::parse(service.last().body)["encryptedString"].get<std::string>());
    EXPECT_EQ(rows[0].Key, "Coins");
    EXPECT_EQ(rows[0].Value, "4321");
}

}  // namespace

namespace {

TEST_F(AccountTest, TheLuckyWheelStepShowsADueWheelInTheMenuAndOtherwiseOnlySetsTheCountdown) {
    if (!engine::SceneManager::IsRegistered("FirstMenu"))
        engine::SceneManager::Register("FirstMenu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("FirstMenu");
    engine::Engine::RunFrame();
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    SecurePlayerPrefs::SetInt(K::UserID, 31);
    RestClientHandler::SetAccountToken("tok31");
    service.Op("GetIMEIByUserID", "\"" + Enums::DeviceUniqueIdentifier() + "\"");
    // A fixed time makes the countdowns exact.
    service.Set("/worldtime/api/timezone/etc/utc", 200, R"({"datetime":"2026-12-30T10:00:00+00:00"})");

    struct Case {
        std::string until;
        bool shown;
        long long remainingSeconds;
    };
    // Against 10:00, a wheel due at 12:00 has 7200 seconds left and stays closed. One due at 09:00
    // is 3600 seconds overdue and is shown.
    const std::vector<Case> cases = {{"2026-12-30T12:00:00", false, 7200}, {"2026-12-30T09:00:00", true, -3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.until);
        // Run state is static, so without this the second case would start from where the first
        // one ended.
        GameServiceClient::ResetRun();
        SecurePlayerPrefs::SetString(K::SavedLuckySpineTimeout, c.until);
        int shown = 0;
        std::optional<long long> remaining;
        GameServiceClient::ShowLuckyWheel = [&](ClockDateTime now, std::function<void()> hidden) {
            ++shown;
            EXPECT_EQ(DateTimeText::Format(now), "2026-12-30T10:00:00");
            // The client hands over a continuation for when the wheel closes; calling it at once
            // plays a wheel closed right after it was shown.
            hidden();
        };
        GameServiceClient::SetWheelCountdown = [&](std::chrono::microseconds left) {
            remaining = std::chrono::duration_cast<std::chrono::seconds>(left).count();
        };
        // The first case creates the account object; the second runs the check again on that same
        // object.
        if (!account)
            Start();
        else
            account->StartUpServerChecking();
        ASSERT_TRUE(WaitForFollowUp());
        EXPECT_EQ(shown, c.shown ? 1 : 0);
        ASSERT_TRUE(remaining);
        EXPECT_EQ(*remaining, c.remainingSeconds);
        EXPECT_TRUE(Called("GetUserPresentersCountByUserID"));
    }
    GameServiceClient::ShowLuckyWheel = nullptr;
    GameServiceClient::SetWheelCountdown = nullptr;
}

}  // namespace
