/*
 * Passes a level's window requests to whichever window object has filled the matching static slot.
 * Each Show* call notes in a WindowRequest whether the slot was filled, then either moves the
 * callbacks into the window or logs its absence. Report comes last: it stores the request and
 * tells the listeners, so they hear of it after the window's Show has returned.
 */
#include "puzzle/GameWindows.h"

#include <map>
#include <utility>

#include "engine/platform/Log.h"

// The slots are plain pointers that own nothing; nothing here deletes a window.
IWinnerWindowManager* GameWindows::WinnerWindowManager = nullptr;
IChallengeWinnerWindowManager* GameWindows::ChallengeWinnerWindowManager = nullptr;
ILossWindowManager* GameWindows::LossWindowManager = nullptr;
IChanceWindowManager* GameWindows::ChanceWindowManager = nullptr;
IMDBWindowManager* GameWindows::MDBWindowManager = nullptr;
IRateUsWindowManager* GameWindows::RateUsWindowManager = nullptr;
IHelpSimulatorManager* GameWindows::HelpSimulatorManager = nullptr;
IChallengeRun* GameWindows::ChallengeRun = nullptr;

namespace {

// A function-local static is built on first use, so a listener can be added even while other
// static objects are being initialised.
std::map<int, GameWindows::Listener>& Listeners() {
    static std::map<int, GameWindows::Listener> listeners;
    return listeners;
}

std::vector<WindowRequest>& RequestLog() {
    static std::vector<WindowRequest> requests;
    return requests;
}

// endsLevel only picks the wording of the log line; nothing is stopped here.
void Missing(std::string_view window, bool endsLevel = true) {
    engine::Log::Info(std::string(window) +
                      (endsLevel ? ": not in this scene, the level stops here" : ": not in this scene, nothing shown"));
}

}  // namespace

std::string_view ToString(LossType type) { return type == LossType::BrokingMD ? "BrokingMD" : "TimeOut"; }

void GameWindows::Report(WindowRequest request) {
    // Stored before the listeners run, so one that reads Requests() finds this request at the end.
    RequestLog().push_back(request);
    // Copy: a listener may remove itself.
    auto listeners = Listeners();
    // Ids grow with each registration and the map is sorted by id, so listeners run in the order
    // they were added. One added during this loop first hears the next request.
    for (auto& [id, listener] : listeners)
        if (listener) listener(request);
}

// With an empty slot the callbacks are dropped uncalled. ShowWinnerWindow(3, 1, ...) then records
// shown = false, starCount = 3 and newStars = 1.
void GameWindows::ShowWinnerWindow(int StarCount, int newStars, GameCallback NextLevelCallBack,
                                   GameCallback TryAgainCallBack, GameCallback PlayADCallBack) {
    WindowRequest r{"WinnerWindowManager", WinnerWindowManager != nullptr, StarCount, newStars};
    if (WinnerWindowManager)
        WinnerWindowManager->Show(StarCount, newStars, std::move(NextLevelCallBack), std::move(TryAgainCallBack),
                                  std::move(PlayADCallBack));
    else
        Missing(r.window);
    // The move has to come after Missing, which still reads r.window.
    Report(std::move(r));
}

void GameWindows::ShowChallengeWinnerWindow(GameCallback NextChallengeCallBack, GameCallback TryAgainCallBack,
                                            GameCallback PlayADCallBack) {
    WindowRequest r{"ChallengeWinnerWindowManager", ChallengeWinnerWindowManager != nullptr};
    if (ChallengeWinnerWindowManager)
        ChallengeWinnerWindowManager->Show(std::move(NextChallengeCallBack), std::move(TryAgainCallBack),
                                           std::move(PlayADCallBack));
    else
        Missing(r.window);
    Report(std::move(r));
}

void GameWindows::ShowLossWindow(GameCallback tryAgainCallBack, GameCallback viewAdCallBack,
                                 GameCallback nextLevelCallBack, LossType lossType) {
    WindowRequest r{"LossWindowManager", LossWindowManager != nullptr};
    // Set by name because the star counts stand before lossType in the struct; they stay 0 here.
    r.lossType = lossType;
    if (LossWindowManager)
        LossWindowManager->Show(std::move(tryAgainCallBack), std::move(viewAdCallBack), std::move(nextLevelCallBack),
                                lossType);
    else
        Missing(r.window);
    Report(std::move(r));
}

void GameWindows::ShowChanceWindow(GameCallback timedoutCallback, GameCallback resumeCallBack,
                                   GameCallback playAdCallBack, LossType lossType) {
    WindowRequest r{"ChanceWindowManager", ChanceWindowManager != nullptr};
    r.lossType = lossType;
    if (ChanceWindowManager)
        ChanceWindowManager->Show(std::move(timedoutCallback), std::move(resumeCallBack), std::move(playAdCallBack),
                                  lossType);
    else
        Missing(r.window);
    Report(std::move(r));
}

// The request keeps the default lossType, TimeOut, which means nothing for this window.
void GameWindows::ShowMDBWindow(GameCallback tryAgainCallBack) {
    WindowRequest r{"MDBWindowManager", MDBWindowManager != nullptr};
    if (MDBWindowManager)
        MDBWindowManager->Show(std::move(tryAgainCallBack));
    else
        Missing(r.window);
    Report(std::move(r));
}

void GameWindows::ShowRateUsWindow(GameCallback onDoneClick, GameCallback onLoaterClick) {
    WindowRequest r{"RateUsWindowManager", RateUsWindowManager != nullptr};
    if (RateUsWindowManager)
        RateUsWindowManager->Show(std::move(onDoneClick), std::move(onLoaterClick));
    else
        Missing(r.window, false);
    Report(std::move(r));
}

// With no tutorial in the slot the answer is false.
bool GameWindows::IsHelpEnabeled() { return HelpSimulatorManager && HelpSimulatorManager->isHelpEnabeled(); }

// Ids start at 1 and are not reused: add, remove, add yields 1 and then 2.
int GameWindows::AddListener(Listener listener) {
    static int next = 1;
    Listeners()[next] = std::move(listener);
    return next++;
}

void GameWindows::RemoveListener(int id) { Listeners().erase(id); }

// This is the live log, not a snapshot: a later Show* call may reallocate it, so do not keep
// iterators across one.
const std::vector<WindowRequest>& GameWindows::Requests() { return RequestLog(); }

void GameWindows::ClearRequests() { RequestLog().clear(); }
