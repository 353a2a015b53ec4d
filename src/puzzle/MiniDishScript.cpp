#include "puzzle/MiniDishScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "shell/SoundManager.h"

namespace {

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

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
    GameManager* session = GameManager::instance;
    targetGridPointIndex = index;
    const engine::Vec2 target = session->GridPoints[static_cast<size_t>(index)]->position().xy();
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransformPosition(rect(), target, session->MiniDishLoading.Speed,
                                                                      session->MiniDishLoading.Transation,
                                                                      [this, lastMDAction = std::move(lastMDAction)] {
                                                                          gridPointIndex = targetGridPointIndex;
                                                                          if (lastMDAction) lastMDAction();
                                                                          IsReadyToTap = true;
                                                                      }),
                          this);
}

// ---- tap and landing ----

void MiniDishScript::Tap() {
    GameManager* session = GameManager::instance;
    if (!session || session->GameStatus() != GameStatus::Curently || !IsReadyToTap) return;
    if (!session->IsTimerStarted) session->StartGameTimer();

    IsReadyToTap = false;
    SoundManager::PlayPinSound(static_cast<int>(session->MiniDishsOnGrid.size()));
    session->GameStatus(GameStatus::MiniDishIsGoingToDish);
    session->MiniDishOnWay = this;
    EraseOne(session->MiniDishsOnGrid, this);
    IsLastMiniDish = session->MiniDishsOnGrid.empty();
    MoveToDishAtOnce();
}

void MiniDishScript::MoveToDishAtOnce() {
    GameManager* session = GameManager::instance;
    DishScript* dish = session->dishScript;

    rect()->SetPosition(dish->MiniDishTargetTransform->position().xy());
    gameObject()->SetParent(dish->MiniDishsSettedPool, true);
    session->MiniDishsOnDish.push_back(this);

    const float d = session->MinDistanceBetwenTwoMiniDish;
    const engine::Vec2 here = rect()->position().xy();
    auto close = [&](const engine::RectTransform& other) {
        return engine::Vec2::Distance(here, other.position().xy()) < d;
    };

    std::vector<MiniDishScript*> hitTiles, hitPooches;
    std::vector<engine::RectTransform*> hitGifts;
    for (MiniDishScript* md : session->MiniDishsOnDish)
        if (md != this && close(*md->rect())) hitTiles.push_back(md);
    for (engine::GameObject* gift : dish->SettedGifts)
        if (close(gift->rect())) hitGifts.push_back(gift->transform());
    for (MiniDishScript* md : session->PoochMiniDishes)
        if (close(*md->rect())) hitPooches.push_back(md);

    if (!hitTiles.empty() || !hitPooches.empty()) {
        session->BrokenMiniDishes.clear();
        for (auto* md : hitTiles) session->BrokenMiniDishes.push_back(md);
        for (auto* md : hitPooches) session->BrokenMiniDishes.push_back(md);
        session->BrokenMiniDishes.push_back(this);
        session->BrokeMiniDishes();
        return;
    }
    for (engine::RectTransform* gift : hitGifts) {
        if (session->IsChallengeMode())
            session->HideGift(gift);
        else
            session->catchGift(gift);
    }
    engine::RunTask(Judge(), this);
}

engine::Task MiniDishScript::Judge() {
    co_await engine::EndOfFrame{};
    GameManager* session = GameManager::instance;
    if (!session) co_return;
    const bool complete = session->dishScript->drawCorrectLines(IsLastMiniDish);
    // A time-out in the same frame has already frozen the level; the judgement
    // must not bring it back to play.
    if (session->GameStatus() != GameStatus::MiniDishIsGoingToDish) co_return;
    if (!complete) {
        session->MiniDishOnWay = nullptr;
        session->GameStatus(GameStatus::Curently);
        co_return;
    }
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    if (session->GameStatus() == GameStatus::MiniDishIsGoingToDish) session->GameWin();
}

// ---- reshuffle move ----

void MiniDishScript::MoveToGridPoint(int index, std::function<void()> LastItemAction) {
    if (index == gridPointIndex) {
        if (LastItemAction) LastItemAction();
        return;
    }
    GameManager* session = GameManager::instance;
    StopAllTasks();
    if (targetGridPointIndex >= 0)
        rect()->SetPosition(session->GridPoints[static_cast<size_t>(targetGridPointIndex)]->position());
    gridPointIndex = targetGridPointIndex;
    targetGridPointIndex = index;
    engine::RunTask(ApproachGridPoint(std::move(LastItemAction)), this);
}

engine::Task MiniDishScript::ApproachGridPoint(std::function<void()> LastItemAction) {
    GameManager* session = GameManager::instance;
    engine::RectTransform* point = session->GridPoints[static_cast<size_t>(targetGridPointIndex)];
    for (;;) {
        const engine::Vec2 here = rect()->position().xy();
        const engine::Vec2 there = point->position().xy();
        if (engine::Vec2::Distance(here, there) < 0.01f) break;
        const float f = std::min(1.f, session->moveToNextPointSpeed * engine::Time::deltaTime());
        rect()->SetPosition(engine::Vec2::Lerp(here, there, f));
        co_await engine::NextFrame{};
    }
    rect()->SetPosition(point->position().xy());
    gridPointIndex = targetGridPointIndex;
    if (LastItemAction) LastItemAction();
}

// ---- undo flight ----

void MiniDishScript::UndoMoveToDish() {
    // Off the dish at once: the arcs are redrawn for the tiles left there.
    if (GameManager* session = GameManager::instance) EraseOne(session->MiniDishsOnDish, this);
    IsReadyToTap = false;
    targetGridPointIndex = gridPointIndex;
    engine::RunTask(FlyBackToGrid(), this);
}

engine::Task MiniDishScript::FlyBackToGrid() {
    GameManager* session = GameManager::instance;
    gameObject()->SetParent(session->MDObjectPool, true);
    rect()->SetLocalRotation(0);
    EraseOne(session->MiniDishsOnDish, this);
    engine::RectTransform* point = session->GridPoints[static_cast<size_t>(targetGridPointIndex)];
    for (;;) {
        const engine::Vec2 here = rect()->position().xy();
        const engine::Vec2 there = point->position().xy();
        const float distance = engine::Vec2::Distance(here, there);
        if (distance < 0.1f) break;
        const float step = std::min(distance, session->moveToDishSpeed * engine::Time::deltaTime());
        rect()->SetPosition(here + (there - here) * (step / distance));
        co_await engine::NextFrame{};
    }
    rect()->SetPosition(point->position().xy());
    session->MiniDishsOnGrid.insert(session->MiniDishsOnGrid.begin(), this);
    IsReadyToTap = true;
    if (session->MiniDishOnWay == this) session->MiniDishOnWay = nullptr;
    session->GameStatus(GameStatus::Curently);
}

// ---- breaking and repairing ----

void MiniDishScript::BrokeMiniDish(const engine::Sprite& brokenSprite) {
    if (!BrokenMiniDishImage) return;
    engine::RectTransform* broken = BrokenMiniDishImage->rect();
    broken->SetLocalScale(1.f);
    if (MiniDishImage) MiniDishImage->gameObject()->SetActive(false);
    BrokenMiniDishImage->sprite = brokenSprite;
    BrokenMiniDishImage->gameObject()->SetActive(true);
    MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(
                              broken, engine::Vec2{brockingScale.x, brockingScale.y}, 0.5f),
                          this);
    broken->SetLocalRotation(engine::Random::Range(0.f, 360.f));
}

void MiniDishScript::RepearMiniDish() {
    if (MiniDishImage) MiniDishImage->gameObject()->SetActive(true);
    if (BrokenMiniDishImage) BrokenMiniDishImage->gameObject()->SetActive(false);
    GameManager* session = GameManager::instance;
    if (IsPoochMD && ChocklateImage && session &&
        chocklateSpriteIndex < static_cast<int>(session->ChoclatesSprites.size()))
        ChocklateImage->sprite = session->ChoclatesSprites[static_cast<size_t>(chocklateSpriteIndex)];
}

void MiniDishScript::UndoBrokeMiniDish() {
    if (Text) Text->gameObject()->SetActive(true);
}

void MiniDishScript::ShowHelp() {
    GameManager* session = GameManager::instance;
    if (!HellpImage || !session || orderCharInWord < 0 ||
        orderCharInWord >= static_cast<int>(session->HellpImages.size()))
        return;
    HellpImage->sprite = session->HellpImages[static_cast<size_t>(orderCharInWord)];
    HellpImage->gameObject()->SetActive(true);
}
