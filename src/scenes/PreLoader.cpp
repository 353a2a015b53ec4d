/*
 * Builds the start-up scene and makes the objects that outlive it. Register binds scene names to
 * their builders and fills the start-up hooks, so it must run before those scenes are loaded by
 * name. Build applies the stored settings, puts up the logo and hands its parts to
 * StartUpSettings. EnsureServices and EnsureSeasonCover can be called repeatedly: each looks at a
 * static instance first and creates its object only when there is none.
 */
#include "ads_analytics/FirebaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "online/GameServiceClient.h"
#include "online/RemoteConfig.h"
#include "progression/CatalogueUpdate.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/SeassonBG.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuSprites.h"
#include "scenes/SceneKit.h"
#include "shell/AwakeObjects.h"
#include "shell/SettingsManager.h"
#include "shell/StartUpHooks.h"
#include "shell/StartUpSettings.h"

using engine::GameObject;
using namespace scenekit;
namespace M = MenuSprites;

namespace {
constexpr float W = engine::kCanvasWidth;
constexpr float H = engine::kCanvasHeight;
}  // namespace

GameObject* PreLoader::EnsureSeasonCover() {
    // A cover already being destroyed counts as absent, so a new one is made.
    if (SeassonBG::instance && !SeassonBG::instance->isDestroying()) return SeassonBG::instance->gameObject();
    // The cover hides itself in Awake: its fields are set first.
    engine::AwakeBatch batch;
    GameObject* root = GameObject::Create("SeasonCover");
    root->rect().SetSizeDelta({W, H});
    // Over every window, under the message box.
    root->AddComponent<engine::Canvas>()->sortingOrder = 900;
    GameObject* content = Node("Cover", root, {0, 0}, {W, H});
    auto* group = content->AddComponent<engine::CanvasGroup>();
    // The last argument makes the picture a raycast target, so presses on it do not pass to what
    // lies beneath.
    engine::Image* picture = Picture("Picture", content, {0, 0}, {W, H}, M::Cover(0), true);
    auto* cover = root->AddComponent<SeassonBG>();
    cover->content = content;
    cover->group = group;
    cover->image = picture;
    // Pushed in order from 0, so Sprites[s] is the picture M::Cover(s); the image above starts
    // with Cover(0).
    for (int s = 0; s < M::kSeasons; ++s) cover->Sprites.push_back(engine::Sprite::Create(M::Cover(s), W, H));
    engine::SceneManager::DontDestroyOnLoad(root);
    return root;
}

void PreLoader::EnsureServices() {
    EnsureSeasonCover();
    // FirebaseManager stands for the whole services object: if it exists, nothing is added. The
    // cover is ensured before this test, so it is made even when the services are there.
    if (FirebaseManager::instance) return;
    engine::AwakeBatch batch;
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<FirebaseManager>();
    engine::SceneManager::DontDestroyOnLoad(services);
}

void PreLoader::Build(engine::Scene& scene) {
    // Comes first, so the scene below is built with the stored settings already applied.
    SettingsManager::ApplyStoredSettings();
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->rect().SetSizeDelta({W, H});
    // The logo covers the first menu while it loads behind it.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 800;
    GameObject* logo = Node("Logo", canvas, {0, 0}, {W, H});
    logo->AddComponent<engine::CanvasGroup>();
    Picture("Background", logo, {0, 0}, {W, H}, M::PreloaderBg, true);
    Picture("Emblem", logo, {0, 180}, {620, 620}, M::LogoEmblem);
    engine::RtlText* waiting = Label("LoadingText", logo, {0, -420}, {900, 100}, 50, "#FFF6E2");
    waiting->SetAlignment(engine::TextAnchor::MiddleRight);
    // Right-aligned to a fixed edge so the dots grow without moving the words.
    waiting->rect()->SetAnchoredPosition({-170, -420});
    engine::RtlText* version = Label("VersionCode", logo, {0, -880}, {600, 60}, 32, "#F0DEBE", false);

    GameObject* services = scene.CreateGameObject("Services");
    GameObject* starter = scene.CreateGameObject("StartUpSettings");
    auto* startUp = starter->AddComponent<StartUpSettings>();
    startUp->Logo = logo;
    startUp->LoadingText = waiting;
    startUp->VersionCode = version;
    // Only the services node goes on this list; the canvas and the starter are left as ordinary
    // objects of the scene.
    startUp->DontDestroyOnLoadObjects = {services};
    services->AddComponent<AwakeObjects>();
    // Publishes the remote switches (the built-in ones until the online layers fetch).
    if (!RemoteConfig::instance) services->AddComponent<RemoteConfig>();
    // Like RemoteConfig above, added only when no instance exists, so building this scene again
    // does not make a second one.
    if (!FirebaseManager::instance) services->AddComponent<FirebaseManager>();
    EnsureSeasonCover();
}

void PreLoader::InstallChallengeSetUp() {
    // Challenge mode's one-time set-up follows the switches...
    StartUpHooks::afterRemoteConfig = [] {
        // loadedData is an optional, so it is tested before use: with no data, or data that is not
        // challenge based, nothing is initialised.
        if (RemoteConfig::loadedData && RemoteConfig::loadedData->IsChallengeBased()) ChallengeLevelManager::InitData();
    };
    // ... and runs again after an account reset or a restore has replaced the store.
    GameServiceClient::InitChallengeLevels = [] { ChallengeLevelManager::InitData(); };
}

void PreLoader::Register() {
    engine::SceneManager::Register(std::string(kName), [](engine::Scene& s) { Build(s); });
    engine::SceneManager::Register(std::string(FirstMenu::kName), [](engine::Scene& s) { FirstMenu::Build(s); });
    // Evaluated at each call, so the answer turns true as soon as loadedData is filled.
    StartUpHooks::remoteConfigLoaded = [] { return RemoteConfig::loadedData.has_value(); };
    InstallChallengeSetUp();
    StartUpHooks::catalogueUpdateCheck = [] {
        // Check is given this string to write into; it is logged only for the Unlocked outcome,
        // and other outcomes pass silently.
        std::string unlocked;
        if (CatalogueUpdate::Check(&unlocked) == CatalogueUpdate::Outcome::Unlocked)
            engine::Log::Info("StartUpSettings: the catalogue has grown; unlocked " + unlocked);
    };
}
