#pragma once
// One offer of free coins: a button whose `type` decides what it shows and does. The
// rewarded-advertisement offers (PlayAD, StorePlayAD) grant PlayADRewardedCoin once per
// watched advertisement, as one commit of the store; the social offers open their
// links; the others hand over to the free-coin window, the profile window or the lucky
// wheel through the hooks below (those live in layers above this one).
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ads_analytics/AnalyticsTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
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

    static constexpr const char* kMoreCoinsText = texts::free_coin::kMoreCoins;

    // The tap handlers.
    void PlayAD();
    void JoinTelegram();
    void JoinInstagram();
    void StoreFreeCoin();
    // Pays IgnoreSpineTimeCoin to open the lucky wheel before its wait is over.
    void IgnoreLuckySpineTimer();

    // A button of `type` under `parent` (with its badge for the typed offers).
    static FreeCoinButton* Build(engine::GameObject* parent, const char* name, FreeCoinButtonType type,
                                 engine::Vec2 position, engine::Vec2 size);
    // The store's two entries (StorePlayAD, StoreFreeCoin) in its entry list.
    static void AddStoreEntries(engine::GameObject* entries);

    void Start() override;

private:
    void onTap();
    bool lockingButton_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    void OnDestroy() override { *alive_ = false; }
};
