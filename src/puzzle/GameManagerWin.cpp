// The win and where it leads: storing the result, unlocking the next level, the win
// window's three ways on (next level, try again, the video for coins).
#include "puzzle/GameManager.h"

#include <algorithm>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "engine/platform/Log.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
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
    const float wait = GameWindows::IsHelpEnabeled() ? 3.f : 1.f;
    MyAnimationClass::Run(MyAnimationClass::DelayAction(wait, [this] { AfterWin(); }), this);
}

void GameManager::StoreWin() {
    if (winStored_) return;
    winStored_ = true;
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(currentLevelName);
    if (level && !level->completed) {
        LevelProfileStore::SetCompleted(currentLevelName, true);
        GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameWin);
        UnLockNextLevel();
    }
    if (oldStarCount < starCountUntilNow)
        LevelProfileStore::SetInt(currentLevelName, LPK::StarsCount, starCountUntilNow);
}

void GameManager::AfterWin() {
    StoreWin();
    if (IsChallengeMode()) {
        GameWindows::ChallengeRun->OnLevelWon(starCountUntilNow);
        return;
    }
    GameWindows::ShowWinnerWindow(starCountUntilNow, StarBudget::NewStars(starCountUntilNow, oldStarCount),
                                  Later(&GameManager::WinnerWindowNextLevelCallBack),
                                  Later(&GameManager::tryAgainCallBack), Later(&GameManager::WinnerWindowPlayADCallBack));
}

void GameManager::WinnerWindowPlayADCallBack() {
    OfferRewardedVideo(
        PlayRVLocation::EndLevel, [](GameManager& gm) { gm.WinnerWindowPlayADCallBack(); },
        [](GameManager& gm) { gm.WinnerWindowNextLevelCallBack(); }, {},
        [](GameManager& gm, ADPublisher network) {
            int reward = GameData::PlayADRewardedCoin;
            const bool played = LevelProfileStore::GetBool(gm.currentLevelName, LPK::IsPlayedAD, false);
            if (!played && gm.starCountUntilNow > 1)
                reward += GameData::PlayADEndLevelRewardedCoin * (gm.starCountUntilNow - 1);
            LevelProfileStore::SetBool(gm.currentLevelName, LPK::IsPlayedAD, true);
            GameCallback next = gm.Later(&GameManager::WinnerWindowNextLevelCallBack);
            if (CoinManager::instance) {
                CoinManager::instance->AddCoinWithMessage(reward, next);
            } else {
                engine::Log::Warning("GameManager: no wallet in this scene, video reward of " +
                                     std::to_string(reward) + " stored directly");
                CoinManager::AddToStoredBalance(reward);
                next();
            }
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::EndLevel, network);
        });
}

LevelNavigation::Next GameManager::ResolveNext() const {
    return LevelNavigation::Resolve(LevelProfileStore::NextLevel(), currentGroupName,
                                    [](int season, int level) { return StepClass::FindStep(season, level) != nullptr; });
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
