/*
 * Drives a gauge from two numbers, time left and time in total, and lets the same fill value set
 * the rate of the steam particles. Both come from the GameManager singleton, so the code copes
 * with there being none. The season icon is chosen once, by a task that Start launches and that
 * waits for the session.
 */
#include "puzzle/TempratorManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "puzzle/GameManager.h"

void TempratorManager::Start() { StartTask(showIconWhenLevelIsKnown()); }

engine::Task TempratorManager::showIconWhenLevelIsKnown() {
    // The session reads its level in its own Start, which may come after this one.
    co_await engine::Until{[] { return !GameManager::instance || GameManager::instance->started(); }, 0.f,
                           std::nullopt};
    // The wait also ends when there is no session at all, so the instance is tested again.
    if (GameManager::instance) ShowSeasonIcon(GameManager::instance->CurentStep.SeassonNumber);
}

void TempratorManager::ShowSeasonIcon(int seassonNumber) {
    // An index out of range is logged, and the loop below then hides all icons. An empty list
    // gives no warning.
    if (!Icons.empty() && (seassonNumber < 0 || seassonNumber >= static_cast<int>(Icons.size()))) {
        engine::Log::Warning("TempratorManager: no icon for season " + std::to_string(seassonNumber));
    }
    for (int i = 0; i < static_cast<int>(Icons.size()); ++i) {
        if (Icons[static_cast<std::size_t>(i)]) Icons[static_cast<std::size_t>(i)]->SetActive(i == seassonNumber);
    }
}

void TempratorManager::changeFill() {
    if (!GameManager::instance) return;
    changeFill(GameManager::instance->totalRemainedTimeValue, GameManager::instance->totalTimeValue);
}

void TempratorManager::changeFill(float remaining, float total) {
    // With 540 of 1080 left the ratio is 0.5, the fill 0.2 + 0.8 x 0.5 = 0.6 and the steam rate 9.
    const float ratio = total > 0.f ? std::clamp(remaining / total, 0.f, 1.f) : 1.f;
    const float fill = minAmount + (1.f - minAmount) * ratio;
    if (temprator) temprator->fillAmount = fill;
    if (BokharPrtckStm) BokharPrtckStm->emissionRate = fill * kSteamPerFill;
}

void TempratorManager::RestartGameTimer() {
    if (temprator) temprator->color = kTimerRed;
}
