// Sharing the invitation, the used-up states of the e-mail and referral offers, and
// the wait for the account that sharing and both codes go through on a device that
// was never registered with the game service.
#include <fstream>
#include <iterator>

#include "EconomyFixture.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/FreeCoinButton.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/ServerWait.h"
#include "engine/platform/PictureEncoder.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "persistence/GameData.h"

using namespace economytest;

namespace {

using K = Enums::SPPKey;
// Tap and Offer append an offer's object name to this path, so Tap("ShareToFriends") presses
// Canvas/FreeCoinWindow/Panel/Offers/ShareToFriends.
constexpr const char* kOffers = "Canvas/FreeCoinWindow/Panel/Offers/";

// Stands in for the share sheet, the picture encoder, the connection check and the account state.
// The hooks are static and most of them capture this fixture: a test sets the members below, and
// the hooks read them at the moment they are called, so a change takes effect in the middle of a
// wait.
class ShareTest : public EconomyTest {
protected:
    // Also called from inside the tests that loop over cases, on the same fixture object. Member
    // initialisers do not run again there, so the recorded calls, the counters and the flags are
    // put back by hand; a new member that a case changes belongs in this list too.
    void SetUp() override {
        EconomyTest::SetUp();
        requests.clear();
        pictures.clear();
        shareResult = engine::ShareResult::Shared;
        shareTarget.clear();
        online = true;
        connected = false;
        gates = profileOpened = 0;
        // InvitationText puts these addresses into its text, and the invitation test compares the
        // whole text, so a change here has to be repeated in its expected string.
        engine::Settings::LoadFromString(R"({"social": {"storePageUrl": "https://cafebazaar.ir/app/ir.quenlo.Zerafin",
            "videoUrl": "https://www.aparat.com/v/zrf", "telegramUrl": "https://t.me/quenlo",
            "instagramUrl": "https://instagram.com/quenlo"}, "webSite": "https://quenlo.ir"})");
        engine::SceneManager::Register("ShareTest", [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            CoinBar::Build(canvas, {360, 885});
            FreeCoinWindows::Build(canvas);
            LuckyWheelWindowsManager::Build(canvas);
        });
        // The callback runs before the opener returns, so the sheet's result is known as soon as
        // the request is recorded.
        engine::ShareSheet::SetOpener([this](const engine::ShareRequest& r, engine::ShareSheet::Callback done) {
            requests.push_back(r);
            done(shareResult, shareTarget);
        });
        // Records a picture as its name and size, for example "ShareImage 720x720", and hands back
        // the bytes of kPng, which ShareFile later compares with what was written to disk.
        engine::PictureEncoder::SetEncoder([this](std::string_view name, int w, int h) {
            pictures.push_back(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
            return std::vector<std::uint8_t>(kPng.begin(), kPng.end());
        });
        ServerWait::CheckOnline = [this](std::function<void(bool)> answer) {
            ++gates;
            answer(online);
        };
        // Read anew on each call: setting connected to true while a wait is running plays the
        // account's first exchange arriving.
        ServerWait::IsFirstConnected = [this] { return connected; };
        // The wait for the account lasts half of this, 16 / 2 = 8 s. The step times of 7.8, 0.5,
        // 7.3 and 8.3 s in the tests below are chosen around that limit and must move with it.
        ServerWait::ClientTimeoutSeconds = [] { return 16.f; };
        FreeCoinButton::ShowProfileWindow = [this] { ++profileOpened; };
        GameAnalytics::SetMetrixSwitch([] { return std::optional<bool>(true); });
        // The code must turn up in the invitation and in the event's invitation_code. The id is
        // stored as the number 31 but expected in the event as the string "31".
        SecurePlayerPrefs::SetString(K::ReagentID, "K7P2M9QX");
        SecurePlayerPrefs::SetInt(K::UserID, 31);
    }
    // Clears the hooks before the base fixture goes, because they would otherwise outlive what
    // they capture: this object, and in the code test a vector local to the loop.
    void TearDown() override {
        engine::ShareSheet::SetOpener({});
        engine::PictureEncoder::SetEncoder({});
        ServerWait::CheckOnline = nullptr;
        ServerWait::IsFirstConnected = nullptr;
        ServerWait::ClientTimeoutSeconds = nullptr;
        FreeCoinButton::ShowProfileWindow = nullptr;
        FreeCoinWindows::RedeemGiftCode = nullptr;
        FreeCoinWindows::RegisterReagent = nullptr;
        GameAnalytics::SetMetrixSwitch({});
        engine::Settings::Clear();
        engine::SceneManager::Unregister("ShareTest");
        EconomyTest::TearDown();
    }
    // Stored values that the offers depend on, such as the e-mail or the used referral code, have
    // to be set before this call, since loading the scene builds the window. Waits for at most 120
    // steps until the window is fully shown.
    void OpenWindow() {
        driver().LoadScene("ShareTest");
        OnBackEventListener::Install();
        driver().Step(2);
        FreeCoinWindows::instance->Show();
        ASSERT_TRUE(driver().StepUntil([] { return FreeCoinWindows::instance->IsShown(); }, 120));
    }
    bool Tap(const std::string& offer) { return driver().Press(kOffers + offer); }
    engine::GameObject* Offer(const std::string& offer) { return driver().Find(kOffers + offer); }
    // The text of the box on screen ("" when none), closed with its first button.
    std::string Box(const char* button = "OK") {
        // Gives a box raised by the last action time to come up. The text is read before the press
        // because the press closes the box, and the steps after it let the box go, so that a
        // following call does not find the same one.
        driver().Step(15);
        if (!MessageBox::IsShowing()) return "";
        std::string text = MessageBox::instance->Text->text();
        const std::string path = std::string("MessageBox/Panel/") + button;
        EXPECT_TRUE(driver().Press(path)) << path;
        driver().Step(20);
        return text;
    }
    std::string ShareFile() const {
        std::ifstream in(store_->dir / "SharingImage.jpg", std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<none>");
    }

    // Starts with the eight signature bytes of a PNG, followed by plain text. It is compared byte
    // for byte, so it need not be a picture that can be decoded.
    const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";
    std::vector<engine::ShareRequest> requests;
    std::vector<std::string> pictures;
    engine::ShareResult shareResult = engine::ShareResult::Shared;
    std::string shareTarget;
    bool online = true, connected = false;
    // gates counts the connection checks and profileOpened the calls that open the account window;
    // zero proves that a path was not taken.
    int gates = 0, profileOpened = 0;
};

TEST_F(ShareTest, TheInvitationCarriesTheCodeAndTheAddressesLineByLine) {
    const std::string expected =
        "سلام 😉👋\n"
        "نظرت درباره یه بازی حدس کلمه با چاشنی هیجان و سرعت عمل چیه؟ 😃\n"
        "من این بازی رو نصب کردم، به شما هم پیشنهاد میکنم که حتما نصب کنی. 😁😅\n"
        "راستی بعد از نصب بازی یادت نره کد K7P2M9QX رو تو قسمت سکه رایگان وارد کنی چون یه جایزه خوب چشم به "
        "راهته\u200C.😍\n"
        "منتظرتیم رفیق!🤩\n"
        "\n"
        "💎 کد دعوت: K7P2M9QX\n"
        "🔗 لینک دانلود بازی: https://cafebazaar.ir/app/ir.quenlo.Zerafin\n"
        "🎬 لینک تماشای بازی: https://www.aparat.com/v/zrf\n"
        "🆔 تلگرام ما: https://t.me/quenlo\n"
        "🆔 اینستاگرام ما: https://instagram.com/quenlo\n"
        "🆔 سایت ما: https://quenlo.ir";
    EXPECT_EQ(FreeCoinButton::InvitationText("K7P2M9QX"), expected);
}

// A registered device shares at once: the picture file, the sheet's request, the
// events, and the reminder unless the sheet says nothing went out.
TEST_F(ShareTest, ARegisteredDeviceSharesAtOnceAndRemindsUnlessNothingWasShared) {
    struct Case {
        const char* name;
        engine::ShareResult result;
        const char* target;
        std::string box;
    };
    const std::string reminder = FreeCoinButton::kShareReminder;
    // The box depends on both the result and the target. Unknown is treated like Shared, NotShared
    // gives no box, and the target "clipboard" puts the copied notice and a blank line before the
    // reminder.
    const Case cases[] = {
        {"shared", engine::ShareResult::Shared, "", reminder},
        {"unknown counts as shared", engine::ShareResult::Unknown, "", reminder},
        {"cancelled", engine::ShareResult::NotShared, "", ""},
        {"copied on the desktop", engine::ShareResult::Shared, "clipboard",
         std::string(FreeCoinButton::kCopiedText) + "\n\n" + reminder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each round, because the fixture is taken down and set up anew at the end of
        // the one before.
        SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
        shareResult = c.result;
        shareTarget = c.target;
        OpenWindow();
        ASSERT_TRUE(Tap("ShareToFriends"));
        driver().Step(2);
        EXPECT_EQ(gates, 0) << "no connection check for a registered device";
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].subject, "معرفی به دوستان");
        EXPECT_EQ(requests[0].text, FreeCoinButton::InvitationText("K7P2M9QX"));
        EXPECT_EQ(requests[0].file, store_->dir / "SharingImage.jpg");
        EXPECT_EQ(ShareFile(), kPng);
        // No partly written file may be left beside the finished picture.
        EXPECT_FALSE(std::filesystem::exists(store_->dir / "SharingImage.jpg.part"));
        EXPECT_EQ(pictures, std::vector<std::string>{"ShareImage 720x720"});
        EXPECT_EQ(Box(), c.box);
        // Both events are expected in the cancelled case as well: they record that sharing was
        // started, and just the box follows the sheet's result.
        EXPECT_EQ(Analytics("share").size(), 1u);
        const auto metrix = Analytics("bfplu");
        ASSERT_EQ(metrix.size(), 1u);
        EXPECT_EQ(metrix[0]["params"]["invitation_code"], "K7P2M9QX");
        EXPECT_EQ(metrix[0]["params"]["user_id"], "31");
        // Starts the next case with empty logs, requests and counters. The SetUp after the last
        // case is needed too, because the test framework calls TearDown once more when the test
        // ends.
        TearDown();
        SetUp();
    }
}

TEST_F(ShareTest, APictureThatCannotBeMadeIsReportedAndNothingIsShared) {
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    // Takes away the encoder that SetUp installed, so making the picture fails before the sheet is
    // reached. The failure must show as one error event and one log line; the text after the arrow
    // is left open.
    engine::PictureEncoder::SetEncoder({});
    OpenWindow();
    ASSERT_TRUE(Tap("ShareToFriends"));
    driver().Step(2);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Analytics("share").size(), 0u);
    EXPECT_EQ(Analytics("error_managment").size(), 1u);
    EXPECT_NE(LogText().find("***: FreeCoinButton.SaveAndShare() -> "), std::string::npos);
}

// A device never registered has no referral code yet: the player is asked to connect,
// and the share waits for the account's first exchange, for 8 s at most.
TEST_F(ShareTest, AnUnregisteredDeviceAsksToConnectAndWaitsForTheAccount) {
    struct Case {
        const char* name;
        const char* answer;  // the question's button
        bool online;
        double connectsAfter;  // seconds; < 0: never
        bool shares;
        std::string laterBox;
    };
    // In the first two cases the account connects at once (0 s) and still nothing may be shared:
    // answering no, or being offline, must not leave a wait behind that a later connection would
    // complete.
    const Case cases[] = {
        {"no", "YesNo/No", true, 0, false, ""},
        {"yes, offline", "YesNo/Yes", false, 0, false, ""},
        {"yes, the account answers in 2 s", "YesNo/Yes", true, 2, true, FreeCoinButton::kShareReminder},
        {"yes, the account never answers", "YesNo/Yes", true, -1, false, ServerWait::kFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        online = c.online;
        OpenWindow();
        ASSERT_TRUE(Tap("ShareToFriends"));
        EXPECT_EQ(Box(c.answer), FreeCoinButton::kShareQuestion);
        // The connection is checked after the player agrees, so answering no leaves the counter at
        // 0.
        EXPECT_EQ(gates, std::string(c.answer) == "YesNo/Yes" ? 1 : 0);
        if (c.connectsAfter >= 0) {
            driver().StepSeconds(c.connectsAfter);
            EXPECT_TRUE(requests.empty()) << "nothing goes out before the account is there";
            connected = true;
        } else {
            driver().StepSeconds(7.8);
            EXPECT_FALSE(MessageBox::IsShowing()) << "the wait lasts half of the client's 16 s";
        }
        // For the account that stays silent this makes 7.8 + 0.5 = 8.3 s, just past the 8 s limit,
        // and the failure text is due. For the others it is time enough to notice the connection.
        driver().StepSeconds(0.5);
        EXPECT_EQ(requests.size(), c.shares ? 1u : 0u);
        EXPECT_EQ(Box(), c.laterBox);
        TearDown();
        SetUp();
    }
}

// The e-mail and referral offers once used up: their text, the disabled button, no badge.
TEST_F(ShareTest, UsedUpOffersShowTheirRegisteredStateFromTheStart) {
    // Both values are stored before the window is built, so this covers the state the offers are
    // made with; the next test covers a change noticed on reopening.
    SecurePlayerPrefs::SetString(K::Email, "abc*****gh@example.com");
    SecurePlayerPrefs::SetBool(K::UsagePresentCode, true);
    OpenWindow();
    struct Case {
        const char* offer;
        const char* text;
    };
    for (const Case& c : {Case{"RegisterEmail", "ایمیل شما قبلا\nثبت شده است"},
                          Case{"InputPresentCode", "کد معرف قبلا\nثبت شده است"}}) {
        SCOPED_TRACE(c.offer);
        engine::GameObject* offer = Offer(c.offer);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->GetChild(0)->GetComponent<engine::Text>()->text(), c.text);
        EXPECT_FALSE(offer->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(offer->Find("Badge"), nullptr);
    }
    engine::RectTransform& caption = Offer("InputPresentCode")->GetChild(0)->rect();
    EXPECT_EQ(caption.sizeDelta(), engine::Vec2(205, 180));
    EXPECT_EQ(caption.anchoredPosition(), engine::Vec2(0, -10));
    // The results of the presses are ignored on purpose: what counts is that neither the account
    // window nor the code panel opens.
    Tap("RegisterEmail");
    Tap("InputPresentCode");
    driver().Step(5);
    EXPECT_EQ(profileOpened, 0);
    EXPECT_FALSE(FreeCoinWindows::instance->inputFieldPanel->activeSelf());
}

TEST_F(ShareTest, OffersStillOpenTheirWindowsAndTheReferralOfferIsClosedWhenTheWindowReopens) {
    SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
    OpenWindow();
    EXPECT_NE(Offer("RegisterEmail")->Find("Badge"), nullptr);
    ASSERT_TRUE(Tap("RegisterEmail"));
    EXPECT_EQ(profileOpened, 1);
    ASSERT_TRUE(Tap("InputPresentCode"));
    driver().Step(2);
    EXPECT_EQ(FreeCoinWindows::instance->activeIFP, IFPType::ReagentID);
    FreeCoinWindows::instance->HideIFP();
    // Registered meanwhile (a restore, say): the next opening shows it.
    SecurePlayerPrefs::SetBool(K::UsagePresentCode, true);
    // The window object is kept while hidden, so the new state has to be picked up by Show itself.
    // The caption expected afterwards has the same words as in the test above, but its line breaks
    // after the second word instead of the third.
    FreeCoinWindows::instance->Hide();
    driver().Step(30);
    FreeCoinWindows::instance->Show();
    driver().Step(2);
    engine::GameObject* offer = Offer("InputPresentCode");
    EXPECT_EQ(offer->GetChild(0)->GetComponent<engine::Text>()->text(), "کد معرف\nقبلا ثبت شده است");
    EXPECT_FALSE(offer->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(offer->Find("Badge"), nullptr);
}

// Referral mode on a device never registered: the question, then the input or the
// failure; both codes on such a device wait for the account before they go out.
TEST_F(ShareTest, ReferralModeAsksToConnectFirstOnAnUnregisteredDevice) {
    OpenWindow();
    FreeCoinWindows::instance->ShowReagentCodeIFP();
    EXPECT_EQ(Box("YesNo/Yes"), FreeCoinWindows::kReagentQuestion);
    driver().StepSeconds(1);
    EXPECT_FALSE(FreeCoinWindows::instance->inputFieldPanel->activeSelf());
    connected = true;
    driver().Step(3);
    EXPECT_EQ(FreeCoinWindows::instance->activeIFP, IFPType::ReagentID);
    EXPECT_TRUE(FreeCoinWindows::instance->inputFieldPanel->activeSelf());
    FreeCoinWindows::instance->HideIFP();
    // The question is expected a second time, since a connection alone does not store
    // IsServerConfig in this test. With the flag false again, the second wait runs out after 8 s.
    connected = false;
    FreeCoinWindows::instance->ShowReagentCodeIFP();
    EXPECT_EQ(Box("YesNo/Yes"), FreeCoinWindows::kReagentQuestion);
    driver().StepSeconds(8.3);
    EXPECT_EQ(Box(), ServerWait::kFailedText);
    EXPECT_FALSE(FreeCoinWindows::instance->inputFieldPanel->activeSelf());
}

TEST_F(ShareTest, CodesOnAnUnregisteredDeviceWaitForTheAccount) {
    struct Case {
        const char* name;
        bool gift;
        const char* code;
        bool connects;
        bool closeWindow;
        bool sent;
        const char* box;
    };
    const Case cases[] = {
        {"gift, account ready", true, "abcde", true, false, true, ""},
        {"gift, time out", true, "abcde", false, false, false, ServerWait::kFailedText},
        {"gift, window closed meanwhile", true, "abcde", true, true, false, ""},
        {"referral, account ready", false, "FRIEND12", true, false, true, ""},
        {"referral, time out", false, "FRIEND12", false, false, false, ServerWait::kFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> sent;
        // The service's callback is dropped, so a code that was sent stays unanswered; this test
        // is about whether it goes out, not about the reward.
        FreeCoinWindows::RedeemGiftCode = [&](const std::string& code, auto) { sent.push_back(code); };
        FreeCoinWindows::RegisterReagent = [&](const std::string& code, auto) { sent.push_back(code); };
        OpenWindow();
        FreeCoinWindows& w = *FreeCoinWindows::instance;
        if (c.gift) {
            w.ShowGiftCodeIFP();
        } else {
            SecurePlayerPrefs::SetBool(K::IsServerConfig, true);  // only to open the input without the question
            w.ShowReagentCodeIFP();
            SecurePlayerPrefs::SetBool(K::IsServerConfig, false);
        }
        w.inputField_TextBox->SetText(c.code);
        driver().Step(1);
        ASSERT_TRUE(driver().Press("Canvas/FreeCoinWindow/Panel/InputPanel/Submit"));
        driver().StepSeconds(1);
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(w.SubmitUsable());
        // The order matters: the window closes while the code is still waiting and the account
        // connects after that. The code must then be given up without a message, and the button
        // freed.
        if (c.closeWindow) w.Hide();
        if (c.connects) connected = true;
        // With the second already stepped above, 1 + 7.3 = 8.3 s passes the 8 s limit.
        driver().StepSeconds(c.connects ? 0.2 : 7.3);
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Box(), c.box);
        if (!c.sent) {
            EXPECT_TRUE(w.SubmitUsable()) << "the submit button is usable again";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
