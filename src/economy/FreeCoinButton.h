#pragma once
// One offer of free coins: a button whose `type` decides what it shows and does. The
// rewarded-advertisement offers (PlayAD, StorePlayAD) grant PlayADRewardedCoin once per
// watched advertisement, as one commit of the store; the social offers open their
// links; sharing hands the invitation with the player's referral code to the share
// sheet; the others hand over to the free-coin window, the profile window or the lucky
// wheel through the hooks below (those live in layers above this one). The e-mail and
// referral offers show an "already registered" state once they are used up.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ads_analytics/AnalyticsTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/ShareSheet.h"
#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

enum class FreeCoinButtonType : int {
    PlayAD = 0,
    JoinTelegram = 1,
    JoinInstagram = 2,
    GetGiftCode = 3,
    RegisterEmail = 4,
    LuckySpine = 5,
    ShareToFriends = 6,
    InputPresentCode = 7,
    IgnoreLuckySpineTimer = 8,
    StorePlayAD = 9,
    StoreFreeCoin = 10,
};

class FreeCoinButton : public engine::Component {
public:
    static constexpr const char* kAdNotCompletedText = texts::ads::kNotCompleted;
    static constexpr const char* kNoAdContentText = texts::ads::kNoContent;

    FreeCoinButtonType type = FreeCoinButtonType::PlayAD;
    PlayRVLocation playRVLocation = PlayRVLocation::FreeCoin;

    bool LockingButton() const { return lockingButton_; }
    void SetLockingButton(bool value);

    // Handed over to other windows (set by whoever builds them).
    static inline std::function<void()> ShowFreeCoinWindow;
    static inline std::function<void()> ShowGiftCodeInput;
    static inline std::function<void()> ShowReagentCodeInput;
    static inline std::function<void()> ShowProfileWindow;
    static inline std::function<void()> OpenLuckySpine;
    // The network time (UTC; the minimum date when no time service answered).
    using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;
    static inline std::function<void(std::function<void(UtcTime)>)> GetNetworkTime;
    // The lucky wheel's remaining wait as last computed, and the moment (device clock)
    // it was computed: the free-coin window resumes its countdown from them.
    static inline std::chrono::seconds timerTimeout{0};
    static inline std::chrono::system_clock::time_point timerActiving{};

    static constexpr const char* kEmailRegisteredText = texts::free_coin::kEmailRegistered;
    static constexpr const char* kReagentRegisteredText = texts::free_coin::kReagentRegistered;
    static constexpr const char* kShareQuestion = texts::profile::kNeedReagentCode;
    static constexpr const char* kShareSubject = texts::profile::kShare;
    static constexpr const char* kShareReminder = texts::free_coin::kShareReminder;
    // Said first when the invitation went to the desktop's clipboard.
    static constexpr const char* kCopiedText = texts::profile::kInvitationCopied;
    static constexpr const char* kShareImageName = "ShareImage";
    static constexpr const char* kShareFileName = "SharingImage.jpg";  // PNG bytes; the name is the store's
    static constexpr int kShareImageSize = 720;

    static constexpr const char* kMoreCoinsText = texts::free_coin::kMoreCoins;

    // The tap handlers.
    void PlayAD();
    void JoinTelegram();
    void JoinInstagram();
    void StoreFreeCoin();
    // Pays IgnoreSpineTimeCoin to open the lucky wheel before its wait is over.
    void IgnoreLuckySpineTimer();
    void RegisterEmail();
    void InputPresentCode();
    // Shares at once when the device has its referral code, else asks to connect first.
    void ShareToFriends();

    // Writes the share picture and opens the share sheet with the invitation (a frame
    // task, tied to no object: the profile window starts it too).
    static engine::Task SaveAndShare();
    static void shareCallback(engine::ShareResult result, const std::string& shareTarget);
    // The invitation with the player's referral code; the addresses are settings.
    static std::string InvitationText(const std::string& code);
    // Puts an offer button into its used-up state: the first child shows `text`
    // (and, when given, takes that size and position), the button is disabled and
    // greyed, the badge destroyed.
    static void ShowRegisteredState(engine::GameObject* button, const std::string& text,
                                    const engine::Vec2* captionSize = nullptr,
                                    const engine::Vec2* captionPosition = nullptr);

    // A button of `type` under `parent` (with its badge for the typed offers).
    // `caption` (optional) becomes the first child, the badge the next.
    static FreeCoinButton* Build(engine::GameObject* parent, const char* name, FreeCoinButtonType type,
                                 engine::Vec2 position, engine::Vec2 size, const char* caption = nullptr);
    // The store's two entries (StorePlayAD, StoreFreeCoin) in its entry list.
    static void AddStoreEntries(engine::GameObject* entries);

    // The used-up state of the e-mail and referral offers, once their stored state says so.
    void applyStoredState();

    void Start() override;

private:
    void onTap();
    bool lockingButton_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    void OnDestroy() override { *alive_ = false; }
};
