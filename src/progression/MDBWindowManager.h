#pragma once
// The short broken-tile notice: a picture and a single try-again button. Back and
// the close button go to the first menu.
//
// Tree made by Build (sprite names for the painter in quotes):
//   MDBWindow                    this component (stays active)
//     Dim                        "window_dim"
//     Panel                      "window_panel_mdb" 860 x 1000
//       Close                    "button_close_small"
//       Picture                  "broken_word_I", grows in once the window is in
//       TryAgain                 "button_try_again"
#include <vector>

#include "engine/ui/Sprite.h"
#include "progression/ResultWindow.h"
#include "puzzle/GameWindows.h"
#include "puzzle/animation/MyAnimationCurve.h"

class MDBWindowManager : public ResultWindow, public IMDBWindowManager {
public:
    static MDBWindowManager* instance;
    static constexpr float kPictureDelay = 0.1f;

    std::vector<engine::Sprite> WordSpriteList;
    MyAnimationCurve Picture;  // obj: the picture
    engine::Button* TryAgainButton = nullptr;
    engine::Button* CloseButton = nullptr;

    void Show(GameCallback tryAgainCallBack) override;

    static MDBWindowManager* Build(engine::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowShown() override;
    void OnWindowHidden() override;

private:
    GameCallback tryAgain_;
};
