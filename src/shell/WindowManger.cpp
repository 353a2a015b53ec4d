/*
 * Moves a window through four states: Hidden, Showing, Shown and Hiding. Show and Hide start an
 * animation task from the two resting states and only note the request while one is running. The
 * task ends in finishShow or finishHide, which set the resting state, notify the derived window
 * and the listeners, and then carry out a noted request.
 */
#include "shell/WindowManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/SoundManager.h"

namespace {
// Height of the reference canvas: a content moved this far (plus its own height)
// below its place is out of sight.
constexpr float kCanvasHeight = 1920.f;
}  // namespace

void WindowManger::SetContent(engine::GameObject* panel, engine::GameObject* dimming) {
    windowPanel = panel;
    bg = dimming;
    // Makes the next Awake or Show read the home position and the groups from the new content.
    setUp_ = false;
}

void WindowManger::Awake() {
    // A Show may have run the setup already. Repeating it in mid-slide would record an off-screen
    // place as home and hide the content.
    if (setUp_) return;
    if (!windowPanel && gameObject()->childCount() > 0) windowPanel = gameObject()->GetChild(0);
    if (!windowPanel) {
        engine::Log::Error("WindowManger: window \"" + name() + "\" has no content to show");
        return;
    }
    homePosition_ = windowPanel->rect().anchoredPosition();
    group_ = windowPanel->GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = windowPanel->AddComponent<engine::CanvasGroup>();
    if (bg) {
        bgGroup_ = bg->GetComponent<engine::CanvasGroup>();
        if (!bgGroup_) bgGroup_ = bg->AddComponent<engine::CanvasGroup>();
        bg->SetActive(false);
    }
    windowPanel->SetActive(false);
    state_ = WindowState::Hidden;
    setUp_ = true;
}

void WindowManger::Show(bool playUISound) {
    // The call is virtual, so a derived window can build its content here.
    if (!setUp_) Awake();
    if (!setUp_) return;
    switch (state_) {
        case WindowState::Shown: return;
        case WindowState::Showing:
            pendingHide_ = false;  // a Hide asked meanwhile is cancelled by this Show
            IsOpened = true;
            return;
        case WindowState::Hiding:
            pendingShow_ = true;
            pendingSound_ = playUISound;
            IsOpened = true;
            return;
        case WindowState::Hidden: break;
    }
    IsOpened = true;
    pendingHide_ = false;
    if (playUISound) SoundManager::playSound(MyAudio::SoundName::WindowOpen);
    state_ = WindowState::Showing;
    if (bg) bg->SetActive(true);
    windowPanel->SetActive(true);
    gameObject()->SetAsLastSibling();
    // finishHide left the content at its home place, so it is moved out of sight before the
    // animation begins.
    applyProgress(0.f);
    startAnimation(true);
}

void WindowManger::Hide() {
    if (!setUp_) return;
    switch (state_) {
        case WindowState::Hidden: return;
        case WindowState::Hiding: pendingShow_ = false; return;
        case WindowState::Showing:
            pendingHide_ = true;
            IsOpened = false;
            return;
        case WindowState::Shown: break;
    }
    IsOpened = false;
    pendingShow_ = false;
    state_ = WindowState::Hiding;
    startAnimation(false);
}

void WindowManger::startAnimation(bool in) {
    group_->interactable = false;  // presses are ignored while the content moves
    group_->blocksRaycasts = true;
    engine::StopTask(task_);
    task_ = StartTask(animate(in));
    // Not started (window object inactive) or already done: finish without animating.
    if (!task_.valid()) {
        // An animation that finished inside StartTask has already changed the state, so this check
        // keeps it from finishing twice.
        if (in && state_ == WindowState::Showing) {
            applyProgress(1.f);
            finishShow();
        } else if (!in && state_ == WindowState::Hiding) {
            applyProgress(0.f);
            finishHide();
        }
    }
}

void WindowManger::applyProgress(float p) {
    engine::RectTransform& r = windowPanel->rect();
    if (animationType == WindowAnimation::Slide) {
        // Content 800 high has 2720 to travel: at p = 0.25 it sits 2040 below home. Each branch
        // also resets what the other one changes.
        const float away = kCanvasHeight + r.size().y;
        r.SetAnchoredPosition({homePosition_.x, homePosition_.y - away * (1.f - p)});
        group_->alpha = 1.f;
    } else {
        r.SetAnchoredPosition(homePosition_);
        group_->alpha = p;
    }
    if (bgGroup_) bgGroup_->alpha = bgAlpha * p;
}

engine::Task WindowManger::animate(bool in) {
    // Real time: windows open over a paused game (time scale 0).
    const float duration = in ? ShowSpeed : HideSpeed;
    const std::optional<engine::AnimationCurve>& curve = in ? ShowTransation : HideTransation;
    float elapsed = 0.f;
    // A duration of zero skips the loop, and with it the division.
    while (elapsed < duration) {
        float t = elapsed / duration;
        if (curve) t = curve->Evaluate(t);
        // Hiding inverts the eased value, so both curves run from 0 to 1: at 0.4 a closing window
        // has p = 0.6.
        applyProgress(in ? t : 1.f - t);
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // Lands exactly on the end, whatever the curve or the last frame's length gave.
    applyProgress(in ? 1.f : 0.f);
    if (in) {
        finishShow();
    } else {
        finishHide();
    }
}

void WindowManger::finishShow() {
    state_ = WindowState::Shown;
    group_->interactable = true;
    OnWindowShown();
    ShowWindowCallback.Invoke();
    // The hook or a callback may have called Hide already; the state check prevents a second one.
    if (pendingHide_ && state_ == WindowState::Shown) {
        pendingHide_ = false;
        Hide();
    }
}

void WindowManger::finishHide() {
    state_ = WindowState::Hidden;
    windowPanel->SetActive(false);
    if (bg) bg->SetActive(false);
    // Done after deactivation, or slid-out content would reappear in place.
    windowPanel->rect().SetAnchoredPosition(homePosition_);
    OnWindowHidden();
    HiddenWindowCallback.Invoke();
    if (pendingShow_ && state_ == WindowState::Hidden) {
        pendingShow_ = false;
        Show(pendingSound_);
    }
}
