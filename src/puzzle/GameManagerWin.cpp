// The win and where it leads: storing the result, unlocking the next level, the win
// window's three ways on (next level, try again, the video for coins).
#include "puzzle/GameManager.h"

#include <algorithm>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManagerShared.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/catalogue/StepClass.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"

using SPPKey = Enums::SPPKey;
using LPK = Enums::LevelPropertyKey;
using namespace gamemanager_detail;

void GameManager::GameWin() {
    board.Won();
    HideAlerts();
    dishScript->PauseRotation();
    isStopGameTimer = true;
    if (mainTextScript) mainTextScript->PlayEndTimerAnimation();
    ScaleAidButtons(0.f, 0.3f);
    OnBackEventListener::PopAction("");
    // Stored now, not when the window opens: a kill in the pause before it keeps the win.
    StoreWin();
    const float wait = GameWindows::IsHelpEnabeled() ? 3.f : 1.f;
    MyAnimationClass::Run(MyAnimationClass::DelayAction(wait, [this] { AfterWin(); }), this);
}

void GameManager::StoreWin() {
    if (winStored_) return;
    winStored_ = true;
    // Completion, the next level, the stars, the end-of-catalogue marker and the
    // win's coins: one commit, so a kill never leaves half a win.
    PlayerDataCommit outcome;
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(currentLevelName);
    // A replayed level ends with its win too: every start has one end.
    GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameWin);
    if (level && !level->completed) {
        LevelProfileStore::SetCompleted(currentLevelName, true);
        UnLockNextLevel();
    }
    if (oldStarCount < starCountUntilNow)
        LevelProfileStore::SetInt(currentLevelName, LPK::StarsCount, starCountUntilNow);

    // The level window pays for new stars and for every gift (the challenge window
    // settles its own run).
    if (!IsChallengeMode()) {
        winCoins_ = {};
        winCoins_.stars = StarBudget::RewardCoin(StarBudget::NewStars(starCountUntilNow, oldStarCount));
        int total = winCoins_.stars;
        for (std::size_t i = 0; i < GettedGiftByUser.size(); ++i) {
            const int gift = engine::Random::Range(GameData::MinGiftReward, GameData::MaxGiftReward);
            winCoins_.gifts.push_back(gift);
            total += gift;
        }
        if (CoinManager::instance)
            CoinManager::instance->Deposit(total);
        else
            CoinManager::AddToStoredBalance(total);
        winCoins_.stored = true;
    }
    outcome.Commit();
}

void GameManager::AfterWin() {
    StoreWin();
    if (IsChallengeMode()) {
        if (GameWindows::ChallengeRun->OnLevelWon(starCountUntilNow))
            GameWindows::ShowChallengeWinnerWindow(Later(&GameManager::ChallengeWinnerWindow_NextChallengeCallBack),
                                                   Later(&GameManager::tryAgainCallBack),
                                                   Later(&GameManager::WinnerWindowPlayADCallBack));
        return;
    }
    GameWindows::ShowWinnerWindow(starCountUntilNow, StarBudget::NewStars(starCountUntilNow, oldStarCount),
                                  Later(&GameManager::WinnerWindowNextLevelCallBack),
                                  Later(&GameManager::tryAgainCallBack),
                                  Later(&GameManager::WinnerWindowPlayADCallBack));
}

void GameManager::WinnerWindowPlayADCallBack() {
    OfferRewardedVideo(
        PlayRVLocation::EndLevel, [](GameManager& gm) { gm.WinnerWindowPlayADCallBack(); },
        [](GameManager& gm) {
            if (gm.IsChallengeMode())
                gm.ChallengeWinnerWindow_NextChallengeCallBack();
            else
                gm.WinnerWindowNextLevelCallBack();
        },
        {},
        [](GameManager& gm, ADPublisher network) {
            int reward = GameData::PlayADRewardedCoin;
            const bool played = LevelProfileStore::GetBool(gm.currentLevelName, LPK::IsPlayedAD, false);
            // A challenge's window shows the bonus of its rating: the same is paid.
            const bool challenge = gm.IsChallengeMode();
            const int stars = challenge ? GameWindows::ChallengeRun->StarRating() : gm.starCountUntilNow;
            if (!played && stars > 1) reward += GameData::PlayADEndLevelRewardedCoin * (stars - 1);
            // The bonus and the coins it pays are one commit.
            PlayerDataCommit outcome;
            LevelProfileStore::SetBool(gm.currentLevelName, LPK::IsPlayedAD, true);
            // After a challenge the way on is the next challenge, not a level outside the run.
            GameCallback next = gm.Later(challenge ? &GameManager::ChallengeWinnerWindow_NextChallengeCallBack
                                                   : &GameManager::WinnerWindowNextLevelCallBack);
            if (CoinManager::instance) {
                CoinManager::instance->AddCoinWithMessage(reward, next);
            } else {
                engine::Log::Warning("GameManager: no wallet in this scene, video reward of " + std::to_string(reward) +
                                     " stored directly");
                CoinManager::AddToStoredBalance(reward);
            }
            outcome.Commit();
            if (!CoinManager::instance) next();
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::EndLevel, network);
        });
}

LevelNavigation::Next GameManager::ResolveNext() const {
    return LevelNavigation::Resolve(LevelProfileStore::NextLevel(), currentGroupName, [](int season, int level) {
        return StepClass::FindStep(season, level) != nullptr;
    });
}

void GameManager::ReportDamagedNext(const LevelNavigation::Next& next, const char* method) {
    engine::Log::Error("GameManager: " + next.error);
    GameAnalytics::SaveErrorMessage("GameManager", method, next.error,
                                    "Level: " + currentGroupName + " - " + currentLevelName);
}

void GameManager::UnLockNextLevel() {
    const LevelNavigation::Next next = ResolveNext();
    switch (next.kind) {
        case LevelNavigation::Kind::Damaged:
            // A damaged profile is not the end of the catalogue: nothing is marked.
            ReportDamagedNext(next, "UnLockNextLevel");
            return;
        case LevelNavigation::Kind::CatalogueEnd: {
            SecurePlayerPrefs::SetBool(SPPKey::DBv2ComplateAllLevel, true);
            const Step& last = StepClass::GetLastStep();
            SecurePlayerPrefs::SetString(SPPKey::LaststLevelInfo,
                                         std::to_string(last.SeassonNumber) + ":" + std::to_string(last.LevelNumber));
            return;
        }
        case LevelNavigation::Kind::NewSeason: {
            const std::string key = LevelProfile::UnlockedKey(next.group);
            if (!LevelProfileStore::GetProfileBool(key, false)) {
                LevelProfileStore::SetProfileBool(key, true);
                Enums::isNewSeassonUnlocking = true;
            }
            GameAnalytics::UnlockNewSeasson(next.group);
            LevelProfileStore::Unlock(next.name);
            return;
        }
        case LevelNavigation::Kind::SameSeason: LevelProfileStore::Unlock(next.name); return;
    }
}

void GameManager::ShowAllLevelsPlayedMessage() {
    MessageBox::Show(kAllLevelsPlayedText, MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine,
                     {Later(&GameManager::LoadFirstMenu)});
}

void GameManager::WinnerWindowNextLevelCallBack() {
    const LevelNavigation::Next next = ResolveNext();
    switch (next.kind) {
        case LevelNavigation::Kind::Damaged:
            ReportDamagedNext(next, "WinnerWindowNextLevelCallBack");
            LoadFirstMenu();
            return;
        case LevelNavigation::Kind::CatalogueEnd:
            GameAnalytics::ComplateAllLevelsInDB();
            // No level after this one at all is the end of the catalogue too: the player
            // is told to wait for an update instead of being sent round to the same level.
            if (!next.name.empty() && !next.sameGroup)
                LoadFirstMenu();
            else
                ShowAllLevelsPlayedMessage();
            return;
        case LevelNavigation::Kind::NewSeason: LoadFirstMenu(); return;
        case LevelNavigation::Kind::SameSeason:
            if (const LevelProfileLevel* level = LevelProfileStore::FindLevel(next.name)) OpenLevel(*level);
            return;
    }
}

void GameManager::ChallengeWinnerWindow_NextChallengeCallBack() {
    const LevelNavigation::Next next = ResolveNext();
    switch (next.kind) {
        case LevelNavigation::Kind::Damaged:
            ReportDamagedNext(next, "ChallengeWinnerWindow_NextChallengeCallBack");
            LoadFirstMenu();
            return;
        case LevelNavigation::Kind::CatalogueEnd:
            GameAnalytics::ComplateAllLevelsInDB();
            if (!next.name.empty() && !next.sameGroup)
                LoadFirstMenu();
            else
                ShowAllLevelsPlayedMessage();
            return;
        case LevelNavigation::Kind::NewSeason: LoadFirstMenu(); return;
        case LevelNavigation::Kind::SameSeason:
            if (IsChallengeMode())
                GameWindows::ChallengeRun->NextChallenge();
            else
                LoadFirstMenu();
            return;
    }
}

void GameManager::OpenLevel(const LevelProfileLevel& level) {
    // Copies: setting the flag below may rebuild the profile the reference points into.
    const std::string name = level.name;
    const std::string group = level.group;
    const bool first = level.GetBool(LPK::isFirstLoading, true);
    CurentLevelIsFirst = first;
    // The first-visit flag and the level last selected are saved together.
    PlayerDataCommit outcome;
    if (level.completed) {
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenOldLevel);
    } else if (first) {
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenNewLevel);
        LevelProfileStore::SetBool(name, LPK::isFirstLoading, false);
    } else {
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenNewLevelInOtherTime);
    }
    LevelProfileStore::LoadLevel(name);
    outcome.Commit();
}

void GameManager::tryAgainCallBack() {
    if (IsChallengeMode()) {
        GameWindows::ChallengeRun->OpenThisChallenge();
        return;
    }
    LevelProfileStore::LoadLevel(currentLevelName);
    GameAnalytics::StartLevel(currentGroupName, currentLevelName, LevelStartType::TryAgain);
}
