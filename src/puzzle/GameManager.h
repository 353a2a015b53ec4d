#pragma once
// The session controller of a level: builds the level from its Step record, lays out
// the letter tiles, runs the level timer and its stars, keeps the session state that
// every tap checks, and decides what follows a win, a time-out or broken tiles.
//
// One per game scene, published in `instance` when created (Awake); the dish, the
// tiles and the grid generator reach it there. The scene builder fills the scene
// references before Awake runs.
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

enum class GameStatus : std::int32_t {
    Stoped = 0,
    Starting = 1,
    Curently = 2,
    ReplacingLocation = 3,
    MiniDishBroke = 4,
    MiniDishIsGoingToDish = 5,
    MinidishIsGoingBackFromDish = 6,
    FinishMiniDishes = 7,
    WaitForReturnToGame = 8,
    GameOver = 9,
    Win = 10,
    Pause = 11,
    TimeOut = 12,
};
std::string_view ToString(GameStatus status);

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
    engine::GameObject* MDObjectPool = nullptr;            // the tiles' parent
    engine::RectTransform* MiniDishTopMarker = nullptr;     // a tile's top and bottom
    engine::RectTransform* MiniDishBottomMarker = nullptr;
    engine::RectTransform* Bottom = nullptr;               // where tiles start
    engine::RectTransform* MDInitializedSize = nullptr;    // tile-size reference
    MyAnimationCurve MiniDishLoading;                       // flight to the grid
    float moveToNextPointSpeed = 8.f;                      // reshuffle easing rate (1/s)
    float moveToDishSpeed = 2400.f;                        // undo flight (units/s)
    std::vector<engine::CanvasGroup*> LoadTransparent;
    std::vector<engine::RectTransform*> GettedGiftPosition;
    std::vector<engine::Sprite> HellpImages;
    std::vector<std::vector<engine::Sprite>> BrokenMiniDishesSprites;  // per season
    std::vector<engine::Sprite> ChoclatesSprites;
    std::vector<engine::Sprite> BrokenChoclatesSprites;

    // ---- session state ----
    ::GameStatus gameStatus = ::GameStatus::Stoped;
    Step CurentStep;
    std::string currentLevelName;
    std::string currentGroupName;
    bool IsTimerStarted = false;
    bool isStopGameTimer = false;
    bool gameIsPaused = false;
    bool TimerToReseting = false;
    std::function<void()> startGameTimer;
    float totalTimeValue = 0;
    float totalRemainedTimeValue = 0;
    float amountOfTimeOfEachStar = 0;
    float amountOfTimeForDeletNextStar = 0;
    int starCountUntilNow = 3;
    int oldStarCount = 0;
    int ShowADCountForKeepLevel = 3;
    LossType lossType = LossType::TimeOut;
    float MinDistanceBetwenTwoMiniDish = 2;
    float MiniDishNormalizedSize = 0;
    int HelpCount = 0;
    int activeGift = 0;
    std::vector<engine::RectTransform*> GettedGiftByUser;

    // ---- tile lists ----
    std::vector<MiniDishScript*> AllMiniDishs;
    std::vector<MiniDishScript*> MiniDishsOnGridInFuture;
    std::vector<MiniDishScript*> MiniDishsOnGrid;
    std::vector<MiniDishScript*> MiniDishsOnDish;
    std::vector<MiniDishScript*> AllActiveMiniDishsOnGame;
    std::vector<MiniDishScript*> PoochMiniDishes;
    std::vector<MiniDishScript*> BrokenMiniDishes;
    MiniDishScript* MiniDishOnWay = nullptr;

    // ---- state ----
    ::GameStatus GameStatus() const { return gameStatus; }
    void GameStatus(::GameStatus status) { gameStatus = status; }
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
    void UnLockNextLevel();
    // Opens a level the way pressing it on the level map does: the first-visit flag
    // goes to CurentLevelIsFirst, the level's start event is sent, and the level's
    // scene loads through the level profile.
    static void OpenLevel(const LevelProfileLevel& level);
    // The countdown and stars, run by the dish on every frame it turns.
    void UpdateGameTimer(float deltaTime);
    // True when a loss now would be offered a second chance.
    bool QualifiesForSecondChance() const;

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
    void BrokeMD_ChanceResumeCallBack();
    void BrokeMD_ChancePlayAdCallBack();
    void _undo_BrokeMD(bool result);
    // The second chance after a time-out (declining it is GameOver).
    void Timeout_ChanceResumeCallBack();
    void Timeout_ChancePlayAdCallBack();
    void _undo_Timeout(bool result);
    // Opens the chance window 1.5 s from now with these three answers, unless a chance
    // was already offered in this run; returns whether it did.
    bool OfferSecondChance(void (GameManager::*declined)(), void (GameManager::*resume)(),
                           void (GameManager::*playAd)());
    // The rewarded-video round every offer shares: with no advertisement the "no
    // content" message runs `onNoAd` when closed; an unfinished video is reported
    // and the player may try the same offer again (`retry`) or give up (`onGiveUp`);
    // a watched video runs `onWatched`. Empty actions do nothing.
    using SessionAction = std::function<void(GameManager&)>;
    void OfferRewardedVideo(PlayRVLocation location, void (GameManager::*retry)(), SessionAction onNoAd,
                            SessionAction onGiveUp, std::function<void(GameManager&, ADPublisher)> onWatched);
    // Gifts a landing tile touched.
    void catchGift(engine::RectTransform* item);
    void HideGift(engine::RectTransform* item);

    void InitializeGame(int seasonNumber, int levelNumber);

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
    // Takes `price` coins, then runs `then` with whether they were taken.
    void Charge(int price, std::function<void(bool)> then);
    int AnswerLength() const;

    int season_ = 0;
    int level_ = 0;
};
