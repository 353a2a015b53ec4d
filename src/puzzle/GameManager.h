#pragma once
// The session controller of a level: builds the level from its Step record, lays out
// the letter tiles, runs the level timer and its stars, keeps the session state that
// every tap checks, and decides what follows a win, a time-out or broken tiles.
//
// One per game scene, published in `instance` when created (Awake). The scene
// builder fills the scene references before Awake runs and hands the session to the
// dish and the tiles. The tiles and the play state belong to `board`; the time
// budget to `budget`; what follows a win to LevelNavigation.
//
// The work is split by concern: GameManager.cpp (creation and set-up),
// GameManagerTimer.cpp (clock, stars, pause), GameManagerWin.cpp (win and
// navigation), GameManagerLoss.cpp (losses and the second chance),
// GameManagerGifts.cpp, GameManagerKeepLevel.cpp, GameManagerAids.cpp.
//
// Challenge runs (the remote switch GamePlayBaseType = ChallangeBase) go through
// the challenge session of their own build; until one is installed the controller
// plays every level in level mode.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/ADPublisher.h"
#include "ads_analytics/AnalyticsTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Sprite.h"
#include "puzzle/GameWindows.h"
#include "puzzle/LevelNavigation.h"
#include "puzzle/StarBudget.h"
#include "puzzle/TileBoard.h"
#include "puzzle/animation/MyAnimationCurve.h"
#include "puzzle/catalogue/Step.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

class DishScript;
class MiniDishScript;
class MainTextScript;
class TempratorManager;
class GameUIButtonAllert;
struct LevelProfileLevel;

class GameManager : public engine::Component {
public:
    // ---- process-wide ----
    static GameManager* instance;
    static bool CurentLevelIsFirst;
    static std::string lastOpendLevel;
    static bool isFirstChanseWindows;
    static bool LastChallangeIsLoss;
    static int GettedGiftByUserCount;

    // ---- scene references (filled by the scene builder) ----
    DishScript* dishScript = nullptr;
    MainTextScript* mainTextScript = nullptr;
    TempratorManager* tempratorManager = nullptr;
    engine::RectTransform* ResetTimerButton = nullptr;
    engine::RectTransform* UndoButton = nullptr;
    engine::RectTransform* HelpWordButton = nullptr;
    GameUIButtonAllert* ResetTimerAllert = nullptr;
    GameUIButtonAllert* UndoAllert = nullptr;
    std::vector<engine::RectTransform*> GridPoints;
    engine::GameObject* MDObjectPool = nullptr;          // the tiles' parent
    engine::RectTransform* MiniDishTopMarker = nullptr;  // a tile's top and bottom
    engine::RectTransform* MiniDishBottomMarker = nullptr;
    engine::RectTransform* Bottom = nullptr;             // where tiles start
    engine::RectTransform* MDInitializedSize = nullptr;  // tile-size reference
    MyAnimationCurve MiniDishLoading;                    // flight to the grid
    float moveToNextPointSpeed = 8.f;                    // reshuffle easing rate (1/s)
    float moveToDishSpeed = 2400.f;                      // undo flight (units/s)
    std::vector<engine::CanvasGroup*> LoadTransparent;
    std::vector<engine::RectTransform*> GettedGiftPosition;
    std::vector<engine::Sprite> HellpImages;
    std::vector<std::vector<engine::Sprite>> BrokenMiniDishesSprites;  // per season
    std::vector<engine::Sprite> ChoclatesSprites;
    std::vector<engine::Sprite> BrokenChoclatesSprites;

    // ---- session state ----
    Step CurentStep;
    std::string currentLevelName;
    std::string currentGroupName;
    bool IsTimerStarted = false;
    bool isStopGameTimer = false;
    bool gameIsPaused = false;
    bool TimerToReseting = false;
    std::function<void()> startGameTimer;
    StarBudget budget;
    const float& totalTimeValue{budget.totalTimeValue};
    const float& totalRemainedTimeValue{budget.totalRemainedTimeValue};
    const float& amountOfTimeOfEachStar{budget.amountOfTimeOfEachStar};
    const float& amountOfTimeForDeletNextStar{budget.amountOfTimeForDeletNextStar};
    const int& starCountUntilNow{budget.starCountUntilNow};
    int oldStarCount = 0;
    int ShowADCountForKeepLevel = 3;
    LossType lossType = LossType::TimeOut;
    float MinDistanceBetwenTwoMiniDish = 2;
    float MiniDishNormalizedSize = 0;
    int HelpCount = 0;
    int activeGift = 0;
    std::vector<engine::RectTransform*> GettedGiftByUser;

    // ---- tile lists and play state: owned by the board, read here ----
    TileBoard board;
    const std::vector<MiniDishScript*>& AllMiniDishs{board.AllMiniDishs()};
    const std::vector<MiniDishScript*>& MiniDishsOnGridInFuture{board.MiniDishsOnGridInFuture()};
    const std::vector<MiniDishScript*>& MiniDishsOnGrid{board.MiniDishsOnGrid()};
    const std::vector<MiniDishScript*>& MiniDishsOnDish{board.MiniDishsOnDish()};
    const std::vector<MiniDishScript*>& AllActiveMiniDishsOnGame{board.AllActiveMiniDishsOnGame()};
    const std::vector<MiniDishScript*>& PoochMiniDishes{board.PoochMiniDishes()};
    const std::vector<MiniDishScript*>& BrokenMiniDishes{board.BrokenMiniDishes()};
    MiniDishScript* const& MiniDishOnWay{board.MiniDishOnWay()};
    const ::GameStatus& gameStatus{board.Status()};

    // ---- state ----
    ::GameStatus GameStatus() const { return board.Status(); }
    bool IsChallengeMode() const;

    // ---- operations other parts call ----
    void PauseGame();
    void ResumeGame();
    void StartGameTimer();
    void SGT();
    void GameWin();
    void TimeoutGameOver();
    void MiniDishAriveToGrid();
    void OnClickBackToMenu();
    void GameOver();
    void tryAgainCallBack();
    void WinnerWindowNextLevelCallBack();
    // The challenge win window's "next challenge": the next challenge of the season,
    // the first menu when the season is over, or the all-levels message.
    void ChallengeWinnerWindow_NextChallengeCallBack();
    void UnLockNextLevel();
    // Opens a level the way pressing it on the level map does: the first-visit flag
    // goes to CurentLevelIsFirst, the level's start event is sent, and the level's
    // scene loads through the level profile.
    static void OpenLevel(const LevelProfileLevel& level);
    // The countdown and stars, run by the dish on every frame it turns.
    void UpdateGameTimer(float deltaTime);
    // True when a loss now would be offered a second chance.
    bool QualifiesForSecondChance() const;

    // The coins of a won level, stored with its stars the moment the word is
    // complete; the win window pays them out on the coin bar without storing again.
    struct WinCoins {
        bool stored = false;
        int stars = 0;           // for the new stars
        std::vector<int> gifts;  // one draw per collected gift, in gift order
    };
    const WinCoins& StoredWinCoins() const { return winCoins_; }

    void WinnerWindowPlayADCallBack();
    void ShowAdKeepLevel();

    // ---- player aids (charged through the wallet; free while a lesson runs) ----
    void OnClickUndo();
    void Undo(bool result);
    void OnClickHelpWord();
    void helpWord(bool result);
    void ShowSavedHelp();
    void OnClickResetGameTimer();
    void resetGameTime(bool result);
    void ClickReplaceLocationMiniDishes();
    void ReplaceLocationMiniDishes();

    // Broken tiles (the tile just placed is last in BrokenMiniDishes).
    void BrokeMiniDishes();
    void BrokeMD_ChanceTimedoutCallback();
    void BrokeMD_ChanceResumeCallBack() { PayForChance(LossType::BrokingMD); }
    void BrokeMD_ChancePlayAdCallBack() { WatchForChance(LossType::BrokingMD); }
    void _undo_BrokeMD(bool result) { AcceptChance(LossType::BrokingMD, result); }
    // The second chance after a time-out (declining it is GameOver).
    void Timeout_ChanceResumeCallBack() { PayForChance(LossType::TimeOut); }
    void Timeout_ChancePlayAdCallBack() { WatchForChance(LossType::TimeOut); }
    void _undo_Timeout(bool result) { AcceptChance(LossType::TimeOut, result); }

    // One second-chance flow for both causes. The offer opens the chance window
    // 1.5 s from now unless a chance was already offered in this run (returns
    // whether it did). Declining ends the level by its cause; paying or watching
    // restores the full budget and 3 stars, and after broken tiles also mends them
    // and takes the offending tile back.
    bool OfferSecondChance(LossType cause);
    void DeclineChance(LossType cause);
    void GiveUpChance(LossType cause);
    void PayForChance(LossType cause);
    void WatchForChance(LossType cause);
    void AcceptChance(LossType cause, bool result);

    // The rewarded-video round every offer shares: with no advertisement the "no
    // content" message runs `onNoAd` when closed; an unfinished video is reported
    // and the player may try the same offer again (`retry`) or give up (`onGiveUp`);
    // a watched video runs `onWatched`. Empty actions do nothing. Every action runs
    // only while the session still exists.
    using SessionAction = std::function<void(GameManager&)>;
    void OfferRewardedVideo(PlayRVLocation location, SessionAction retry, SessionAction onNoAd, SessionAction onGiveUp,
                            std::function<void(GameManager&, ADPublisher)> onWatched);
    // Gifts a landing tile touched.
    void catchGift(engine::RectTransform* item);
    void HideGift(engine::RectTransform* item);

    void InitializeGame(int seasonNumber, int levelNumber);
    // Grid point `index` while it exists; nullptr for an index out of range or a
    // point the grid generator has removed.
    engine::RectTransform* GridPoint(int index) const;

    // Level number of the current level (its argument text) and season (group).
    int SeasonNumber() const { return season_; }
    int LevelNumber() const { return level_; }

    void Awake() override;
    void Start() override;

private:
    engine::Task ArrangeMiniDishesOnGrid();
    void _showLossWindow();
    void LevelRatingRule();
    void ChooseTutorial();
    void HideAlerts();
    void ScaleAidButtons(float scale, float seconds);
    void LoadFirstMenu();
    void PushLevelBackAction();
    void ShowAllLevelsPlayedMessage();
    void AfterWin();
    // Stores the win: completion, next level, stars and the win's coins, in one commit.
    void StoreWin();
    // A callback for another object (window, message box, wallet) that runs `action`
    // on this session only while it exists.
    GameCallback Later(void (GameManager::*action)());
    // Reports a damaged next level; the player is sent to the first menu.
    void ReportDamagedNext(const LevelNavigation::Next& next, const char* method);
    LevelNavigation::Next ResolveNext() const;
    // Takes `price` coins, then runs `then` with whether they were taken.
    void Charge(int price, std::function<void(bool)> then);
    int AnswerLength() const;

    int season_ = 0;
    int level_ = 0;
    bool winStored_ = false;
    WinCoins winCoins_;
    // GridPoints as the scene gave them, taken when created: the grid generator
    // destroys the points a level does not use.
    std::vector<engine::ObjectRef<engine::RectTransform>> gridPointRefs_;
};
