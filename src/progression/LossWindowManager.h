#pragma once
// The final loss of a level: try again, and, as the session decides, either the
// keep-level advertisements (after repeated losses) or the next level (a level won
// before). Its back action and close button go back to the first menu.
//
// Tree made by Build (sprite names for the painter in quotes):
//   LossWindow                   this component (stays active)
//     Dim                        "window_dim"
//     Panel                      "window_panel_loss" 900 x 1300
//       Close                    "button_close_small"
//       Title                    title picture: "loss_word_I"
//       CauseText                texts::loss::kBrokenCause / kTimeOutCause
//       LevelState               "{0}/{1}"
//       ButtonRow                shifted down by its top offset (-25 / -20 / 0)
//         TryAgain               "button_try_again"
//         Video                  "button_play_ad" (keep-level advertisements)
//           Count                "× 3"
//         NextLevel              "button_next_level"
#include <vector>

#include "engine/ui/Sprite.h"
#include "progression/ResultWindow.h"
#include "puzzle/GameWindows.h"
#include "texts/GameTexts.h"

class LossWindowManager : public ResultWindow, public ILossWindowManager {
public:
    static LossWindowManager* instance;

    static constexpr const char* kBrokingMDText = texts::loss::kBrokenCause;
    static constexpr const char* kTimeOutText = texts::loss::kTimeOutCause;
    static constexpr int kKeepLevelAdCount = 3;
    static constexpr float kVideoRowOffset = -25.f;
    static constexpr float kNextLevelRowOffset = -20.f;
    // Try again's place in the button row when a second button sits below it.
    static constexpr float kTryAgainAboveY = 90.f;
    // ... and alone: halfway between the level's place and the panel's foot.
    static constexpr float kTryAgainAloneY = -10.f;

    // ---- scene references ----
    std::vector<engine::Sprite> WordSpriteList;
    engine::Image* TitleImage = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Button* TryAgainButton = nullptr;
    engine::Button* VideoButton = nullptr;
    engine::Text* VideoCountText = nullptr;
    engine::Button* NextLevelButton = nullptr;
    engine::RectTransform* ButtonRow = nullptr;
    engine::RtlText* CauseText = nullptr;
    engine::Text* LevelState = nullptr;

    // The top offset applied to the button row by the last Show.
    float ButtonRowTopOffset = 0.f;

    void Show(GameCallback tryAgainCallBack, GameCallback viewAdCallBack, GameCallback nextLevelCallBack,
              LossType lossType) override;

    static LossWindowManager* Build(engine::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowHidden() override;

private:
    GameCallback tryAgain_, viewAd_, nextLevel_;
    engine::Vec2 rowHome_{};
    bool rowHomeSet_ = false;
};
