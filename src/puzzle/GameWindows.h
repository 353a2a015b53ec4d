#pragma once
// The windows and helpers a level opens once play is decided: the result windows
// (WinnerWindowManager, ChallengeWinnerWindowManager, LossWindowManager,
// ChanceWindowManager, MDBWindowManager), the rate window and the tutorial.
//
// They are scene objects built elsewhere; each one fills its slot here when it is
// created and clears it when destroyed. The session asks through the Show* calls
// below. A window that is not in the scene cannot be opened: the call writes one log
// line and the level stays where it stopped (frozen, as it would be under the
// window). Every request, shown or not, is reported to the listeners, so tools and
// tests can follow how a level ended without reaching into the session.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using GameCallback = std::function<void()>;

// Why a level was lost (the loss window's own enumeration; kept here so the session
// does not depend on the window's build).
enum class LossType : int { TimeOut = 0, BrokingMD = 1 };
std::string_view ToString(LossType type);

class IWinnerWindowManager {
public:
    virtual ~IWinnerWindowManager() = default;
    virtual void Show(int StarCount, int newStars, GameCallback NextLevelCallBack, GameCallback TryAgainCallBack,
                      GameCallback PlayADCallBack) = 0;
};

class IChallengeWinnerWindowManager {
public:
    virtual ~IChallengeWinnerWindowManager() = default;
    virtual void Show(GameCallback NextChallengeCallBack, GameCallback TryAgainCallBack,
                      GameCallback PlayADCallBack) = 0;
};

class ILossWindowManager {
public:
    virtual ~ILossWindowManager() = default;
    // viewAdCallBack and nextLevelCallBack may be empty: that choice is not offered.
    virtual void Show(GameCallback tryAgainCallBack, GameCallback viewAdCallBack, GameCallback nextLevelCallBack,
                      LossType lossType) = 0;
};

class IChanceWindowManager {
public:
    virtual ~IChanceWindowManager() = default;
    virtual void Show(GameCallback timedoutCallback, GameCallback resumeCallBack, GameCallback playAdCallBack,
                      LossType lossType) = 0;
};

class IMDBWindowManager {
public:
    virtual ~IMDBWindowManager() = default;
    virtual void Show(GameCallback tryAgainCallBack) = 0;
};

class IRateUsWindowManager {
public:
    virtual ~IRateUsWindowManager() = default;
    virtual void Show(GameCallback onDoneClick, GameCallback onLoaterClick) = 0;
};

// The tutorial simulator of the first levels.
class IHelpSimulatorManager {
public:
    virtual ~IHelpSimulatorManager() = default;
    virtual void Show(int level) = 0;
    virtual void ShowGiftHelp() = 0;
    // Destroys the tutorial object and clears its instance.
    virtual void CloseHelpSimulator() = 0;
    // A lesson is running (aids cost nothing, the win waits longer).
    virtual bool isHelpEnabeled() const = 0;
};

// A challenge run (a season played as a run of consecutive levels). The session asks
// it at the points where a challenge level differs from a season level. With the
// switch on but no run going (a level opened on its own), the level plays in level
// mode.
class IChallengeRun {
public:
    virtual ~IChallengeRun() = default;
    // A run is going (a challenge was opened and the first menu has not loaded since).
    virtual bool HasRun() const = 0;
    // Creation of a level of the run (first level: progress bar, fade-in).
    virtual void OnLevelCreated() = 0;
    virtual void RatingRule() = 0;
    virtual void ShowProgressBar(bool show) = 0;
    // LastOpendLevelIndex >= floor(0.8 x levels of the challenge).
    virtual bool QualifiesForSecondChance() const = 0;
    // A won level with its stars: counts them and moves the bar on. True when it was
    // the run's last level (the session opens the challenge win window); otherwise
    // the run goes on to its next level by itself.
    virtual bool OnLevelWon(int stars) = 0;
    // After a loss: reopens the current challenge.
    virtual void ReopenCurrentChallenge() = 0;
    // Try again from a window: reopens the current challenge.
    virtual void OpenThisChallenge() = 0;
    // The next challenge of the season (its first level is known to exist).
    virtual void NextChallenge() = 0;
    // The run's star rating (the average of its levels' best stars), which the
    // challenge win window's video bonus is counted from.
    virtual int StarRating() const = 0;
};

struct WindowRequest {
    std::string window;  // e.g. "WinnerWindowManager"
    bool shown = false;  // false: the window is not in this scene
    int starCount = 0;   // win windows
    int newStars = 0;
    LossType lossType = LossType::TimeOut;  // loss and chance windows
};

class GameWindows {
public:
    static IWinnerWindowManager* WinnerWindowManager;
    static IChallengeWinnerWindowManager* ChallengeWinnerWindowManager;
    static ILossWindowManager* LossWindowManager;
    static IChanceWindowManager* ChanceWindowManager;
    static IMDBWindowManager* MDBWindowManager;
    static IRateUsWindowManager* RateUsWindowManager;
    static IHelpSimulatorManager* HelpSimulatorManager;
    static IChallengeRun* ChallengeRun;

    static void ShowWinnerWindow(int StarCount, int newStars, GameCallback NextLevelCallBack,
                                 GameCallback TryAgainCallBack, GameCallback PlayADCallBack);
    static void ShowChallengeWinnerWindow(GameCallback NextChallengeCallBack, GameCallback TryAgainCallBack,
                                          GameCallback PlayADCallBack);
    static void ShowLossWindow(GameCallback tryAgainCallBack, GameCallback viewAdCallBack,
                               GameCallback nextLevelCallBack, LossType lossType);
    static void ShowChanceWindow(GameCallback timedoutCallback, GameCallback resumeCallBack,
                                 GameCallback playAdCallBack, LossType lossType);
    static void ShowMDBWindow(GameCallback tryAgainCallBack);
    static void ShowRateUsWindow(GameCallback onDoneClick, GameCallback onLoaterClick);

    static bool IsHelpEnabeled();

    using Listener = std::function<void(const WindowRequest&)>;
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static const std::vector<WindowRequest>& Requests();  // since the last ClearRequests
    static void ClearRequests();

private:
    static void Report(WindowRequest request);
};
