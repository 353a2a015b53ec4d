/*
 * Answers each request for a rewarded advertisement by choosing a network, showing a loading panel
 * meanwhile and passing one result back to the caller. AdMob is tried first and Tapsell second;
 * when neither is ready, the connectivity panel is asked and a timed retry loads from both.
 * Install supplies the environment of switches and probes that nearly every step reads again when
 * it needs it. The adapters are static and work without owning a scene object, while their tasks
 * run on the broker component that Ensure creates. Start-up and each scene load initialise the
 * networks or refresh their native advertisements.
 */
#include "ads_analytics/AdvertiseManager.h"

#include <exception>
#include <memory>
#include <utility>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

AdvertiseManager* AdvertiseManager::instance = nullptr;
// Both adapters outlive any single broker object, so their state has to be reset by hand when a
// new broker wakes.
AdmobAdManager AdvertiseManager::admobAdManager;
TapsellAdManager AdvertiseManager::tapsellAdManager;

namespace {
bool bannerRequested = false;
int rewardRequests = 0;
// Requests taken by showRewarded and not yet answered.
int rewardRunning = 0;
AdvertiseManager::RewardServer rewardServer;
std::optional<AdvertiseManager::Environment> environment;

// A missing environment or a missing switch counts as off, so nothing is shown or loaded through
// the broker before Install.
bool AdmobOn() { return environment && environment->admobOn && environment->admobOn(); }
bool TapsellOn() { return environment && environment->tapsellOn && environment->tapsellOn(); }
// Here a missing probe counts as loaded, the opposite of the switches, so that waits on it end at
// once instead of lasting forever.
bool ConfigLoaded() { return !environment || !environment->configLoaded || environment->configLoaded(); }
void ForceOldConfig() {
    if (environment && environment->forceOldConfig) environment->forceOldConfig();
}
void AllowBack(bool allow) {
    if (environment && environment->allowBack) environment->allowBack(allow);
}
// Without a probe the device counts as online, and the answer comes before this call returns.
void CheckOnline(std::function<void(bool)> answer) {
    if (environment && environment->checkOnline)
        environment->checkOnline(std::move(answer));
    else
        answer(true);
}

// The caller's callback runs once, whatever the adapters do.
AdvertiseManager::RewardAdResultCallback Once(AdvertiseManager::RewardAdResultCallback callback) {
    // The flag is shared because the callback gets copied into adapters, tasks and the error
    // handler. If an adapter has answered true and the handler then answers false, the second call
    // finds the flag set and is dropped.
    auto answered = std::make_shared<bool>(false);
    return [callback = std::move(callback), answered](std::optional<bool> result, ADPublisher publisher) {
        if (*answered) return;
        *answered = true;
        if (callback) callback(result, publisher);
    };
}
}  // namespace

// The environment must be in place before Ensure, because a new broker's startUp ends at once
// without one. If a broker already exists, Ensure leaves it as it is and startUp does not run
// again.
void AdvertiseManager::Install(Environment env) {
    environment = std::move(env);
    auto hooks = [](bool admob) {
        AdNetworkAdapter::Hooks h;
        h.isOn = admob ? std::function<bool()>(AdmobOn) : std::function<bool()>(TapsellOn);
        // Reads the instance when a task starts, so the adapters follow a replaced broker.
        h.host = []() -> engine::Component* { return instance; };
        h.checkOnline = CheckOnline;
        return h;
    };
    admobAdManager.SetHooks(hooks(true));
    tapsellAdManager.SetHooks(hooks(false));
    Ensure();
}

bool AdvertiseManager::IsInstalled() { return environment.has_value(); }

void AdvertiseManager::StartBroker() {
    if (environment) Ensure();
}

void AdvertiseManager::Uninstall() {
    environment.reset();
    admobAdManager.ResetState();
    tapsellAdManager.ResetState();
    admobAdManager.SetHooks({});
    tapsellAdManager.SetHooks({});
    // ResetState drops waiting callbacks without calling them, so they can no longer lower this
    // count themselves.
    rewardRunning = 0;
}

// A broker that is being destroyed counts as gone and gets a replacement. Returning `instance`
// relies on Awake having published it during AddComponent.
AdvertiseManager* AdvertiseManager::Ensure() {
    if (instance && !instance->isDestroying()) return instance;
    auto* go = engine::GameObject::Create("AdvertiseManager");
    engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<AdvertiseManager>();
    return instance;
}

void AdvertiseManager::Awake() {
    // A second broker beside a live one stays inert: no panel, no listener and no reset of the
    // adapters in use.
    if (instance && instance != this && !instance->isDestroying()) return;
    PublishAs(instance);
    // A new broker (the engine was reset): nothing in flight survived the old one.
    admobAdManager.ResetState();
    tapsellAdManager.ResetState();
    buildPanel();
    sceneLoadedListener_ = engine::SceneManager::sceneLoaded.AddListener(
        [this](engine::Scene&, engine::LoadSceneMode) { engine::RunTask(sceneLoaded(), this); });
    engine::RunTask(startUp(), this);
}

void AdvertiseManager::OnDestroy() {
    // The listener captures this object, so it must not stay registered after the object is gone.
    if (sceneLoadedListener_) engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void AdvertiseManager::buildPanel() {
    using engine::GameObject;
    gameObject()->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    GameObject* root = GameObject::Create("AdsPanel", gameObject());
    root->rect().Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    adsPanel = root->AddComponent<engine::CanvasGroup>();
    auto* dim = root->AddComponent<engine::Image>();
    dim->color = engine::Color{0.f, 0.f, 0.f, 0.78f};  // also catches every tap under it
    GameObject* t = GameObject::Create("AdsTextMessage", root);
    t->rect().SetSizeDelta({900.f, 200.f});
    adsTextMessage = t->AddComponent<engine::RtlText>();
    adsTextMessage->SetFontSize(50);
    adsTextMessage->SetAlignment(engine::TextAnchor::MiddleCenter);
    adsTextMessage->color = engine::Color::white();
    // The text lets taps through to the dimmed image behind it, which catches them.
    adsTextMessage->raycastTarget = false;
    root->SetActive(false);
}

engine::Task AdvertiseManager::startUp() {
    if (!environment) co_return;
    // Shared with the answer callback, which may come after this task has been stopped and then
    // still has somewhere to write.
    auto online = std::make_shared<std::optional<bool>>();
    CheckOnline([online](bool ok) { *online = ok; });
    engine::Until wait1{[online] { return online->has_value(); }, kPollSeconds, std::nullopt};
    co_await wait1;
    if (!**online) co_return;  // the next scene load tries again
    engine::Until wait2{ConfigLoaded, kPollSeconds, kStartConfigWaitSeconds};
    co_await wait2;
    // The wait above also ends when its time limit runs out, so the state is tested again before
    // the older configuration is put in place.
    if (!ConfigLoaded()) ForceOldConfig();
    if (AdmobOn()) admobAdManager.Initialize();
    if (TapsellOn()) tapsellAdManager.Initialize();
}

// Unlike startUp, this waits for the configuration without a limit. The networks then take turns,
// each finishing before the next begins, and their switches are read only when their turn comes.
engine::Task AdvertiseManager::sceneLoaded() {
    if (!environment) co_return;
    engine::Until wait3{ConfigLoaded, kPollSeconds, std::nullopt};
    co_await wait3;
    for (AdNetworkAdapter* adapter :
         {static_cast<AdNetworkAdapter*>(&admobAdManager), static_cast<AdNetworkAdapter*>(&tapsellAdManager)}) {
        if (adapter == &admobAdManager ? !AdmobOn() : !TapsellOn()) continue;
        auto done = std::make_shared<bool>(false);
        adapter->OnSceneLoad([done] { *done = true; });
        engine::Until wait4{[done] { return *done; }, kPollSeconds, std::nullopt};
        co_await wait4;
    }
}

void AdvertiseManager::SetRewardServer(RewardServer server) { rewardServer = std::move(server); }

// Counts every request, then picks one of three routes: a reward server replaces the whole ad
// path, a missing environment is answered at once with no value, and otherwise the broker takes
// over.
void AdvertiseManager::ShowRewardVidoeAD(RewardAdResultCallback rewardAdResultCallback) {
    engine::Log::Info("***:ADM-> ShowRewardVidoeAD");
    ++rewardRequests;
    if (rewardServer) {
        rewardServer(std::move(rewardAdResultCallback));
        return;
    }
    if (!environment) {
        // No ad network: the answer of a broker whose networks are all switched off.
        if (rewardAdResultCallback) rewardAdResultCallback(std::nullopt, ADPublisher::none);
        return;
    }
    Ensure()->showRewarded(std::move(rewardAdResultCallback));
}

bool AdvertiseManager::IsRewardedRequestRunning() { return rewardRunning > 0; }

// The result has three forms: true or false from a showing, false with publisher none when offline
// or after an exception, and no value when no advertisement could be had.
void AdvertiseManager::showRewarded(RewardAdResultCallback callerCallback) {
    ++rewardRunning;
    // The answer may come after the broker has been destroyed, so callbacks look it up through
    // this reference and skip the panel when it is gone.
    engine::ObjectRef<AdvertiseManager> self(this);
    // The caller's step first, then the loading panel goes.
    RewardAdResultCallback callback =
        Once([callerCallback = std::move(callerCallback), self](std::optional<bool> r, ADPublisher p) {
            // Lowered before the caller runs, so a caller that checks IsRewardedRequestRunning
            // inside its callback no longer sees its own request.
            --rewardRunning;
            try {
                if (callerCallback) callerCallback(r, p);
            } catch (...) {
                if (AdvertiseManager* broker = self.get()) broker->HideAdsLoadingPanel();
                throw;
            }
            if (AdvertiseManager* broker = self.get()) broker->HideAdsLoadingPanel();
        });
    // Must come before any route is taken. Some answer immediately, and hiding a panel that is not
    // yet up does nothing, which would leave it standing afterwards.
    ShowAdsLoadingPanel();
    try {
        if (AdmobOn() && admobAdManager.IsRewardedReady()) {
            admobAdManager.ShowRewardedInterstitialAd(callback);
            return;
        }
        if (TapsellOn() && tapsellAdManager.RewardedAdIsLoaded()) {
            RewardAdResultCallback then = callback;
            // AdMob is on but had nothing ready, so it is asked to load again once Tapsell's
            // result has been passed on.
            if (AdmobOn()) {
                then = [callback](std::optional<bool> r, ADPublisher p) {
                    callback(r, p);
                    admobAdManager.RewardedInterstitialAdInitialize();
                };
            }
            tapsellAdManager.ShowRewardedAD(std::move(then));
            return;
        }
        // With no panel to ask, the device is taken to be online.
        if (!environment->connectivityPanel) {
            engine::RunTask(retry(true, callback), this);
            return;
        }
        environment->connectivityPanel([self, callback](bool online) {
            if (AdvertiseManager* broker = self.get())
                engine::RunTask(broker->retry(online, callback), broker);
            else
                callback(false, ADPublisher::none);
        });
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage("AdvertiseManager", "ShowRewardVidoeAD", e, "Try-Catch Block");
        callback(false, ADPublisher::none);
    }
}

engine::Task AdvertiseManager::retry(bool online, RewardAdResultCallback callback) {
    if (!online) {
        callback(false, ADPublisher::none);
        co_return;
    }
    // Both calls return at once when an advertisement is loaded or a request is in flight, so a
    // load already running is joined and not repeated.
    if (AdmobOn()) admobAdManager.RewardedInterstitialAdInitialize();
    if (TapsellOn()) tapsellAdManager.RewardedAdInitialize();
    // messageAnimation reads this string at each step, so the panel shows the new text within
    // about a quarter of a second.
    playIdleTextString = kRetryText;
    engine::Until wait5{
        [] { return (AdmobOn() && !admobAdManager.IsRewardedLoading()) || !tapsellAdManager.IsRewardedLoading(); },
        kPollSeconds, kRetryWaitSeconds};
    co_await wait5;
    // The end of the wait does not mean success: the time may have run out or a load may have
    // failed. Readiness is therefore tested again, AdMob first.
    if (AdmobOn() && admobAdManager.IsRewardedReady()) {
        admobAdManager.ShowRewardedInterstitialAd(callback);
    } else if (tapsellAdManager.RewardedAdIsLoaded() && TapsellOn()) {
        tapsellAdManager.ShowRewardedAD(callback);
    } else {
        callback(std::nullopt, ADPublisher::none);
    }
}

void AdvertiseManager::ShowAdsLoadingPanel() {
    engine::Log::Info("***:ADM-> ShowAdsLoadingPanel");
    AllowBack(false);
    adsPanel->alpha = 0.f;
    adsPanel->gameObject()->SetActive(true);
    AdsPanelInfoActive = true;
    // HideAdsLoadingPanel only clears AdsPanelInfoActive and lets the old loop end at its next
    // step. If the panel returns sooner, that loop would see the flag set again and run beside the
    // new one.
    engine::StopTask(messageTask_);
    messageTask_ = engine::RunTask(messageAnimation(), this);
    engine::StopTask(fadeTask_);
    fadeTask_ = engine::RunTask(fadePanel(), this);
}

void AdvertiseManager::HideAdsLoadingPanel() {
    // Returning here also keeps AllowBack(true) from being sent when the panel was not up.
    if (!adsPanel || !adsPanel->gameObject()->activeSelf()) return;
    engine::Log::Info("***:ADM-> HideAdsLoadingPanel");
    adsPanel->alpha = 0.f;
    AllowBack(true);
    // A fade left running would go on raising the alpha of the hidden panel.
    engine::StopTask(fadeTask_);
    adsPanel->gameObject()->SetActive(false);
    AdsPanelInfoActive = false;
}

// Fades in over a quarter second of real time, so a paused game does not hold it up: 0.1 s after
// the start k is 0.4, and from 0.25 s on the loop ends.
engine::Task AdvertiseManager::fadePanel() {
    const float start = engine::Time::realtimeSinceStartup();
    for (;;) {
        const float k = (engine::Time::realtimeSinceStartup() - start) / 0.25f;
        if (k >= 1.f) break;
        adsPanel->alpha = k;
        co_await engine::NextFrame{};
    }
    // The last frame in the loop leaves alpha somewhere below 1, so the full value is set here.
    adsPanel->alpha = 1.f;
}

engine::Task AdvertiseManager::messageAnimation() {
    playIdleTextString = kPreparingText;
    static const char* dots[] = {"", ".", "..", "..."};
    // Runs through no dots, one, two and three, a full round each second, until the panel is
    // hidden.
    for (int i = 0; AdsPanelInfoActive; i = (i + 1) % 4) {
        adsTextMessage->SetText(playIdleTextString + dots[i]);
        co_await engine::SecondsRealtime{0.25f};
    }
}

void AdvertiseManager::ShowBannerAD() {
    // The wish is recorded even without an environment, so IsBannerRequested tells what the game
    // asked for and not whether a banner is visible.
    bannerRequested = true;
    if (!environment) return;
    if (AdmobOn()) admobAdManager.ShowBannerAD();
    if (TapsellOn()) tapsellAdManager.ShowBannerAD();
}

void AdvertiseManager::HideBannerAD() {
    bannerRequested = false;
    if (!environment) return;
    if (AdmobOn()) admobAdManager.HideBannerAD();
    if (TapsellOn()) tapsellAdManager.HideBannerAD();
}

bool AdvertiseManager::IsBannerRequested() { return bannerRequested; }

int AdvertiseManager::RewardRequestCount() { return rewardRequests; }

// Without an environment TapsellOn is false, so this and the button's request below do nothing.
void AdvertiseManager::RequestNewNativeTapsellBanner() {
    if (TapsellOn()) tapsellAdManager.RequestNewNativeBanner();
}

void AdvertiseManager::RequestNewTapsellNativeButton() {
    if (TapsellOn()) tapsellAdManager.RequestNewNativeButton();
}
