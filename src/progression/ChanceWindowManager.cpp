/*
 * Runs the second-chance offer from opening to a single outcome. Show stores the three callbacks,
 * clears the state of the previous offer and wires the buttons; OnWindowShown then starts the
 * countdown coroutine. Close, Back, the two resume buttons and the expired timer all have to get
 * past decide() before they hide the window and run a callback. The flags stopped_, timedOut_ and
 * counting_ tie the coroutine to those handlers, so Show has to reset them before the window
 * slides in.
 */
#include "progression/ChanceWindowManager.h"

#include <string>
#include <utility>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/SoundManager.h"

ChanceWindowManager* ChanceWindowManager::instance = nullptr;

void ChanceWindowManager::Awake() {
    PublishAs(instance);
    GameWindows::ChanceWindowManager = this;
    WindowManger::Awake();
}

void ChanceWindowManager::OnDestroy() {
    // Cleared only while it still points here, so a window that registered later keeps its entry.
    if (GameWindows::ChanceWindowManager == this) GameWindows::ChanceWindowManager = nullptr;
}

// The curve maps elapsed share to used-up share, and the ring shows the rest. With Speed 1,
// timerDuration 10 and a linear curve, t = 2.5 gives p = 0.25 and (-2.5 + 10) / 10 = 0.75. A total
// of zero or less returns an empty ring instead of dividing by it; t past the end counts as the
// end.
float ChanceWindowManager::FillAt(float t) const {
    const float total = TotalTime();
    if (total <= 0) return 0;
    float p = t / total;
    if (p > 1) p = 1;
    const float c = Timer.Transation ? Timer.Transation->Evaluate(p) : p;
    return (c * -timerDuration + timerDuration) / total;
}

void ChanceWindowManager::StopCountdown() {
    // countdown() tests this flag after its waits; it stays set until the next Show.
    stopped_ = true;
    counting_ = false;
    engine::StopTask(countdown_);
    countdown_ = {};
}

void ChanceWindowManager::Show(GameCallback timedoutCallback, GameCallback resumeCallBack, GameCallback playAdCallBack,
                               LossType lossType) {
    timedout_ = std::move(timedoutCallback);
    resume_ = std::move(resumeCallBack);
    playAd_ = std::move(playAdCallBack);
    lossType_ = lossType;
    resetDecision();
    // Left true by the previous StopCountdown; without this reset the new countdown would end at
    // its first check.
    stopped_ = false;
    timedOut_ = false;
    counting_ = false;

    // 1. Back declines the offer.
    pushBackAction([this] {
        // Whichever exit comes first takes the decision; a later one stops here and runs no
        // callback.
        if (!decide()) return;
        StopCountdown();
        WindowManger::Hide();
        sendDeclined();
        if (timedout_) timedout_();
    });
    if (TimerImage) TimerImage->fillAmount = 1.f;

    // 2. buttons
    if (CloseButton) {
        // The same buttons serve every Show, so old listeners go first; otherwise one press would
        // run a handler several times.
        CloseButton->onClick.RemoveAllListeners();
        CloseButton->onClick.AddListener([this] { onClose(); });
    }
    if (ResumeButton) {
        // Undoes the switch-off that countdown() makes when time runs out.
        ResumeButton->interactable = true;
        ResumeButton->onClick.RemoveAllListeners();
        ResumeButton->onClick.AddListener([this] { onResume(false); });
    }
    if (VideoButton) {
        VideoButton->interactable = true;
        VideoButton->onClick.RemoveAllListeners();
        VideoButton->onClick.AddListener([this] { onResume(true); });
    }

    // 3. texts
    if (ResumeText) ResumeText->SetText(lossType == LossType::BrokingMD ? kBrokingMDText : kTimeOutText);
    if (PriceText) PriceText->SetText("-" + std::to_string(GameData::ChanceResumeCoin));

    // 4.
    WindowManger::Show(true);
}

void ChanceWindowManager::onClose() {
    // IsSliding is tested first, so a press during the slide does not use up the decision.
    if (IsSliding() || !decide()) return;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    StopCountdown();
    popBackAction();
    WindowManger::Hide();
    sendDeclined();
    if (timedout_) timedout_();
}

// The level's one end event when the offer is declined here (close, Back, or its time ran out).
void ChanceWindowManager::sendDeclined() {
    if (GameManager::instance)
        GameAnalytics::EndLevel(GameManager::instance->currentGroupName, GameManager::instance->currentLevelName,
                                LevelEndType::ChanseWindowTimeout);
}

void ChanceWindowManager::onResume(bool video) {
    // timedOut_ also refuses the paid choices in the second between the empty ring and the
    // automatic close.
    if (IsSliding() || timedOut_ || !decide()) return;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    popBackAction();
    WindowManger::Hide();
    StopCountdown();
    GameCallback& action = video ? playAd_ : resume_;
    if (action) action();
}

void ChanceWindowManager::OnWindowShown() {
    // Back can decline while the window is still sliding in; no countdown may start then.
    if (IsDecided()) return;
    counting_ = true;
    countdown_ = MyAnimationClass::Run(countdown(), this);
}

// Holds the ring full for kStartDelay, then redraws it each frame. With the values set in Build
// the window closes itself after about 0.3 + 10 + 1 seconds.
engine::Task ChanceWindowManager::countdown() {
    co_await engine::Seconds{kStartDelay};
    const float total = TotalTime();
    float t = 0;
    while (t < total) {
        if (stopped_) co_return;
        if (TimerImage) TimerImage->fillAmount = FillAt(t);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // A stop may arrive during the loop's last frame wait, after its own check.
    if (stopped_) co_return;
    // Ran out: the paid choices go dead, and the window closes itself a second later.
    timedOut_ = true;
    counting_ = false;
    if (TimerImage) TimerImage->fillAmount = 0.f;
    if (ResumeButton) ResumeButton->interactable = false;
    if (VideoButton) VideoButton->interactable = false;
    co_await engine::Seconds{kCloseDelay};
    // Goes through the button's listener, so running out of time follows the same path as a press
    // on Close.
    if (CloseButton)
        CloseButton->onClick.Invoke();
    else
        onClose();
}

ChanceWindowManager* ChanceWindowManager::Build(engine::GameObject* parent) {
    using namespace WindowBuild;
    engine::AwakeBatch batch;
    Frame frame = MakeFrame("ChanceWindow", parent, {900, 1200}, "window_panel_chance");
    engine::GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<ChanceWindowManager>();
    window->SetContent(panel, frame.dim);

    window->CloseButton = ButtonNode("Close", panel, {370, 520}, {110, 110}, "button_close_small");
    engine::Image* ringBack = Picture("TimerBack", panel, {0, 250}, {420, 420}, "countdown_ring_back");
    engine::Image* ring = Picture("Timer", ringBack->gameObject(), {0, 0}, {420, 420}, "countdown_ring");
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = engine::Image::Radial360Top;
    ring->fillClockwise = true;
    window->TimerImage = ring;
    // Speed 1 times a timerDuration of 10 makes TotalTime 10 seconds, and the straight curve
    // empties the ring evenly.
    window->Timer.Speed = 1.f;
    window->Timer.Transation = engine::AnimationCurve::Linear(0, 0, 1, 1);
    window->timerDuration = 10.f;

    window->ResumeText = Label("ResumeText", panel, {0, -30}, {800, 90}, 46);
    window->ResumeButton = ButtonNode("Resume", panel, {0, -180}, {560, 150}, "button_pay_chance");
    window->PriceText = Label("Price", window->ResumeButton->gameObject(), {-60, 0}, {220, 90}, 52);
    window->PriceText->SetBold(true);
    // A signed amount reads left to right ("-85"), like the price badges on the aid
    // buttons; in a right-to-left paragraph the sign would land after the digits.
    window->PriceText->SetRightToLeft(false);
    window->VideoButton = ButtonNode("Video", panel, {0, -380}, {560, 150}, "button_play_ad_chance");
    return window;
}
