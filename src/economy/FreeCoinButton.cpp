/*
 * Runs the free-coin offer buttons, from building them to carrying out a tap. Build lays out a
 * button and sets its type; Start then binds the tap to onTap, which picks the handler by that
 * type. Advertisement and wheel taps hold lockingButton_ until their asynchronous answer arrives,
 * and those answers check alive_ before touching the button, because it may be gone by then. Coins
 * and stored flags are changed between opening a PlayerDataCommit and calling its Commit. Offers
 * that belong to other windows go through static hooks, and sharing runs as a task that no button
 * owns.
 */
#include "economy/FreeCoinButton.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/ServerWait.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PictureEncoder.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/SettingsManager.h"
#include "texts/GameTexts.h"

namespace {

// One watched advertisement, one grant, one commit; the scene may have changed while it
// played, so the grant never depends on the button still being there.
void GrantAdReward() {
    // Opened before the balance changes and committed after it, so the grant lies inside this
    // commit whichever branch runs. Without a live CoinManager the coins go straight to the stored
    // balance instead of being lost.
    PlayerDataCommit outcome;
    if (CoinManager::instance && !CoinManager::instance->isDestroying())
        CoinManager::instance->AddCoinWithMessage(GameData::PlayADRewardedCoin);
    else
        CoinManager::AddToStoredBalance(GameData::PlayADRewardedCoin);
    outcome.Commit();
}

using K = Enums::SPPKey;

// The file in one piece or not at all: a killed write leaves only the .part behind.
void WriteWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // The .part file sits beside its target, so the rename stays within one directory and swaps
    // the finished file in for a previous one.
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed by hand before the test: closing flushes the buffer, so a full disk may show up
        // only here, and the destructor would swallow it.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + part.string());
    }
    std::error_code ec;
    // The error_code form does not throw by itself, which lets the message below name the target
    // file. SaveAndShare catches that exception, so the share sheet is not opened after a failed
    // write.
    std::filesystem::rename(part, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace

// The flag is what refuses a second tap in PlayAD and IgnoreLuckySpineTimer; the button component
// itself stays interactable. The three types tested here also pass the value on to their animator,
// if they have one.
void FreeCoinButton::SetLockingButton(bool value) {
    lockingButton_ = value;
    if (type == FreeCoinButtonType::PlayAD || type == FreeCoinButtonType::StorePlayAD ||
        type == FreeCoinButtonType::LuckySpine)
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(value);
}

// Build assigns type only after adding the component, so everything that depends on the type is
// set up here. Existing listeners are removed first, which leaves onTap as the single reaction to
// a tap.
void FreeCoinButton::Start() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { onTap(); });
    if (type == FreeCoinButtonType::PlayAD) playRVLocation = PlayRVLocation::FreeCoin;
    if (type == FreeCoinButtonType::StorePlayAD) playRVLocation = PlayRVLocation::Store;
    // Last step, so an offer used up in an earlier session is already disabled when the player
    // first sees it.
    applyStoredState();
}

// Turns stored facts into the used-up look: a bound e-mail address for one offer, the
// UsagePresentCode flag for the other. It changes nothing for other types or unused offers and may
// be called again; Start, two tap handlers and the free-coin window do so.
void FreeCoinButton::applyStoredState() {
    if (type == FreeCoinButtonType::RegisterEmail && !SecurePlayerPrefs::GetString(K::Email).empty()) {
        const engine::Vec2 at{0, -50};
        // The e-mail offer's second child moves down; the caption keeps its box.
        if (gameObject()->childCount() > 1) gameObject()->GetChild(1)->rect().SetAnchoredPosition(at);
        ShowRegisteredState(gameObject(), kEmailRegisteredText);
    } else if (type == FreeCoinButtonType::InputPresentCode && SecurePlayerPrefs::GetBool(K::UsagePresentCode, false)) {
        const engine::Vec2 size{205, 180}, at{0, -10};
        ShowRegisteredState(gameObject(), kReagentRegisteredText, &size, &at);
    }
}

// Relies on the child order made by Build, where the caption comes first. A null size or position
// leaves that part of the caption as it was, and a button without children is still disabled and
// greyed.
void FreeCoinButton::ShowRegisteredState(engine::GameObject* button, const std::string& text,
                                         const engine::Vec2* captionSize, const engine::Vec2* captionPosition) {
    if (!button) return;
    if (button->childCount() > 0) {
        engine::GameObject* first = button->GetChild(0);
        if (captionSize) first->rect().SetSizeDelta(*captionSize);
        if (captionPosition) first->rect().SetAnchoredPosition(*captionPosition);
        if (auto* caption = first->GetComponent<engine::Text>()) {
            caption->SetText(text);
            // Two short lines that fit the box, with room to spare, also under the large
            // text setting.
            const engine::Vec2 box = first->rect().sizeDelta() / SettingsManager::kLargeTextScale;
            // Takes the smallest of three sizes, so the text can shrink but never grow. With a box
            // of 160 by 110 after the division, height allows 33 and width allows 25; a caption at
            // 40 becomes 25.
            caption->SetFontSize(
                std::min({caption->fontSize(), static_cast<int>(box.y * 0.3f), static_cast<int>(box.x / 6.2f)}));
        }
    }
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = false;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = engine::Color(0.62f, 0.62f, 0.62f, 1);
    // Found by the name that Build gives the tag. On a repeated call there is no badge left to
    // find, and the step is skipped.
    if (engine::GameObject* badge = button->Find("Badge")) engine::Destroy(badge);
}

void FreeCoinButton::onTap() {
    switch (type) {
        case FreeCoinButtonType::PlayAD:
        case FreeCoinButtonType::StorePlayAD: PlayAD(); break;
        case FreeCoinButtonType::JoinTelegram: JoinTelegram(); break;
        case FreeCoinButtonType::JoinInstagram: JoinInstagram(); break;
        case FreeCoinButtonType::StoreFreeCoin: StoreFreeCoin(); break;
        case FreeCoinButtonType::GetGiftCode:
            // Calling an empty std::function throws, so each hook is tested first; until somebody
            // sets it, the tap does nothing.
            if (ShowGiftCodeInput) ShowGiftCodeInput();
            break;
        case FreeCoinButtonType::InputPresentCode: InputPresentCode(); break;
        case FreeCoinButtonType::RegisterEmail: RegisterEmail(); break;
        case FreeCoinButtonType::LuckySpine:
            if (OpenLuckySpine) OpenLuckySpine();
            break;
        case FreeCoinButtonType::IgnoreLuckySpineTimer: IgnoreLuckySpineTimer(); break;
        case FreeCoinButtonType::ShareToFriends: ShareToFriends(); break;
    }
}

// Locks, asks for an advertisement and unlocks when the answer comes. The answer has three cases:
// no value means there was nothing to show, true means watched to the end and paid, false means
// broken off and offers another try.
void FreeCoinButton::PlayAD() {
    if (lockingButton_) return;
    SetLockingButton(true);
    // The callback may run after the button is destroyed. The weak pointer has then expired, or
    // OnDestroy has set the flag to false while the object still exists; both have to be tested
    // before this is used.
    std::weak_ptr<bool> alive = alive_;
    const PlayRVLocation location = playRVLocation;
    try {
        AdvertiseManager::ShowRewardVidoeAD([this, alive, location](std::optional<bool> result, ADPublisher publisher) {
            const bool here = !alive.expired() && *alive.lock();
            // Unlocked before the result is looked at, so that the retry below is not turned away
            // by the lock test at the top of PlayAD.
            if (here) SetLockingButton(false);
            if (!result) {
                MessageBox::Show(kNoAdContentText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine);
                return;
            }
            if (*result) {
                // Does not look at the here flag: the player has watched the advertisement and is
                // paid even if the scene with the button is gone.
                GrantAdReward();
                GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, location, publisher);
                return;
            }
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Unsuccess, location, publisher);
            MessageBox::Show(kAdNotCompletedText, MessageBox::MsgButtons::TryCancel, MessageBox::Mode::SingleLine,
                             {[this, alive] {
                                  // Tested again at the moment of the press, because the button
                                  // can disappear while the message box is open.
                                  if (!alive.expired() && *alive.lock()) PlayAD();
                              },
                              {}});
        });
    } catch (const std::exception& e) {
        // If the request itself throws, the callback that normally unlocks cannot be counted on,
        // so the lock is released here.
        SetLockingButton(false);
        GameAnalytics::SaveErrorMessage("FreeCoinButton", "PlayAD", e, "");
        engine::Log::Info(std::string("*****:FreeCoinButton=> ") + e.what());
    }
}

void FreeCoinButton::JoinTelegram() {
    GameAnalytics::OpenSocialMedia(SocialMediaType::Telagram);
    // The handle is a setting with a built-in fallback, and the tg scheme addresses the installed
    // app rather than a web page.
    engine::Application::OpenURL("tg://resolve?domain=" +
                                 engine::Settings::GetString("social.telegramHandle", "quenlo"));
}

void FreeCoinButton::JoinInstagram() {
    GameAnalytics::OpenSocialMedia(SocialMediaType::Instagram);
    engine::Application::OpenURL("instagram://user?username=" +
                                 engine::Settings::GetString("social.instagramHandle", "quenlo"));
}

// Checks the balance, then the window, then the network time, and only then charges. Each way out
// ends in unlock, directly or through the message box, since a missed one would leave the button
// dead.
void FreeCoinButton::IgnoreLuckySpineTimer() {
    if (lockingButton_) return;
    SetLockingButton(true);
    std::weak_ptr<bool> alive = alive_;
    auto unlock = [this, alive] {
        if (!alive.expired() && *alive.lock()) SetLockingButton(false);
    };
    const int balance = CoinManager::instance ? CoinManager::instance->Coin() : 0;
    // A balance equal to the price gives 0 and passes. Without a CoinManager the balance counts as
    // 0, so a positive price ends in the message about more coins.
    if (balance - GameData::IgnoreSpineTimeCoin < 0) {
        // Handing unlock to the box keeps the button locked until the message is answered.
        MessageBox::Show(kMoreCoinsText, MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine, {unlock});
        return;
    }
    if (!FreeCoinWindows::instance || !FreeCoinWindows::instance->IsOpened || !GetNetworkTime) return unlock();
    GetNetworkTime([unlock](UtcTime now) {
        // The minimum time stands for no answer from a time service. It must not reach the code
        // below, which would store it as the wheel's time.
        if (now == LuckyWheelWindowsManager::MinTime()) {
            MessageBox::Show(texts::free_coin::kWheelNeedsInternetButton, MessageBox::MsgButtons::OK,
                             MessageBox::Mode::MultiLine);
            return unlock();
        }
        if (FreeCoinWindows::instance) FreeCoinWindows::instance->StopLuckySpinTimer();
        if (!CoinManager::instance) return unlock();
        // The wait is lifted only once the coins are taken: a charge that ends in the
        // store without coins leaves the wait as it was.
        CoinManager::instance->ReductCoin(GameData::IgnoreSpineTimeCoin, [now, unlock](bool paid) {
            if (paid) {
                // The time is stored and committed before the wheel opens, and Show receives the
                // same now, so the window and the stored value agree.
                PlayerDataCommit outcome;
                SecurePlayerPrefs::SetString(Enums::SPPKey::SavedLuckySpineTimeout,
                                             LuckyWheelWindowsManager::FormatTime(now));
                outcome.Commit();
                GameAnalytics::OpenLuckySpine(LuckSpineType::WithCoin);
                if (LuckyWheelWindowsManager::instance) LuckyWheelWindowsManager::instance->Show(now, {});
            }
            unlock();
        });
    });
}

// Without a stored address the tap leads to the profile window. If one was bound after this button
// was drawn, the tap only brings the button up to date.
void FreeCoinButton::RegisterEmail() {
    if (SecurePlayerPrefs::GetString(K::Email).empty()) {
        if (ShowProfileWindow) ShowProfileWindow();
        return;
    }
    applyStoredState();
}

void FreeCoinButton::InputPresentCode() {
    if (!SecurePlayerPrefs::GetBool(K::UsagePresentCode, false)) {
        if (ShowReagentCodeInput) ShowReagentCodeInput();
        return;
    }
    applyStoredState();
}

void FreeCoinButton::ShareToFriends() {
    // Shared by the outer catch and the one in the deferred callback. It covers a failure to ask
    // or to start the task; errors inside the task body are handled by SaveAndShare.
    auto failed = [](const std::exception& e) {
        GameAnalytics::SaveErrorMessage("FreeCoinButton", "ShareToFriends", e, "");
        engine::Log::Info(std::string("***: FreeCoinButton.ShareToFriends() -> ") + e.what());
        MessageBox::Show(ServerWait::kFailedText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine);
    };
    try {
        if (SecurePlayerPrefs::GetBool(K::IsServerConfig, false)) {
            // The null owner ties the task to no object, so closing the window with this button
            // does not end a share under way.
            engine::RunTask(SaveAndShare(), nullptr);
            return;
        }
        ServerWait::AskToConnect(kShareQuestion, [failed] {
            // Needs its own try: when the player answers later, the outer one has already been
            // left and would catch nothing.
            try {
                engine::RunTask(SaveAndShare(), nullptr);
            } catch (const std::exception& e) {
                failed(e);
            }
        });
    } catch (const std::exception& e) {
        failed(e);
    }
}

std::string FreeCoinButton::InvitationText(const std::string& code) {
    using engine::Settings;
    const std::string nl = "\n";
    using namespace texts::profile;
    // The leading std::string makes the chain a string concatenation, as two character pointers
    // cannot be added. The code appears twice, once inside the sentence and once on a line of its
    // own.
    return std::string(kInviteHello) + nl + kInviteQuestion + nl + kInviteInstalled + nl + kInviteBeforeCode + code +
           kInviteAfterCodeShared + nl + kInviteWaiting + nl + nl + kInviteCode + code + nl +
           texts::profile::kInviteDownload + Settings::GetString("social.storePageUrl") + nl +
           texts::profile::kInviteVideo + Settings::GetString("social.videoUrl") + nl +
           texts::profile::kInviteTelegram + Settings::GetString("social.telegramUrl") + nl +
           texts::profile::kInviteInstagram + Settings::GetString("social.instagramUrl") + nl +
           texts::profile::kInviteWebsite + Settings::GetString("webSite");
}

engine::Task FreeCoinButton::SaveAndShare() {
    // Lets the current frame finish before the encoding and file work below. The try block starts
    // after this wait, so all of that work is covered by the catch.
    co_await engine::EndOfFrame{};
    try {
        const std::string code = SecurePlayerPrefs::GetString(K::ReagentID);
        const std::string text = InvitationText(code);
        const std::filesystem::path file = engine::Application::persistentDataPath() / kShareFileName;
        // Must be complete before the sheet opens, since the sheet is given only the path. The
        // name is fixed, so each share replaces the picture of the one before.
        WriteWhole(file, engine::PictureEncoder::EncodePng(kShareImageName, kShareImageSize, kShareImageSize));
        engine::ShareSheet::Open({file, kShareSubject, text}, &FreeCoinButton::shareCallback);
        // Counted once the sheet has been opened, whatever the player then does in it; the outcome
        // goes to shareCallback.
        GameAnalytics::ShareToFriend();
        const int user = SecurePlayerPrefs::GetInt(K::UserID);
        // An absent user id is sent as an empty string, so the kAbsentInt marker does not turn up
        // in the statistics as if it were a real id.
        GameAnalytics::SendMetrixEvent(
            "bfplu", {{"invitation_code", code},
                      {"user_id", user == SecurePlayerPrefs::kAbsentInt ? std::string() : std::to_string(user)}});
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage("FreeCoinButton", "SaveAndShare", e, "");
        engine::Log::Info(std::string("***: FreeCoinButton.SaveAndShare() -> ") + e.what());
    }
}

void FreeCoinButton::shareCallback(engine::ShareResult result, const std::string& shareTarget) {
    // Only a definite NotShared stays silent; any other result goes on to the reminder.
    if (result == engine::ShareResult::NotShared) return;
    // On the desktop the player still has to paste it: say so first, in a box of its
    // own (both texts together run over the box's top edge).
    if (shareTarget == "clipboard")
        MessageBox::Show(kCopiedText, MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine);
    MessageBox::Show(kShareReminder, MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine);
}

void FreeCoinButton::StoreFreeCoin() {
    if (ShowFreeCoinWindow) ShowFreeCoinWindow();
    GameAnalytics::OpenFreeCoin(FreeCoinLocation::StorePanel);
}

// Creates the image, the button, the texts and the badge, then adds the component. Children must
// keep the order caption, then badge, because ShowRegisteredState and applyStoredState reach them
// by index.
FreeCoinButton* FreeCoinButton::Build(engine::GameObject* parent, const char* name, FreeCoinButtonType type,
                                      engine::Vec2 position, engine::Vec2 size, const char* caption) {
    using engine::GameObject;
    auto* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(position);
    go->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(
        type == FreeCoinButtonType::StorePlayAD ? "button_store_ad" : "button_green", size.x, size.y);
    go->AddComponent<engine::Button>();
    auto label = [&](const char* n, engine::Vec2 pos, engine::Vec2 sz, int font) {
        auto* t = GameObject::Create(n, go);
        t->rect().SetSizeDelta(sz);
        t->rect().SetAnchoredPosition(pos);
        auto* text = t->AddComponent<engine::RtlText>();
        text->SetFontSize(font);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->color = engine::Color::white();
        // Texts and tags take no presses, so a tap on them reaches the button beneath.
        text->raycastTarget = false;
        return text;
    };
    // The amount on a red tag over the button's top corner.
    auto badge = [&](std::string amount) {
        // The name is a contract with ShowRegisteredState, which looks the tag up by it in order
        // to destroy it.
        auto* tag = GameObject::Create("Badge", go);
        tag->rect().SetSizeDelta({128, 64});
        // Measured from the button's centre: a button of 560 by 140 has its corner at (280, 70)
        // and gets the tag's centre at (224, 62), so the tag sticks out over the edges.
        tag->rect().SetAnchoredPosition({size.x / 2 - 56, size.y / 2 - 8});
        auto* image = tag->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Create("price_badge", 128, 64);
        image->raycastTarget = false;
        auto* t = GameObject::Create("Amount", tag);
        t->rect().SetSizeDelta({112, 56});
        auto* text = t->AddComponent<engine::RtlText>();
        text->SetFontSize(34);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->color = engine::Color::white();
        text->raycastTarget = false;
        text->SetRightToLeft(false);  // a signed amount reads left to right: "+300"
        text->SetBold(true);
        text->SetText(std::move(amount));
    };
    // Buttons narrower than 400 get the smaller font: one of 300 by 190 has a caption box of 252
    // by 154 at size 40, one 560 wide uses 46.
    if (caption) {
        // Inside the button with a margin all round.
        engine::Text* t = label("Caption", {0, 0}, {size.x - 48, size.y - 36}, size.x < 400 ? 40 : 46);
        t->SetText(caption);
    }
    // The amounts come from the GameData constants, so a tag follows when a reward or price is
    // changed there.
    switch (type) {
        case FreeCoinButtonType::RegisterEmail: badge("+" + std::to_string(GameData::EmailRegisteringReward)); break;
        case FreeCoinButtonType::ShareToFriends:
        case FreeCoinButtonType::InputPresentCode: badge("+" + std::to_string(GameData::PresenterCoinUnit)); break;
        case FreeCoinButtonType::IgnoreLuckySpineTimer:
            badge("-" + std::to_string(GameData::IgnoreSpineTimeCoin));
            break;
        default: break;
    }
    // These three types bring their own caption, so their callers pass none; passing one would put
    // two captions on top of each other.
    if (type == FreeCoinButtonType::StorePlayAD) {
        // The box is shifted left and narrowed: on a 560 wide button it is 440 wide and leaves 30
        // free on the left and 90 on the right.
        label("Caption", {-30, 0}, {size.x - 120, size.y - 20}, 46)
            ->SetText(std::to_string(GameData::PlayADRewardedCoin) + texts::free_coin::kCoinsSuffix);
    } else if (type == FreeCoinButtonType::StoreFreeCoin) {
        label("Caption", {0, 0}, {size.x - 40, size.y - 20}, 46)->SetText(texts::free_coin::kTitle);
    } else if (type == FreeCoinButtonType::PlayAD) {
        label("Caption", {0, 0}, {size.x - 40, size.y - 20}, 46)->SetText(texts::free_coin::kWatchAd);
        badge("+" + std::to_string(GameData::PlayADRewardedCoin));
    }
    auto* button = go->AddComponent<FreeCoinButton>();
    button->type = type;
    return button;
}

void FreeCoinButton::AddStoreEntries(engine::GameObject* entries) {
    // Centres 180 apart with a height of 150 leave a gap of 30 between the two entries.
    Build(entries, "StorePlayAD", FreeCoinButtonType::StorePlayAD, {0, 90}, {560, 150});
    Build(entries, "StoreFreeCoin", FreeCoinButtonType::StoreFreeCoin, {0, -90}, {560, 150});
}
