/*
 * Carries a rewarded advertisement through a repeating cycle: LoadRewarded asks the client,
 * answerLoad stores the creative or schedules a retry, ShowRewarded plays it, and deliver hands
 * the result to the caller and leads to the next load. The base class holds this cycle and its
 * flags, while the AdMob and Tapsell classes decide which failures are retried and what a failed
 * presentation reports. Client callbacks can arrive late, so two generation counters mark which
 * load and which showing are still current. Native advertisements run beside this cycle in a
 * separate Tapsell task that asks for the banner first and the button second.
 */
#include "ads_analytics/AdNetworkAdapter.h"

#include <exception>
#include <utility>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/Component.h"
#include "engine/platform/Log.h"

namespace {
constexpr const char* kClass = "AdvertiseManager";
}

// Drops a pending caller callback without calling it. The client and the hooks stay set, so the
// adapter can be initialised again afterwards.
void AdNetworkAdapter::ResetState() {
    adInitialized = false;
    rewardAdResultCallback = {};
    rewardedAdIsLoaded = false;
    RewardedAdIsLoading = false;
    requsetNewRewardedADTrySend = 0;
    userEarnedReward = false;
    BannerAdIsShow = true;
    bannerView = nullptr;
    nativeBannerIsLoaded = nativeButtonIsLoaded = false;
    nativeBannerFirstLoading = nativeButtonFirstLoading = false;
    rewardedAd.reset();
    loadsStarted = 0;
    requestInFlight_ = false;
    showing_ = false;
    // The generations go up instead of back to 0. A callback from before the reset still holds the
    // old number, and a restarted count could match it again.
    ++showGeneration_;
    ++loadGeneration_;
}

void AdNetworkAdapter::log(const std::string& what) const { engine::Log::Info("***:ADM-> " + name_ + ": " + what); }

// The host is looked up at each start, so a task goes to the broker that exists now and not to one
// remembered from earlier.
void AdNetworkAdapter::runTask(engine::Task task) {
    engine::Component* host = hooks_.host ? hooks_.host() : nullptr;
    engine::RunTask(std::move(task), host);
}

// Does nothing when already initialised or switched off. The first load is not sent here but by
// delayedRequest, and LoadRewarded may call this and then send its own request at once; the
// delayed one then finds a request in flight or a loaded advertisement and returns.
void AdNetworkAdapter::Initialize() {
    if (adInitialized || !isOn()) return;
    try {
        if (!client_) throw std::runtime_error("no client library");
        if (publisher_ == ADPublisher::Tapsell)
            engine::Log::Info("***:ADM-> Tapsell: Tapsell Engine is Initialized v" + client_->Version());
        else
            log("Engine is Initialized");
        adInitialized = true;
        // Set before any request is out, so that IsRewardedLoading already answers true during the
        // delay before the first load.
        RewardedAdIsLoading = true;
        onInitialized();
        requsetNewRewardedADTrySend = 0;
        rewardedAdIsLoaded = false;
        userEarnedReward = false;
        nativeBannerIsLoaded = nativeButtonIsLoaded = false;
        nativeBannerFirstLoading = nativeButtonFirstLoading = false;
        runTask(delayedRequest());
    } catch (const std::exception& e) {
        if (publisher_ == ADPublisher::Admob) adInitialized = false;
        GameAnalytics::SaveErrorMessage(kClass, initializingMethod(), e, name_ + " AD -> Try-Catch Block");
    }
    // Reached after a failure too. The base version is empty, and Tapsell's checks for a client
    // itself.
    InitializeNativeAD();
}

engine::Task AdNetworkAdapter::delayedRequest() {
    // Real time: the game may be paused (time scale 0) behind a window.
    co_await engine::SecondsRealtime{kRequestDelaySeconds};
    LoadRewarded();
}

void AdNetworkAdapter::LoadRewarded() {
    // One request at a time: callers may ask as often as they like, and a call during a running
    // load simply joins it.
    if (!isOn() || IsRewardedReady() || requestInFlight_) return;
    log("RequestRewardedAD");
    if (!adInitialized) {
        Initialize();
        if (!adInitialized) return;
    }
    try {
        if (!client_) throw std::runtime_error("no client library");
        rewardedAdIsLoaded = false;
        RewardedAdIsLoading = true;
        requestInFlight_ = true;
        ++loadsStarted;
        // The answer carries the number of its own load, so one that arrives after ResetState
        // changes nothing.
        const int generation = ++loadGeneration_;
        client_->Request(AdFormat::rewarded, [this, generation](AdLoadResult result) {
            if (generation != loadGeneration_) return;  // reset meanwhile
            answerLoad(std::move(result));
        });
    } catch (const std::exception& e) {
        requestInFlight_ = false;
        GameAnalytics::SaveErrorMessage(kClass, loadMethod(), e, name_ + " AD -> Try-Catch Block");
        clearPending();
    }
}

// Leaves the creative in rewardedAd. Clearing rewardedAdIsLoaded is enough to make IsRewardedReady
// answer false.
void AdNetworkAdapter::clearPending() {
    // A showing in progress keeps its caller: it always ends in a delivered result.
    if (!showing_) rewardAdResultCallback = {};
    rewardedAdIsLoaded = false;
    userEarnedReward = false;
}

void AdNetworkAdapter::answerLoad(AdLoadResult result) {
    requestInFlight_ = false;
    using Kind = AdLoadResult::Kind;
    if (result.kind == Kind::Available) {
        log("onAdAvailableAction");
        rewardedAd = std::move(result.creative);
        userEarnedReward = false;
        RewardedAdIsLoading = false;
        rewardedAdIsLoaded = true;
        requsetNewRewardedADTrySend = 0;
        return;
    }
    log(result.kind == Kind::NoFill      ? "onNoAdAvailableAction"
        : result.kind == Kind::NoNetwork ? "onNoNetworkAction"
                                         : "onErrorAction " + result.message);
    clearPending();
    onLoadError(result);
    // With kMaxRetries 6 the counter passes at 0 to 5, so the first six failures each schedule
    // another load and the seventh ends the series. RewardedAdIsLoading stays true between
    // retries, which keeps the broker waiting through the delay. A success sets the counter back
    // to 0.
    if (retries(result.kind) && requsetNewRewardedADTrySend <= kMaxRetries - 1) {
        ++requsetNewRewardedADTrySend;
        runTask(delayedRequest());
    } else {
        // Nothing more is coming: the broker's retry must not wait for it.
        RewardedAdIsLoading = false;
    }
}

// When switched off, the callback runs before this method returns. Otherwise the result comes
// later through deliver, even when there is nothing to show.
void AdNetworkAdapter::ShowRewarded(RewardAdResultCallback callback) {
    if (!isOn()) {
        if (callback) callback(std::nullopt, publisher_);
        return;
    }
    rewardAdResultCallback = std::move(callback);
    // The advertisement counts as used from here on, so IsRewardedReady no longer offers it for a
    // second showing.
    rewardedAdIsLoaded = false;
    userEarnedReward = false;
    showing_ = true;
    const int generation = ++showGeneration_;
    // Each event first checks that its showing is still the current one. After closed has
    // delivered, a repeated closed or a late reward fails this test and is dropped.
    auto current = [this, generation] { return showing_ && generation == showGeneration_; };
    AdShowEvents events;
    events.opened = [this, current] {
        if (!current()) return;
        log("onOpened");
        onPresented();
    };
    events.reward = [this, current](bool completed) {
        if (!current()) return;
        log(std::string("onRewarded ") + (completed ? "completed" : "not completed"));
        userEarnedReward = completed;
    };
    events.closed = [this, current] {
        if (!current()) return;
        log("onClosed");
        // The reward event only notes the outcome, and closing reports it: completed then closed
        // gives true, closed without a reward event gives false.
        deliver(userEarnedReward);
    };
    events.failed = [this, current](const std::string& message) {
        if (!current()) return;
        log("onFailedToPresent " + message);
        onFailedToPresent(message);
    };
    try {
        if (!client_ || !rewardedAd) throw std::runtime_error("no advertisement to show");
        client_->Show(*rewardedAd, std::move(events));
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage(kClass, loadMethod(), e, name_ + " AD -> Try-Catch Block");
        deliver(false);
    }
}

// Ends the showing at once but calls the caller only at the end of the frame, outside the
// network's own event.
void AdNetworkAdapter::deliver(std::optional<bool> result) {
    showing_ = false;
    ++showGeneration_;  // later events of this showing are ignored
    runTask(deliverTask(result));
}

engine::Task AdNetworkAdapter::deliverTask(std::optional<bool> result) {
    co_await engine::EndOfFrame{};
    // The callback is moved out and the member emptied before the call. A caller that starts
    // another showing from inside its callback stores a new one there, and clearing afterwards
    // would erase it.
    RewardAdResultCallback callback = std::move(rewardAdResultCallback);
    rewardAdResultCallback = {};
    rewardedAdIsLoaded = false;
    userEarnedReward = false;
    if (callback) callback(result, publisher_);
    co_await engine::EndOfFrame{};
    auto next = delayedRequest();
    co_await next;
}

void AdNetworkAdapter::ShowBannerAD() {
    if (!isOn()) return;
    engine::Log::Info(std::string("IsShowBannerAD: ") + (BannerAdIsShow ? "True" : "False"));
    // BannerAdIsShow starts as true although no banner exists. The arrival of a native banner sets
    // it to false, and only then can this condition pass.
    if (!BannerAdIsShow && nativeBannerIsLoaded && bannerView) {
        BannerAdIsShow = true;
        bannerView->SetActive(true);
    }
}

void AdNetworkAdapter::HideBannerAD() {
    if (!isOn()) return;
    // Logs the state before this call: True means the banner was already hidden.
    engine::Log::Info(std::string("IsHideBannerAD: ") + (!BannerAdIsShow ? "True" : "False"));
    if (bannerView) {
        BannerAdIsShow = false;
        bannerView->SetActive(false);
    }
}

// The broker waits for `done` without a time limit before it goes on to the next network, so every
// path has to call it, including the switched-off and offline ones.
void AdNetworkAdapter::OnSceneLoad(std::function<void()> done) {
    if (!isOn()) {
        if (done) done();
        return;
    }
    if (bannerView) HideBannerAD();
    if (adInitialized) {
        InitializeNativeAD();
        if (done) done();
        return;
    }
    if (!hooks_.checkOnline) {
        if (done) done();
        return;
    }
    hooks_.checkOnline([this, done](bool online) {
        if (online) Initialize();
        if (done) done();
    });
}

// AdMob

void AdmobAdManager::ResetState() {
    AdNetworkAdapter::ResetState();
    plainRewardedAdIsLoading = false;
}

// Since IsRewardedReady is true during the showing, LoadRewarded returns early and no new load
// starts under it. deliverTask clears the flag again before the next load.
void AdmobAdManager::onPresented() {
    // As the network reports it: the interstitial counts as loaded while it is shown.
    rewardedAdIsLoaded = true;
    userEarnedReward = false;
}

// Reports no value, where Tapsell's version reports false for the same event.
void AdmobAdManager::onFailedToPresent(const std::string& message) {
    GameAnalytics::SaveErrorMessage(kClass, "RewardedInterstitialAd_HandleAdFailedToPresent", message,
                                    "Admob AD -> AD SDK Trigger Error");
    deliver(std::nullopt);
}

// Tapsell

void TapsellAdManager::ResetState() {
    AdNetworkAdapter::ResetState();
    nativeBanner.reset();
    nativeButton.reset();
    nativeChainRunning_ = false;
}

// No fill and no network are ordinary answers and only get logged by answerLoad; a real error is
// also recorded.
void TapsellAdManager::onLoadError(const AdLoadResult& result) {
    if (result.kind == AdLoadResult::Kind::Error)
        GameAnalytics::SaveErrorMessage(kClass, "RewardedAdInitialize_onErrorAction", result.message,
                                        "Tapsell AD -> AD SDK Trigger Error");
}

void TapsellAdManager::onPresented() {
    rewardedAdIsLoaded = false;
    userEarnedReward = false;
}

void TapsellAdManager::onFailedToPresent(const std::string& message) {
    GameAnalytics::SaveErrorMessage(kClass, "ShowRewardedAD", message, "Tapsell AD -> AD SDK Trigger Error");
    deliver(false);
}

void TapsellAdManager::InitializeNativeAD() {
    if (!isOn() || !client_ || nativeChainRunning_) return;
    // Both flags set means that both natives were asked for and neither has failed since, so there
    // is nothing left to request.
    if (nativeBannerFirstLoading && nativeButtonFirstLoading) return;
    runTask(nativeChain());
}

engine::Task TapsellAdManager::nativeChain() {
    nativeChainRunning_ = true;
    // Clears the running flag however the task ends, also when its frame is destroyed during a
    // wait. Without that, InitializeNativeAD would refuse to start a chain again.
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&nativeChainRunning_};
    co_await engine::NextFrame{};
    if (!nativeBannerFirstLoading) {
        nativeBannerFirstLoading = true;
        requestNative(true);
        // A failure clears the first-loading flag: the next scene load asks again.
        engine::Until wait1{[this] { return nativeBannerIsLoaded || !nativeBannerFirstLoading; }, 0.f, std::nullopt};
        co_await wait1;
    }
    // The button is asked for only once the banner is there. If the banner is not filled, the
    // chain ends here and the next one begins with the banner again; if only the button failed,
    // the next chain skips straight to it.
    if (!nativeButtonFirstLoading && nativeBannerIsLoaded) {
        nativeButtonFirstLoading = true;
        requestNative(false);
        engine::Until wait2{[this] { return nativeButtonIsLoaded || !nativeButtonFirstLoading; }, 0.f, std::nullopt};
        co_await wait2;
    }
}

// Serves both the first requests of nativeChain and later refreshes. An unfilled refresh also
// clears the flags, so the next scene load asks for that native again.
void TapsellAdManager::requestNative(bool banner) {
    if (!client_) return;
    log(banner ? "RequestNativeBanner" : "RequestNativeButton");
    try {
        client_->Request(AdFormat::native, [this, banner](AdLoadResult result) {
            if (result.kind != AdLoadResult::Kind::Available) {
                log(banner ? "NativeBanner not filled" : "NativeButton not filled");
                if (banner) {
                    nativeBannerIsLoaded = false;
                    nativeBannerFirstLoading = false;
                } else {
                    nativeButtonIsLoaded = false;
                    nativeButtonFirstLoading = false;
                }
                return;
            }
            if (banner) {
                // A banner arrives hidden: the flag goes to false and the view is switched off,
                // and ShowBannerAD has to bring it up.
                BannerAdIsShow = false;
                nativeBanner = result.creative;
                engine::GameObject* view = onNativeBanner ? onNativeBanner(result.creative) : nullptr;
                bannerView = view;
                if (view) view->SetActive(false);
                nativeBannerIsLoaded = true;
            } else {
                nativeButton = result.creative;
                if (onNativeButton) onNativeButton(result.creative);
                nativeButtonIsLoaded = true;
            }
        });
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage(kClass, banner ? "RequestNativeBanner" : "RequestNativeButton", e,
                                        "Tapsell AD -> Try-Catch Block");
        // nativeChain waits without a limit for either the loaded flag or this one to change, so a
        // request that threw must clear it or the chain would never end.
        if (banner)
            nativeBannerFirstLoading = false;
        else
            nativeButtonFirstLoading = false;
    }
}

// Goes around nativeChain and its first-loading flags, so it asks for a new banner even when one
// is already loaded.
void TapsellAdManager::RequestNewNativeBanner() {
    if (!isOn()) return;
    log("RequestNewNativeBanner");
    requestNative(true);
}

void TapsellAdManager::RequestNewNativeButton() {
    if (!isOn()) return;
    log("RequestNewNativeButton");
    requestNative(false);
}
