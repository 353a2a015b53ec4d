#pragma once
// The one entry point through which the game shows advertisements: it owns the two
// network adapters, initialises them at start and after each scene change, picks the
// network for each rewarded request, covers the screen with a loading panel while the
// player waits, retries once after a connectivity check, and forwards banner and
// native requests.
//
// What the broker needs of the online services (connectivity, the remote switches,
// the back key) comes in through Environment, installed by the app, since those
// services build on analytics. Without an installed environment there is no ad
// network: every rewarded request is answered "no value" with ADPublisher::none.
#include <functional>
#include <optional>
#include <string>

#include "ads_analytics/ADPublisher.h"
#include "ads_analytics/AdNetworkAdapter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class AdvertiseManager : public engine::Component {
public:
    // result: true watched to the end, false not completed / failed / offline,
    // no value: no advertisement available. Called exactly once.
    using RewardAdResultCallback = std::function<void(std::optional<bool> result, ADPublisher adPublisher)>;

    static constexpr const char* kPreparingText = texts::ads::kPreparing;
    static constexpr const char* kRetryText = texts::ads::kRetrying;
    static constexpr float kStartConfigWaitSeconds = 5.f;
    static constexpr float kRetryWaitSeconds = 20.f;
    static constexpr float kPollSeconds = 0.025f;
    static constexpr int kSortingOrder = 1050;  // over the windows, under the connectivity panel

    struct Environment {
        // One probe of the connection (sets the connection state).
        std::function<void(std::function<void(bool online)>)> checkOnline;
        // The online gate with its panel: true when the device and the service answer.
        std::function<void(std::function<void(bool online)>)> connectivityPanel;
        std::function<bool()> configLoaded;
        std::function<void()> forceOldConfig;
        // The remote switches OtherNetworkAds and TapsellNetworkAD.
        std::function<bool()> admobOn;
        std::function<bool()> tapsellOn;
        std::function<void(bool)> allowBack;
    };
    static void Install(Environment environment);
    static bool IsInstalled();
    // Makes the broker's scene object when there is none (after an engine reset);
    // nothing without an installed environment.
    static void StartBroker();
    // Back to no environment and fresh adapters (tests).
    static void Uninstall();

    static AdvertiseManager* instance;
    static AdmobAdManager admobAdManager;
    static TapsellAdManager tapsellAdManager;

    static void ShowRewardVidoeAD(RewardAdResultCallback rewardAdResultCallback);

    // A stand-in for the whole broker (tests of callers): every request goes to it.
    // An empty server restores the broker.
    using RewardServer = std::function<void(RewardAdResultCallback)>;
    static void SetRewardServer(RewardServer server);

    static void ShowBannerAD();
    static void HideBannerAD();
    // Whether the game currently asks for a banner (result windows open).
    static bool IsBannerRequested();
    // Rewarded requests made so far in this process.
    static int RewardRequestCount();
    // A rewarded request is waiting for its answer.
    static bool IsRewardedRequestRunning();

    void RequestNewNativeTapsellBanner();
    void RequestNewTapsellNativeButton();

    void ShowAdsLoadingPanel();
    void HideAdsLoadingPanel();

    engine::CanvasGroup* adsPanel = nullptr;
    engine::Text* adsTextMessage = nullptr;
    bool AdsPanelInfoActive = false;
    std::string playIdleTextString;

    void Awake() override;
    void OnDestroy() override;

private:
    // The broker's scene object (made when first needed, kept across scenes).
    static AdvertiseManager* Ensure();
    void buildPanel();
    void showRewarded(RewardAdResultCallback callback);
    engine::Task startUp();
    engine::Task sceneLoaded();
    engine::Task retry(bool online, RewardAdResultCallback callback);
    engine::Task messageAnimation();
    engine::Task fadePanel();

    engine::ListenerId sceneLoadedListener_ = 0;
    engine::TaskHandle messageTask_;
    engine::TaskHandle fadeTask_;
};
