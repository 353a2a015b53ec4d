#pragma once
// The win window of a challenge run: the run's star rating, a praise word, the
// challenge's place in its season, the coins for new stars and for every gift caught
// during the run, and the three ways on (next challenge, try again, the rewarded
// video). The session supplies the actions; the window only runs the one pressed.
//
// The run's outcome (the completion mark on its last level, the rating counter and
// every coin) is stored in one commit when the window opens; the animation only
// pays out on the coin bar what is already stored.
//
// Tree made by Build (sprite names in quotes):
//   ChallengeWinnerWindow            this component (stays active)
//     Dim                            "window_dim"
//     Panel                          "window_panel_win"
//       Close                        "button_close_small", back to the first menu
//       Word                         "win_word_1_I", "win_word_2_I", "win_word_3_I"
//       Stars/Star0..2/On            "star_off", "star_on"
//       ChallangeIndex               "{0}/{1}"
//       Gift                         the gift object: "gift_{k}", triggers "start", "catch"
//       Confetti                     "confetti" particles
//       Buttons/NextChallange, TryAgain, PlayAD (CoinText)
#include <array>
#include <vector>

#include "progression/ResultWindow.h"
#include "puzzle/GameWindows.h"
#include "puzzle/animation/MyAnimationCurve.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class ChallengeWinnerWindowManager : public ResultWindow, public IChallengeWinnerWindowManager {
public:
    static ChallengeWinnerWindowManager* instance;

    // ---- scene references ----
    engine::Button* PlayAD = nullptr;
    engine::Button* NextChallange = nullptr;
    engine::Button* TryAgain = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::RtlText* PlayADCoinText = nullptr;
    MyAnimationCurve Word;
    std::vector<engine::Sprite> OneStarWords, TwoStarWords, ThreeStarWords;
    MyAnimationCurve Stars;
    std::array<engine::RectTransform*, 3> StarImages{};  // lit stars: left, centre, right
    engine::RtlText* ChallangeIndex = nullptr;
    engine::GameObject* giftObject = nullptr;
    engine::Image* giftIcon = nullptr;
    std::vector<engine::Sprite> giftImagesIcon;
    engine::GameObject* Buttons = nullptr;
    engine::ParticleSystem* ConfettiParticles = nullptr;

    int StarCount = 0;       // the rating shown
    int NewStars = 0;        // stars paid for
    int challangeIndex = 0;  // place of the run's challenge in the season's table, from 1
    int challangeCount = 0;

    void Show(GameCallback NextChallengeCallBack, GameCallback TryAgainCallBack, GameCallback PlayADCallBack) override;

    // Coins stored by the last Show: for the new stars, and one draw per gift.
    int StarCoins() const { return starCoins_; }
    const std::vector<int>& GiftRewards() const { return giftRewards_; }
    bool IsSequenceDone() const { return sequenceDone_; }

    static ChallengeWinnerWindowManager* Build(engine::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowShown() override;
    void OnWindowHidden() override;

private:
    engine::Task sequence();
    engine::Task growStar(engine::RectTransform* star);
    void computeChallengePosition();
    void onButton(GameCallback& action, bool terminal);
    void storeOutcome();

    GameCallback next_, tryAgain_, playAD_;
    int starCoins_ = 0;
    std::vector<int> giftRewards_;
    bool sequenceDone_ = false;
    engine::TaskHandle sequence_;
};
