/*
 * Opens a level and brings it to the point where its tiles fly to the grid and its clock can be
 * started. Awake notes the current level's names and the grid points; Start reads the level
 * numbers, builds dish, tiles and texts from the Step record, and chooses a lesson last, because
 * lessons look at the gifts already placed and may wrap the timer start. Letter tiles come from
 * the board's pool: preset ones go straight to the dish, the others are queued and sent one by one
 * to random free grid points. Actions left on the back stack hold an ObjectRef, so they do nothing
 * once the session is gone.
 */
#include "puzzle/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "online/RemoteConfig.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManagerShared.h"
#include "puzzle/MDPositionPoolGenerator.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SceneManagment.h"

using SPPKey = Enums::SPPKey;
using LPK = Enums::LevelPropertyKey;
using namespace gamemanager_detail;

GameManager* GameManager::instance = nullptr;
bool GameManager::CurentLevelIsFirst = false;
std::string GameManager::lastOpendLevel;
bool GameManager::isFirstChanseWindows = false;
bool GameManager::LastChallangeIsLoss = false;
int GameManager::GettedGiftByUserCount = 0;

namespace {

// A decimal text of the level profile (group names, argument texts).
int ParseNumber(const std::string& text, const char* what) {
    // A text that is no number throws here, so Start stops before a level is built from a wrong
    // number. The message names the field through `what` and quotes the text.
    if (const auto value = LevelNavigation::ParseNumber(text)) return *value;
    throw std::invalid_argument(std::string(what) + " is not a number: \"" + text + "\"");
}

}  // namespace

// The names are indexed by the numeric value of the status, so their order must follow the enum: 0
// gives "Stoped", 10 gives "Win", 12 gives "TimeOut". A new status needs its name at the same
// position and a higher bound in the check below; values outside the range give "Unknown".
std::string_view ToString(GameStatus status) {
    static constexpr std::string_view names[] = {"Stoped",
                                                 "Starting",
                                                 "Curently",
                                                 "ReplacingLocation",
                                                 "MiniDishBroke",
                                                 "MiniDishIsGoingToDish",
                                                 "MinidishIsGoingBackFromDish",
                                                 "FinishMiniDishes",
                                                 "WaitForReturnToGame",
                                                 "GameOver",
                                                 "Win",
                                                 "Pause",
                                                 "TimeOut"};
    const int i = static_cast<int>(status);
    return i >= 0 && i < 13 ? names[i] : "Unknown";
}

// True only with an installed challenge session that has a run and with loaded remote data that
// selects challenges. The pointer tests come first because the later terms dereference them.
bool GameManager::IsChallengeMode() const {
    return GameWindows::ChallengeRun && GameWindows::ChallengeRun->HasRun() && RemoteConfig::loadedData &&
           RemoteConfig::loadedData->IsChallengeBased();
}

// ---- creation and start ----

void GameManager::Awake() {
    // IsChallengeMode needs loaded remote data and is asked further down in this method, so the
    // stored data must stand in before that.
    if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
    ShowADCountForKeepLevel = 3;
    PublishAs(instance);
    IsTimerStarted = false;
    isStopGameTimer = false;

    if (IsChallengeMode()) GameWindows::ChallengeRun->OnLevelCreated();

    // Taken before InitializeGame lets the generator remove surplus points. GridPoint reads these
    // references rather than GridPoints, which is shortened later.
    gridPointRefs_.assign(GridPoints.begin(), GridPoints.end());
    board.Begin();
    currentLevelName = LevelProfileStore::CurrentLevelName();
    currentGroupName = LevelProfileStore::CurrentGroupName();
}

void GameManager::Start() {
    // The markers sit at a tile's top and bottom, so their distance is one tile height. Without
    // both markers the default of 2 stays.
    if (MiniDishTopMarker && MiniDishBottomMarker)
        MinDistanceBetwenTwoMiniDish =
            engine::Vec2::Distance(MiniDishTopMarker->position().xy(), MiniDishBottomMarker->position().xy());

    season_ = ParseNumber(currentGroupName, "the level's group");
    level_ = ParseNumber(LevelProfileStore::CurrentLevel().argument, "the level's argument");

    if (!SecurePlayerPrefs::GetBool(SPPKey::UserRated, false)) {
        if (IsChallengeMode()) {
            GameWindows::ChallengeRun->RatingRule();
        } else {
            // Group and level together identify the opening. Opening the same level again in a row
            // does not count towards the rating offer; going to another level and back does.
            const std::string opened = currentLevelName + "-" + currentGroupName;
            if (opened != lastOpendLevel) {
                lastOpendLevel = opened;
                LevelRatingRule();
            }
        }
    }

    InitializeGame(season_, level_);

    // The first two levels teach the taps: no clock there.
    if (!(season_ == 1 && (level_ == 1 || level_ == 2))) startGameTimer = [this] { SGT(); };

    ChooseTutorial();
    // Read before this run can store a win, so it holds the stars of earlier plays; a level
    // without a record counts as 0.
    oldStarCount = LevelProfileStore::GetInt(currentLevelName, LPK::StarsCount, 0);
    PushLevelBackAction();
}

// The level's own entry on the back stack: the win, the loss and the challenge
// reopening pop it, so whatever lies beneath (the menu's question) stays there.
void GameManager::PushLevelBackAction() {
    engine::ObjectRef<GameManager> self(this);
    // The entry is used up when it runs, which is why answering "no" pushes a fresh one before
    // resuming. Otherwise the next back press would reach whatever lies beneath the level.
    OnBackEventListener::PushAction([self] {
        GameManager* gm = self.get();
        if (!gm || gm->isDestroying()) return;
        gm->PauseGame();
        MessageBox::Show(OnBackEventListener::kBackToFristMenuText, MessageBox::MsgButtons::YesNoExit,
                         MessageBox::Mode::SingleLine,
                         {[self] {
                              if (self) self->LoadFirstMenu();
                          },
                          [self] {
                              if (!self) return;
                              self->PushLevelBackAction();
                              self->ResumeGame();
                          }});
    });
}

// Offers the rating window on the first counted opening of season 1 level 6, or after seven
// counted openings. With n = 6 the count becomes 7 and no offer is due by count; with n = 7 the
// first branch is taken.
void GameManager::LevelRatingRule() {
    const int n = SecurePlayerPrefs::GetInt(SPPKey::MainSceneOpenCountForRate, 0);
    bool offer = false;
    if (n + 1 > 7) {
        // Returning without touching the key keeps the count at 7, so the offer is only postponed:
        // the next counted opening of a level numbered 6 or higher makes it and starts the count
        // again.
        if (level_ < 6) return;
        SecurePlayerPrefs::DeleteKey(SPPKey::MainSceneOpenCountForRate);
        offer = true;
    } else {
        SecurePlayerPrefs::SetInt(SPPKey::MainSceneOpenCountForRate, n + 1);
        offer = level_ == 6 && season_ == 1;
    }
    if (!offer) return;
    GameWindows::ShowRateUsWindow(
        [] {
            // Only accepting sets UserRated, which ends the rule for good in Start. After a cancel
            // the counting goes on.
            SecurePlayerPrefs::SetBool(SPPKey::UserRated, true);
            GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Rating"}});
        },
        [] {
            GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Canceling"}});
        });
}

void GameManager::ChooseTutorial() {
    // Means "nothing left to teach": true outside the first five levels of season 1, and within
    // them only when all five lesson keys are set.
    bool isShow = true;
    if (season_ == 1 && level_ <= 5)
        isShow = SecurePlayerPrefs::GetBool(SPPKey::IsHelpShow1, false) &&
                 SecurePlayerPrefs::GetBool(SPPKey::IsHelpShow2, false) &&
                 SecurePlayerPrefs::GetBool(SPPKey::IsHelpShow3, false) &&
                 SecurePlayerPrefs::GetBool(SPPKey::IsHelpShow5, false) &&
                 SecurePlayerPrefs::GetBool(SPPKey::IsHelpShowGift, false);
    if (IsChallengeMode()) GameWindows::ChallengeRun->ShowProgressBar(isShow);

    // The lessons belong to the tutorial object; without one there is nothing to open
    // and the lesson keys stay unset for a build that has it.
    IHelpSimulatorManager* help = GameWindows::HelpSimulatorManager;
    if (!help) return;
    if (season_ != 1 || level_ < 1 || level_ > 5 || isShow) {
        help->CloseHelpSimulator();
        return;
    }
    // Each lesson opens once. The key is stored before the lesson is shown, so a level left in the
    // middle of a lesson does not open it again.
    auto lesson = [&](SPPKey key, const std::function<void()>& show) {
        if (SecurePlayerPrefs::GetBool(key, false)) {
            help->CloseHelpSimulator();
            return;
        }
        SecurePlayerPrefs::SetBool(key, true);
        show();
    };
    switch (level_) {
        case 1: lesson(SPPKey::IsHelpShow1, [&] { help->Show(1); }); break;
        case 2: lesson(SPPKey::IsHelpShow2, [&] { help->Show(2); }); break;
        case 3:
            lesson(SPPKey::IsHelpShow3, [&] {
                if (IsChallengeMode()) {
                    help->Show(3);
                } else {
                    // The present callback is copied first, so the wrapper starts the clock and
                    // then shows the lesson. Calling startGameTimer from inside the wrapper would
                    // call the wrapper itself.
                    auto timer = startGameTimer;
                    startGameTimer = [timer, help] {
                        if (timer) timer();
                        help->Show(3);
                    };
                }
            });
            break;
        case 4:
            // Gifts are placed only on a first visit. On a replay without them the lesson is
            // skipped and its key stays unset.
            if (dishScript->SettedGifts.empty()) {
                help->CloseHelpSimulator();
                break;
            }
            lesson(SPPKey::IsHelpShowGift, [&] { help->ShowGiftHelp(); });
            break;
        case 5: lesson(SPPKey::IsHelpShow5, [&] { help->Show(5); }); break;
        default: break;
    }
}

void GameManager::InitializeGame(int seasonNumber, int levelNumber) {
    CurentStep = StepClass::GetStep(seasonNumber, levelNumber);
    dishScript->curves = CurentStep.RotateCurves;

    // Assigned in place: totalTimeValue, starCountUntilNow and the other public references are
    // bound to this member and so show the new values.
    budget = StarBudget::ForTime(CurentStep.Time);

    if (CurentLevelIsFirst) {
        // The flag is set by whoever opens the level and cleared here, so a later build of the
        // same level places no gifts unless the flag is set again.
        for (const auto& gift : CurentStep.GiftPositions) dishScript->SetGift(static_cast<float>(gift.angle));
        CurentLevelIsFirst = false;
    }

    if (MDInitializedSize) {
        // The smaller side keeps the tiles square: a reference of 120 by 100 gives tiles of 100 by
        // 100.
        const engine::Vec2 s = MDInitializedSize->size();
        MiniDishNormalizedSize = std::min(s.x, s.y);
    }

    // Empty tiles use the same pool as the letters, so it must hold enough for both. Each pass
    // takes front(), which relies on the placement removing that tile from AllMiniDishs.
    for (int angle : CurentStep.EmptyMiniDishPosition) {
        if (AllMiniDishs.empty()) throw std::runtime_error("MainScene: the tile pool is too small for the empty tiles");
        dishScript->SetPoochMiniDishInAngle(AllMiniDishs.front(), static_cast<float>(angle));
    }

    // Split by code point, not by byte, so a letter that takes several bytes still gets one tile,
    // and `i` is its place in the answer.
    const std::u32string letters = Utf8Text::ToCodePoints(CurentStep.SecondWord);
    const float startY = Bottom ? Bottom->anchoredPosition().y : 0.f;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (AllMiniDishs.empty()) throw std::runtime_error("MainScene: the tile pool is too small for the answer");
        MiniDishScript* md = AllMiniDishs.front();
        md->rect()->SetAnchoredPosition({0, startY});
        md->rect()->SetSize({MiniDishNormalizedSize, MiniDishNormalizedSize});
        md->gameObject()->SetActive(true);
        md->Char(letters[i]);
        md->orderCharInWord = static_cast<int>(i);
        // Preset entries name a letter by its zero-based place: index 2 puts the third letter on
        // the dish from the start.
        auto preset = std::find_if(CurentStep.SettedMiniDishPosition.begin(), CurentStep.SettedMiniDishPosition.end(),
                                   [&](const PreSettedMD& p) { return p.index == static_cast<int>(i); });
        if (preset != CurentStep.SettedMiniDishPosition.end()) {
            dishScript->SetPresettMDMiniDishInAngle(md, *preset);
        } else {
            board.QueueForGrid(md);
        }
    }

    // As many points as tiles really go to the grid: a preset entry that names no
    // letter of the answer places nothing, and the points left over are destroyed.
    if (MDPositionPoolGenerator::instanse) {
        // Asked only after the loop has queued every tile. An answer of 7 letters with 2 presets,
        // for example, needs 5 points.
        const int count = static_cast<int>(board.GridTileCount());
        MDPositionPoolGenerator::instanse->GeneratePositions(count);
        // The points from `count` on are being destroyed: no list keeps them.
        if (GridPoints.size() > static_cast<size_t>(count)) GridPoints.resize(static_cast<size_t>(count));
    }

    // Must follow the tile loop, because it looks for the letters among the queued tiles.
    ShowSavedHelp();

    dishScript->GoToGame();
    if (mainTextScript) {
        mainTextScript->Text(CurentStep.FirstWord);
        if (CurentStep.Type == StepType::Motaradef)
            mainTextScript->SetMotaradefImage();
        else
            mainTextScript->SetMotazadfImage();
        mainTextScript->KatibeGoToGame(0.5f, CurentStep.SecondWord);
    }
    engine::RunTask(ArrangeMiniDishesOnGrid(), this);
}

engine::Task GameManager::ArrangeMiniDishesOnGrid() {
    co_await engine::Seconds{MiniDishLoading.Speed};
    // Fixed before the first tile leaves, so the number of flights does not depend on how the
    // queue changes while tiles are sent.
    const int k = static_cast<int>(MiniDishsOnGridInFuture.size());
    std::vector<int> free;
    for (int i = 0; i < k; ++i) free.push_back(i);
    for (int n = 0; n < k; ++n) {
        // Drawing from the list of free indices gives each point to one tile. With free = {0, 1,
        // 2} and pick = 1, point 1 is used and {0, 2} remain.
        const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
        const int index = free[static_cast<size_t>(pick)];
        MiniDishScript* md = board.SendToGrid();
        md->GotoGridPoint(index, [this] { MiniDishAriveToGrid(); });
        free.erase(free.begin() + pick);
        co_await engine::Seconds{MiniDishLoading.Speed * 0.5f};
    }
}

// Runs at each landing and tells the board whether some tile on the grid is still moving, so the
// board can tell the last arrival from the earlier ones.
void GameManager::MiniDishAriveToGrid() {
    const bool moving = std::any_of(MiniDishsOnGrid.begin(), MiniDishsOnGrid.end(),
                                    [](const MiniDishScript* md) { return md->IsMoving(); });
    board.ArrivedOnGrid(moving);
}

engine::RectTransform* GameManager::GridPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(gridPointRefs_.size())) return nullptr;
    const auto& ref = gridPointRefs_[static_cast<size_t>(index)];
    return ref.usable() ? ref.get() : nullptr;
}

// Wraps a member function for windows or the wallet, which may answer after the level has closed;
// the call is then dropped.
GameCallback GameManager::Later(void (GameManager::*action)()) {
    engine::ObjectRef<GameManager> self(this);
    return [self, action] {
        if (GameManager* gm = self.get()) (gm->*action)();
    };
}

void GameManager::LoadFirstMenu() {
    if (engine::SceneManager::IsRegistered("FirstMenu"))
        SceneManagment::LoadFirstMenu();  // through the season cover
    else
        engine::Log::Info("GameManager: no first menu in this build");
}

void GameManager::OnClickBackToMenu() {
    // The action is taken off the stack before it runs, so an action may push itself again, as the
    // level's own entry does.
    if (auto action = OnBackEventListener::PopAction("")) action();
}
