#include "OnlineStart.h"

#include "AdsStart.h"

#include <functional>
#include <string>

#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/StoreWindows.h"
#include "online/GameServiceClient.h"
#include "online/OnlineServices.h"
#include "online/ProfileWindowsManager.h"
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
