#pragma once
// The whole game from its first frame on the headless engine: the preloader, the
// first menu and the level scene over a small catalogue of four seasons.
#include "SceneFixture.h"

#include "ads_analytics/FirebaseManager.h"
#include "online/RemoteConfig.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/Text.h"
#include "progression/GameLevelsManager.h"
#include "progression/RadialMenuManager.h"
#include "progression/SeassonBG.h"
#include "progression/SpaceAreaManager.h"
#include "progression/WinnerWindowManager.h"
#include "scenes/MenuScenes.h"
#include "shell/AwakeObjects.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SceneManagment.h"
#include "shell/StartUpHooks.h"
#include "shell/StartUpSettings.h"

namespace scenetest {

// `perSeason` levels in each season, every answer three letters (won by LandAt at 0,
// 120 and 240 degrees in the order 0, 2, 1).
// Records count their level from 0 within their season.
inline std::vector<Step> Seasons(const std::vector<int>& perSeason) {
    std::vector<Step> steps;
    for (std::size_t s = 0; s < perSeason.size(); ++s)
        for (int i = 0; i < perSeason[s]; ++i) steps.push_back(MakeStep(static_cast<int>(s), i, kThree, 8.f));
    return steps;
}

class MenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartUpHooks::Reset();
        PreLoader::Register();
        StartUpSettings::IsStartUP = true;
        AwakeObjects::IsStratUP = true;
        RadialMenuManager::currentActiveSeasson = {};
        SceneManagment::OnFirstMenuLoaded();
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = false;
    }
    void TearDown() override {
        SceneTest::TearDown();
        FirebaseManager::FirebaseManagerInitialized = false;
        RemoteConfig::loadedData.reset();
        StartUpHooks::Reset();
    }

    // A player who has won levels 1..completed (the next one is open).
    static void Progress(int completed) {
        for (int n = 1; n <= completed; ++n) {
            LevelProfileStore::Unlock(LevelProfile::LevelName(n));
            LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
        }
        if (LevelProfileStore::FindLevel(LevelProfile::LevelName(completed + 1)))
            LevelProfileStore::Unlock(LevelProfile::LevelName(completed + 1));
    }

    // A fresh engine with the level hook; nothing loaded yet.
    engine::HeadlessDriver& NewDriver() {
        driver_ = std::make_unique<engine::HeadlessDriver>();
        engine::HeadlessDriver* d = driver_.get();
        LevelProfileStore::SetLoadSceneHook(
            [d](const LevelProfileLevel& l) { engine::SceneManager::LoadScene(l.scene); });
        OnBackEventListener::Install();
        OnBackEventListener::FirstMenuResetStack();
        return *d;
    }

    // The game from its first frame until the preloader has gone.
    void StartGame() {
        NewDriver().LoadScene(PreLoader::kName);
        ASSERT_TRUE(driver().StepUntil([] { return !engine::SceneManager::GetSceneByName("PreLoader"); }, 900));
        driver().Step(2);
    }

    static bool PreloaderGone() { return !engine::SceneManager::GetSceneByName("PreLoader"); }
    static RadialMenuManager& wheel() { return *RadialMenuManager::instance; }
    static GameLevelsManager& map() { return *GameLevelsManager::instance; }

    engine::GameObject* TapCentre(engine::Component* c) { return driver().TapAt(c->rect()->worldCenter()); }
    // A real press at the centre; true when the click reached this object's handler.
    bool PressOn(engine::Component* c) {
        engine::ObjectRef<engine::GameObject> ref(c->gameObject());
        driver().TapAt(c->rect()->worldCenter());
        const auto& click = engine::EventSystem::lastClick();
        engine::GameObject* handler = click.object.get();
        if (click.frame != engine::Time::frameCount() || !click.interactable) return false;
        // A press that loads another scene frees the button with it.
        if (!handler && !ref.get()) return true;
        return handler && ref.get() && click.frame == engine::Time::frameCount() && click.interactable &&
               (ref->IsChildOf(handler) || handler->IsChildOf(ref.get()));
    }

    // Start, then the wheel in place.
    void OpenWheel() {
        ASSERT_TRUE(driver().Press("Canvas/Menu/Main/PlayButton"));
        ASSERT_TRUE(driver().StepUntil([] { return !RadialMenuManager::instance->rotating; }, 120));
        driver().StepSeconds(0.5);
    }
    bool PressEnter() { return PressOn(wheel().ShowLeves); }
    // Waits until the map stands still on screen.
    bool MapShown() {
        return driver().StepUntil(
            [] {
                auto* m = GameLevelsManager::instance;
                return m && m->IsOpen() && m->canvasGroup->alpha >= 1.f &&
                       std::fabs(m->rectTransform->anchoredPosition().y - GameLevelsManager::kRestY) < 0.5f &&
                       !m->HSS->isMoving() && !SeassonBG::IsShown();
            },
            300);
    }
    // Presses level k (from 0) of the season shown on the map.
    bool PressLevel(int k) { return PressOn(map().ActiveItems().at(static_cast<std::size_t>(k))); }
    bool InLevel() {
        return driver().StepUntil(
            [] { return GameManager::instance && GameManager::instance->GameStatus() == GameStatus::Curently; }, 900);
    }
    // The win window with its buttons out.
    bool WinButtonsOut() {
        return driver().StepUntil(
            [] { return WinnerWindowManager::instance && WinnerWindowManager::instance->IsSequenceDone(); }, 2400);
    }
    void WinLevel() {
        LandAt(kThree, 0, 0);
        LandAt(kThree, 2, 120);
        LandAt(kThree, 1, 240);
    }
};

}  // namespace scenetest
