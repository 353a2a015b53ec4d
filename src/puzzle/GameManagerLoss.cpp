// Losing a level: the time-out, broken tiles, the one second-chance flow for both,
// the final loss and the loss window.
#include "puzzle/GameManager.h"

#include <algorithm>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManagerShared.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"
#include "texts/GameTexts.h"

using LPK = Enums::LevelPropertyKey;
using namespace gamemanager_detail;

// Carries a loss from its cause to the loss window. TimeoutGameOver and BrokeMiniDishes freeze
// play and offer a second chance if this check allows it and none was offered before; otherwise
// they report the end and finish the loss after a delay. The player's answer comes back through
// DeclineChance, PayForChance or WatchForChance, and AcceptChance lifts the freeze. PauseGame and
// ResumeGame do nothing while isStopGameTimer is set, so it is set after pausing and cleared
// before resuming. Outside a challenge, a word of length 7 needs more than 7 / 2 + 1 = 4 tiles on
// the dish.
bool GameManager::QualifiesForSecondChance() const {
    if (IsChallengeMode()) return GameWindows::ChallengeRun->QualifiesForSecondChance();
    const int length = static_cast<int>(Utf8Text::Length(CurentStep.SecondWord));
    return length >= 4 && static_cast<int>(MiniDishsOnDish.size()) > length / 2 + 1;
}

void GameManager::TimeoutGameOver() {
    // A one-shot flag: this time-out is swallowed and the flag cleared, so the next one counts as
    // a loss.
    if (TimerToReseting) {
        TimerToReseting = false;
        return;
    }
    lossType = LossType::TimeOut;
    board.TimedOut();
    // Must come before the flag below: with isStopGameTimer set, PauseGame returns at once and the
    // dish would not be paused.
    PauseGame();
    isStopGameTimer = true;

    const bool qualifies = QualifiesForSecondChance();
    // One end event per level: a declined second chance sends its own.
    if (qualifies && OfferSecondChance(LossType::TimeOut)) return;
    GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameLoss);
    // qualifies can be true here only if OfferSecondChance refused because the chance was already
    // used; that case waits 1.5 s, the others 0.5 s.
    MyAnimationClass::Run(MyAnimationClass::DelayAction(qualifies ? 1.5f : 0.5f, [this] { GameOver(); }), this);
}

// Each broken tile draws a random picture and removes it from a local copy of the season's set, so
// no entry is used twice until the set runs out. The freeze and the offer then follow the same
// order as in TimeoutGameOver.
void GameManager::BrokeMiniDishes() {
    SoundManager::playSound(MyAudio::SoundName::BrokeMiniDishEffect, 1.f);
    lossType = LossType::BrokingMD;

    std::vector<engine::Sprite> pictures;
    auto refill = [&] {
        const auto& sets = BrokenMiniDishesSprites;
        if (sets.empty()) return;
        // Negative season numbers count as 0 and large ones wrap around: with 3 sets, season 5
        // uses set 5 % 3 = 2.
        const size_t season = static_cast<size_t>(std::max(0, CurentStep.SeassonNumber)) % sets.size();
        pictures = sets[season];
    };
    refill();
    for (MiniDishScript* md : BrokenMiniDishes) {
        // More broken tiles than pictures: the set starts over.
        if (pictures.empty()) refill();
        // Stays a default sprite when there are no pictures at all; the tile is broken all the
        // same.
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
    if (qualifies && OfferSecondChance(LossType::BrokingMD)) return;
    GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::GameLoss);
    MyAnimationClass::Run(
        MyAnimationClass::DelayAction(qualifies ? 1.5f : 0.5f, [this] { BrokeMD_ChanceTimedoutCallback(); }), this);
}

// Final step for broken tiles: a challenge goes through GameOver, which reopens the challenge,
// while an ordinary level goes straight to the loss window.
void GameManager::BrokeMD_ChanceTimedoutCallback() {
    if (IsChallengeMode()) {
        GameOver();
        return;
    }
    _showLossWindow();
}

// ---- the second chance ----

bool GameManager::OfferSecondChance(LossType cause) {
    // False tells the caller that no window will come and that it must finish the loss itself.
    if (isFirstChanseWindows) return false;
    engine::ObjectRef<GameManager> self(this);
    // Wraps a step such as DeclineChance as a window callback that remembers the cause and does
    // nothing if the session is gone when the player answers.
    auto answer = [self, cause](void (GameManager::*step)(LossType)) -> GameCallback {
        return [self, cause, step] {
            if (GameManager* gm = self.get()) (gm->*step)(cause);
        };
    };
    MyAnimationClass::Run(MyAnimationClass::DelayAction(1.5f,
                                                        [this, answer, cause] {
                                                            GameWindows::ShowChanceWindow(
                                                                answer(&GameManager::DeclineChance),
                                                                answer(&GameManager::PayForChance),
                                                                answer(&GameManager::WatchForChance), cause);
                                                        }),
                          this);
    // Set now, not when the window appears 1.5 s later, so a second call during the wait is
    // refused.
    isFirstChanseWindows = true;
    return true;
}

void GameManager::GiveUpChance(LossType cause) {
    // Declined after the window closed (a refused payment, an advertisement given up):
    // the window sent no end event, so the session does, once.
    GameAnalytics::EndLevel(currentGroupName, currentLevelName, LevelEndType::ChanseWindowTimeout);
    DeclineChance(cause);
}

// Sends no end event itself; it only picks the final step that belongs to the cause.
void GameManager::DeclineChance(LossType cause) {
    if (cause == LossType::TimeOut)
        GameOver();
    else
        BrokeMD_ChanceTimedoutCallback();
}

// Both results of the charge go to AcceptChance, which turns a refused payment into GiveUpChance.
void GameManager::PayForChance(LossType cause) {
    Charge(GameData::ChanceResumeCoin, [this, cause](bool paid) {
        // Reported only when the level really goes on.
        if (paid) GameAnalytics::ContinueLevelWithChance(currentGroupName, currentLevelName);
        AcceptChance(cause, paid);
    });
}

void GameManager::WatchForChance(LossType cause) {
    // Used for both refusals, no advertisement available and an unfinished video the player won't
    // retry, so either one ends in GiveUpChance.
    const auto giveUp = [cause](GameManager& gm) { gm.GiveUpChance(cause); };
    OfferRewardedVideo(
        PlayRVLocation::ChanceWindow, [cause](GameManager& gm) { gm.WatchForChance(cause); }, giveUp, giveUp,
        [cause](GameManager& gm, ADPublisher network) {
            gm.AcceptChance(cause, true);
            GameAnalytics::ContinueLevelWithChance(gm.currentGroupName, gm.currentLevelName);
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::ChanceWindow, network);
        });
}

void GameManager::AcceptChance(LossType cause, bool result) {
    if (!result) {
        GiveUpChance(cause);
        return;
    }
    // ResumeGame acts only when gameIsPaused is true and isStopGameTimer is false, so both are put
    // in that state first; otherwise the dish would stay still.
    gameIsPaused = true;
    isStopGameTimer = false;
    if (cause == LossType::BrokingMD) {
        for (MiniDishScript* md : BrokenMiniDishes) md->RepearMiniDish();
        board.Repaired();
    }
    resetGameTime(true);
    ResumeGame();
    // After the resume: play stays locked until the offending tile is back on the grid.
    if (cause == LossType::BrokingMD) Undo(true);
}

// Common path for rewarded videos, with three results: an empty watched means no advertisement and
// leads to onNoAd, false offers retry or onGiveUp, and true calls onWatched directly. The first
// two wait for a button in a message box.
void GameManager::OfferRewardedVideo(PlayRVLocation location, SessionAction retry, SessionAction onNoAd,
                                     SessionAction onGiveUp, std::function<void(GameManager&, ADPublisher)> onWatched) {
    engine::ObjectRef<GameManager> self(this);
    // An action for a message-box button: runs on the session if it still exists.
    auto later = [self](SessionAction action) -> MessageBox::Action {
        // An empty action must stay empty: once wrapped, pressing the button would call an empty
        // std::function, which throws.
        if (!action) return {};
        return [self, action = std::move(action)] {
            if (GameManager* gm = self.get()) action(*gm);
        };
    };
    AdvertiseManager::ShowRewardVidoeAD([=](std::optional<bool> watched, ADPublisher network) {
        GameManager* gm = self.get();
        // The session may end before the video does; then nothing is shown, reported or rewarded.
        if (!gm) return;
        if (!watched) {
            MessageBox::Show(kNoAdContentText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine,
                             {later(onNoAd)});
            return;
        }
        if (!*watched) {
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Unsuccess, location, network);
            MessageBox::Show(kAdNotCompletedText, MessageBox::MsgButtons::TryCancel, MessageBox::Mode::SingleLine,
                             {later(retry), later(onGiveUp)});
            return;
        }
        onWatched(*gm, network);
    });
}

// ---- the final loss ----

void GameManager::GameOver() {
    // Has no effect when TimeoutGameOver or BrokeMiniDishes has already set isStopGameTimer.
    PauseGame();
    board.Lost();
    isStopGameTimer = true;
    if (IsChallengeMode()) {
        OnBackEventListener::PopAction("");
        if (mainTextScript) mainTextScript->PlayEndTimerAnimation();
        ScaleAidButtons(0.f, 0.3f);
        // The 0.35 s wait lets the 0.3 s shrinking of the aid buttons finish before the dish
        // leaves.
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

// Passes the window at most one way past the level: nextLevel if it was completed before, or
// viewAd after enough losses. Otherwise both callbacks stay empty and only trying again is passed.
void GameManager::_showLossWindow() {
    OnBackEventListener::PopAction("");
    GameCallback nextLevel, viewAd;
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(currentLevelName);
    if (level && level->completed) {
        nextLevel = Later(&GameManager::WinnerWindowNextLevelCallBack);
    } else {
        const int n = LevelProfileStore::GetInt(currentLevelName, LPK::LossCount, 0);
        // Three losses raise the stored count from 0 to 3; the fourth finds 3, leaves it there and
        // gets the offer. ShowAdKeepLevel sets it back to 0 when the level is passed.
        if (n < 3) {
            LevelProfileStore::SetInt(currentLevelName, LPK::LossCount, n + 1);
        } else {
            engine::ObjectRef<GameManager> self(this);
            viewAd = [self] {
                if (!self) return;
                MessageBox::Show(WithCount(texts::level::kNextLevelAds, self->ShowADCountForKeepLevel),
                                 texts::level::kShowAds, texts::common::kCancel, MessageBox::Mode::SingleLine,
                                 self->Later(&GameManager::ShowAdKeepLevel), {});
            };
        }
    }
    GameWindows::ShowLossWindow(Later(&GameManager::tryAgainCallBack), viewAd, nextLevel, lossType);
}
