// The level clock: its start at the first tap, the countdown and stars run by the
// dish, pause and resume.
#include "puzzle/GameManager.h"

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameUIButtonAllert.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/TempratorManager.h"
#include "puzzle/animation/MyAnimationClass.h"

namespace {

// Runs the level clock and shows its state on the thermometer and the aid buttons. SGT marks the
// clock as started, and UpdateGameTimer feeds time to budget and reacts when a star is lost or
// time runs out. PauseGame and ResumeGame switch gameIsPaused, but both are blocked while
// isStopGameTimer is set, as it is after a win or a loss.
constexpr engine::Color kThermometerRed{1, 0, 0, 1};
// The f suffix matters: 210 / 255 in integers would give 0 instead of about 0.82.
constexpr engine::Color kThermometerTwoStars{210 / 255.f, 138 / 255.f, 0, 1};
constexpr engine::Color kThermometerOneStar{255 / 255.f, 149 / 255.f, 0, 1};

}  // namespace

void GameManager::StartGameTimer() {
    if (startGameTimer) startGameTimer();
}

void GameManager::ScaleAidButtons(float scale, float seconds) {
    for (engine::RectTransform* button : {ResetTimerButton, UndoButton})
        if (button)
            MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(button, {scale, scale}, seconds), this);
}

void GameManager::SGT() {
    // Later calls end here, so the start animation and the thermometer's first colour are not
    // applied again in the middle of a level.
    if (IsTimerStarted) return;
    if (mainTextScript) mainTextScript->PlayStartTimerAnimation();
    if (tempratorManager && tempratorManager->temprator) tempratorManager->temprator->color = kThermometerRed;
    ScaleAidButtons(1.f, 0.3f);
    IsTimerStarted = true;
}

void GameManager::HideAlerts() {
    if (ResetTimerAllert) ResetTimerAllert->HideAllert();
    if (UndoAllert) UndoAllert->HideAllert();
}

void GameManager::UpdateGameTimer(float deltaTime) {
    // Time is scaled by the dish: with avrageTimeDistance at 0.5, a frame of 0.02 s advances the
    // budget by 0.01.
    const StarBudget::Tick tick = budget.Advance(dishScript->avrageTimeDistance * deltaTime, IsTimerStarted);
    if (tick == StarBudget::Tick::OutOfTime) {
        HideAlerts();
        TimeoutGameOver();
        return;
    }
    if (tick == StarBudget::Tick::StarLost) {
        engine::Image* gauge = tempratorManager ? tempratorManager->temprator : nullptr;
        // Two stars left show alert 0 and one star shows alert 1; any other count changes only the
        // fill below.
        if (starCountUntilNow == 2) {
            if (ResetTimerAllert) ResetTimerAllert->ShowAllert(0);
            if (gauge) gauge->color = kThermometerTwoStars;
        } else if (starCountUntilNow == 1) {
            if (gauge) gauge->color = kThermometerOneStar;
            if (ResetTimerAllert) ResetTimerAllert->ShowAllert(1);
        }
    }
    if (tempratorManager) tempratorManager->changeFill();
}

void GameManager::PauseGame() {
    if (isStopGameTimer || gameIsPaused) return;
    dishScript->PauseRotation();
    gameIsPaused = true;
    board.Paused();
}

void GameManager::ResumeGame() {
    if (isStopGameTimer || !gameIsPaused) return;
    dishScript->ContinueRotation();
    gameIsPaused = false;
    board.Resumed();
    if (tempratorManager && tempratorManager->temprator && tempratorManager->BokharPrtckStm)
        tempratorManager->BokharPrtckStm->emissionRate = tempratorManager->temprator->fillAmount * 15.f;
}
