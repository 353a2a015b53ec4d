#pragma once
// The progress bar above the game during a challenge run: how many levels of the
// run are done. Made by every level scene; in challenge mode the first one made
// stays across the run's level scenes (the later ones remove themselves), and it
// goes as soon as a scene other than "MainScene" loads.
//
// Tree made by Build (sprite names in quotes), a root of the scene with its own
// canvas, in the level's top bar between the settings button and the coin bar, over
// the gift slots (a run's gifts are counted, not flown there):
//   ChallengeProgressbar          this component, Canvas, CanvasGroup
//     Bar                         "challenge_bar_back"
//       Fill                      "challenge_bar_fill", its right edge moves
//       MiniDish                  "challenge_bar_dish_{season}", at the fill's head
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/ui/AnimationCurve.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class WindowManger;

class ChallengeProgressbarManager : public engine::Component {
public:
    static ChallengeProgressbarManager* instance;
    static constexpr const char* kLevelScene = "MainScene";
    // Where the bar stands and its size (canvas units).
    // Between the settings button and the coin bar.
    static constexpr engine::Vec2 kBarPosition{-30, 885};
    static constexpr engine::Vec2 kBarSize{460, 44};
    // The level scene's stand-in for the bar, which the lessons point at.
    static constexpr const char* kLessonPlace = "ChallengeBarPlace";

    // ---- scene values ----
    engine::RectTransform* progresbar = nullptr;
    engine::RectTransform* progresbarFill = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* miniDishBG = nullptr;
    float margin = 24.f;
    engine::AnimationCurve fillTransationAnimation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float speed = 0.6f;
    float alphaStartValue = 0.f;
    float alphaEndValue = 1.f;
    float alphaSpeed = 0.3f;

    // The fill's right inset, in canvas units, as last set (animations move toward it).
    float RightInset() const { return inset_; }
    float TargetInset() const { return targetInset_; }
    bool IsShow() const;

    void SetToLevel(int levelCount, int currentIndex, bool isForce);
    void Show();
    void Hide();
    void ResetChallengebar();

    // Builds the bar as a root of the scene being built (see the tree above).
    static ChallengeProgressbarManager* Build(engine::Scene& scene);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void applyInset(float inset);
    // The level's windows, which dim the bar as they dim the level when open.
    void collectWindows(engine::Scene& scene);
    void applyShade(bool covered);
    void refreshMiniDish();
    engine::Task moveFill(float target, float seconds, std::optional<engine::AnimationCurve> curve);
    engine::Task reset();

    float inset_ = 0;
    float targetInset_ = 0;
    bool keeping_ = false;
    engine::TaskHandle fillTask_, fadeTask_;
    engine::ListenerId sceneListener_ = 0;
    bool listening_ = false;
    bool shaded_ = false;
    std::vector<engine::ObjectRef<WindowManger>> windows_;
};
