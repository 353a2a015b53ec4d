#pragma once
// The lessons of the level scene: the dimming layers, the guide and its speech
// bubble, the hand, and the steps of each lesson pointed at the scene's elements.
namespace engine {
class GameObject;
class RectTransform;
class Button;
}  // namespace engine

struct TutorialTargets {
    engine::RectTransform* katibe = nullptr;
    engine::RectTransform* dish = nullptr;
    engine::RectTransform* thermometer = nullptr;
    engine::RectTransform* giftSlot = nullptr;
    engine::Button* helpWord = nullptr;
    engine::Button* reshuffle = nullptr;
    engine::Button* resetTimer = nullptr;
    engine::GameObject* backButton = nullptr;
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* coinBar = nullptr;
    // Where a challenge run's progress bar stands (the bar itself lives across scenes).
    engine::RectTransform* challengeBar = nullptr;
};

void BuildTutorial(engine::GameObject* canvas, const TutorialTargets& targets);
