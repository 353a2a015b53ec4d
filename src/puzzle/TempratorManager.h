#pragma once
// The thermometer: a fill gauge of the level's remaining time with a steam effect and
// the icon of the level's season. The session calls changeFill() on every timed frame
// and colours the gauge as the stars drop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

class TempratorManager : public engine::Component {
public:
    static constexpr float kSteamPerFill = 15.f;  // particles per second at a full gauge
    static constexpr engine::Color kTimerRed{1.f, 0.f, 0.f, 1.f};

    float minAmount = 0.2f;  // the gauge's fill when no time is left
    engine::Image* temprator = nullptr;
    std::vector<engine::GameObject*> Icons;  // one per season, by SeassonNumber
    engine::ParticleSystem* BokharPrtckStm = nullptr;

    // Fill from the session's remaining and total budget.
    void changeFill();
    // fill = minAmount + (1 - minAmount) x remaining / total (a ratio kept to 0..1;
    // no budget counts as full); steam rate = fill x 15.
    void changeFill(float remaining, float total);
    // Colours the gauge red (the timer runs again from the full budget).
    void RestartGameTimer();
    // Shows Icons[seassonNumber] and hides the others.
    void ShowSeasonIcon(int seassonNumber);

    void Start() override;

private:
    engine::Task showIconWhenLevelIsKnown();
};
