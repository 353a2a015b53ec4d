#include "puzzle/GameManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "online/RemoteConfig.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameUIButtonAllert.h"
#include "puzzle/MDPositionPoolGenerator.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/TempratorManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"

using SPPKey = Enums::SPPKey;
using LPK = Enums::LevelPropertyKey;

GameManager* GameManager::instance = nullptr;
bool GameManager::CurentLevelIsFirst = false;
std::string GameManager::lastOpendLevel;
bool GameManager::isFirstChanseWindows = false;
bool GameManager::LastChallangeIsLoss = false;
int GameManager::GettedGiftByUserCount = 0;

namespace {

constexpr engine::Color kThermometerRed{1, 0, 0, 1};
constexpr engine::Color kThermometerTwoStars{210 / 255.f, 138 / 255.f, 0, 1};
constexpr engine::Color kThermometerOneStar{255 / 255.f, 149 / 255.f, 0, 1};

constexpr const char* kAllLevelsPlayedText =
    "برای ادامه بازی منتظر بروزرسانی بعدی ما باشید.\n"
    "لطفا با ثبت نظر خود و امتیاز  به بازی از ما حمایت کنید.\n\n"
    "با سپاس و درود.";
constexpr const char* kNoAdContentText = "محتوایی از سوی ارائه دهنده تبلیغ یافت نشد.";
constexpr const char* kAdNotCompletedText = "مشاهده کامل تبلیغ موفقیت آمیز نبود.";

std::string WithCount(std::string text, int count) {
    text.replace(text.find("{0}"), 3, std::to_string(count));
    return text;
}

// A decimal text of the level profile (group names, argument texts).
int ParseNumber(const std::string& text, const char* what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string(what) + " is not a number: \"" + text + "\"");
    return value;
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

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

bool GameManager::IsChallengeMode() const {
    return GameWindows::ChallengeRun && RemoteConfig::loadedData && RemoteConfig::loadedData->IsChallengeBased();
}

// ---- creation and start ----

void GameManager::Awake() {
    if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
    ShowADCountForKeepLevel = 3;
    PublishAs(instance);
    IsTimerStarted = false;
    isStopGameTimer = false;

    if (IsChallengeMode()) GameWindows::ChallengeRun->OnLevelCreated();

    GameStatus(::GameStatus::Starting);
    currentLevelName = LevelProfileStore::CurrentLevelName();
    currentGroupName = LevelProfileStore::CurrentGroupName();
}

void GameManager::Start() {
    if (MiniDishTopMarker && MiniDishBottomMarker)
        MinDistanceBetwenTwoMiniDish =
            engine::Vec2::Distance(MiniDishTopMarker->position().xy(), MiniDishBottomMarker->position().xy());

    season_ = ParseNumber(currentGroupName, "the level's group");
    level_ = ParseNumber(LevelProfileStore::CurrentLevel().argument, "the level's argument");

    if (!SecurePlayerPrefs::GetBool(SPPKey::UserRated, false)) {
        if (IsChallengeMode()) {
            GameWindows::ChallengeRun->RatingRule();
        } else {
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
    oldStarCount = LevelProfileStore::GetInt(currentLevelName, LPK::StarsCount, 0);
    PushLevelBackAction();
}

// The level's own entry on the back stack: the win, the loss and the challenge
// reopening pop it, so whatever lies beneath (the menu's question) stays there.
void GameManager::PushLevelBackAction() {
    engine::ObjectRef<GameManager> self(this);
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

void GameManager::LevelRatingRule() {
    const int n = SecurePlayerPrefs::GetInt(SPPKey::MainSceneOpenCountForRate, 0);
    bool offer = false;
    if (n + 1 > 7) {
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
            SecurePlayerPrefs::SetBool(SPPKey::UserRated, true);
            GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Rating"}});
        },
        [] { GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Canceling"}}); });
}

void GameManager::ChooseTutorial() {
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
                    auto timer = startGameTimer;
                    startGameTimer = [timer, help] {
                        if (timer) timer();
                        help->Show(3);
                    };
                }
            });
            break;
        case 4:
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

    const float t = CurentStep.Time > 0 ? CurentStep.Time : 3.f;
    totalTimeValue = totalRemainedTimeValue = t * 360.f;
    amountOfTimeOfEachStar = t * 360.f / 3.f;
    amountOfTimeForDeletNextStar = t * 360.f - t * 360.f / 3.f;

    if (CurentLevelIsFirst) {
        for (const auto& gift : CurentStep.GiftPositions) dishScript->SetGift(static_cast<float>(gift.angle));
        CurentLevelIsFirst = false;
    }

    if (MDInitializedSize) {
        const engine::Vec2 s = MDInitializedSize->size();
        MiniDishNormalizedSize = std::min(s.x, s.y);
    }

    for (int angle : CurentStep.EmptyMiniDishPosition) {
        if (AllMiniDishs.empty()) throw std::runtime_error("MainScene: the tile pool is too small for the empty tiles");
        dishScript->SetPoochMiniDishInAngle(AllMiniDishs.front(), static_cast<float>(angle));
    }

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
        auto preset = std::find_if(CurentStep.SettedMiniDishPosition.begin(), CurentStep.SettedMiniDishPosition.end(),
                                   [&](const PreSettedMD& p) { return p.index == static_cast<int>(i); });
        if (preset != CurentStep.SettedMiniDishPosition.end())
            dishScript->SetPresettMDMiniDishInAngle(md, *preset);
        else
            MiniDishsOnGridInFuture.push_back(md);
        EraseOne(AllMiniDishs, md);
    }

    if (MDPositionPoolGenerator::instanse)
        MDPositionPoolGenerator::instanse->GeneratePositions(
            static_cast<int>(letters.size() - CurentStep.SettedMiniDishPosition.size()));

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
    const int k = static_cast<int>(MiniDishsOnGridInFuture.size());
    std::vector<int> free;
    for (int i = 0; i < k; ++i) free.push_back(i);
    for (int n = 0; n < k; ++n) {
        const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
        const int index = free[static_cast<size_t>(pick)];
        MiniDishScript* md = MiniDishsOnGridInFuture.front();
        md->GotoGridPoint(index, [this] { MiniDishAriveToGrid(); });
        MiniDishsOnGrid.push_back(md);
        AllActiveMiniDishsOnGame.push_back(md);
        MiniDishsOnGridInFuture.erase(MiniDishsOnGridInFuture.begin());
        free.erase(free.begin() + pick);
        co_await engine::Seconds{MiniDishLoading.Speed * 0.5f};
    }
}

void GameManager::MiniDishAriveToGrid() {
    const size_t expected = Utf8Text::Length(CurentStep.SecondWord) - CurentStep.SettedMiniDishPosition.size();
    if (MiniDishsOnGrid.size() != expected) return;
    for (MiniDishScript* md : MiniDishsOnGrid)
        if (md->IsMoving()) return;
    if (GameStatus() == ::GameStatus::Starting) GameStatus(::GameStatus::Curently);
}

// ---- timer ----

void GameManager::StartGameTimer() {
    if (startGameTimer) startGameTimer();
}

void GameManager::ScaleAidButtons(float scale, float seconds) {
    for (engine::RectTransform* button : {ResetTimerButton, UndoButton})
        if (button)
            MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(button, {scale, scale}, seconds), this);
}

void GameManager::SGT() {
    if (IsTimerStarted) return;
    if (mainTextScript) mainTextScript->PlayStartTimerAnimation();
    if (tempratorManager && tempratorManager->temprator) tempratorManager->temprator->color = kThermometerRed;
    ScaleAidButtons(1.f, 0.3f);
    IsTimerStarted = true;
}

void GameManager::HideAlerts() {
    if (ResetTimerAllert) ResetTimerAllert->HideAllert();
    if (UndoAllert) UndoAllert->HideAllert();
}

void GameManager::UpdateGameTimer(float deltaTime) {
    if (totalRemainedTimeValue <= 0) {
        HideAlerts();
        GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameLoss);
        TimeoutGameOver();
        return;
    }
    if (IsTimerStarted) totalRemainedTimeValue -= dishScript->avrageTimeDistance * deltaTime;
    if (amountOfTimeForDeletNextStar > totalRemainedTimeValue) {
        starCountUntilNow -= 1;
        amountOfTimeForDeletNextStar -= amountOfTimeOfEachStar;
        engine::Image* gauge = tempratorManager ? tempratorManager->temprator : nullptr;
        if (starCountUntilNow == 2) {
            if (ResetTimerAllert) ResetTimerAllert->ShowAllert(0);
            if (gauge) gauge->color = kThermometerTwoStars;
        } else if (starCountUntilNow == 1) {
            if (gauge) gauge->color = kThermometerOneStar;
            if (ResetTimerAllert) ResetTimerAllert->ShowAllert(1);
        }
    }
    if (tempratorManager) tempratorManager->changeFill();
}

// ---- pause and resume ----

void GameManager::PauseGame() {
    if (isStopGameTimer || gameIsPaused) return;
    dishScript->PauseRotation();
    gameIsPaused = true;
    GameStatus(::GameStatus::Pause);
}

void GameManager::ResumeGame() {
    if (isStopGameTimer || !gameIsPaused) return;
    dishScript->ContinueRotation();
    gameIsPaused = false;
    GameStatus(::GameStatus::Curently);
    if (tempratorManager && tempratorManager->temprator && tempratorManager->BokharPrtckStm)
        tempratorManager->BokharPrtckStm->emissionRate = tempratorManager->temprator->fillAmount * 15.f;
}

// ---- win ----

void GameManager::GameWin() {
    GameStatus(::GameStatus::Win);
    HideAlerts();
    dishScript->PauseRotation();
    isStopGameTimer = true;
    if (mainTextScript) mainTextScript->PlayEndTimerAnimation();
    ScaleAidButtons(0.f, 0.3f);
    OnBackEventListener::PopAction("");
    const float wait = GameWindows::IsHelpEnabeled() ? 3.f : 1.f;
    MyAnimationClass::Run(MyAnimationClass::DelayAction(wait, [this] { AfterWin(); }), this);
}

void GameManager::AfterWin() {
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(currentLevelName);
    if (level && !level->completed) {
        LevelProfileStore::SetCompleted(currentLevelName, true);
        GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameWin);
        UnLockNextLevel();
    }
    if (oldStarCount < starCountUntilNow)
        LevelProfileStore::SetInt(currentLevelName, LPK::StarsCount, starCountUntilNow);

    if (IsChallengeMode()) {
        GameWindows::ChallengeRun->OnLevelWon(starCountUntilNow);
        return;
    }
    GameWindows::ShowWinnerWindow(
        starCountUntilNow, std::max(0, starCountUntilNow - oldStarCount), [this] { WinnerWindowNextLevelCallBack(); },
        [this] { tryAgainCallBack(); },
        [this] { WinnerWindowPlayADCallBack(); });
}

void GameManager::WinnerWindowPlayADCallBack() {
    OfferRewardedVideo(
        PlayRVLocation::EndLevel, &GameManager::WinnerWindowPlayADCallBack,
        [](GameManager& gm) { gm.WinnerWindowNextLevelCallBack(); }, {},
        [](GameManager& gm, ADPublisher network) {
            int reward = GameData::PlayADRewardedCoin;
            const bool played = LevelProfileStore::GetBool(gm.currentLevelName, LPK::IsPlayedAD, false);
            if (!played && gm.starCountUntilNow > 1)
                reward += GameData::PlayADEndLevelRewardedCoin * (gm.starCountUntilNow - 1);
            LevelProfileStore::SetBool(gm.currentLevelName, LPK::IsPlayedAD, true);
            engine::ObjectRef<GameManager> self(&gm);
            auto next = [self] {
                if (self) self->WinnerWindowNextLevelCallBack();
            };
            if (CoinManager::instance) {
                CoinManager::instance->AddCoinWithMessage(reward, next);
            } else {
                engine::Log::Warning("GameManager: no wallet in this scene, video reward of " +
                                     std::to_string(reward) + " stored directly");
                const int coins = SecurePlayerPrefs::GetInt(SPPKey::Coins, GameData::FistInstalCoin);
                SecurePlayerPrefs::SetInt(SPPKey::Coins, std::max(coins, 0) + reward);
                next();
            }
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::EndLevel, network);
        });
}

void GameManager::OfferRewardedVideo(PlayRVLocation location, void (GameManager::*retry)(), SessionAction onNoAd,
                                     SessionAction onGiveUp,
                                     std::function<void(GameManager&, ADPublisher)> onWatched) {
    engine::ObjectRef<GameManager> self(this);
    // An action for a message-box button: runs on the session if it still exists.
    auto later = [self](SessionAction action) -> MessageBox::Action {
        if (!action) return {};
        return [self, action = std::move(action)] {
            if (GameManager* gm = self.get()) action(*gm);
        };
    };
    AdvertiseManager::ShowRewardVidoeAD([=](std::optional<bool> watched, ADPublisher network) {
        GameManager* gm = self.get();
        if (!gm) return;
        if (!watched) {
            MessageBox::Show(kNoAdContentText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine,
                             {later(onNoAd)});
            return;
        }
        if (!*watched) {
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Unsuccess, location, network);
            MessageBox::Show(kAdNotCompletedText, MessageBox::MsgButtons::TryCancel, MessageBox::Mode::SingleLine,
                             {later([retry](GameManager& again) { (again.*retry)(); }), later(onGiveUp)});
            return;
        }
        onWatched(*gm, network);
    });
}

void GameManager::UnLockNextLevel() {
    try {
        const LevelProfileLevel* next = LevelProfileStore::NextLevel();
        if (!next) throw std::out_of_range("no level after " + currentLevelName);
        const int season = ParseNumber(next->group, "the next level's group");
        const int level = ParseNumber(next->argument, "the next level's argument");
        const std::string name = next->name;
        const std::string group = next->group;
        if (group == currentGroupName) {
            StepClass::GetStep(season, level);
            LevelProfileStore::Unlock(name);
        } else {
            const std::string key = LevelProfile::UnlockedKey(group);
            if (!LevelProfileStore::GetProfileBool(key, false)) {
                LevelProfileStore::SetProfileBool(key, true);
                Enums::isNewSeassonUnlocking = true;
            }
            GameAnalytics::UnlockNewSeasson(group);
            StepClass::GetStep(season, level);
            LevelProfileStore::Unlock(name);
        }
    } catch (const std::exception&) {
        SecurePlayerPrefs::SetBool(SPPKey::DBv2ComplateAllLevel, true);
        const Step& last = StepClass::GetLastStep();
        SecurePlayerPrefs::SetString(SPPKey::LaststLevelInfo,
                                     std::to_string(last.SeassonNumber) + ":" + std::to_string(last.LevelNumber));
    }
}

void GameManager::LoadFirstMenu() {
    if (engine::SceneManager::IsRegistered("FirstMenu"))
        engine::SceneManager::LoadScene("FirstMenu");
    else
        engine::Log::Info("GameManager: no first menu in this build");
}

void GameManager::ShowAllLevelsPlayedMessage() {
    MessageBox::Show(kAllLevelsPlayedText, MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine,
                     {[this] { LoadFirstMenu(); }});
}

void GameManager::WinnerWindowNextLevelCallBack() {
    const LevelProfileLevel* next = LevelProfileStore::NextLevel();
    const bool sameGroup = next && next->group == currentGroupName;
    bool exists = false;
    if (next) {
        try {
            StepClass::GetStep(ParseNumber(next->group, "the next level's group"),
                               ParseNumber(next->argument, "the next level's argument"));
            exists = true;
        } catch (const std::exception&) {
            exists = false;
        }
    }
    if (!exists) {
        GameAnalytics::ComplateAllLevelsInDB();
        // No level after this one at all is the end of the catalogue too: the player
        // is told to wait for an update instead of being sent round to the same level.
        if (next && !sameGroup)
            LoadFirstMenu();
        else
            ShowAllLevelsPlayedMessage();
        return;
    }
    if (!sameGroup) {
        LoadFirstMenu();
        return;
    }
    OpenLevel(*next);
}

void GameManager::OpenLevel(const LevelProfileLevel& level) {
    // Copies: setting the flag below may rebuild the profile the reference points into.
    const std::string name = level.name;
    const std::string group = level.group;
    const bool first = level.GetBool(LPK::isFirstLoading, true);
    CurentLevelIsFirst = first;
    if (level.completed) {
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenOldLevel);
    } else if (first) {
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenNewLevel);
        LevelProfileStore::SetBool(name, LPK::isFirstLoading, false);
    } else {
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenNewLevelInOtherTime);
    }
    LevelProfileStore::LoadLevel(name);
}

void GameManager::tryAgainCallBack() {
    if (IsChallengeMode()) {
        GameWindows::ChallengeRun->OpenThisChallenge();
        return;
    }
    LevelProfileStore::LoadLevel(currentLevelName);
    GameAnalytics::StartLevel(currentGroupName, currentLevelName, LevelStartType::TryAgain);
}

void GameManager::OnClickBackToMenu() {
    if (auto action = OnBackEventListener::PopAction("")) action();
}

// ---- losing ----

bool GameManager::QualifiesForSecondChance() const {
    if (IsChallengeMode()) return GameWindows::ChallengeRun->QualifiesForSecondChance();
    const int length = static_cast<int>(Utf8Text::Length(CurentStep.SecondWord));
    return length >= 4 && static_cast<int>(MiniDishsOnDish.size()) > length / 2 + 1;
}

void GameManager::TimeoutGameOver() {
    if (TimerToReseting) {
        TimerToReseting = false;
        return;
    }
    lossType = LossType::TimeOut;
    GameStatus(::GameStatus::TimeOut);
    PauseGame();
    isStopGameTimer = true;

    const bool qualifies = QualifiesForSecondChance();
    if (qualifies && OfferSecondChance(&GameManager::GameOver, &GameManager::Timeout_ChanceResumeCallBack,
                                       &GameManager::Timeout_ChancePlayAdCallBack))
        return;
    MyAnimationClass::Run(MyAnimationClass::DelayAction(qualifies ? 1.5f : 0.5f, [this] { GameOver(); }), this);
}

bool GameManager::OfferSecondChance(void (GameManager::*declined)(), void (GameManager::*resume)(),
                                    void (GameManager::*playAd)()) {
    if (isFirstChanseWindows) return false;
    MyAnimationClass::Run(MyAnimationClass::DelayAction(1.5f,
                                                        [this, declined, resume, playAd] {
                                                            GameWindows::ShowChanceWindow(
                                                                [this, declined] { (this->*declined)(); },
                                                                [this, resume] { (this->*resume)(); },
                                                                [this, playAd] { (this->*playAd)(); }, lossType);
                                                        }),
                          this);
    isFirstChanseWindows = true;
    return true;
}

void GameManager::GameOver() {
    PauseGame();
    GameStatus(::GameStatus::GameOver);
    isStopGameTimer = true;
    if (IsChallengeMode()) {
        OnBackEventListener::PopAction("");
        if (mainTextScript) mainTextScript->PlayEndTimerAnimation();
        ScaleAidButtons(0.f, 0.3f);
        MyAnimationClass::Run(MyAnimationClass::DelayAction(0.35f,
                                                            [this] {
                                                                dishScript->GoOutOfGame([] {
                                                                    LastChallangeIsLoss = true;
                                                                    GameWindows::ChallengeRun->ReopenCurrentChallenge();
                                                                });
                                                                if (mainTextScript) mainTextScript->GoOutOfGame();
                                                            }),
                              this);
        return;
    }
    _showLossWindow();
}

void GameManager::_showLossWindow() {
    OnBackEventListener::PopAction("");
    GameCallback nextLevel, viewAd;
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(currentLevelName);
    if (level && level->completed) {
        nextLevel = [this] { WinnerWindowNextLevelCallBack(); };
    } else {
        const int n = LevelProfileStore::GetInt(currentLevelName, LPK::LossCount, 0);
        if (n < 3) {
            LevelProfileStore::SetInt(currentLevelName, LPK::LossCount, n + 1);
        } else {
            viewAd = [this] {
                MessageBox::Show(WithCount("برای باز کردن مرحله بعدی {0} تبلیغ باید مشاهده شود.",
                                           ShowADCountForKeepLevel),
                                 "نمایش تبلیغ\u200Cها", "انصراف", MessageBox::Mode::SingleLine,
                                 [this] { ShowAdKeepLevel(); }, {});
            };
        }
    }
    GameWindows::ShowLossWindow([this] { tryAgainCallBack(); }, viewAd, nextLevel, lossType);
}

void GameManager::BrokeMiniDishes() {
    SoundManager::playSound(MyAudio::SoundName::BrokeMiniDishEffect, 1.f);
    lossType = LossType::BrokingMD;
    GameStatus(::GameStatus::MiniDishBroke);

    std::vector<engine::Sprite> pictures;
    auto refill = [&] {
        const auto& sets = BrokenMiniDishesSprites;
        if (sets.empty()) return;
        const size_t season = static_cast<size_t>(std::max(0, CurentStep.SeassonNumber)) % sets.size();
        pictures = sets[season];
    };
    refill();
    for (MiniDishScript* md : BrokenMiniDishes) {
        // More broken tiles than pictures: the set starts over.
        if (pictures.empty()) refill();
        engine::Sprite picture;
        if (!pictures.empty()) {
            const int n = static_cast<int>(pictures.size());
            const int index = n == 1 ? 0 : engine::Random::Range(0, n - 1);
            picture = pictures[static_cast<size_t>(index)];
            pictures.erase(pictures.begin() + index);
        }
        md->BrokeMiniDish(picture);
        if (md->IsPoochMD && md->ChocklateImage &&
            md->chocklateSpriteIndex < static_cast<int>(BrokenChoclatesSprites.size()))
            md->ChocklateImage->sprite = BrokenChoclatesSprites[static_cast<size_t>(md->chocklateSpriteIndex)];
    }
    PauseGame();
    isStopGameTimer = true;

    const bool qualifies = QualifiesForSecondChance();
    if (qualifies && OfferSecondChance(&GameManager::BrokeMD_ChanceTimedoutCallback,
                                       &GameManager::BrokeMD_ChanceResumeCallBack,
                                       &GameManager::BrokeMD_ChancePlayAdCallBack))
        return;
    GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameLoss);
    MyAnimationClass::Run(
        MyAnimationClass::DelayAction(qualifies ? 1.5f : 0.5f, [this] { BrokeMD_ChanceTimedoutCallback(); }), this);
}

void GameManager::BrokeMD_ChanceTimedoutCallback() {
    if (IsChallengeMode()) {
        GameOver();
        return;
    }
    _showLossWindow();
}

// ---- gifts ----

void GameManager::catchGift(engine::RectTransform* item) {
    engine::GameObject* gift = item->gameObject();
    if (auto* animator = gift->GetComponent<engine::Animator>()) animator->SetTrigger("Getted");
    EraseOne(dishScript->SettedGifts, gift);
    item->SetLocalRotation(0);
    GettedGiftByUser.push_back(item);
    GettedGiftByUserCount += 1;
    if (activeGift < static_cast<int>(GettedGiftPosition.size())) {
        engine::RectTransform* slot = GettedGiftPosition[static_cast<size_t>(activeGift)];
        ++activeGift;
        slot->gameObject()->SetActive(true);
        gift->SetParent(slot->gameObject(), true);
        MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(item, {0, 0}, 0.4f), this);
        MyAnimationClass::Run(MyAnimationClass::ChangeSizeRectTransform(item, slot->size(), 0.4f), this);
    }
    SoundManager::playSound(MyAudio::SoundName::GiftEffect, 1.f);
}

void GameManager::HideGift(engine::RectTransform* item) {
    engine::GameObject* gift = item->gameObject();
    gift->SetAsLastSibling();
    if (auto* animator = gift->GetComponent<engine::Animator>()) animator->SetTrigger("catch");
    engine::ObjectRef<engine::GameObject> ref(gift);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(1.f,
                                                        [this, ref] {
                                                            if (!ref.usable()) return;
                                                            engine::GameObject* g = ref.get();
                                                            EraseOne(dishScript->SettedGifts, g);
                                                            dishScript->UnSettedGifts.push_back(g);
                                                            g->SetActive(false);
                                                        }),
                          this);
    GettedGiftByUserCount += 1;
    SoundManager::playSound(MyAudio::SoundName::GiftEffect, 1.f);
}

// ---- keep-level advertisements ----

void GameManager::ShowAdKeepLevel() {
    OfferRewardedVideo(
        PlayRVLocation::KeepLevel, &GameManager::ShowAdKeepLevel, {}, {}, [](GameManager& gm, ADPublisher network) {
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::KeepLevel, network);
            gm.ShowADCountForKeepLevel -= 1;
            if (gm.ShowADCountForKeepLevel <= 0) {
                LevelProfileStore::SetInt(gm.currentLevelName, LPK::LossCount, 0);
                LevelProfileStore::SetCompleted(gm.currentLevelName, true);
                GameAnalytics::EndLevel(gm.currentGroupName, gm.currentLevelName, LevelEndType::KeepLevel);
                LevelProfileStore::SetInt(gm.currentLevelName, LPK::StarsCount, 1);
                gm.UnLockNextLevel();
                gm.WinnerWindowNextLevelCallBack();
                return;
            }
            engine::ObjectRef<GameManager> self(&gm);
            MessageBox::Show(WithCount("مشاهده {0} تبلیغ دیگر باقی مانده.", gm.ShowADCountForKeepLevel),
                             "ادامه دادن", "انصراف", MessageBox::Mode::SingleLine,
                             [self] {
                                 if (self) self->ShowAdKeepLevel();
                             },
                             [self] {
                                 if (self) self->ShowADCountForKeepLevel = 3;
                             });
        });
}

// ---- player aids ----

int GameManager::AnswerLength() const { return static_cast<int>(Utf8Text::Length(CurentStep.SecondWord)); }

void GameManager::Charge(int price, std::function<void(bool)> then) {
    CoinManager* wallet = CoinManager::instance;
    if (!wallet) {
        engine::Log::Warning("GameManager: no wallet in this scene, a charge of " + std::to_string(price) +
                             " cannot be paid");
        then(false);
        return;
    }
    // The wallet may call back later (after the store window); the session may be gone by then.
    engine::ObjectRef<GameManager> self(this);
    wallet->ReductCoin(price, [self, then = std::move(then)](bool paid) {
        if (self) then(paid);
    });
}

void GameManager::OnClickUndo() {
    if (MiniDishsOnDish.empty() || MiniDishsOnDish.back()->IsPressetedMD) return;
    if (GameWindows::IsHelpEnabeled()) {
        Undo(true);
        return;
    }
    if (GameStatus() != ::GameStatus::Curently) return;
    Charge(GameData::UndoCoin, [this](bool paid) { Undo(paid); });
}

void GameManager::Undo(bool result) {
    if (!result || MiniDishsOnDish.empty()) return;
    MiniDishScript* md = MiniDishsOnDish.back();
    // Preset tiles belong to the level; the store window may have stood in between.
    if (md->IsPressetedMD) return;
    GameStatus(::GameStatus::MinidishIsGoingBackFromDish);
    MiniDishOnWay = md;
    md->UndoMoveToDish();
    dishScript->drawCorrectLines(false);
    SoundManager::playSound(MyAudio::SoundName::UndoEffect, 1.f);
    if (UndoAllert) UndoAllert->HideAllert();
}

void GameManager::OnClickHelpWord() {
    if (HelpCount >= AnswerLength() || GameStatus() != ::GameStatus::Curently || AllActiveMiniDishsOnGame.empty())
        return;
    if (GameWindows::IsHelpEnabeled()) {
        helpWord(true);
        return;
    }
    Charge(GameData::HelpCoin, [this](bool paid) { helpWord(paid); });
}

void GameManager::helpWord(bool result) {
    if (!result) return;
    auto it = std::find_if(AllActiveMiniDishsOnGame.begin(), AllActiveMiniDishsOnGame.end(),
                           [this](MiniDishScript* md) { return md->orderCharInWord == HelpCount; });
    if (it == AllActiveMiniDishsOnGame.end()) return;
    (*it)->ShowHelp();
    HelpCount += 1;
    SoundManager::playSound(MyAudio::SoundName::HelpEffect, 1.f);
    if (HelpCount >= AnswerLength() && HelpWordButton)
        MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(HelpWordButton, {0, 0}, 0.3f), this);
    LevelProfileStore::SetInt(currentLevelName, LPK::SavedHelp,
                              LevelProfileStore::GetInt(currentLevelName, LPK::SavedHelp, 0) + 1);
}

void GameManager::ShowSavedHelp() {
    // Word helps bought on an earlier attempt stay bought.
    const int saved = LevelProfileStore::GetInt(currentLevelName, LPK::SavedHelp, 0);
    if (saved <= 0) return;
    std::vector<MiniDishScript*> tiles = AllActiveMiniDishsOnGame;
    for (MiniDishScript* md : MiniDishsOnGridInFuture)
        if (std::find(tiles.begin(), tiles.end(), md) == tiles.end()) tiles.push_back(md);
    for (MiniDishScript* md : tiles)
        if (md->orderCharInWord < saved) {
            md->ShowHelp();
            ++HelpCount;
        }
    if (HelpCount >= AnswerLength() && HelpWordButton) HelpWordButton->SetLocalScale(0.f);
}

void GameManager::OnClickResetGameTimer() {
    // A second press in the frame of a reset would pay for nothing.
    if (!IsTimerStarted || TimerToReseting) return;
    if (GameWindows::IsHelpEnabeled()) {
        resetGameTime(true);
        return;
    }
    if (GameStatus() != ::GameStatus::Curently) return;
    Charge(GameData::ResetTimerCoin, [this](bool paid) { resetGameTime(paid); });
}

void GameManager::resetGameTime(bool result) {
    if (!result) return;
    TimerToReseting = true;
    if (tempratorManager) tempratorManager->RestartGameTimer();
    starCountUntilNow = 3;
    totalRemainedTimeValue = totalTimeValue;
    amountOfTimeForDeletNextStar = totalTimeValue - amountOfTimeOfEachStar;
    if (ResetTimerAllert) ResetTimerAllert->HideAllert();
    SoundManager::playSound(MyAudio::SoundName::ResetTimerEffect, 1.f);
}

void GameManager::ClickReplaceLocationMiniDishes() { ReplaceLocationMiniDishes(); }

void GameManager::ReplaceLocationMiniDishes() {
    std::vector<MiniDishScript*> tiles;
    for (MiniDishScript* md : MiniDishsOnGrid)
        if (md && !md->isDestroying()) tiles.push_back(md);
    if (GameStatus() != ::GameStatus::Curently || tiles.size() < 2) return;
    SoundManager::playSound(MyAudio::SoundName::RotationMiniDishsEffect, 1.f);
    GameStatus(::GameStatus::ReplacingLocation);

    std::vector<int> points;
    for (MiniDishScript* md : tiles) points.push_back(md->gridPointIndex);
    auto arrived = [this] {
        for (MiniDishScript* md : MiniDishsOnGrid)
            if (md->IsMoving()) return;
        if (GameStatus() == ::GameStatus::ReplacingLocation) GameStatus(::GameStatus::Curently);
    };
    while (!tiles.empty()) {
        int a = 0, b = 0;
        for (;;) {
            a = engine::Random::Range(0, static_cast<int>(tiles.size()));
            b = engine::Random::Range(0, static_cast<int>(points.size()));
            if (tiles.size() == 1 || tiles[static_cast<size_t>(a)]->gridPointIndex != points[static_cast<size_t>(b)])
                break;
        }
        MiniDishScript* md = tiles[static_cast<size_t>(a)];
        const int point = points[static_cast<size_t>(b)];
        tiles.erase(tiles.begin() + a);
        points.erase(points.begin() + b);
        md->MoveToGridPoint(point, arrived);
    }
}

// ---- second chance after broken tiles ----

void GameManager::BrokeMD_ChanceResumeCallBack() {
    Charge(GameData::ChanceResumeCoin, [this](bool paid) {
        // Reported only when the level really goes on.
        if (paid) GameAnalytics::ContinueLevelWithChance(currentGroupName, currentLevelName);
        _undo_BrokeMD(paid);
    });
}

void GameManager::_undo_BrokeMD(bool result) {
    if (!result) {
        BrokeMD_ChanceTimedoutCallback();
        return;
    }
    gameIsPaused = true;
    isStopGameTimer = false;
    for (MiniDishScript* md : BrokenMiniDishes) md->RepearMiniDish();
    BrokenMiniDishes.clear();
    resetGameTime(true);
    ResumeGame();
    // After the resume: play stays locked until the offending tile is back on the grid.
    Undo(true);
}

void GameManager::BrokeMD_ChancePlayAdCallBack() {
    const auto giveUp = [](GameManager& gm) { gm.BrokeMD_ChanceTimedoutCallback(); };
    OfferRewardedVideo(PlayRVLocation::ChanceWindow, &GameManager::BrokeMD_ChancePlayAdCallBack, giveUp, giveUp,
                       [](GameManager& gm, ADPublisher network) {
                           gm._undo_BrokeMD(true);
                           GameAnalytics::ContinueLevelWithChance(gm.currentGroupName, gm.currentLevelName);
                           GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::ChanceWindow,
                                                      network);
                       });
}

// ---- second chance after a time-out ----

void GameManager::Timeout_ChanceResumeCallBack() {
    Charge(GameData::ChanceResumeCoin, [this](bool paid) {
        if (paid) GameAnalytics::ContinueLevelWithChance(currentGroupName, currentLevelName);
        _undo_Timeout(paid);
    });
}

void GameManager::_undo_Timeout(bool result) {
    if (!result) {
        GameOver();
        return;
    }
    gameIsPaused = true;
    isStopGameTimer = false;
    resetGameTime(true);
    ResumeGame();
}

void GameManager::Timeout_ChancePlayAdCallBack() {
    const auto giveUp = [](GameManager& gm) { gm.GameOver(); };
    OfferRewardedVideo(PlayRVLocation::ChanceWindow, &GameManager::Timeout_ChancePlayAdCallBack, giveUp, giveUp,
                       [](GameManager& gm, ADPublisher network) {
                           gm._undo_Timeout(true);
                           GameAnalytics::ContinueLevelWithChance(gm.currentGroupName, gm.currentLevelName);
                           GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::ChanceWindow,
                                                      network);
                       });
}
