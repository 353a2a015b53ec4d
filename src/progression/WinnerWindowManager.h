#pragma once
// The win window of a season level: the star rating, a praise-word picture, the
// solved word pair, the level's place in its season, the coin reward for new stars,
// a random reward for every gift collected, and the three ways on (next level, try
// again, the rewarded video). The session supplies the actions; the window only
// runs the one pressed. (The challenge win window is a window of its own, built
// with challenge mode.)
//
// Tree made by Build (sprite names for the painter in quotes):
//   WinnerWindow                     this component (stays active)
//     Dim                            "window_dim"
//     Panel                          "window_panel_win" 960 x 1500
//       Close                        "button_close_small", back to the first menu
//       Word                         praise word: "win_word_1_I", "win_word_2_I", "win_word_3_I"
//       Stars/Star0..2               "star_off", left, centre, right
//         On                         "star_on", lit one by one
//       MessageText                  the word pair (rich text)
//       LevelState                   "{0}/{1}"
//       Gifts/Gift0..2               "gift_icon", left, centre, right
//       Confetti                     "confetti" particles
//       Buttons                      the three buttons, shown last
//         NextLevel                  "button_next_level"
//         TryAgain                   "button_try_again"
//         PlayAD                     "button_play_ad"
//           CoinText                 "+50" / "+53" / "+56"
#include <array>
#include <functional>
#include <vector>
#include "puzzle/GameManager.h"

#include "progression/ResultWindow.h"
#include "puzzle/GameWindows.h"
#include "puzzle/animation/MyAnimationCurve.h"

namespace engine {
class ParticleSystem;
}

class WinnerWindowManager : public ResultWindow, public IWinnerWindowManager {
public:
    // The scale the praise word and the word pair show at before they grow in.
    static constexpr float kWordStartScale = WinShow::kPraiseStartScale;
    static WinnerWindowManager* instance;

    // ---- scene references ----
    engine::Button* PlayAD = nullptr;
    engine::Button* NextLevel = nullptr;
    engine::Button* TryAgain = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::RtlText* PlayADCoinText = nullptr;
    MyAnimationCurve Word;  // obj: the praise-word picture; Speed also paces the others
    std::vector<engine::Sprite> OneStarWords, TwoStarWords, ThreeStarWords;
    MyAnimationCurve Stars;                              // obj: the stars' row; Speed: each star
    std::array<engine::RectTransform*, 3> StarImages{};  // lit stars: left, centre, right
    engine::RtlText* MessageText = nullptr;
    engine::Text* LevelState = nullptr;
    std::array<engine::Image*, 3> GiftIcons{};  // left, centre, right
    engine::GameObject* GiftIconsContainer = nullptr;
    std::vector<engine::Image*> ActiveGiftIcons;
    engine::GameObject* Buttons = nullptr;
    engine::ParticleSystem* ConfettiParticles = nullptr;

    int StarCount = 0;
    int levelIndex = 0;
    int levelCount = 0;

    void Show(int StarCount, int newStars, GameCallback NextLevelCallBack, GameCallback TryAgainCallBack,
              GameCallback PlayADCallBack) override;

    // Gift rewards paid by the last Show, in order (for the session's record).
    const std::vector<int>& GiftRewards() const { return giftRewards_; }
    // The closing animation has run to the buttons.
    bool IsSequenceDone() const { return sequenceDone_; }

    static WinnerWindowManager* Build(engine::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowShown() override;
    void OnWindowHidden() override;

private:
    // The win's coins when the session stored them with the stars; nullptr otherwise.
    static const GameManager::WinCoins* StoredCoins();
    engine::Task sequence();
    engine::Task growStar(engine::RectTransform* star);
    void computeLevelPosition();
    void onButton(GameCallback& action, bool terminal);

    GameCallback next_, tryAgain_, playAD_;
    std::vector<int> giftRewards_;
    bool sequenceDone_ = false;
    engine::TaskHandle sequence_;
};
