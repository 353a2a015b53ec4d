/*
 * Carries a challenge from level to level on behalf of the level session. The object holds no
 * state: each call looks up the current ChallengeItem and does nothing, or answers false or 0,
 * when there is none. OnLevelCreated prepares the first level of a run, OnLevelWon adds its stars,
 * moves the bar and starts the next level, and NextChallenge goes on to the following run. The bar
 * is reached through its instance, which may be null.
 */
#include "progression/ChallengeRun.h"

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/ChallengeProgressbarManager.h"
#include "progression/ChallengeRules.h"
#include "progression/ResultWindow.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/HelpSimulatorManager.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/animation/MyAnimationClass.h"

using SPPKey = Enums::SPPKey;

namespace {

// Made on first use and kept until the process ends, so the pointer handed to GameWindows stays
// valid across scene loads.
ChallengeRun& Run() {
    static ChallengeRun run;
    return run;
}

ChallengeItem* Current() { return ChallengeItem::CurrentActiveChallenge.get(); }

}  // namespace

void ChallengeRun::Install() {
    static bool subscribed = false;
    // Set again on every call, while the flag below keeps the scene listener from being added
    // twice.
    GameWindows::ChallengeRun = &Run();
    if (subscribed) return;
    subscribed = true;
    // Lesson 3 of a run shows the challenge bar first.
    HelpSimulatorManager::isChallengeMode = [] {
        // Asked at call time, since the GameManager instance can change between levels; without
        // one the answer is false.
        return GameManager::instance && GameManager::instance->IsChallengeMode();
    };
    engine::SceneManager::sceneLoaded.AddListener([](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() == ChallengeLevelManager::kFirstMenuScene) ChallengeItem::CurrentActiveChallenge.reset();
    });
}

bool ChallengeRun::HasRun() const { return Current() != nullptr; }

void ChallengeRun::OnLevelCreated() {
    ChallengeItem* run = Current();
    // Everything below belongs to the start of a run. On later levels the gift count has to
    // survive, because the winner window pays for the gifts of the whole run.
    if (!run || run->LastOpendLevelIndex != 0) return;
    GameManager::isFirstChanseWindows = false;
    GameManager::GettedGiftByUserCount = 0;
    if (ChallengeProgressbarManager::instance)
        ChallengeProgressbarManager::instance->SetToLevel(run->LevelCount(), 0, false);
    // After a loss the panels are not faded in again. The flag is used up below, so it affects
    // just one start.
    if (!GameManager::LastChallangeIsLoss && GameManager::instance) {
        GameManager* gm = GameManager::instance;
        for (engine::CanvasGroup* panel : gm->LoadTransparent) {
            if (!panel) continue;
            panel->alpha = 0;
            MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(panel, 1.f, 0.3f), gm);
        }
    }
    GameManager::LastChallangeIsLoss = false;
}

void ChallengeRun::RatingRule() {
    // The question comes once the stored count has reached 3. The count returns to 0 before the
    // window opens, so it starts over whatever the player answers.
    if (SecurePlayerPrefs::GetInt(SPPKey::ChallengeComplateCountForRate, 0) <= 2) return;
    SecurePlayerPrefs::SetInt(SPPKey::ChallengeComplateCountForRate, 0);
    GameWindows::ShowRateUsWindow(
        [] {
            SecurePlayerPrefs::SetBool(SPPKey::UserRated, true);
            GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Rating"}});
        },
        [] {
            GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Canceling"}});
        });
}

void ChallengeRun::ShowProgressBar(bool show) {
    // The third lesson of a run begins with the bar: it shows for that lesson even
    // while the other lessons are still to come.
    if (const GameManager* gm = GameManager::instance)
        if (!show && gm->SeasonNumber() == 1 && gm->LevelNumber() == 3 &&
            !SecurePlayerPrefs::GetBool(SPPKey::IsHelpShow3, false) && GameWindows::HelpSimulatorManager)
            show = true;
    if (ChallengeProgressbarManager* bar = ChallengeProgressbarManager::instance) {
        if (show)
            bar->Show();
        else
            bar->Hide();
    }
}

bool ChallengeRun::QualifiesForSecondChance() const {
    const ChallengeItem* run = Current();
    return run && ChallengeRules::QualifiesForSecondChance(run->LastOpendLevelIndex, run->LevelCount());
}

// Returns true when the run is finished and the caller has to show the win, and false when there
// is no run or the game goes on by itself. LastOpendLevelIndex counts from 0, so winning index 2
// of 4 moves the bar to 3 levels done.
bool ChallengeRun::OnLevelWon(int stars) {
    ChallengeItem* run = Current();
    if (!run) return false;
    run->StarCatchedInGame += stars;
    if (ChallengeProgressbarManager::instance)
        ChallengeProgressbarManager::instance->SetToLevel(run->LevelCount(), run->LastOpendLevelIndex + 1, false);
    if (run->IsLastLevel()) return true;
    GameManager* gm = GameManager::instance;
    if (!gm) return false;
    // The delay is run on the GameManager, whose pointer the callback uses. The dish and the text
    // leave together, and the next level loads from the dish's callback.
    MyAnimationClass::Run(MyAnimationClass::DelayAction(0.3f,
                                                        [gm] {
                                                            // The run, not this scene, owns what follows.
                                                            gm->dishScript->GoOutOfGame([] {
                                                                // Looked up again instead of captured: loading the
                                                                // menu clears the current challenge, and an old
                                                                // pointer could dangle by now.
                                                                if (ChallengeItem* next = Current())
                                                                    next->LoadNextLevel();
                                                            });
                                                            if (gm->mainTextScript) gm->mainTextScript->GoOutOfGame();
                                                        }),
                          gm);
    return false;
}

void ChallengeRun::ReopenCurrentChallenge() {
    if (ChallengeItem* run = Current()) run->OpenThisChallenge();
}

void ChallengeRun::OpenThisChallenge() {
    if (ChallengeItem* run = Current()) run->OpenThisChallenge();
}

void ChallengeRun::NextChallenge() {
    const ChallengeItem* run = Current();
    if (!run) return;
    // Started before the load: the bar stays across level scenes, so its fade and emptying can go
    // on while the next level comes up.
    if (ChallengeProgressbarManager::instance) ChallengeProgressbarManager::instance->ResetChallengebar();
    try {
        ChallengeLevelManager::LoadChallenge(run->ChallengeID + 1);
    } catch (const std::exception& e) {
        // A season table that does not hold the next challenge (a damaged profile): the
        // player goes back to the menu instead of staying on a finished run.
        engine::Log::Error(std::string("ChallengeRun: ") + e.what());
        GameAnalytics::SaveErrorMessage("ChallengeRun", "NextChallenge", e.what(), "");
        ResultWindow::LoadFirstMenu();
    }
}

int ChallengeRun::StarRating() const {
    const ChallengeItem* run = Current();
    return run ? ChallengeRules::StarRating(run->BestStarsSum(), run->LevelCount()) : 0;
}
