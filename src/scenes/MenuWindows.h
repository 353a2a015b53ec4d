#pragma once
// The settings window (with the button that opens it) and the rate window, built into
// a scene's canvas; and the judgement marks drawn with the dish's arcs.
namespace engine {
class GameObject;
}
class SettingsManager;
class RateUsWindowManager;
class DishScript;

namespace MenuWindows {
SettingsManager* BuildSettings(engine::GameObject* canvas);
RateUsWindowManager* BuildRateWindow(engine::GameObject* canvas);
// A tick over a word that reads right so far, a cross over a wrong one, when the
// player's setting asks for them.
void AddJudgementMarks(engine::GameObject* dishArea, DishScript* dish);
}  // namespace MenuWindows
