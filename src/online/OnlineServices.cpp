#include "online/OnlineServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/InternetChecker.h"
#include "online/OnlineRemoteConfigSource.h"
#include "online/RemoteConfig.h"
#include "online/RestClientHandler.h"

void OnlineServices::Install(bool remoteConfig) {
    if (IsInstalled()) return;
    auto* go = engine::GameObject::Create("OnlineServices");
    engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<RestClientHandler>();
    go->AddComponent<InternetChecker>();
    auto* gate = engine::GameObject::Create("ICPManager");
    engine::SceneManager::DontDestroyOnLoad(gate);
    gate->AddComponent<ICPManager>();
    go->AddComponent<GameServiceClient>();
    if (remoteConfig) {
        RemoteConfig::SetSource(&OnlineRemoteConfigSource::Shared());
        if (!RemoteConfig::instance) go->AddComponent<RemoteConfig>();
    }
}

bool OnlineServices::IsInstalled() {
    return RestClientHandler::instance && InternetChecker::instance && GameServiceClient::instance;
}

void OnlineServices::StartUpCheck(std::function<void(bool)> answered) {
    if (!IsInstalled()) Install();
    InternetChecker::instance->IsInternetConnection(
        [answered](bool online) {
            if (answered) answered(online);
            GameServiceClient* account = GameServiceClient::instance;
            if (!account || !InternetChecker::instance) return;
            if (online) {
                account->StartUpServerChecking();
            } else {
                InternetChecker::instance->InternetConnectedCallback.Add(GameServiceClient::kStartUpKey,
                                                                         [] {
                                                                             if (GameServiceClient::instance)
                                                                                 GameServiceClient::instance->StartUpServerChecking();
                                                                         });
            }
        },
        false);
}
