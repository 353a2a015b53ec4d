#pragma once
// The second-chance offer after a time-out or broken tiles: pay ChanceResumeCoin
// (85) or watch a rewarded video to go on, or close it and lose. A countdown ring
// runs out on its own: the two paid buttons go dead and a second later the window
// closes itself as if the player had closed it. Back counts as declining.
//
// Tree made by Build (sprite names for the painter in quotes):
//   ChanceWindow                 this component (stays active)
//     Dim                        "window_dim"
//     Panel                      "window_panel_chance" 900 x 1200
//       Close                    "button_close_small"
//       TimerBack                "countdown_ring_back"
//         Timer                  "countdown_ring", radial fill (the countdown)
//       ResumeText               texts::chance::kTimeOutResume / kBrokenResume
//       Resume                   "button_pay_chance", pays the price
//         Price                  "-85"
//       Video                    "button_play_ad_chance", a rewarded video
#include "progression/ResultWindow.h"
#include "puzzle/GameWindows.h"
#include "puzzle/animation/MyAnimationCurve.h"
#include "texts/GameTexts.h"

class ChanceWindowManager : public ResultWindow, public IChanceWindowManager {
public:
    static ChanceWindowManager* instance;

    static constexpr const char* kTimeOutText = texts::chance::kTimeOutResume;
    static constexpr const char* kBrokingMDText = texts::chance::kBrokenResume;
    static constexpr float kStartDelay = 0.3f;
    static constexpr float kCloseDelay = 1.f;

    // ---- scene references ----
    engine::Button* CloseButton = nullptr;
    engine::Button* ResumeButton = nullptr;
    engine::Button* VideoButton = nullptr;
    engine::RtlText* ResumeText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* TimerImage = nullptr;
    MyAnimationCurve Timer;      // Speed and Transation shape the countdown
    float timerDuration = 10.f;  // seconds

    void Show(GameCallback timedoutCallback, GameCallback resumeCallBack, GameCallback playAdCallBack,
              LossType lossType) override;
    // Stops the countdown where it is.
    void StopCountdown();
    bool IsCountdownRunning() const { return counting_; }
    // The countdown ran out (the paid buttons are dead, the window closes itself).
    bool IsTimedOut() const { return timedOut_; }

    // Ring fill for elapsed time t of the countdown.
    float FillAt(float t) const;
    float TotalTime() const { return Timer.Speed * timerDuration; }

    static ChanceWindowManager* Build(engine::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowShown() override;

private:
    engine::Task countdown();
    void onClose();
    void sendDeclined();
    void onResume(bool video);

    GameCallback timedout_, resume_, playAd_;
    LossType lossType_ = LossType::TimeOut;
    bool counting_ = false;
    bool stopped_ = false;
    bool timedOut_ = false;
    engine::TaskHandle countdown_;
};
