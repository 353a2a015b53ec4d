#pragma once
// The base of every popup window. The window object (this component) stays active so
// its own tasks keep running; what shows and hides is its content `windowPanel`
// (slid in from below the screen or faded in) and the optional dimming `bg` behind it.
//
//   Show(playUISound)  activates the content and animates it in; the window sound
//                      plays when asked. When the animation ends: OnWindowShown(),
//                      then ShowWindowCallback.
//   Hide()             animates the content out and deactivates it. When it is gone:
//                      OnWindowHidden(), then HiddenWindowCallback.
//
// While the content moves the window ignores presses (and still covers the scene).
// Show while open and Hide while closed do nothing; a Hide during the opening
// animation closes the window as soon as it has opened, and a Show during the
// closing animation reopens it once closed. Back actions are the derived window's
// business (push on show, pop on hide), as each window decides what Back does.
//
// Derived windows that build their content in code call SetContent() (or set
// windowPanel / bg) in their Awake before calling WindowManger::Awake().
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/AnimationCurve.h"

namespace engine {
class GameObject;
class CanvasGroup;
}  // namespace engine

class WindowManger : public engine::Component {
public:
    enum class WindowAnimation { Slide, Fade };
    enum class WindowState { Hidden, Showing, Shown, Hiding };

    // Scene values.
    engine::GameObject* windowPanel = nullptr;  // the content; the first child when unset
    engine::GameObject* bg = nullptr;           // dimming behind the content, optional
    WindowAnimation animationType = WindowAnimation::Slide;
    float ShowSpeed = 0.35f;  // seconds
    float HideSpeed = 0.25f;
    std::optional<engine::AnimationCurve> ShowTransation;  // easing over 0..1
    std::optional<engine::AnimationCurve> HideTransation;
    float bgAlpha = 1.f;  // opacity of bg when shown (its colour gives the dimming)

    // The window is open: from Show until Hide is called.
    bool IsOpened = false;

    engine::Event<> ShowWindowCallback;
    engine::Event<> HiddenWindowCallback;

    virtual void Show(bool playUISound = true);
    virtual void Hide();

    WindowState state() const { return state_; }
    // The content is moving in or out (presses are ignored meanwhile).
    bool IsSliding() const { return state_ == WindowState::Showing || state_ == WindowState::Hiding; }
    // Fully shown and taking presses.
    bool IsShown() const { return state_ == WindowState::Shown; }

    // Sets the content and the dimming (either may be nullptr for no dimming).
    void SetContent(engine::GameObject* panel, engine::GameObject* dimming = nullptr);

    void Awake() override;

protected:
    virtual void OnWindowShown() {}
    virtual void OnWindowHidden() {}

private:
    engine::Task animate(bool in);
    void finishShow();
    void finishHide();
    void applyProgress(float p);  // 0 = out of sight, 1 = in place
    void startAnimation(bool in);

    WindowState state_ = WindowState::Hidden;
    bool pendingHide_ = false;
    bool pendingShow_ = false;
    bool pendingSound_ = false;
    bool setUp_ = false;
    engine::Vec2 homePosition_{};
    engine::CanvasGroup* group_ = nullptr;  // on the content: opacity and press gate
    engine::CanvasGroup* bgGroup_ = nullptr;
    engine::TaskHandle task_;
};
