#include "OnlineStart.h"

#include <functional>
#include <string>

#include "online/GameServiceClient.h"
#include "online/OnlineServices.h"
#include "online/ProfileWindowsManager.h"
#include "puzzle/GameManager.h"
#include "scenes/MainScene.h"
#include "shell/StartUpHooks.h"

void StartOnlineServices(bool checkNow) {
    OnlineServices::Install();
    // With no menu yet, the level scene stands where the first menu will: the check may
    // run there, every level change uploads the save, and a restore reopens the level.
    const std::string level(MainScene::kName);
    GameServiceClient::UploadScenes = {"FirstMenu", level};
    GameServiceClient::StartUpScenes = {"FirstMenu", "PreLoader", level};
    GameServiceClient::ReloadAfterRestore = {"FirstMenu", level};
    if (checkNow) OnlineServices::StartUpCheck();
    OnlineServices::InstallProfileWindow(true);
    ProfileWindowsManager::PauseGame = [](bool pause) {
        if (!GameManager::instance) return;
        if (pause) GameManager::instance->PauseGame();
        else GameManager::instance->ResumeGame();
    };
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
