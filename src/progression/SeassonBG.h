#pragma once
// The season cover: a full-screen picture of the current season that hides scene
// changes. Show fades it in (0.2 s) and then runs the callback; Hide fades it out
// (0.25 s), runs the callback and hides it. It lives across scene changes (the
// preloader keeps it) and is hidden when created.
//
// SeassonConfig: a picture set to the current season's picture when it starts.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class CanvasGroup;
class GameObject;
}  // namespace engine

class SeassonBG : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.25f;
    static SeassonBG* instance;

    engine::GameObject* content = nullptr;  // what shows and hides
    engine::Image* image = nullptr;
    engine::CanvasGroup* group = nullptr;
    std::vector<engine::Sprite> Sprites;

    // Without a cover in the game the callback runs at once.
    static void Show(std::function<void()> actionCallback);
    static void Hide(std::function<void()> actionCallback);
    // The cover is on screen (also while it fades).
    static bool IsShown();

    // The level profile's current group read as a number; 1 when it is not one.
    static int CurrentSeasonNumber();
    // Sprites[number - 1], or Sprites[0] when there are fewer.
    static engine::Sprite PictureFor(const std::vector<engine::Sprite>& sprites, int number);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task fade(float target, float seconds, std::function<void()> callback, bool hideAtEnd);
    engine::TaskHandle task_;
    bool shown_ = false;
};

class SeassonConfig : public engine::Component {
public:
    engine::Image* image = nullptr;
    std::vector<engine::Sprite> Sprites;
    void UpdateBG();
    void Start() override { UpdateBG(); }
};
