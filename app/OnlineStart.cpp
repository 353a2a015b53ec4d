#include "OnlineStart.h"

#include "AdsStart.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/StoreWindows.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "online/GameServiceClient.h"
#include "online/OnlineRemoteConfigSource.h"
#include "online/OnlineServices.h"
#include "online/ProfileWindowsManager.h"
#include "online/RemoteConfig.h"
#include "progression/GameLevelsManager.h"
#include "progression/RadialMenuManager.h"
#include "progression/RateUsWindowManager.h"
#include "puzzle/GameManager.h"
#include "scenes/MainScene.h"
#include "shell/SettingsManager.h"
#include "shell/StartUpHooks.h"
#include "shell/StartUpSettings.h"

void StartOnlineServices(bool checkNow) {
    OnlineServices::Install();
    // Every level change also uploads the save (a win is in the cloud without a trip to
    // the menu), and a restore made during play goes back through the first menu.
    const std::string level(MainScene::kName);
    GameServiceClient::UploadScenes = {"FirstMenu", level};
    GameServiceClient::ReloadAfterRestore = {"FirstMenu", level};
    // The preloader closes itself after its connectivity answer; the follow-up waits for it.
    GameServiceClient::PreloaderClosed = [] {
        return !StartUpSettings::instance || StartUpSettings::instance->PreloaderIsClosed;
    };
    if (checkNow) OnlineServices::StartUpCheck();
    OnlineServices::FirstMenuPageShown = [] {
        const bool wheel = RadialMenuManager::instance && RadialMenuManager::instance->isShown;
        const bool map = GameLevelsManager::instance && GameLevelsManager::instance->IsOpen();
        const auto open = [](const WindowManger* w) { return w && w->IsOpened; };
        const bool window = open(SettingsManager::instance) || open(StoreWindows::instance) ||
                            open(FreeCoinWindows::instance) || open(LuckyWheelWindowsManager::instance) ||
                            open(RateUsWindowManager::instance) || open(ProfileWindowsManager::instance);
        return !wheel && !map && !window;
    };
    OnlineServices::InstallProfileWindow(true);
    ProfileWindowsManager::PauseGame = [](bool pause) {
        if (!GameManager::instance) return;
        if (pause)
            GameManager::instance->PauseGame();
        else
            GameManager::instance->ResumeGame();
    };
    StartAds();
}

void HandStartUpCheckToThePreloader() {
    // The preloader's connectivity question is the online layer's start-up check: it
    // runs the account check online, or waits for a connection.
    StartUpHooks::isInternetConnection = [](std::function<void(bool)> answer) {
        OnlineServices::StartUpCheck([answer](bool online) {
            if (answer) answer(online);
        });
    };
    StartUpHooks::startUpServerChecking = {};
}

namespace {

// The remote configuration's source until the online layer is up: what the
// configuration asks meanwhile (the preloader's configuration wakes as its scene is
// built) is handed to the real source in order once it is there.
class WaitingRemoteConfigSource : public RemoteConfigSource {
public:
    void Probe(std::function<void(bool online)> report) override {
        if (real_) return real_->Probe(std::move(report));
        calls_.push_back([report = std::move(report)](RemoteConfigSource& s) mutable { s.Probe(std::move(report)); });
    }
    void Fetch(int version, FetchDone done) override {
        if (real_) return real_->Fetch(version, std::move(done));
        calls_.push_back(
            [version, done = std::move(done)](RemoteConfigSource& s) mutable { s.Fetch(version, std::move(done)); });
    }
    void SubscribeConnected(const void* owner, std::function<void()> callback) override {
        if (real_) return real_->SubscribeConnected(owner, std::move(callback));
        subscribed_.erase(
            std::remove_if(subscribed_.begin(), subscribed_.end(), [owner](const auto& s) { return s.first == owner; }),
            subscribed_.end());
        subscribed_.emplace_back(owner, std::move(callback));
    }
    void UnsubscribeConnected(const void* owner) override {
        if (real_) return real_->UnsubscribeConnected(owner);
        subscribed_.erase(
            std::remove_if(subscribed_.begin(), subscribed_.end(), [owner](const auto& s) { return s.first == owner; }),
            subscribed_.end());
    }
    void Open(RemoteConfigSource& real) {
        real_ = &real;
        for (auto& [owner, callback] : subscribed_) real.SubscribeConnected(owner, std::move(callback));
        subscribed_.clear();
        auto calls = std::move(calls_);
        calls_.clear();
        for (auto& call : calls) call(real);
    }

private:
    RemoteConfigSource* real_ = nullptr;
    std::vector<std::function<void(RemoteConfigSource&)>> calls_;
    std::vector<std::pair<const void*, std::function<void()>>> subscribed_;
};

}  // namespace

void StartOnlineServicesAfterFirstFrame(bool checkNow, std::function<bool()> ready) {
    // Lives as long as the process: the configuration may outlive this run's frames.
    static WaitingRemoteConfigSource waitingSource;
    waitingSource = WaitingRemoteConfigSource();
    RemoteConfig::SetSource(&waitingSource);
    // Questions asked before the online layer is up wait here for it.
    auto waiting = std::make_shared<std::vector<std::function<void(bool)>>>();
    if (!checkNow) {
        StartUpHooks::isInternetConnection = [waiting](std::function<void(bool)> answer) {
            waiting->push_back(std::move(answer));
        };
        StartUpHooks::startUpServerChecking = {};
    }
    auto hook = std::make_shared<engine::HookId>(0);
    *hook = engine::Engine::AddHook(engine::FramePhase::Network, [checkNow, ready = std::move(ready), waiting, hook] {
        // Frame 2 starts once frame 1 has been drawn and shown.
        if (engine::Time::frameCount() < 2 || (ready && !ready())) return;
        engine::Engine::RemoveHook(*hook);
        StartOnlineServices(checkNow);
        RemoteConfig::SetSource(&OnlineRemoteConfigSource::Shared());
        waitingSource.Open(OnlineRemoteConfigSource::Shared());
        if (checkNow) return;
        HandStartUpCheckToThePreloader();
        for (auto& answer : *waiting) StartUpHooks::isInternetConnection(std::move(answer));
        waiting->clear();
    });
}
