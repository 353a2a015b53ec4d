/*
 * Drives the profile window from its text helpers up to whole account flows against a scripted
 * service. The fixture builds the window on top of AccountTest; a flow then types a text, presses
 * submit and pumps frames until a box or a stored value shows the outcome. What a submitted text
 * means depends on saved state: while the VerifyCode key exists it is taken as a code, otherwise
 * as an e-mail address. Singletons, static flags and hooks are shared by the whole process, so a
 * test has to put back what it replaces.
 */
#include "online/ProfileWindowsManager.h"

#include <gtest/gtest.h>

#include "economy/FreeCoinButton.h"
#include "engine/core/Scene.h"
#include "engine/platform/PictureEncoder.h"
#include "engine/platform/ShareSheet.h"
#include "engine/ui/InputField.h"
#include "online/AccountFixture.h"
#include "online/CloudSave.h"
#include "online/ICPManager.h"
#include "online/OnlineServices.h"

namespace {

TEST(ProfileChecks, EmailAddresses) {
    // Besides malformed addresses the table refuses well-formed ones: two rows carry the same
    // reserved word in mixed case, once in the domain and once inside the local part, so the
    // search must ignore case and cover both sides of the @.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"player@example.com", true},    {"a.b+c@mail.example.ir", true},  {"", false},
        {"no-at.example.com", false},    {"two@@example.com", false},      {"a@b@example.com", false},
        {"space in@example.com", false}, {"user@localhost", false},        {"user@example..com", false},
        {"Someone@QUENLO.ir", false},    {"myQuenLoFan@gmail.com", false}, {".lead@example.com", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(ProfileWindowsManager::IsValidEmail(text), valid) << text;
}

TEST(ProfileChecks, MaskedAddresses) {
    // The run of five stars does not grow with the name, so it does not give the length away. In
    // these rows the kept parts equal a third of the length, rounded up in front and down behind:
    // 8 letters keep 3 and 2, 9 keep 3 and 3, 2 keep 1 and 0.
    EXPECT_EQ(ProfileWindowsManager::MaskEmail("abcdefgh@example.com"), "abc*****gh@example.com");
    EXPECT_EQ(ProfileWindowsManager::MaskEmail("abcdefghi@x.ir"), "abc*****ghi@x.ir");
    EXPECT_EQ(ProfileWindowsManager::MaskEmail("ab@x.ir"), "a*****@x.ir");
}

TEST(ProfileChecks, SupportMailAndInvitation) {
    const std::string link = ProfileWindowsManager::SupportMailLink("help@zerafin.example", "31", "K7P2M9QX");
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(link.rfind("mailto:help@zerafin.example?subject=", 0), 0u);
    // The subject ends in " - 31 - K7P2M9QX"; its spaces have to arrive as %20, because a raw
    // space would break the link.
    EXPECT_NE(link.find("%20-%2031%20-%20K7P2M9QX&body="), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);
    const std::string text = FreeCoinButton::InvitationText("K7P2M9QX");
    EXPECT_NE(text.find("💎 کد دعوت: K7P2M9QX"), std::string::npos);
    EXPECT_NE(text.find("راهته\u200C.😍\nمنتظرتیم رفیق!🤩\n\n"), std::string::npos);
}

class ProfileWindowTest : public AccountTest {
protected:
    // The three components go on one object before Build, so the window finds the client, the
    // checker and the account in place when it is shown.
    void SetUp() override {
        AccountTest::SetUp();
        auto* go = engine::GameObject::Create("Online");
        client = go->AddComponent<RestClientHandler>();
        checker = go->AddComponent<InternetChecker>();
        account = go->AddComponent<GameServiceClient>();
        GameServiceClient::IsFisrtConnectedServer = true;  // the account is ready
        window = ProfileWindowsManager::Build();
        window->_Show(false);
        // Showing takes some frames; a test that pressed submit earlier would act on a window
        // still opening.
        PumpUntil([&] { return window->IsShown(); });
    }
    void TearDown() override {
        // These statics would otherwise carry this test's objects into the next test.
        ProfileWindowsManager::instance = nullptr;
        ICPManager::instance = nullptr;
        AccountTest::TearDown();
    }
    // Addresses and codes both take this path, as they do for a player; the window tells them
    // apart by the saved key, not by the caller.
    void Submit(const std::string& text) {
        window->EmailBox->SetText(text);
        window->OnClickSubmitEmail();
    }

    ProfileWindowsManager* window = nullptr;
};

TEST_F(ProfileWindowTest, AnEmailIsBoundWithTheCodeTheServiceChecks) {
    // Starting from 50 makes the reward measurable: the 250 checked at the end means that 200
    // coins were added, and added once.
    SecurePlayerPrefs::SetInt(K::Coins, 50);
    service.Op("SendVerifyEmail", "0");
    Submit("abcdefgh@example.com");
    ASSERT_TRUE(WaitForBox());
    EXPECT_NE(BoxText().find("کد تائید به ایمیل ثبت شده ارسال گردید"), std::string::npos);
    EXPECT_EQ(service.last().target, "/Services/ZerafinService.svc/SendVerifyEmail?email=abcdefgh%40example.com");
    // Only the presence of the key matters here: it marks a code as pending, while the comparison
    // of the typed code is left to the service.
    EXPECT_TRUE(SecurePlayerPrefs::HasKey(K::VerifyCode));
    EXPECT_EQ(SecurePlayerPrefs::GetString(ProfileWindowsManager::kTempEmailKey, ""), "abcdefgh@example.com");
    EXPECT_EQ(window->SubmitCaption->text(), ProfileWindowsManager::kCheckCodeCaption);
    Press("ok");

    // A wrong code: the service says so, the code can be typed again.
    service.Op("GetUserDataWithEmailOrUpdate", "\"wrong-code\"");
    Submit("111111");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "کد وارد شده نامعتبر است");
    Press("ok");
    // The key has to survive a refusal, or the next text would be read as an e-mail address
    // instead of a second try at the code.
    EXPECT_TRUE(SecurePlayerPrefs::HasKey(K::VerifyCode));

    service.Op("GetUserDataWithEmailOrUpdate", "\"email-updated\"");
    Submit("482913");
    // The Email key appears when the binding succeeds, so the checks below wait for it rather than
    // for a box.
    ASSERT_TRUE(PumpUntil([] { return SecurePlayerPrefs::HasKey(Enums::SPPKey::Email); }));
    EXPECT_NE(service.last().target.find("&code=482913"), std::string::npos);
    // What is kept under this key is the masked form. The full address was needed only in the
    // temporary key, which is gone at the end together with the pending code.
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::Email), "abc*****gh@example.com");
    EXPECT_EQ(window->EmailBox->text(), "abc*****gh@example.com");
    EXPECT_TRUE(window->EmailBox->readOnly);
    EXPECT_TRUE(window->AccountIsReady->activeSelf());
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 250);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(K::VerifyCode));
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(ProfileWindowsManager::kTempEmailKey));
}

TEST_F(ProfileWindowTest, BadInputIsRefusedWithoutAskingTheService) {
    // Counts the operations the service has seen; an equal count before and after shows that the
    // refusals were decided locally.
    const auto asked = [&] { return OpsCalled().size(); };
    const std::size_t before = asked();
    struct Case {
        std::string text;
        bool pendingCode;
        std::string message;
    };
    // With a code pending, 5 digits and 7 digits are refused, and so is "12a456", which has the
    // right length of 6 but holds a letter.
    const std::vector<Case> cases = {
        {"", false, "لطفا ایمیل خود را وارد کنید."}, {"fan@quenlo.com", false, "ایمیل وارد شده نامعتبر است"},
        {"12345", true, "کد وارد شده نامعتبر است"},  {"1234567", true, "کد وارد شده نامعتبر است"},
        {"12a456", true, "کد وارد شده نامعتبر است"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stored 0 is enough to switch the window to code entry, since the key's presence
        // decides and not its value.
        if (c.pendingCode)
            SecurePlayerPrefs::SetInt(K::VerifyCode, 0);
        else
            SecurePlayerPrefs::DeleteKey(K::VerifyCode);
        Submit(c.text);
        // The lock is taken by the press itself and lasts until the message has been answered.
        EXPECT_TRUE(window->ButtonIsLock());
        window->OnClickSubmitEmail();  // a second press while locked does nothing
        ASSERT_TRUE(WaitForBox());
        EXPECT_EQ(BoxText(), c.message);
        Press("ok");
        // If the lock outlived the box, the submit of the next case would be ignored.
        EXPECT_FALSE(window->ButtonIsLock());
    }
    EXPECT_EQ(asked(), before);
}

TEST_F(ProfileWindowTest, ACloudSaveFoundByEmailIsRestoredWithItsAccountsToken) {
    // The save is produced by the real export: write the values of another account, export them,
    // then wipe the store. The export must come before DeleteAll, and the local profile is stored
    // only afterwards.
    SecurePlayerPrefs::SetInt(K::Coins, 3100);
    SecurePlayerPrefs::SetInt(K::UserID, 8);
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    const std::string save = *CloudSave::EncryptedExport();
    SecurePlayerPrefs::DeleteAll();
    StoreProfile();
    SecurePlayerPrefs::SetInt(K::Coins, 100);
    // The pending key and the temporary address put the window in the state that follows a sent
    // code, so the text submitted below is checked as a code.
    SecurePlayerPrefs::SetInt(K::VerifyCode, 0);
    SecurePlayerPrefs::SetString(ProfileWindowsManager::kTempEmailKey, "old@example.com");
    service.Op("GetUserDataWithEmailOrUpdate", "\"" + save + "\"");
    service.Op("GetAccountTokenByIMEI", "\"tok8\"");
    Submit("654321");
    // The saved 3100 replaces the local 100; adding the two would give 3200 and this wait would
    // run out.
    ASSERT_TRUE(PumpUntil([] { return SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins) == 3100; }));
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::UserID), 8);
    // The restored save belongs to user 8, so the token has to be fetched again to match that
    // account.
    EXPECT_EQ(RestClientHandler::AccountToken(), "tok8");
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(K::VerifyCode));
    // The window closes itself after a restore; nothing here calls Hide.
    ASSERT_TRUE(PumpUntil([&] { return !window->IsOpened; }));
}

}  // namespace

namespace {

TEST_F(ProfileWindowTest, OpenedDuringPlayItPausesTheGameAndResumesItOnClosing) {
    std::vector<bool> calls;
    // Records the calls in order instead of pausing anything.
    ProfileWindowsManager::PauseGame = [&](bool pause) { calls.push_back(pause); };
    window->Hide();  // opened from the menu by the fixture: no pause either way
    PumpUntil([&] { return !window->IsOpened; });
    EXPECT_TRUE(calls.empty());

    // Scene names are kept in a process-wide table, so the name may already be taken by another
    // test.
    if (!engine::SceneManager::IsRegistered("MainScene"))
        engine::SceneManager::Register("MainScene", [](engine::Scene&) {});
    // Additive loading keeps the scene that holds the window; the frame that follows lets the load
    // take effect before the scene is made active.
    engine::SceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
    engine::Engine::RunFrame();
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("MainScene"));
    ProfileWindowsManager::Show();
    PumpUntil([&] { return window->IsShown(); });
    window->Hide();
    PumpUntil([&] { return !window->IsOpened; });
    // Comparing the whole list also rules out a doubled pause or a resume that comes first.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    // The hook is static and its lambda refers to the local list, so it must be dropped before the
    // test returns.
    ProfileWindowsManager::PauseGame = nullptr;
}

}  // namespace

namespace {

// The account button is part of the first menu: hidden under the preloader's logo and
// during a level, shown once only the menu is up.
// Sharing from the profile window goes through the free-coin share task: at once on a
// registered device, after the question, the gate and the account otherwise (its own
// time-out text, half of the client's timeout).
TEST_F(ProfileWindowTest, SharingWaitsForTheAccountOnADeviceNeverRegistered) {
    std::vector<engine::ShareRequest> shared;
    engine::ShareSheet::SetOpener([&](const engine::ShareRequest& r, engine::ShareSheet::Callback done) {
        shared.push_back(r);
        done(engine::ShareResult::Shared, "");
    });
    engine::PictureEncoder::SetEncoder([](std::string_view, int, int) {
        return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    });
    SecurePlayerPrefs::SetString(K::ReagentID, "K7P2M9QX");

    // Round one: a registered device shares without a question.
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    window->ShareToFriends();
    ASSERT_TRUE(PumpUntil([&] { return !shared.empty(); }));
    EXPECT_EQ(shared[0].text, FreeCoinButton::InvitationText("K7P2M9QX"));
    Press("ok");  // the reminder

    // Round two: neither registered nor connected, so the question comes first and "no" must end
    // the matter without another box.
    SecurePlayerPrefs::SetBool(K::IsServerConfig, false);
    GameServiceClient::IsFisrtConnectedServer = false;
    window->ShareToFriends();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), FreeCoinButton::kShareQuestion);
    Press("no");
    // The condition stays false on purpose: the frames run for the full 0.3 s, giving a late share
    // or box time to show up.
    PumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(shared.size(), 1u);
    EXPECT_FALSE(MessageBox::IsShowing());

    window->ShareToFriends();
    Press("yes");
    PumpUntil([] { return false; }, 0.5);
    EXPECT_EQ(shared.size(), 1u) << "nothing goes out before the account is there";
    // The account arrives during the wait, and the pending share then goes out without another
    // press.
    GameServiceClient::IsFisrtConnectedServer = true;
    ASSERT_TRUE(PumpUntil([&] { return shared.size() == 2u; }));
    Press("ok");

    GameServiceClient::IsFisrtConnectedServer = false;
    client->Timeout = 1;  // a wait of 0.5 s
    window->ShareToFriends();
    Press("yes");
    // Up to 5 s are allowed for a wait of 0.5 s, which leaves room on a slow machine.
    ASSERT_TRUE(PumpUntil([] { return MessageBox::IsShowing() && MessageBox::instance->IsShow; }, 5));
    EXPECT_EQ(BoxText(), "ارتباط به درستی برقرار نشد، لطفا در زمان دیگری تلاش کنید.");
    EXPECT_EQ(shared.size(), 2u);
    // Both hooks are static, and the opener refers to the local list, so they are reset before it
    // goes out of scope.
    engine::ShareSheet::SetOpener({});
    engine::PictureEncoder::SetEncoder({});
}

// Runs on AccountTest directly because InstallProfileWindow does the building here. The one button
// pointer is read after all the scene changes, so the overlay has to outlive them.
TEST_F(AccountTest, TheAccountButtonShowsOnlyOnTheFirstMenu) {
    for (const char* name : {"PreLoader", "FirstMenu", "MainScene"})
        engine::SceneManager::Register(name, [](engine::Scene&) {});
    OnlineServices::InstallProfileWindow(true);
    engine::GameObject* button = engine::FindObject("OnlineOverlay/ProfileButton");
    ASSERT_NE(button, nullptr);

    engine::SceneManager::LoadScene("PreLoader");
    engine::SceneManager::LoadScene("FirstMenu", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(PumpUntil([&] { return !button->activeSelf(); }));
    // The first check can pass on an early frame; running on for 0.2 s catches a button that
    // appears a little later, while both scenes are still loaded.
    PumpUntil([] { return false; }, 0.2);
    EXPECT_FALSE(button->activeSelf()) << "shown over the preloader's logo";

    engine::SceneManager::UnloadSceneAsync("PreLoader");
    EXPECT_TRUE(PumpUntil([&] { return button->activeSelf(); }));

    // Loading without the additive mode replaces the first menu, so the button has to hide again.
    engine::SceneManager::LoadScene("MainScene");
    EXPECT_TRUE(PumpUntil([&] { return !button->activeSelf(); }));

    ProfileWindowsManager::instance = nullptr;
    for (const char* name : {"PreLoader", "FirstMenu", "MainScene"}) engine::SceneManager::Unregister(name);
}

}  // namespace
