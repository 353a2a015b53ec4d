// The paid aids (undo, word help, timer reset) and the free reshuffle.
#include "puzzle/GameManager.h"

#include <algorithm>

#include "economy/CoinManager.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameUIButtonAllert.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/TempratorManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "shell/SoundManager.h"

using LPK = Enums::LevelPropertyKey;

// Counts letters, not bytes, so the result can be compared with HelpCount and orderCharInWord.
int GameManager::AnswerLength() const { return static_cast<int>(Utf8Text::Length(CurentStep.SecondWord)); }

void GameManager::Charge(int price, std::function<void(bool)> then) {
    CoinManager* wallet = CoinManager::instance;
    if (!wallet) {
        engine::Log::Warning("GameManager: no wallet in this scene, a charge of " + std::to_string(price) +
                             " cannot be paid");
        // Without a wallet the caller still gets its answer, at once and with false, so the aid is
        // simply not given.
        then(false);
        return;
    }
    // The wallet may call back later (after the store window); the session may be gone by then.
    // Paid at once, the charge and what it buys (a word help's count) are one commit;
    // after the store window the wallet groups them the same way.
    engine::ObjectRef<GameManager> self(this);
    PlayerDataCommit outcome;
    wallet->ReductCoin(price, [self, then = std::move(then)](bool paid) {
        if (self) then(paid);
    });
    outcome.Commit();
}

void GameManager::OnClickUndo() {
    // Undo takes back the tile placed last. The test stands before the charge, so an empty dish or
    // a preset tile in last place costs no coins.
    if (MiniDishsOnDish.empty() || MiniDishsOnDish.back()->IsPressetedMD) return;
    // During a lesson the aid is free, and this branch comes before the status test, so that test
    // does not hold it back.
    if (GameWindows::IsHelpEnabeled()) {
        Undo(true);
        return;
    }
    if (GameStatus() != ::GameStatus::Curently) return;
    Charge(GameData::UndoCoin, [this](bool paid) { Undo(paid); });
}

void GameManager::Undo(bool result) {
    if (!result) return;
    // Preset tiles belong to the level (the board refuses them); the store window
    // may have stood in between.
    MiniDishScript* md = board.StartUndo();
    if (!md) return;
    md->UndoMoveToDish();
    // Taking a tile back can shorten the part of the answer already spelled, so the arcs are
    // worked out again.
    dishScript->drawCorrectLines(false);
    SoundManager::playSound(MyAudio::SoundName::UndoEffect, 1.f);
    if (UndoAllert) UndoAllert->HideAllert();
}

void GameManager::OnClickHelpWord() {
    // HelpCount is the number of letters revealed so far, and so also the place of the next one;
    // once it reaches the answer's length there is nothing left to sell.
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
    // Letters are revealed in answer order: with HelpCount = 2 this finds the tile of the third
    // letter, and the count then becomes 3.
    auto it = std::find_if(AllActiveMiniDishsOnGame.begin(), AllActiveMiniDishsOnGame.end(),
                           [this](MiniDishScript* md) { return md->orderCharInWord == HelpCount; });
    if (it == AllActiveMiniDishsOnGame.end()) return;
    (*it)->ShowHelp();
    HelpCount += 1;
    SoundManager::playSound(MyAudio::SoundName::HelpEffect, 1.f);
    if (HelpCount >= AnswerLength() && HelpWordButton)
        MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(HelpWordButton, {0, 0}, 0.3f), this);
    // Stored per level so that the next attempt can show these letters again through
    // ShowSavedHelp. Letters revealed free in a lesson are counted too.
    LevelProfileStore::SetInt(currentLevelName, LPK::SavedHelp,
                              LevelProfileStore::GetInt(currentLevelName, LPK::SavedHelp, 0) + 1);
}

void GameManager::ShowSavedHelp() {
    // Word helps bought on an earlier attempt stay bought.
    const int saved = LevelProfileStore::GetInt(currentLevelName, LPK::SavedHelp, 0);
    if (saved <= 0) return;
    // Tiles may already be active or still be queued for the grid, so both lists are searched. A
    // tile found in both is taken once; otherwise it would raise HelpCount twice.
    std::vector<MiniDishScript*> tiles = AllActiveMiniDishsOnGame;
    for (MiniDishScript* md : MiniDishsOnGridInFuture)
        if (std::find(tiles.begin(), tiles.end(), md) == tiles.end()) tiles.push_back(md);
    for (MiniDishScript* md : tiles)
        if (md->orderCharInWord < saved) {
            // With saved = 2, letters 0 and 1 are shown and HelpCount ends at 2, so the next help
            // continues with letter 2.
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
    // From here until the flag is cleared, OnClickResetGameTimer turns further presses away.
    TimerToReseting = true;
    if (tempratorManager) tempratorManager->RestartGameTimer();
    budget.Reset();
    if (ResetTimerAllert) ResetTimerAllert->HideAllert();
    SoundManager::playSound(MyAudio::SoundName::ResetTimerEffect, 1.f);
}

void GameManager::ClickReplaceLocationMiniDishes() { ReplaceLocationMiniDishes(); }

void GameManager::ReplaceLocationMiniDishes() {
    // A working copy, since the loop below erases from it while MiniDishsOnGrid must stay whole
    // for the arrival check.
    std::vector<MiniDishScript*> tiles;
    for (MiniDishScript* md : MiniDishsOnGrid)
        if (md && !md->isDestroying()) tiles.push_back(md);
    if (GameStatus() != ::GameStatus::Curently || tiles.size() < 2) return;
    SoundManager::playSound(MyAudio::SoundName::RotationMiniDishsEffect, 1.f);
    board.StartReshuffle();

    // Read before any tile moves. The same points are dealt out again among the same tiles, so no
    // two tiles get the same point and none goes to an unused one.
    std::vector<int> points;
    for (MiniDishScript* md : tiles) points.push_back(md->gridPointIndex);
    // Each tile calls this when it arrives; only the call that finds no tile moving ends the
    // reshuffle.
    auto arrived = [this] {
        for (MiniDishScript* md : MiniDishsOnGrid)
            if (md->IsMoving()) return;
        board.ReshuffleDone();
    };
    while (!tiles.empty()) {
        int a = 0, b = 0;
        // Draws again until the tile gets a point other than its own. The last tile takes whatever
        // is left, or the loop might never end: from points 0, 1, 2, if the first two swap, the
        // third stays on 2.
        for (;;) {
            a = engine::Random::Range(0, static_cast<int>(tiles.size()));
            b = engine::Random::Range(0, static_cast<int>(points.size()));
            if (tiles.size() == 1 || tiles[static_cast<size_t>(a)]->gridPointIndex != points[static_cast<size_t>(b)])
                break;
        }
        MiniDishScript* md = tiles[static_cast<size_t>(a)];
        const int point = points[static_cast<size_t>(b)];
        // Tile and point leave their lists together, which keeps both the same length and every
        // remaining tile with a point to go to.
        tiles.erase(tiles.begin() + a);
        points.erase(points.begin() + b);
        md->MoveToGridPoint(point, arrived);
    }
}
