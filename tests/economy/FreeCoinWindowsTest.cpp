// Gift and referral codes in the free-coin window: the local checks, the service's
// answers, coins once per code (and the referral reward once per installation), the
// submit button locked while a code is out; and the lucky wheel's countdown text.
#include "economy/FreeCoinWindows.h"

#include "economy/FreeCoinButton.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/ServerWait.h"

#include "EconomyFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Digits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "persistence/GameData.h"
#include "texts/GameTexts.h"

using namespace economytest;

namespace {

// Opens the free-coin window for each test on a registered device with 100 coins. The two service
// hooks keep the code and the callback instead of answering, so a test decides when and what the
// service replies by calling giftDone or reagentDone; until then the code counts as out.
class CodesTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        engine::SceneManager::Register("CodesTest", [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            CoinBar::Build(canvas, {360, 885});
            StoreWindows::Build(canvas);
            FreeCoinWindows::Build(canvas);
            LuckyWheelWindowsManager::Build(canvas);
        });
        // Reads the flag at the time of the check, so a test can go offline after SetUp has
        // finished.
        ServerWait::CheckOnline = [this](std::function<void(bool)> answer) { answer(online); };
        FreeCoinWindows::RedeemGiftCode = [this](const std::string& code,
                                                 std::function<void(std::optional<int>)> done) {
            sent.push_back(code);
            giftDone = std::move(done);
        };
        FreeCoinWindows::RegisterReagent = [this](const std::string& code,
                                                  std::function<void(std::optional<bool>)> done) {
            sent.push_back(code);
            reagentDone = std::move(done);
        };
        // Stored before the scene is loaded, so the coin bar and the windows are built with these
        // values. OWNCODE1 is the code that the local check must refuse as the player's own.
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 100);
        SecurePlayerPrefs::SetString(Enums::SPPKey::ReagentID, "OWNCODE1");
        SecurePlayerPrefs::SetBool(Enums::SPPKey::IsServerConfig, true);  // registered before
        driver().LoadScene("CodesTest");
        OnBackEventListener::Install();
        driver().Step(2);
        window().Show();
        ASSERT_TRUE(driver().StepUntil([this] { return window().IsShown(); }, 120));
    }
    // The hooks capture this fixture, so they are removed before it is taken down.
    void TearDown() override {
        ServerWait::CheckOnline = nullptr;
        ServerWait::IsFirstConnected = nullptr;
        FreeCoinWindows::RedeemGiftCode = nullptr;
        FreeCoinWindows::RegisterReagent = nullptr;
        engine::SceneManager::Unregister("CodesTest");
        EconomyTest::TearDown();
    }
    FreeCoinWindows& window() { return *FreeCoinWindows::instance; }
    // Opens the panel by calling the window directly, not through the offer's button, so it also
    // works once the referral offer is disabled. The press does go through the real Submit button,
    // so the local checks and the lock apply as they do for a player.
    void Submit(IFPType mode, const std::string& code) {
        if (mode == IFPType::GiftCode)
            window().ShowGiftCodeIFP();
        else
            window().ShowReagentCodeIFP();
        window().inputField_TextBox->SetText(code);
        driver().Step(1);
        ASSERT_TRUE(driver().Press("Canvas/FreeCoinWindow/Panel/InputPanel/Submit"));
    }
    // Reading the text also closes the box, so a second call gives "". It does not step first:
    // after an answer from the service the caller steps before asking.
    std::string Message() {
        if (!MessageBox::IsShowing()) return "";
        std::string text = MessageBox::instance->Text->text();
        driver().Press("MessageBox/Panel/OK");
        driver().Step(20);
        return text;
    }

    bool online = true;
    std::vector<std::string> sent;
    // Holds the callback of the latest submission; the next one that reaches the service replaces
    // it.
    std::function<void(std::optional<int>)> giftDone;
    std::function<void(std::optional<bool>)> reagentDone;
};

TEST_F(CodesTest, CodesOfTheWrongFormNeverReachTheService) {
    struct Case {
        IFPType mode;
        const char* code;
        const char* message;
    };
    // Length and characters are checked apart. ABCD- has five characters like the accepted ABCDE
    // but fails for its hyphen. A referral code of seven characters is incomplete, while one of
    // eight with a space in it is refused. owncode1 shows that the player's own code is recognised
    // whatever its case.
    const Case cases[] = {
        {IFPType::GiftCode, "", FreeCoinWindows::kEnterGiftCode},
        {IFPType::GiftCode, "ABCD", FreeCoinWindows::kGiftCodeInvalidLocal},
        {IFPType::GiftCode, "ABCD-", FreeCoinWindows::kGiftCodeInvalidLocal},
        {IFPType::GiftCode, "کدهدیه۱۲", FreeCoinWindows::kGiftCodeInvalidLocal},
        {IFPType::ReagentID, "", FreeCoinWindows::kEnterReagentCode},
        {IFPType::ReagentID, "ABC1234", FreeCoinWindows::kReagentIncomplete},
        {IFPType::ReagentID, "ABC 1234", FreeCoinWindows::kReagentRefused},
        {IFPType::ReagentID, "owncode1", FreeCoinWindows::kReagentRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Submit(c.mode, c.code);
        EXPECT_EQ(Message(), c.message);
    }
    // Checked after the loop, so it covers the cases of both modes together.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Stored(), 100);
}

TEST_F(CodesTest, TheCodePanelFadesInAndClosesClear) {
    auto* group = window().inputFieldPanel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    window().ShowGiftCodeIFP();
    // The bounds are wide so that the exact frame does not matter: 0.25 s must fall inside the
    // fade, and 0.25 + 0.4 = 0.65 s after it.
    driver().StepSeconds(0.25);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f) << "half way through its fade";
    driver().StepSeconds(0.4);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    ASSERT_TRUE(driver().Press("Canvas/FreeCoinWindow/Panel/InputPanel/Cancel"));
    // Nothing is stepped after the press: closing does not fade but hides the panel and resets its
    // alpha at once, so the next opening starts from clear.
    EXPECT_FALSE(window().inputFieldPanel->activeSelf());
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(window().activeIFP, IFPType::none);
}

TEST_F(CodesTest, BackClosesTheCodePanelBeforeTheWindow) {
    // The number of back actions with just the window open. The panel adds one while it is open,
    // so a count above this after closing is a leftover that would swallow a Back press, and a
    // count below it means the window lost its own.
    const std::size_t withWindow = OnBackEventListener::Count();
    auto inputOpen = [this] { return window().inputFieldPanel->activeSelf(); };
    // However the panel closes, it leaves the window's own back action on top.
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    // The last case opens the panel once more through Submit, and there it is the service's answer
    // that closes it, not the player.
    const Case cases[] = {
        {"back", [this] { driver().PressBack(); }},
        {"cancel", [this] { ASSERT_TRUE(driver().Press("Canvas/FreeCoinWindow/Panel/InputPanel/Cancel")); }},
        {"code granted",
         [this] {
             Submit(IFPType::GiftCode, "ABCDE");
             ASSERT_TRUE(giftDone);
             giftDone(50);
             Settle();
             Message();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        window().ShowGiftCodeIFP();
        window().ShowGiftCodeIFP();  // opened again while open: still one action
        driver().Step(1);
        c.close();
        driver().Step(30);
        EXPECT_FALSE(inputOpen());
        EXPECT_TRUE(window().IsShown());
        EXPECT_EQ(OnBackEventListener::Count(), withWindow);
    }
    driver().PressBack();
    // IsOpened turns false some steps after the press, hence the wait with a limit of 120 steps.
    EXPECT_TRUE(driver().StepUntil([this] { return !window().IsOpened; }, 120)) << "the next Back closes the window";
    EXPECT_EQ(OnBackEventListener::Count(), withWindow - 1);

    // The window's close button with the panel open takes both actions away.
    window().Show();
    ASSERT_TRUE(driver().StepUntil([this] { return window().IsShown(); }, 120));
    window().ShowReagentCodeIFP();
    driver().Step(1);
    ASSERT_TRUE(driver().Press("Canvas/FreeCoinWindow/Panel/Close"));
    EXPECT_TRUE(driver().StepUntil([this] { return !window().IsOpened; }, 120));
    EXPECT_FALSE(inputOpen());
    // One less than withWindow, because the window's own action must go together with the panel's.
    EXPECT_EQ(OnBackEventListener::Count(), withWindow - 1);
}

// An address bound in the account window while the free-coin window was made ends the
// e-mail offer the next time the window opens.
TEST_F(CodesTest, TheEmailOfferEndsOnceAnAddressIsBound) {
    const std::string offer = "Canvas/FreeCoinWindow/Panel/Offers/RegisterEmail";
    // Makes sure the offer was open to begin with; otherwise the checks below would pass without
    // the address having any effect.
    ASSERT_TRUE(driver().Require(offer).GetComponent<engine::Button>()->interactable);
    window().Hide();
    ASSERT_TRUE(driver().StepUntil([this] { return !window().IsOpened; }, 120));
    // Stored while the window is hidden. The window is not built again, so Show has to read the
    // address and change the offer.
    SecurePlayerPrefs::SetString(Enums::SPPKey::Email, "player@example.com");
    window().Show();
    ASSERT_TRUE(driver().StepUntil([this] { return window().IsShown(); }, 120));
    engine::GameObject& button = driver().Require(offer);
    EXPECT_FALSE(button.GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(button.GetChild(0)->GetComponent<engine::Text>()->text(), FreeCoinButton::kEmailRegisteredText);
    EXPECT_EQ(button.Find("Badge"), nullptr);
}

// While the code panel is open the offers around it take no press: a tap beside the
// panel must not start an advertisement or leave for a link behind it.
TEST_F(CodesTest, TheOffersAroundTheOpenCodePanelTakeNoPress) {
    const std::string offers = "Canvas/FreeCoinWindow/Panel/Offers/";
    auto centre = [&](const char* offer) { return driver().Require(offers + offer).rect().worldCenter(); };
    // An inactive offer could not be hit in any case, which would make the check below
    // meaningless.
    for (const char* offer : {"PlayAD", "JoinTelegram", "JoinInstagram"})
        ASSERT_TRUE(driver().Require(offers + offer).activeInHierarchy()) << offer;
    window().ShowGiftCodeIFP();
    driver().StepSeconds(0.6);
    for (const char* offer : {"PlayAD", "JoinTelegram", "JoinInstagram"}) {
        // The hit may be the panel, something else or nothing. It just must not be the offer or
        // one of its children, as a caption could take the press too.
        engine::GameObject* hit = engine::EventSystem::Raycast(centre(offer));
        EXPECT_FALSE(hit && hit->IsChildOf(&driver().Require(offers + offer))) << offer;
    }
    window().HideIFP();
    driver().Step(1);
    // The same point now hits the offer itself, which proves that the centre was a valid place to
    // tap and that the open panel was what kept the press away.
    EXPECT_EQ(engine::EventSystem::Raycast(centre("PlayAD")), &driver().Require(offers + "PlayAD"))
        << "pressable again once the panel closed";
}

TEST_F(CodesTest, TheEmptyFieldPromptsForTheCodeOfItsMode) {
    // Gives "" both when the field has no placeholder and when it is hidden, so an empty result
    // means that no prompt can be seen.
    auto prompt = [this] {
        engine::GameObject* p = window().inputField_TextBox->placeholder.get();
        return p && p->activeInHierarchy() ? p->GetComponent<engine::Text>()->text() : std::string();
    };
    window().ShowGiftCodeIFP();
    driver().Step(1);
    EXPECT_EQ(prompt(), texts::free_coin::kGiftCodePlaceholder);
    window().HideIFP();
    window().ShowReagentCodeIFP();
    driver().Step(1);
    EXPECT_EQ(prompt(), texts::free_coin::kReagentCodePlaceholder);
    window().inputField_TextBox->SetText("ABCD1234");
    driver().Step(1);
    EXPECT_EQ(prompt(), "") << "the prompt gives way to what is typed";
}

TEST_F(CodesTest, AGiftCodeGrantsWhatTheServiceAnswersOnce) {
    Submit(IFPType::GiftCode, "abcde");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "ABCDE") << "sent in upper case";
    EXPECT_FALSE(window().SubmitUsable());
    // The return value is ignored; the unchanged number of sent codes is what shows that the lock
    // held.
    driver().Press("Canvas/FreeCoinWindow/Panel/InputPanel/Submit");
    EXPECT_EQ(sent.size(), 1u) << "no second submission while one is out";
    // The amount comes from the service, not from a constant of the game: 100 + 40 = 140.
    giftDone(40);
    driver().Step(2);
    EXPECT_EQ(Stored(), 140);
    EXPECT_EQ(Message(), "تعداد 40 سکه دریافت شد.");
    EXPECT_TRUE(window().SubmitUsable());
    ASSERT_EQ(Analytics("use_gift_code").size(), 1u);
    EXPECT_EQ(Analytics("use_gift_code")[0]["params"]["gift_code"], "abcde") << "the code as typed";
    EXPECT_FALSE(window().inputFieldPanel->activeSelf());

    // Refused (unknown, used already, expired): a message and nothing more.
    Submit(IFPType::GiftCode, "ABCDE");
    // An empty answer stands for a refusal. The balance has to stay at the 140 reached above.
    giftDone(std::nullopt);
    driver().Step(2);
    EXPECT_EQ(Message(), FreeCoinWindows::kGiftCodeRefused);
    EXPECT_EQ(Stored(), 140);
}

// A code is shown as it must be typed: the player's own code (read out to friends)
// and the typed one keep Latin digits while every other number on screen is Persian, and
// the typed one shows in capitals.
TEST_F(CodesTest, CodesOnScreenShowInCapitalsWithLatinDigits) {
    engine::SetDigitShapes(engine::DigitShapes::Persian);
    // Changed after the window was built with OWNCODE1, so the label must be filled in when the
    // panel opens.
    SecurePlayerPrefs::SetString(Enums::SPPKey::ReagentID, "K7P2M9QX");
    window().ShowReagentCodeIFP();
    window().inputField_TextBox->SetText("ab12cd34");
    driver().Step(1);
    EXPECT_NE(window().reagentIDLable->ShownText().find("K7P2M9QX"), std::string::npos);
    // ShownText is what is drawn and text() is what the field holds; capitals belong to the
    // drawing, and the typed value stays as it is.
    EXPECT_EQ(window().inputField_TextBox->textComponent->ShownText(), "AB12CD34") << "in capitals, as sent";
    EXPECT_EQ(window().inputField_TextBox->text(), "ab12cd34") << "kept as typed";
}

TEST_F(CodesTest, OfflineTheCodeStaysAndTheButtonIsUsableAgain) {
    online = false;
    Submit(IFPType::GiftCode, "ABCDE");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(window().SubmitUsable());
}

TEST_F(CodesTest, TheReferralRewardIsPaidOncePerInstallation) {
    Submit(IFPType::ReagentID, "frnd0001");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "FRND0001");
    reagentDone(true);
    driver().Step(2);
    // The balance and the stored flag are both checked, because the flag is what outlasts this
    // session and closes the offer the next time.
    EXPECT_EQ(Stored(), 100 + GameData::PresenterCoinUnit);
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(Enums::SPPKey::UsagePresentCode, false));
    // The offer is closed for good: registered text, disabled, no badge.
    engine::GameObject* offer = window().RegisterReagentButton;
    EXPECT_EQ(offer->GetChild(0)->GetComponent<engine::Text>()->text(), FreeCoinButton::kReagentRegisteredText);
    EXPECT_EQ(offer->GetChild(0)->rect().sizeDelta(), engine::Vec2(205, 180));
    EXPECT_FALSE(offer->GetComponent<engine::Button>()->interactable);
    // The caption and the button change together with the answer, while the badge is looked for
    // one step later.
    driver().Step(1);
    EXPECT_EQ(offer->Find("Badge"), nullptr);
    Message();
    // Accepted again (after a restore, say): recorded, but no second reward.
    Submit(IFPType::ReagentID, "FRND0001");
    reagentDone(true);
    driver().Step(2);
    EXPECT_EQ(Stored(), 100 + GameData::PresenterCoinUnit);
    // Refused or unanswered: the message, no coins.
    for (std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
        // A refusal (false) and no answer at all (empty) must look the same to the player.
        Submit(IFPType::ReagentID, "FRND0002");
        reagentDone(answer);
        driver().Step(2);
        EXPECT_EQ(Message(), FreeCoinWindows::kReagentRefused);
    }
    EXPECT_EQ(Stored(), 100 + GameData::PresenterCoinUnit);
}

TEST_F(CodesTest, PayingToSkipTheWheelsWaitTakesCoinsOnlyWithNetworkTimeAndEnoughCoins) {
    // A fixed moment, 20000 days after the clock's epoch, so the time written below can be
    // compared exactly.
    const auto now = LuckyWheelWindowsManager::UtcTime(std::chrono::hours(24 * 20000));
    struct Case {
        const char* name;
        int balance;
        bool timeKnown;
        const char* messageStart;  // "" when the wheel opens
    };
    // 99 coins are refused and 150 are enough, so the price must lie between 100 and 150. The
    // rounds share one scene without a TearDown, and the paid case leaves the wheel open, so a
    // case added after it would start from there.
    const Case cases[] = {
        {"99 coins", 99, true, "برای باز کردن گردونه شانس به سکه"},
        {"no network time", 150, false, ".برای باز کردن گردونه شانس نیاز"},
        {"paid", 150, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeCoinButton::GetNetworkTime = [&](std::function<void(FreeCoinButton::UtcTime)> answer) {
            // MinTime is the answer that means the network time could not be had.
            answer(c.timeKnown ? now : LuckyWheelWindowsManager::MinTime());
        };
        // A time far ahead, so the wheel is still waiting, and an unpaid round can be recognised
        // by the text being unchanged.
        SecurePlayerPrefs::SetString(Enums::SPPKey::SavedLuckySpineTimeout, "2099-01-01T00:00:00");
        CoinManager::instance->UpdateCoin();
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, c.balance);
        // The balance was written straight to the store, so the coin manager has to take it over
        // before the press.
        CoinManager::instance->UpdateCoin();
        ASSERT_TRUE(driver().Press("Canvas/FreeCoinWindow/Panel/Offers/IgnoreLuckySpineTimer"));
        driver().Step(3);
        // An empty expected text ends at its first character, which is zero, and so selects the
        // branch where the wheel opens.
        if (*c.messageStart) {
            ASSERT_TRUE(MessageBox::IsShowing());
            // rfind with position 0 tests whether the message begins with the text; the rest of it
            // is not compared.
            EXPECT_EQ(MessageBox::instance->Text->text().rfind(c.messageStart, 0), 0u)
                << MessageBox::instance->Text->text();
            Message();
            EXPECT_EQ(Stored(), c.balance);
            EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::SPPKey::SavedLuckySpineTimeout), "2099-01-01T00:00:00");
        } else {
            EXPECT_EQ(Stored(), c.balance - GameData::IgnoreSpineTimeCoin);
            // Paying moves the end of the wait to the present moment instead of erasing it.
            EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::SPPKey::SavedLuckySpineTimeout),
                      LuckyWheelWindowsManager::FormatTime(now));
            EXPECT_TRUE(LuckyWheelWindowsManager::instance->IsOpened);
        }
    }
    FreeCoinButton::GetNetworkTime = nullptr;
}

TEST(LuckySpinCountdown, ReadsHoursUnderADayAndDaysFromOne) {
    using namespace std::chrono;
    EXPECT_EQ(FreeCoinWindows::CountdownText(hours(11) + minutes(49) + seconds(59)), "11:49:59");
    // 24 * 2 + 3 = 51 hours give 2 days and 3 hours. From one day on, the seconds are left out, so
    // the 29 do not appear.
    EXPECT_EQ(FreeCoinWindows::CountdownText(hours(24 * 2 + 3) + minutes(4) + seconds(29)), "2D 03:04");
    EXPECT_EQ(FreeCoinWindows::CountdownText(seconds(0)), "00:00:00");
}

}  // namespace
