/*
 * Chooses what the first menu shows when a level returns to it. Awake subscribes to the next scene
 * load, and that load, whichever scene it brings, uses up the subscription before the menu's wheel
 * and windows are directed.
 */
#include "progression/SeassonDataManager.h"

#include "engine/core/Scene.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/GameLevelsManager.h"
#include "progression/SeassonBG.h"
#include "progression/SpaceAreaManager.h"
#include "shell/SceneManagment.h"

SeassonDataManager* SeassonDataManager::instance = nullptr;
std::function<bool()> SeassonDataManager::consumeDataRestore;

void SeassonDataManager::Awake() {
    PublishAs(instance);
    // Leaves before subscribing, so after a restore the next load triggers no return flow.
    if (consumeDataRestore && consumeDataRestore()) return;
    listener_ = engine::SceneManager::sceneLoaded.AddListener(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { onSceneLoaded(scene, mode); });
    listening_ = true;
}

void SeassonDataManager::OnDestroy() {
    if (listening_) engine::SceneManager::sceneLoaded.RemoveListener(listener_);
    listening_ = false;
}

void SeassonDataManager::onSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // Only the next load counts.
    if (listening_) engine::SceneManager::sceneLoaded.RemoveListener(listener_);
    listening_ = false;
    // An additive load or another scene also ends the listening, because the listener was removed
    // above.
    if (mode != engine::LoadSceneMode::Single || scene.name() != SceneManagment::kFirstMenu) return;
    SpaceAreaManager* space = SpaceAreaManager::instance;
    if (Enums::isNewSeassonUnlocking) {
        // Cleared at once so that one unlocked season is shown on one return only.
        Enums::isNewSeassonUnlocking = false;
        if (space) space->ShowNewUnlockedSeasson();
        return;
    }
    // The wheel comes in before a level or challenge window opens on top of it.
    if (space) space->OpenEarth();
    if (SecurePlayerPrefs::GetBool(Enums::SPPKey::DBv2ComplateAllLevel, false)) {
        SeassonBG::Hide({});
        return;
    }
    const int id = RadialMenuManager::currentActiveSeasson.id;
    RadialMenuManager* wheel = RadialMenuManager::instance;
    // Challenge mode wins only when both hooks are filled; otherwise the level window is tried,
    // and with neither available the cover is simply removed.
    if (wheel && wheel->isChallengeMode && wheel->isChallengeMode() && wheel->showChallengeWindow)
        wheel->showChallengeWindow(id, false);
    else if (GameLevelsManager::instance)
        GameLevelsManager::instance->ShowLevelWindow(id, false);
    else
        SeassonBG::Hide({});
}
