/*
 * Reads the scene into a snapshot that the bot can decide from. Look fills it from the live
 * managers, with ViewOf describing each tile and LessonOf the lesson step. ReadyTile, OnDish,
 * OnGrid and TilesMoving search that snapshot, while WindowOpen and Button ask the scene afresh at
 * each call. The tile lists do not follow the game, so a new Look is needed after a frame has been
 * stepped.
 */
#include "autoplay/LevelView.h"

#include <algorithm>
#include <cmath>

#include "autoplay/AutoplayPlanner.h"
#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/HelpSimulatorManager.h"
#include "puzzle/MiniDishScript.h"
#include "shell/MessageBox.h"
#include "shell/WindowManger.h"

namespace {

using engine::GameObject;

TileView ViewOf(MiniDishScript* md) {
    TileView t;
    t.id = md;
    t.letter = md->Char();
    t.at = md->rect()->worldCenter();
    t.moving = md->IsMoving();
    t.ready = md->gameObject()->activeInHierarchy() && md->IsReadyToTap && !t.moving;
    t.preset = md->IsPressetedMD;
    t.place = md->IsPoochMD ? -1 : md->orderCharInWord;
    const engine::Vec2 p = md->rect()->localPosition();
    // Taken from the local position, so the turning of the tile's parent is not in it. It serves
    // as a rim angle for tiles on the dish, not for those on the grid.
    t.rimAngle = AutoplayPlanner::Wrap360(std::atan2(p.y, p.x) * engine::Mathf::Rad2Deg);
    return t;
}

LessonView LessonOf() {
    LessonView l;
    HelpSimulatorManager* h = HelpSimulatorManager::instance;
    // While the challenge lesson waits for the timer the level is the player's.
    if (!h || h->isDestroying() || !h->IsRunning() || h->IsWaitingForTimer()) return l;
    l.running = true;
    UIHelpItem* item = h->currentItem();
    // While no step is shown, running is true with no tile and no press to offer.
    if (!item || !item->IsShown()) return l;
    if (item->isMiniDish) {
        l.tile = item->Tile();
    } else if (item->clickItem && item->ownButton) {
        l.waitsForPress = true;
        l.pressAt = item->ownButton->rect()->worldCenter();
    } else if (h->NextHelpButtonCG && h->NextHelpButtonCG->gameObject()->activeInHierarchy() &&
               h->NextHelpButtonCG->alpha >= 1.f) {
        // The next-step button in use (the challenge-bar step has its own).
        l.waitsForPress = true;
        l.pressAt = h->NextHelpButtonCG->rect()->worldCenter();
    }
    return l;
}

WindowManger* WindowOf(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (auto* w = g->GetComponent<WindowManger>()) return w;
    return nullptr;
}

// A button outside any window skips the window test, and an object without a Button component
// skips the enabled test. The last test casts a ray at the centre: a hit on something unrelated in
// the object tree means the button is covered there.
bool Pressable(GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    if (WindowManger* w = WindowOf(button); w && !w->IsShown()) return false;
    if (auto* b = button->GetComponent<engine::Button>(); b && !b->interactable) return false;
    GameObject* hit = engine::EventSystem::Raycast(button->rect().worldCenter());
    return hit && (hit->IsChildOf(button) || button->IsChildOf(hit));
}

}  // namespace

LevelView LevelView::Look() {
    LevelView v;
    // Coins and settling are read before the level check, so they are filled in even when no level
    // is open.
    if (CoinManager* wallet = CoinManager::instance) {
        v.coins = wallet->AvailableCoin();
        v.settling = wallet->UncommittedGrantCoin() != 0 || wallet->AvailableCoin() != wallet->Coin();
    }
    if (!CoinSymbolManager::IsStopd) v.settling = true;
    if (WinnerWindowManager* w = WinnerWindowManager::instance;
        w && !w->isDestroying() && w->IsOpened && !w->IsSequenceDone())
        v.settling = true;

    GameManager* gm = GameManager::instance;
    if (!gm || gm->isDestroying()) return v;
    v.open = true;
    v.level = gm->aliveToken();
    // Points into the manager and is no copy, so it must not be used once the level is gone; the
    // level handle above tells when.
    v.record = &gm->CurentStep;
    v.dishReady = !gm->CurentStep.SecondWord.empty() && gm->dishScript->IsDishReady;
    v.levelName = gm->currentLevelName;
    v.season = gm->SeasonNumber();
    v.status = std::string(ToString(gm->GameStatus()));
    v.playing = gm->GameStatus() == GameStatus::Curently && !gm->isStopGameTimer;
    v.timerStarted = gm->IsTimerStarted;
    v.stars = gm->starCountUntilNow;
    v.brokenTiles = static_cast<int>(gm->BrokenMiniDishes.size());
    for (MiniDishScript* md : gm->AllActiveMiniDishsOnGame)
        if (md->HellpImage && md->HellpImage->gameObject()->activeSelf()) ++v.badges;

    DishScript* dish = gm->dishScript;
    v.dishAngle = dish->MiniDishsSettedPool->rect().localRotation();
    const engine::Vec2 d = dish->MiniDishTargetTransform->position().xy() - dish->Center();
    // Direction from the dish centre to the landing point. A point straight below gives -90
    // degrees, wrapped to 270; subtracting dishAngle takes it into the dish's own frame.
    v.landingAngle = AutoplayPlanner::Wrap360(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
    for (MiniDishScript* md : gm->MiniDishsOnGrid) v.grid.push_back(ViewOf(md));
    for (MiniDishScript* md : gm->MiniDishsOnDish) v.dish.push_back(ViewOf(md));
    v.lesson = LessonOf();
    return v;
}

// Takes the first match in grid order. The result points into this view's grid, so it lasts no
// longer than the view.
const TileView* LevelView::ReadyTile(char32_t letter) const {
    for (const TileView& t : grid)
        if (t.ready && (letter == 0 || t.letter == letter)) return &t;
    return nullptr;
}

// Handles are compared by address and not dereferenced, so one kept from an earlier look can be
// passed; null gives false.
bool LevelView::OnDish(const void* tile) const {
    return tile && std::any_of(dish.begin(), dish.end(), [&](const TileView& t) { return t.id == tile; });
}

bool LevelView::OnGrid(const void* tile) const {
    return tile && std::any_of(grid.begin(), grid.end(), [&](const TileView& t) { return t.id == tile; });
}

bool LevelView::TilesMoving() const {
    return std::any_of(grid.begin(), grid.end(), [](const TileView& t) { return t.moving; });
}

bool LevelView::WindowOpen(std::string_view window) {
    if (window == "MessageBox") return MessageBox::IsShowing();
    GameObject* go = engine::FindObject(window);
    if (!go || !go->activeInHierarchy()) return false;
    // The name may belong to an object inside the window, since the search climbs to the nearest
    // WindowManger; without one the answer is false.
    WindowManger* w = WindowOf(go);
    return w && !w->isDestroying() && w->IsOpened;
}

ButtonView LevelView::Button(std::string_view window, std::string_view name) {
    ButtonView b;
    GameObject* go = nullptr;
    if (window.empty()) {
        go = engine::FindObject(name);
    } else if (GameObject* holder = engine::FindObject(window)) {
        // Searching inside the holder keeps a button of the same name in another window from being
        // picked.
        go = holder->Find(name);
    }
    if (!go) return b;
    b.object = go;
    b.at = go->rect().worldCenter();
    b.pressable = Pressable(go);
    return b;
}

// Both events are queued before the step, so one call is a whole tap and moves the game on by one
// frame.
void TapAt(engine::HeadlessDriver& driver, engine::Vec2 at) {
    engine::EventSystem::QueuePointerDown(at);
    engine::EventSystem::QueuePointerUp(at);
    driver.Step(1);
}
