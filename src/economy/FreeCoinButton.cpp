#include "economy/FreeCoinButton.h"

#include <exception>
#include <optional>
#include <utility>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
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
#include "texts/GameTexts.h"

namespace {

// One watched advertisement, one grant, one commit; the scene may have changed while it
// played, so the grant never depends on the button still being there.
void GrantAdReward() {
    PlayerDataCommit outcome;
    if (CoinManager::instance && !CoinManager::instance->isDestroying())
        CoinManager::instance->AddCoinWithMessage(GameData::PlayADRewardedCoin);
    else
        CoinManager::AddToStoredBalance(GameData::PlayADRewardedCoin);
    outcome.Commit();
}

}  // namespace

void FreeCoinButton::SetLockingButton(bool value) {
    lockingButton_ = value;
    if (type == FreeCoinButtonType::PlayAD || type == FreeCoinButtonType::StorePlayAD ||
        type == FreeCoinButtonType::LuckySpine)
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(value);
}

void FreeCoinButton::Start() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { onTap(); });
    if (type == FreeCoinButtonType::PlayAD) playRVLocation = PlayRVLocation::FreeCoin;
    if (type == FreeCoinButtonType::StorePlayAD) playRVLocation = PlayRVLocation::Store;
}

void FreeCoinButton::onTap() {
    switch (type) {
        case FreeCoinButtonType::PlayAD:
        case FreeCoinButtonType::StorePlayAD: PlayAD(); break;
        case FreeCoinButtonType::JoinTelegram: JoinTelegram(); break;
        case FreeCoinButtonType::JoinInstagram: JoinInstagram(); break;
        case FreeCoinButtonType::StoreFreeCoin: StoreFreeCoin(); break;
        case FreeCoinButtonType::GetGiftCode:
            if (ShowGiftCodeInput) ShowGiftCodeInput();
            break;
        case FreeCoinButtonType::InputPresentCode:
            if (ShowReagentCodeInput) ShowReagentCodeInput();
            break;
        case FreeCoinButtonType::RegisterEmail:
            if (ShowProfileWindow) ShowProfileWindow();
            break;
        case FreeCoinButtonType::LuckySpine:
            if (OpenLuckySpine) OpenLuckySpine();
            break;
        case FreeCoinButtonType::IgnoreLuckySpineTimer: IgnoreLuckySpineTimer(); break;
        case FreeCoinButtonType::ShareToFriends: break;
    }
}

void FreeCoinButton::PlayAD() {
    if (lockingButton_) return;
    SetLockingButton(true);
    std::weak_ptr<bool> alive = alive_;
    const PlayRVLocation location = playRVLocation;
    try {
        AdvertiseManager::ShowRewardVidoeAD([this, alive, location](std::optional<bool> result, ADPublisher publisher) {
            const bool here = !alive.expired() && *alive.lock();
            if (here) SetLockingButton(false);
            if (!result) {
                MessageBox::Show(kNoAdContentText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine);
                return;
            }
            if (*result) {
                GrantAdReward();
                GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, location, publisher);
                return;
            }
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Unsuccess, location, publisher);
            MessageBox::Show(kAdNotCompletedText, MessageBox::MsgButtons::TryCancel, MessageBox::Mode::SingleLine,
                             {[this, alive] {
                                  if (!alive.expired() && *alive.lock()) PlayAD();
                              },
                              {}});
        });
    } catch (const std::exception& e) {
        SetLockingButton(false);
        GameAnalytics::SaveErrorMessage("FreeCoinButton", "PlayAD", e, "");
        engine::Log::Info(std::string("*****:FreeCoinButton=> ") + e.what());
    }
}

void FreeCoinButton::JoinTelegram() {
    GameAnalytics::OpenSocialMedia(SocialMediaType::Telagram);
    engine::Application::OpenURL("tg://resolve?domain=" +
                                 engine::Settings::GetString("social.telegramHandle", "quenlo"));
}

void FreeCoinButton::JoinInstagram() {
    GameAnalytics::OpenSocialMedia(SocialMediaType::Instagram);
    engine::Application::OpenURL("instagram://user?username=" +
                                 engine::Settings::GetString("social.instagramHandle", "quenlo"));
}

void FreeCoinButton::IgnoreLuckySpineTimer() {
    if (lockingButton_) return;
    SetLockingButton(true);
    std::weak_ptr<bool> alive = alive_;
    auto unlock = [this, alive] {
        if (!alive.expired() && *alive.lock()) SetLockingButton(false);
    };
    const int balance = CoinManager::instance ? CoinManager::instance->Coin() : 0;
    if (balance - GameData::IgnoreSpineTimeCoin < 0) {
        MessageBox::Show(kMoreCoinsText, MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine, {unlock});
        return;
    }
    if (!FreeCoinWindows::instance || !FreeCoinWindows::instance->IsOpened || !GetNetworkTime) return unlock();
    GetNetworkTime([unlock](UtcTime now) {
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

void FreeCoinButton::StoreFreeCoin() {
    if (ShowFreeCoinWindow) ShowFreeCoinWindow();
    GameAnalytics::OpenFreeCoin(FreeCoinLocation::StorePanel);
}

FreeCoinButton* FreeCoinButton::Build(engine::GameObject* parent, const char* name, FreeCoinButtonType type,
                                      engine::Vec2 position, engine::Vec2 size) {
    using engine::GameObject;
    auto* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(position);
    go->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(
        type == FreeCoinButtonType::StorePlayAD ? "button_play_ad" : "button_green", size.x, size.y);
    go->AddComponent<engine::Button>();
    auto label = [&](const char* n, engine::Vec2 pos, engine::Vec2 sz, int font) {
        auto* t = GameObject::Create(n, go);
        t->rect().SetSizeDelta(sz);
        t->rect().SetAnchoredPosition(pos);
        auto* text = t->AddComponent<engine::RtlText>();
        text->SetFontSize(font);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->color = engine::Color::white();
        text->raycastTarget = false;
        return text;
    };
    if (type == FreeCoinButtonType::StorePlayAD) {
        label("Caption", {-30, 0}, {size.x - 120, size.y - 20}, 46)
            ->SetText(std::to_string(GameData::PlayADRewardedCoin) + texts::free_coin::kCoinsSuffix);
    } else if (type == FreeCoinButtonType::StoreFreeCoin) {
        label("Caption", {0, 0}, {size.x - 40, size.y - 20}, 46)->SetText(texts::free_coin::kTitle);
    } else if (type == FreeCoinButtonType::PlayAD) {
        label("Caption", {0, 0}, {size.x - 40, size.y - 20}, 46)->SetText(texts::free_coin::kWatchAd);
        engine::Text* badge = label("Badge", {size.x / 2 - 40, size.y / 2}, {120, 60}, 36);
        badge->SetRightToLeft(false);  // a signed amount reads left to right: "+50"
        badge->SetText("+" + std::to_string(GameData::PlayADRewardedCoin));
    }
    auto* button = go->AddComponent<FreeCoinButton>();
    button->type = type;
    return button;
}

void FreeCoinButton::AddStoreEntries(engine::GameObject* entries) {
    Build(entries, "StorePlayAD", FreeCoinButtonType::StorePlayAD, {0, 90}, {560, 150});
    Build(entries, "StoreFreeCoin", FreeCoinButtonType::StoreFreeCoin, {0, -90}, {560, 150});
}
