#pragma once
// The two ad network adapters: each loads a rewarded advertisement ahead of time,
// retries failed loads (1 s apart, at most 6 in a row), shows it on request, turns the
// network's events into the three-valued result with its ADPublisher, and then loads
// the next one. Tapsell also supplies the native banner and the native button.
//
// The adapters are plain objects made once by the broker. They talk to their network
// through an AdNetworkClient; their delayed steps run as frame tasks on the broker's
// scene object.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads_analytics/ADPublisher.h"
#include "ads_analytics/AdNetworkClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {
class Component;
}  // namespace engine

class AdNetworkAdapter {
public:
    using RewardAdResultCallback = std::function<void(std::optional<bool>, ADPublisher)>;

    static constexpr int kMaxRetries = 6;
    static constexpr float kRequestDelaySeconds = 1.f;

    // What the adapter asks of the game: its remote switch, where its tasks run, and
    // the connectivity probe. Set by the broker.
    struct Hooks {
        std::function<bool()> isOn;
        std::function<engine::Component*()> host;
        std::function<void(std::function<void(bool online)>)> checkOnline;
    };

    virtual ~AdNetworkAdapter() = default;

    void SetClient(std::shared_ptr<AdNetworkClient> client) { client_ = std::move(client); }
    AdNetworkClient* client() const { return client_.get(); }
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Back to the state of a new run (tests).
    virtual void ResetState();

    ADPublisher Publisher() const { return publisher_; }

    void Initialize();
    // Loads a rewarded advertisement unless one is loaded.
    void LoadRewarded();
    bool IsRewardedReady() const { return rewardedAd.has_value() && rewardedAdIsLoaded; }
    // Whether the broker's retry should keep waiting for this network.
    virtual bool IsRewardedLoading() const { return RewardedAdIsLoading; }
    void ShowRewarded(RewardAdResultCallback callback);

    void ShowBannerAD();
    void HideBannerAD();
    // Hides the banner and re-requests natives, or initialises a network that was
    // offline so far. Completes through `done`.
    void OnSceneLoad(std::function<void()> done);

    virtual void InitializeNativeAD() {}
    virtual void RequestNewNativeBanner() {}
    virtual void RequestNewNativeButton() {}

    bool adInitialized = false;
    RewardAdResultCallback rewardAdResultCallback;
    bool rewardedAdIsLoaded = false;
    bool RewardedAdIsLoading = false;
    int requsetNewRewardedADTrySend = 0;
    bool userEarnedReward = false;
    bool BannerAdIsShow = true;
    engine::ObjectRef<engine::GameObject> bannerView;
    bool nativeBannerIsLoaded = false;
    bool nativeButtonIsLoaded = false;
    bool nativeBannerFirstLoading = false;
    bool nativeButtonFirstLoading = false;
    std::optional<AdCreative> rewardedAd;

    // Loads started so far in this run (tests and the retry's figures).
    int loadsStarted = 0;

protected:
    AdNetworkAdapter(ADPublisher publisher, std::string name) : publisher_(publisher), name_(std::move(name)) {}

    bool isOn() const { return !hooks_.isOn || hooks_.isOn(); }
    void log(const std::string& what) const;
    void runTask(engine::Task task);
    void deliver(std::optional<bool> result);
    engine::Task delayedRequest();
    engine::Task deliverTask(std::optional<bool> result);

    virtual void onInitialized() {}
    // A load that failed: whether this kind of failure is retried.
    virtual bool retries(AdLoadResult::Kind kind) const = 0;
    virtual void onLoadError(const AdLoadResult& result) { (void)result; }
    virtual void onPresented() = 0;
    // The network could not present the advertisement.
    virtual void onFailedToPresent(const std::string& message) = 0;
    virtual std::string initializingMethod() const = 0;
    virtual std::string loadMethod() const = 0;

    void answerLoad(AdLoadResult result);
    void clearPending();

    ADPublisher publisher_;
    std::string name_;
    std::shared_ptr<AdNetworkClient> client_;
    Hooks hooks_;
    bool requestInFlight_ = false;
    bool showing_ = false;
    int showGeneration_ = 0;
    int loadGeneration_ = 0;
};

// AdMob: the rewarded interstitial is the format the game shows. Its plain rewarded
// format is never shown; its loading flag is set at initialisation and stays set.
class AdmobAdManager : public AdNetworkAdapter {
public:
    AdmobAdManager() : AdNetworkAdapter(ADPublisher::Admob, "Admob") {}
    void ResetState() override;

    void RewardedInterstitialAdInitialize() { LoadRewarded(); }
    void ShowRewardedInterstitialAd(RewardAdResultCallback callback) { ShowRewarded(std::move(callback)); }
    bool RewardedInterstitialAdIsLoading() const { return AdNetworkAdapter::IsRewardedLoading(); }
    bool IsRewardedLoading() const override { return plainRewardedAdIsLoading || RewardedInterstitialAdIsLoading(); }

    // The plain rewarded format's loading flag (the generic RewardedAdIsLoading of the
    // base belongs to the rewarded interstitial here).
    bool plainRewardedAdIsLoading = false;

protected:
    void onInitialized() override { plainRewardedAdIsLoading = true; }
    bool retries(AdLoadResult::Kind) const override { return true; }
    void onPresented() override;
    void onFailedToPresent(const std::string& message) override;
    std::string initializingMethod() const override { return "AdmobInitializing"; }
    std::string loadMethod() const override { return "RewardedInterstitialAdInitialize"; }
};

// Tapsell: rewarded advertisements and the native banner and button.
class TapsellAdManager : public AdNetworkAdapter {
public:
    TapsellAdManager() : AdNetworkAdapter(ADPublisher::Tapsell, "Tapsell") {}
    void ResetState() override;

    void RewardedAdInitialize() { LoadRewarded(); }
    void ShowRewardedAD(RewardAdResultCallback callback) { ShowRewarded(std::move(callback)); }
    bool RewardedAdIsLoaded() const { return IsRewardedReady(); }

    void InitializeNativeAD() override;
    void RequestNewNativeBanner() override;
    void RequestNewNativeButton() override;

    // Where a native advertisement goes when it arrives: the banner view (returns the
    // view's object) and the special-offer button. Set by the native views.
    std::function<engine::GameObject*(const AdCreative&)> onNativeBanner;
    std::function<void(const AdCreative&)> onNativeButton;
    std::optional<AdCreative> nativeBanner;
    std::optional<AdCreative> nativeButton;

protected:
    bool retries(AdLoadResult::Kind kind) const override { return kind == AdLoadResult::Kind::Error; }
    void onLoadError(const AdLoadResult& result) override;
    void onPresented() override;
    void onFailedToPresent(const std::string& message) override;
    std::string initializingMethod() const override { return "TapsellInitializing"; }
    std::string loadMethod() const override { return "RewardedAdInitialize"; }

private:
    engine::Task nativeChain();
    void requestNative(bool banner);
    bool nativeChainRunning_ = false;
};
