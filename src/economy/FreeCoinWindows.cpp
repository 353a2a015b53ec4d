/*
 * Shows the window of free-coin offers, with a panel for typing gift and referral codes and a
 * countdown for the lucky wheel. Awake publishes the window and fills the static hooks of
 * FreeCoinButton, through which the offers open its parts. A typed code passes local checks, sets
 * submitting_, goes through whenServerReady and then to a service hook, and submitDone ends the
 * attempt. Answers can arrive after the window is gone, so they hold an ObjectRef and grant coins
 * independently of it. Two flags record which back actions are pushed, and the code panel's action
 * has to go before the window's.
 */
#include "economy/FreeCoinWindows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "economy/FreeCoinButton.h"
#include "economy/ServerWait.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/WindowFrame.h"
#include "texts/GameTexts.h"

// Set by the first window that wakes and read by the hooks and by the wheel offer. It can be null,
// so each use tests it.
FreeCoinWindows* FreeCoinWindows::instance = nullptr;

namespace {
using K = Enums::SPPKey;

bool Alnum(const std::string& code) {
    // The limit of 128 keeps out the bytes of non-ASCII letters, whatever the locale says. The
    // unsigned type matters because isalnum is undefined for negative values. An empty code
    // passes, so callers test for that first.
    return std::all_of(code.begin(), code.end(), [](unsigned char c) { return c < 128 && std::isalnum(c); });
}
// Codes are sent and compared in capitals, so "ab12" and "AB12" count as the same code.
std::string Upper(std::string code) {
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}
void Say(const char* text) { MessageBox::Show(text, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine); }

// A granted code's coins: one commit, whether or not the window is still there.
void Grant(int coins) {
    PlayerDataCommit outcome;
    // A service answer may come when no CoinManager is alive; the coins then go to the stored
    // balance directly.
    if (CoinManager::instance && !CoinManager::instance->isDestroying())
        CoinManager::instance->AddCoinWithMessage(coins);
    else
        CoinManager::AddToStoredBalance(coins);
    outcome.Commit();
}
}  // namespace

void FreeCoinWindows::Awake() {
    // A second window leaves the published one in place, and the hooks keep leading to the first.
    if (!instance) PublishAs(instance);
    WindowManger::Awake();
    // The offers that open this window's parts.
    auto open = [](void (FreeCoinWindows::*part)()) {
        // The hooks are static and can outlive the window, so they hold only the member to call
        // and look up instance at each tap. When the window is gone or going, the tap does
        // nothing.
        return [part] {
            if (instance && !instance->isDestroying()) (instance->*part)();
        };
    };
    FreeCoinButton::ShowGiftCodeInput = open(&FreeCoinWindows::ShowGiftCodeIFP);
    FreeCoinButton::ShowReagentCodeInput = open(&FreeCoinWindows::ShowReagentCodeIFP);
    FreeCoinButton::ShowFreeCoinWindow = [] {
        if (instance && !instance->isDestroying()) instance->Show(true);
    };
    if (SubmitIFP)
        SubmitIFP->onClick.AddListener([this] {
            // One button serves both kinds of code, and activeIFP, set when the panel was opened,
            // decides which check runs. With none active the press is ignored.
            const std::string code = inputField_TextBox ? inputField_TextBox->text() : "";
            if (activeIFP == IFPType::GiftCode)
                CosumingGiftCode(code);
            else if (activeIFP == IFPType::ReagentID)
                RegisterNewReagent(code);
        });
    if (CancelIFP) CancelIFP->onClick.AddListener([this] { HideIFP(); });
    if (CloseButton) CloseButton->onClick.AddListener([this] { Hide(); });
}

void FreeCoinWindows::Show(bool playUISound) {
    // The wheel's countdown goes on from where it was last computed.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() -
                                                                          FreeCoinButton::timerActiving);
    // With 600 seconds left when last computed 45 seconds ago, the countdown starts at 555. If the
    // wait is already over, or none was ever computed, the result is not positive and no countdown
    // starts.
    if (const auto remaining = FreeCoinButton::timerTimeout - elapsed; remaining.count() > 0)
        StartLuckySpinTimer(remaining);
    // A button that is still interactable has not been changed yet, so an offer already in its
    // used-up state keeps the text it has.
    if (InputPresentCode && SecurePlayerPrefs::GetBool(K::UsagePresentCode, false))
        if (auto* b = InputPresentCode->GetComponent<engine::Button>(); b && b->interactable)
            FreeCoinButton::ShowRegisteredState(InputPresentCode, kReagentUsedText);
    // An address bound since the window was made (the account window) ends its offer.
    if (emailOffer_ && !SecurePlayerPrefs::GetString(K::Email).empty())
        if (auto* b = emailOffer_->GetComponent<engine::Button>(); b && b->interactable)
            if (auto* offer = emailOffer_->GetComponent<FreeCoinButton>()) offer->applyStoredState();
    // Show can be called on an open window; the flag keeps a second back action from being pushed,
    // which a single Hide would not remove.
    if (!backPushed_) {
        OnBackEventListener::PushAction([this] { _hide(); });
        backPushed_ = true;
    }
    WindowManger::Show(playUISound);
}

// The way out through the close button: it takes back the pushed actions itself, the code panel's
// first, then hides the window.
void FreeCoinWindows::Hide() {
    HideIFP();  // its back action lies above the window's
    if (backPushed_) OnBackEventListener::PopAction("FreeCoinWindows");
    _hide();
}

// The back action enters here and not through Hide, so it does not pop an action that is already
// being carried out. Clearing the flag lets the next Show push a new one.
void FreeCoinWindows::_hide() {
    backPushed_ = false;
    WindowManger::Hide();
}

void FreeCoinWindows::OnWindowHidden() {
    StopLuckySpinTimer();
    // After Hide this is a repeat: the flag is clear and the panel inactive, so the call has no
    // effect then.
    HideIFP();
}

// Both kinds of code share one field, so limit, prompt, label and activeIFP are all set again
// before the panel appears; anything left out would keep the other kind's value.
void FreeCoinWindows::ShowGiftCodeIFP() {
    if (inputField_TextBox) inputField_TextBox->characterLimit = kGiftMax;
    setPrompt(texts::free_coin::kGiftCodePlaceholder);
    if (reagentIDLable) reagentIDLable->gameObject()->SetActive(false);
    activeIFP = IFPType::GiftCode;
    showIFP();
}

void FreeCoinWindows::ShowReagentCodeIFP() {
    // The panel shows the player's own code, which is read from storage, so a device not yet set
    // up with the server is asked to connect first.
    if (SecurePlayerPrefs::GetBool(K::IsServerConfig, false)) return showReagentInput();
    engine::ObjectRef<FreeCoinWindows> self(this);
    ServerWait::AskToConnect(kReagentQuestion, [self] {
        // The window may have been destroyed while the question was open; the reference then
        // yields null and nothing is shown.
        if (auto* w = self.get()) w->showReagentInput();
    });
}

void FreeCoinWindows::showReagentInput() {
    // The limit stops typing at the full length, while RegisterNewReagent still checks the length
    // itself.
    if (inputField_TextBox) inputField_TextBox->characterLimit = kReagentLength;
    setPrompt(texts::free_coin::kReagentCodePlaceholder);
    if (reagentIDLable) {
        reagentIDLable->gameObject()->SetActive(true);
        reagentIDLable->SetText(texts::free_coin::kYourUserCode + SecurePlayerPrefs::GetString(K::ReagentID));
    }
    activeIFP = IFPType::ReagentID;
    showIFP();
}

void FreeCoinWindows::setPrompt(const char* text) {
    // The field, its placeholder and the text on it are each optional here; if one is missing the
    // prompt stays as it is.
    if (!inputField_TextBox) return;
    if (engine::GameObject* prompt = inputField_TextBox->placeholder.get())
        if (auto* t = prompt->GetComponent<engine::Text>()) t->SetText(text);
}

void FreeCoinWindows::showIFP() {
    if (!inputFieldPanel) return;
    inputFieldPanel->SetActive(true);
    // Switched on together with the panel and off again in HideIFP; left on, it would go on
    // swallowing presses meant for the offers.
    if (inputBlock_) inputBlock_->SetActive(true);
    // Back closes the code panel first, the window only after it.
    if (!ifpBackPushed_) {
        // The flag is cleared before HideIFP runs, because that method pops the action whenever
        // the flag is set and would otherwise take one too many.
        OnBackEventListener::PushAction([this] {
            ifpBackPushed_ = false;
            HideIFP();
        });
        ifpBackPushed_ = true;
    }
    // Fades in from 0, the value HideIFP leaves behind. The task belongs to this window.
    if (auto* group = inputFieldPanel->GetComponent<engine::CanvasGroup>())
        MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(group, 0.f, 1.f, kInputFadeSeconds), this);
}

void FreeCoinWindows::HideIFP() {
    // Stands before the test for an active panel, so the back action is removed even if the panel
    // has been switched off in some other way.
    if (ifpBackPushed_) {
        OnBackEventListener::PopAction("FreeCoinWindows input");
        ifpBackPushed_ = false;
    }
    if (!inputFieldPanel || !inputFieldPanel->activeSelf()) return;
    inputFieldPanel->SetActive(false);
    if (inputBlock_) inputBlock_->SetActive(false);
    // Puts the panel back to its starting state: transparent for the next fade, with an empty
    // field and no active kind, so an old code cannot be submitted as the other kind.
    if (auto* group = inputFieldPanel->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    if (inputField_TextBox) inputField_TextBox->SetText("");
    activeIFP = IFPType::none;
}

bool FreeCoinWindows::SubmitUsable() const { return !submitting_; }

// Ends a submission, and each ending has to come through here. Missing it would leave submitting_
// set and turn away all later codes of both kinds.
void FreeCoinWindows::submitDone() {
    submitting_ = false;
    if (SubmitIFP) SubmitIFP->interactable = true;
}

// Refuses a second code while one is under way, then checks locally before any traffic: empty gets
// its own message, wrong length or characters share another. Only a code that passes sets
// submitting_.
void FreeCoinWindows::CosumingGiftCode(const std::string& code) {
    if (submitting_) return;
    if (code.empty()) return Say(kEnterGiftCode);
    if (static_cast<int>(code.size()) < kGiftMin || static_cast<int>(code.size()) > kGiftMax || !Alnum(code))
        return Say(kGiftCodeInvalidLocal);
    submitting_ = true;
    if (SubmitIFP) SubmitIFP->interactable = false;
    engine::ObjectRef<FreeCoinWindows> self(this);
    // Built now but run only when the server is ready. It carries its own copy of the code, since
    // hiding the panel clears the field.
    auto ask = [self, code] {
        if (!RedeemGiftCode) {
            if (auto* w = self.get()) w->submitDone();
            return Say(kGiftCodeFailed);
        }
        RedeemGiftCode(Upper(code), [self, code](std::optional<int> coins) {
            // No value means the code was refused, and a positive number is the amount of coins to
            // grant. The button is freed after either answer.
            if (!coins) {
                GameAnalytics::RegisteringGiftCode(GiftCodeType::Unsuccess_Fake, code);
                Say(kGiftCodeRefused);
            } else if (*coins > 0) {
                GameAnalytics::RegisteringGiftCode(GiftCodeType::Success, code);
                // Granted before the window is looked up, so closing it while waiting does not
                // cost the player the coins.
                Grant(*coins);
                if (auto* w = self.get()) w->HideIFP();
            }
            if (auto* w = self.get()) w->submitDone();
        });
    };
    whenServerReady(kGiftCodeFailed, std::move(ask));
}

void FreeCoinWindows::RegisterNewReagent(const std::string& code) {
    if (submitting_) return;
    if (code.empty()) return Say(kEnterReagentCode);
    // A code that is too short gets its own message, as the player has probably not finished
    // typing; the other failures below are answered as refused.
    if (static_cast<int>(code.size()) < kReagentLength) return Say(kReagentIncomplete);
    // Too long, not letters and digits, or the player's own code: never a friend's.
    if (static_cast<int>(code.size()) > kReagentLength || !Alnum(code) ||
        Upper(code) == Upper(SecurePlayerPrefs::GetString(K::ReagentID)))
        return Say(kReagentRefused);
    submitting_ = true;
    if (SubmitIFP) SubmitIFP->interactable = false;
    engine::ObjectRef<FreeCoinWindows> self(this);
    auto ask = [self, code] {
        if (!RegisterReagent) {
            if (auto* w = self.get()) w->submitDone();
            return Say(kReagentFailed);
        }
        RegisterReagent(Upper(code), [self](std::optional<bool> recorded) {
            // No answer and an answer of false are treated alike: the code is refused and nothing
            // is stored.
            if (recorded && *recorded) {
                // Once per installation, even when the service accepts a later code.
                PlayerDataCommit outcome;
                // Has to be read before the flag is written, or it would always be false. The
                // first accepted code finds the flag unset and pays; a later one sets it again and
                // pays nothing.
                const bool first = !SecurePlayerPrefs::GetBool(K::UsagePresentCode, false);
                SecurePlayerPrefs::SetBool(K::UsagePresentCode, true);
                if (first) Grant(GameData::PresenterCoinUnit);
                // Comes after both the flag and the coins, so neither is left outside this commit.
                outcome.Commit();
                if (auto* w = self.get()) {
                    const engine::Vec2 size{205, 180}, at{0, -10};
                    // Gives the offer the same text, size and position as applyStoredState does,
                    // so it looks the same now and after a restart.
                    FreeCoinButton::ShowRegisteredState(w->RegisterReagentButton,
                                                        FreeCoinButton::kReagentRegisteredText, &size, &at);
                    w->HideIFP();
                }
            } else {
                Say(kReagentRefused);
            }
            if (auto* w = self.get()) w->submitDone();
        });
    };
    whenServerReady(kReagentFailed, std::move(ask));
}

// Leads to ask by way of an online check and, on a device not yet registered, the start-up
// exchange. Where ask is not reached, usable frees the submit button; once ask runs, freeing it is
// its own task.
void FreeCoinWindows::whenServerReady(const char* failedText, std::function<void()> ask) {
    engine::ObjectRef<FreeCoinWindows> self(this);
    // A closed window counts as gone even though the object still exists, so a code is not sent
    // after the player has left.
    auto gone = [self] {
        FreeCoinWindows* w = self.get();
        return !w || !w->IsOpened;
    };
    auto usable = [self] {
        if (auto* w = self.get()) w->submitDone();
    };
    try {
        if (!ServerWait::CheckOnline) return usable();
        ServerWait::CheckOnline([gone, usable, ask](bool online) {
            // Tested after each wait, because the window can close during any of them. Being
            // offline only frees the button here.
            if (!online || gone()) return usable();
            if (SecurePlayerPrefs::GetBool(K::IsServerConfig, false)) return ask();
            // Never registered: the account's start-up exchange comes first.
            ServerWait::Wait([gone, usable, ask](ServerWait::Outcome outcome) {
                if (gone()) return usable();
                if (outcome != ServerWait::Outcome::Ready) {
                    // The button is freed when the message is answered, not while it is still on
                    // the screen.
                    MessageBox::Show(ServerWait::kFailedText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine,
                                     {usable});
                    return;
                }
                ask();
            });
        });
    } catch (const std::exception& e) {
        // Freed first, so the player can try again whatever the reporting below does.
        usable();
        // Compares pointers, not text: callers must pass the constant itself, since an equal
        // string stored elsewhere would be reported under the other method.
        const bool gift = failedText == kGiftCodeFailed;
        const char* method = gift ? "CosumingGiftCode" : "RegisterNewReagent";
        GameAnalytics::SaveErrorMessage("FreeCoinWindows", method, e, "");
        engine::Log::Info(std::string("***: FreeCoinWindows.") + method + "() -> " + e.what());
        if (!gone()) Say(failedText);
    }
}

// Negative time counts as zero. 3725 seconds give "01:02:05"; from one day on the seconds are
// dropped, so 93784 seconds give "1D 02:03".
std::string FreeCoinWindows::CountdownText(std::chrono::seconds remaining) {
    const long long total = std::max<long long>(0, remaining.count());
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    char text[32];
    if (days == 0)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%lldD %02lld:%02lld", days, hours, minutes);
    return text;
}

void FreeCoinWindows::StartLuckySpinTimer(std::chrono::seconds duration) {
    // Without this, an earlier countdown would go on and both would write to the same text.
    engine::StopTask(countdownTask_);
    countdownTask_ = engine::RunTask(countdown(duration), this);
}

void FreeCoinWindows::StopLuckySpinTimer() {
    if (LuckySpinTimerPanel && LuckySpinTimerPanel->activeSelf()) {
        engine::StopTask(countdownTask_);
        LuckySpinTimerPanel->SetActive(false);
    }
}

// Owns the panel's visibility: it switches the panel on, counts down once per second and switches
// it off after the end.
engine::Task FreeCoinWindows::countdown(std::chrono::seconds remaining) {
    co_await engine::EndOfFrame{};
    if (LuckySpinTimerPanel) LuckySpinTimerPanel->SetActive(true);
    for (;;) {
        // The loop ends below zero, not at it. From 2 the values shown are 1, 0 and then -1, which
        // CountdownText turns into zeros, and the next round closes the panel.
        if (remaining.count() < 0) {
            if (LuckySpinTimerPanel) LuckySpinTimerPanel->SetActive(false);
            co_return;
        }
        remaining -= std::chrono::seconds(1);
        if (LuckySpinTimerText) LuckySpinTimerText->SetText(CountdownText(remaining));
        co_await engine::SecondsRealtime{1.f};
    }
}

FreeCoinWindows* FreeCoinWindows::Build(engine::GameObject* parent) {
    using engine::GameObject;
    // Lives until Build returns. Awake binds only the buttons it finds set, and those members are
    // filled after the component is added, so waking has to wait for them.
    engine::AwakeBatch batch;
    const WindowFrame frame = MakeWindowFrame("FreeCoinWindow", parent, {900, 1400});
    engine::GameObject* root = frame.root;
    engine::GameObject* dim = frame.dim;
    engine::GameObject* panel = frame.panel;
    engine::Text* title = CentredLabel("Title", panel, {0, 610}, {700, 110}, 64);
    title->SetText(texts::free_coin::kTitle);
    title->SetBold(true);
    auto* offers = GameObject::Create("Offers", panel);
    offers->rect().SetSizeDelta({800, 900});
    offers->rect().SetAnchoredPosition({0, 40});
    using T = FreeCoinButtonType;
    // The square and half sizes stand in two columns at 165 either side of the centre; with a
    // width of 300 that leaves 30 between them.
    const engine::Vec2 wide{560, 140}, square{300, 190}, half{300, 130};
    // Gets no caption because FreeCoinButton::Build supplies one for this type.
    FreeCoinButton::Build(offers, "PlayAD", T::PlayAD, {0, 390}, wide);
    FreeCoinButton::Build(offers, "GetGiftCode", T::GetGiftCode, {165, 215}, square, texts::free_coin::kGiftCode);
    FreeCoinButton* reagentOffer = FreeCoinButton::Build(offers, "InputPresentCode", T::InputPresentCode, {-165, 215},
                                                         square, texts::free_coin::kReagentCode);
    FreeCoinButton* emailOffer = FreeCoinButton::Build(offers, "RegisterEmail", T::RegisterEmail, {165, 5}, square,
                                                       texts::profile::kSubmitEmail);
    FreeCoinButton::Build(offers, "ShareToFriends", T::ShareToFriends, {-165, 5}, square, texts::profile::kShare);
    FreeCoinButton::Build(offers, "LuckySpine", T::LuckySpine, {165, -180}, half, texts::free_coin::kLuckyWheel);
    FreeCoinButton::Build(offers, "IgnoreLuckySpineTimer", T::IgnoreLuckySpineTimer, {-165, -180}, half,
                          texts::free_coin::kWheelNow);
    FreeCoinButton::Build(offers, "JoinTelegram", T::JoinTelegram, {165, -335}, half, texts::free_coin::kTelegram);
    FreeCoinButton::Build(offers, "JoinInstagram", T::JoinInstagram, {-165, -335}, half, texts::free_coin::kInstagram);

    auto* timer = GameObject::Create("LuckySpinTimerPanel", panel);
    timer->rect().SetSizeDelta({300, 80});
    timer->rect().SetAnchoredPosition({0, -520});
    CentredLabel("Icon", timer, {-120, 0}, {60, 60}, 30);
    engine::Text* timerText = CentredLabel("Text", timer, {30, 0}, {240, 80}, 44);
    // Starts hidden; countdown shows it only when there is a wait to count.
    timer->SetActive(false);

    // Under the code panel, over the offers: while the panel is open they take no press.
    auto* block = GameObject::Create("InputBlock", panel);
    // Covers the whole panel and is created after the offers but before the code panel, since the
    // order of creation decides what lies on top.
    block->rect().SetSizeDelta({900, 1400});
    auto* blockImage = block->AddComponent<engine::Image>();
    blockImage->sprite = engine::Sprite::Create("window_dim", 900, 1400);
    // Fully transparent but still a target for presses, so it blocks the offers without being
    // seen.
    blockImage->color = engine::Color(0, 0, 0, 0);
    blockImage->raycastTarget = true;
    block->SetActive(false);
    auto* input = GameObject::Create("InputPanel", panel);
    input->rect().SetSizeDelta({860, 560});
    input->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("msgbox_panel", 860, 560);
    auto* field = GameObject::Create("Field", input);
    field->rect().SetSizeDelta({700, 120});
    field->rect().SetAnchoredPosition({0, 90});
    field->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.9f);
    auto* fieldText = CentredLabel("Text", field, {0, 0}, {680, 110}, 52);
    fieldText->SetBold(true);
    fieldText->color = engine::Color(0.1f, 0.1f, 0.1f, 1);
    fieldText->SetKeepLatinDigits(true);  // a code shows as it is typed and sent
    auto* inputField = field->AddComponent<engine::InputField>();
    inputField->textComponent = fieldText;
    inputField->showUpperCase = true;  // codes are capitals, as they are sent
    engine::Text* prompt = CentredLabel("Placeholder", field, {0, 0}, {680, 110}, 40);
    prompt->color = engine::Color(0.45f, 0.4f, 0.36f, 1);
    inputField->placeholder = prompt->gameObject();
    // Dark on the porcelain, below the header's scallops; the player's own code is
    // read out to friends, so its digits stay Latin.
    engine::Text* reagent = CentredLabel("ReagentLabel", input, {0, 185}, {760, 60}, 38);
    reagent->color = engine::Color(0.24f, 0.16f, 0.10f, 1);
    reagent->SetKeepLatinDigits(true);
    auto* submit = GameObject::Create("Submit", input);
    submit->rect().SetSizeDelta({300, 120});
    submit->rect().SetAnchoredPosition({170, -150});
    submit->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_green", 300, 120);
    auto* submitButton = submit->AddComponent<engine::Button>();
    CentredLabel("Caption", submit, {0, 0}, {280, 100}, 44)->SetText(texts::free_coin::kSubmit);
    auto* cancel = GameObject::Create("Cancel", input);
    cancel->rect().SetSizeDelta({300, 120});
    cancel->rect().SetAnchoredPosition({-170, -150});
    cancel->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_red", 300, 120);
    auto* cancelButton = cancel->AddComponent<engine::Button>();
    CentredLabel("Caption", cancel, {0, 0}, {280, 100}, 44)->SetText(texts::common::kCancel);
    // Matches the state HideIFP leaves, so the first opening fades in like later ones.
    input->AddComponent<engine::CanvasGroup>()->alpha = 0;
    input->SetActive(false);

    // Created after the blocking layer, so it lies above it and can be pressed while a code is
    // being typed; Hide then closes the code panel first.
    auto* close = GameObject::Create("Close", panel);
    close->rect().SetSizeDelta({110, 110});
    close->rect().SetAnchoredPosition({380, 640});
    close->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_close_small", 110, 110);
    auto* closeButton = close->AddComponent<engine::Button>();

    auto* window = root->AddComponent<FreeCoinWindows>();
    window->LuckySpinTimerPanel = timer;
    window->LuckySpinTimerText = timerText;
    window->inputFieldPanel = input;
    window->inputBlock_ = block;
    window->inputField_TextBox = inputField;
    window->reagentIDLable = reagent;
    window->SubmitIFP = submitButton;
    window->CancelIFP = cancelButton;
    window->CloseButton = closeButton;
    // Two members point to the same offer: Show uses this one to mark a used referral code, and
    // RegisterNewReagent uses the next one when a code is accepted.
    window->InputPresentCode = reagentOffer->gameObject();
    window->RegisterReagentButton = reagentOffer->gameObject();
    // Kept so that Show can mark the offer as used when an address was bound elsewhere in the
    // meantime.
    window->emailOffer_ = emailOffer->gameObject();
    window->SetContent(panel, dim);
    return window;
}
