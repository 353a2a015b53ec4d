#include "OnlineStart.h"

#include "AdsStart.h"

#include <string>

#include "online/GameServiceClient.h"
#include "online/OnlineServices.h"
#include "online/ProfileWindowsManager.h"
#include "puzzle/GameManager.h"
#include "scenes/MainScene.h"

void StartOnlineServices() {
    OnlineServices::Install();
    // With no menu yet, the level scene stands where the first menu will: the check may
    // run there, every level change uploads the save, and a restore reopens the level.
    const std::string level(MainScene::kName);
    GameServiceClient::UploadScenes = {"FirstMenu", level};
    GameServiceClient::StartUpScenes = {"FirstMenu", "PreLoader", level};
    GameServiceClient::ReloadAfterRestore = {"FirstMenu", level};
    OnlineServices::StartUpCheck();
    OnlineServices::InstallProfileWindow(true);
    ProfileWindowsManager::PauseGame = [](bool pause) {
        if (!GameManager::instance) return;
        if (pause) GameManager::instance->PauseGame();
        else GameManager::instance->ResumeGame();
    };
    StartAds();
}
