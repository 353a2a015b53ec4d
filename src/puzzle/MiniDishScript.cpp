/*
 * Moves one tile between its grid point and the dish and settles what its landing causes. A tap
 * the board accepts puts the tile on the dish at once; a neighbour that is too close leads to
 * breaking, otherwise Judge decides at the end of the frame whether the level is won.
 * gridPointIndex is the point the tile last settled on and targetGridPointIndex the one it heads
 * for, and both reshuffle and undo rely on that pair. IsReadyToTap goes off with an accepted tap
 * and comes back when the undo flight ends.
 */
#include "puzzle/MiniDishScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "shell/SoundManager.h"

// A letter of 0 means none and shows as empty text; MakePooch uses it for tiles that carry a
// chocolate.
void MiniDishScript::Char(char32_t letter) {
    _char = letter;
    if (Text) Text->SetText(letter ? Utf8Text::FromCodePoint(letter) : std::string());
}

std::string MiniDishScript::LetterText() const { return _char ? Utf8Text::FromCodePoint(_char) : std::string(); }

void MiniDishScript::OnPointerDown(const engine::PointerEventData&) { Tap(); }

void MiniDishScript::MakePooch(int spriteIndex, const engine::Sprite& chocolate) {
    IsPoochMD = true;
    chocklateSpriteIndex = spriteIndex;
    Char(0);
    if (ChocklateImage) {
        ChocklateImage->sprite = chocolate;
        ChocklateImage->gameObject()->SetActive(true);
    }
}

// ---- flight to the grid ----

void MiniDishScript::GotoGridPoint(int index, std::function<void()> lastMDAction) {
    GameManager* gm = session.get();
    engine::RectTransform* point = gm ? gm->GridPoint(index) : nullptr;
    if (!point) {
        engine::Log::Error("MiniDishScript: no grid point " + std::to_string(index) + " for the letter " +
                           LetterText());
        // lastMDAction is dropped here, so a caller that waits for it gets no signal.
        return;
    }
    targetGridPointIndex = index;
    // The target is read once, so the grid points must already be in place when the flight starts.
    const engine::Vec2 target = point->position().xy();
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransformPosition(rect(), target, gm->MiniDishLoading.Speed,
                                                                      gm->MiniDishLoading.Transation,
                                                                      [this, lastMDAction = std::move(lastMDAction)] {
                                                                          // The index is settled before lastMDAction runs, so
                                                                          // the action sees the tile at its new point; taps
                                                                          // are enabled after it.
                                                                          gridPointIndex = targetGridPointIndex;
                                                                          if (lastMDAction) lastMDAction();
                                                                          IsReadyToTap = true;
                                                                      }),
                          this);
}

// ---- tap and landing ----

void MiniDishScript::Tap() {
    GameManager* gm = session.get();
    if (!gm || gm->GameStatus() != GameStatus::Curently || !IsReadyToTap) return;
    // The timer starts before the board is asked, so a tap the board refuses still starts it.
    if (!gm->IsTimerStarted) gm->StartGameTimer();

    // Counted before Tapped for the pin sound, while IsLastMiniDish looks at the same list after
    // Tapped.
    const int onGrid = static_cast<int>(gm->MiniDishsOnGrid.size());
    if (!gm->board.Tapped(this)) return;
    IsReadyToTap = false;
    SoundManager::PlayPinSound(onGrid);
    IsLastMiniDish = gm->MiniDishsOnGrid.empty();
    MoveToDishAtOnce();
}

void MiniDishScript::MoveToDishAtOnce() {
    GameManager* gm = session.get();
    if (!gm) return;
    DishScript* dish = gm->dishScript;

    rect()->SetPosition(dish->MiniDishTargetTransform->position().xy());
    gameObject()->SetParent(dish->MiniDishsSettedPool, true);
    gm->board.Landed(this);

    const float d = gm->MinDistanceBetwenTwoMiniDish;
    const engine::Vec2 here = rect()->position().xy();
    auto close = [&](const engine::RectTransform& other) {
        // The limit itself is no hit: with d = 100, centres offset by (60, 80) are exactly 100
        // apart and pass, while (60, 79) gives 99.2 and hits.
        return engine::Vec2::Distance(here, other.position().xy()) < d;
    };

    // Hits are gathered before any is acted on, so a gift handler may change SettedGifts without
    // disturbing the loop over it.
    std::vector<MiniDishScript*> hitTiles, hitPooches;
    std::vector<engine::RectTransform*> hitGifts;
    for (MiniDishScript* md : gm->MiniDishsOnDish)
        if (md != this && close(*md->rect())) hitTiles.push_back(md);
    for (engine::GameObject* gift : dish->SettedGifts)
        if (close(gift->rect())) hitGifts.push_back(gift->transform());
    for (MiniDishScript* md : gm->PoochMiniDishes)
        if (close(*md->rect())) hitPooches.push_back(md);

    // Breaking wins over everything else: gifts touched by the same landing are not caught, and
    // Judge does not run.
    if (!hitTiles.empty() || !hitPooches.empty()) {
        hitTiles.insert(hitTiles.end(), hitPooches.begin(), hitPooches.end());
        gm->board.Broken(hitTiles, this);
        gm->BrokeMiniDishes();
        return;
    }
    for (engine::RectTransform* gift : hitGifts) {
        if (gm->IsChallengeMode())
            gm->HideGift(gift);
        else
            gm->catchGift(gift);
    }
    engine::RunTask(Judge(), this);
}

engine::Task MiniDishScript::Judge() {
    co_await engine::EndOfFrame{};
    GameManager* gm = session.get();
    if (!gm) co_return;
    const bool complete = gm->dishScript->drawCorrectLines(IsLastMiniDish);
    // A time-out in the same frame has already frozen the level; the judgement
    // must not bring it back to play (the board ignores it then).
    if (gm->GameStatus() != GameStatus::MiniDishIsGoingToDish) co_return;
    if (!complete) {
        // An unfinished word hands the turn back to the board; Tap refuses input while the status
        // is anything but Curently.
        gm->board.Judged();
        co_return;
    }
    // The win waits until the end of the next frame. Session and status are read again afterwards,
    // because either may have changed during the waits.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    gm = session.get();
    if (gm && gm->GameStatus() == GameStatus::MiniDishIsGoingToDish) gm->GameWin();
}

// ---- reshuffle move ----

void MiniDishScript::MoveToGridPoint(int index, std::function<void()> LastItemAction) {
    // A tile already in place still runs its action, so a caller waiting for the last arrival is
    // not left hanging.
    if (index == gridPointIndex) {
        if (LastItemAction) LastItemAction();
        return;
    }
    GameManager* gm = session.get();
    if (!gm || !gm->GridPoint(index)) return;
    // Stops an earlier flight, then completes it by a jump. A tile flying from 2 to 5 that is sent
    // to 7 is set on 5, gridPointIndex becomes 5, and the new move starts there.
    StopAllTasks();
    if (engine::RectTransform* from = gm->GridPoint(targetGridPointIndex)) rect()->SetPosition(from->position());
    gridPointIndex = targetGridPointIndex;
    targetGridPointIndex = index;
    engine::RunTask(ApproachGridPoint(std::move(LastItemAction)), this);
}

engine::Task MiniDishScript::ApproachGridPoint(std::function<void()> LastItemAction) {
    GameManager* gm = session.get();
    engine::RectTransform* point = gm ? gm->GridPoint(targetGridPointIndex) : nullptr;
    if (!point) co_return;
    for (;;) {
        const engine::Vec2 here = rect()->position().xy();
        const engine::Vec2 there = point->position().xy();
        if (engine::Vec2::Distance(here, there) < 0.01f) break;
        // Covers a share of the remaining distance: a speed of 6 at 1/60 s gives 0.1, a tenth per
        // frame. The cap of 1 prevents overshoot on a long frame, and the 0.01 cut-off ends an
        // approach that would otherwise only creep closer.
        const float f = std::min(1.f, gm->moveToNextPointSpeed * engine::Time::deltaTime());
        rect()->SetPosition(engine::Vec2::Lerp(here, there, f));
        co_await engine::NextFrame{};
    }
    rect()->SetPosition(point->position().xy());
    gridPointIndex = targetGridPointIndex;
    if (LastItemAction) LastItemAction();
}

// ---- undo flight ----

void MiniDishScript::UndoMoveToDish() {
    // The board has already taken the tile off the dish.
    IsReadyToTap = false;
    // The way back leads to the point the tile last settled on.
    targetGridPointIndex = gridPointIndex;
    engine::RunTask(FlyBackToGrid(), this);
}

engine::Task MiniDishScript::FlyBackToGrid() {
    GameManager* gm = session.get();
    if (!gm) co_return;
    gameObject()->SetParent(gm->MDObjectPool, true);
    rect()->SetLocalRotation(0);
    engine::RectTransform* point = gm->GridPoint(targetGridPointIndex);
    for (;;) {
        // Without a grid point the flight is skipped, but the board still gets the tile back
        // below.
        if (!point) break;
        const engine::Vec2 here = rect()->position().xy();
        const engine::Vec2 there = point->position().xy();
        const float distance = engine::Vec2::Distance(here, there);
        if (distance < 0.1f) break;
        // Steady speed, unlike the reshuffle: 1200 at 1/60 s moves 20 per frame, and the last step
        // shrinks to the distance left. The check above also keeps the division by distance away
        // from zero.
        const float step = std::min(distance, gm->moveToDishSpeed * engine::Time::deltaTime());
        rect()->SetPosition(here + (there - here) * (step / distance));
        co_await engine::NextFrame{};
    }
    if (point) rect()->SetPosition(point->position().xy());
    // The board takes the tile back before taps are enabled, so a tap cannot come in between.
    gm->board.Returned(this);
    IsReadyToTap = true;
}

// ---- breaking and repairing ----

void MiniDishScript::BrokeMiniDish(const engine::Sprite& brokenSprite) {
    // Without a broken image the whole tile stays visible.
    if (!BrokenMiniDishImage) return;
    engine::RectTransform* broken = BrokenMiniDishImage->rect();
    // Back to 1 first, so a tile broken a second time grows from the same size again.
    broken->SetLocalScale(1.f);
    if (MiniDishImage) MiniDishImage->gameObject()->SetActive(false);
    BrokenMiniDishImage->sprite = brokenSprite;
    BrokenMiniDishImage->gameObject()->SetActive(true);
    MyAnimationClass::Run(
        MyAnimationClass::ChangeScaleRectTransform(broken, engine::Vec2{brockingScale.x, brockingScale.y}, 0.5f), this);
    broken->SetLocalRotation(engine::Random::Range(0.f, 360.f));
}

void MiniDishScript::RepearMiniDish() {
    if (MiniDishImage) MiniDishImage->gameObject()->SetActive(true);
    if (BrokenMiniDishImage) BrokenMiniDishImage->gameObject()->SetActive(false);
    GameManager* gm = session.get();
    if (IsPoochMD && ChocklateImage && gm && chocklateSpriteIndex < static_cast<int>(gm->ChoclatesSprites.size()))
        ChocklateImage->sprite = gm->ChoclatesSprites[static_cast<size_t>(chocklateSpriteIndex)];
}

// Only brings the letter back into view; swapping the images is RepearMiniDish's part.
void MiniDishScript::UndoBrokeMiniDish() {
    if (Text) Text->gameObject()->SetActive(true);
}

void MiniDishScript::ShowHelp() {
    GameManager* gm = session.get();
    // The tile's place in the word picks the picture, so a place outside the list shows no hint.
    if (!HellpImage || !gm || orderCharInWord < 0 || orderCharInWord >= static_cast<int>(gm->HellpImages.size()))
        return;
    HellpImage->sprite = gm->HellpImages[static_cast<size_t>(orderCharInWord)];
    HellpImage->gameObject()->SetActive(true);
}
