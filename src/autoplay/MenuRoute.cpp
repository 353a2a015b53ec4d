/*
 * Drives the menus in a headless run by sending taps and drags, then stepping frames until the
 * managers' own state shows the effect. Waits have a limit, and a missed aim ends the route with a
 * reason in why. The level profile gives the target's season and its place within it, and that
 * place picks both the map page and the button. BackToMenu starts from a result window that is
 * already open.
 */
#include "autoplay/MenuRoute.h"

#include <cmath>

#include "autoplay/LevelView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PageScroller.h"
#include "persistence/LevelProfileStore.h"
#include "progression/GameLevelsManager.h"
#include "progression/LossWindowManager.h"
#include "progression/RadialMenuManager.h"
#include "progression/SeassonBG.h"
#include "progression/SpaceAreaManager.h"
#include "progression/WinnerWindowManager.h"
#include "scenes/MenuScenes.h"
#include "shell/MessageBox.h"

namespace MenuRoute {

namespace {

// Returns false so a caller can store the reason and leave in one statement; on success why keeps
// whatever it held.
bool Fail(std::string& why, std::string what) {
    why = std::move(what);
    return false;
}

bool WheelStill() { return RadialMenuManager::instance && !RadialMenuManager::instance->rotating; }

// Taps go to a point on screen, so the map must be opaque, within half a unit of its resting
// height, its pages still and the season cover gone before it is used.
bool MapShown() {
    const GameLevelsManager* m = GameLevelsManager::instance;
    return m && m->IsOpen() && m->canvasGroup && m->canvasGroup->alpha >= 1.f && m->rectTransform &&
           std::fabs(m->rectTransform->anchoredPosition().y - GameLevelsManager::kRestY) < 0.5f &&
           !m->HSS->isMoving() && !SeassonBG::IsShown();
}

// True means only that the tap was sent; callers wait for its effect themselves.
bool PressAt(engine::HeadlessDriver& d, engine::Component* c) {
    if (!c || !c->gameObject()->activeInHierarchy()) return false;
    TapAt(d, c->rect()->worldCenter());
    return true;
}

}  // namespace

bool ToLevel(engine::HeadlessDriver& d, int level, std::string& why) {
    const std::string name = LevelProfile::LevelName(level);
    const LevelProfileLevel* target = LevelProfileStore::FindLevel(name);
    if (!target) return Fail(why, "the level profile has no \"" + name + "\"");
    const std::string group = target->group;
    const int season = std::stoi(group);
    const auto levels = LevelProfileStore::LevelsOfGroup(group);
    // Counts from 0 within the season and ends equal to the list's size when the name is not in
    // it.
    int place = 0;
    while (place < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(place)]->name != name) ++place;

    PreLoader::Register();
    d.LoadScene(PreLoader::kName);
    if (!d.StepUntil([] { return !engine::SceneManager::GetSceneByName(PreLoader::kName); }, 60 * 15))
        return Fail(why, "the preloader did not close");
    d.Step(2);
    if (!d.Press("Canvas/Menu/Main/PlayButton")) return Fail(why, "the start button did not answer");
    if (!d.StepUntil(WheelStill, 120)) return Fail(why, "the wheel did not settle");
    d.StepSeconds(0.5);

    // Drags over the top of the wheel, right to left, until it faces the season.
    for (int turn = 0; RadialMenuManager::instance->DisplayingSeasonIndex != season - 1; ++turn) {
        // The wheel's index counts from 0, so season 3 is faced at index 2. Eight drags are
        // allowed, and the index is tested again after the last one.
        if (turn >= 8) return Fail(why, "the wheel never faced season " + group);
        const engine::Vec2 c = RadialMenuManager::instance->earth->position().xy();
        d.Drag(c + engine::Vec2{200, 330}, c + engine::Vec2{-100, 345});
        if (!d.StepUntil(WheelStill, 120)) return Fail(why, "the wheel did not stop turning");
    }
    if (RadialMenuManager::instance->IsEnterSeasonLock) return Fail(why, "season " + group + " is locked");
    if (!PressAt(d, RadialMenuManager::instance->ShowLeves)) return Fail(why, "no enter button");
    if (!d.StepUntil(MapShown, 300)) return Fail(why, "the map of season " + group + " did not open");

    // Drags across the pages until the level's page is shown.
    const int page = place / GameLevelsManager::kLevelsPerPage;
    // Pages count from 0: with 10 levels to a page, place 13 would be on page 1, which the message
    // calls page 2.
    for (int tries = 0; GameLevelsManager::instance->HSS->currentPage() != page; ++tries) {
        if (tries >= 12) return Fail(why, "the map never showed page " + std::to_string(page + 1));
        const engine::PageScroller* pages = GameLevelsManager::instance->HSS;
        const engine::Vec2 mid = pages->rect()->worldCenter();
        // Against the pages' order brings the next one.
        const float toNext = (pages->rightToLeft ? 1.f : -1.f) * (pages->currentPage() < page ? 1.f : -1.f);
        // Going from page 0 to page 2 in left-to-right order gives toNext = -1, so the drag runs
        // from 300 right of the middle to 100 left of it. Going back, or a right-to-left order,
        // mirrors it; both together cancel out.
        d.Drag(mid + engine::Vec2{-300 * toNext, 0}, mid + engine::Vec2{100 * toNext, 0});
        if (!d.StepUntil(MapShown, 120)) return Fail(why, "the page did not settle");
    }
    const auto items = GameLevelsManager::instance->ActiveItems();
    // The items are indexed by place in the whole season, not on the shown page, so their order
    // has to match LevelsOfGroup.
    if (place >= static_cast<int>(items.size())) return Fail(why, "no button for " + name);
    LevelItem* item = items[static_cast<std::size_t>(place)];
    if (!item->IsActive()) return Fail(why, name + " is locked");
    if (!PressAt(d, item)) return Fail(why, "the button of " + name + " is not on screen");
    if (!d.StepUntil([] { return LevelView::Look().dishReady; }, 60 * 10)) return Fail(why, name + " did not open");
    return true;
}

bool BackToMenu(engine::HeadlessDriver& d, std::string& why) {
    engine::Button* close = nullptr;
    if (WinnerWindowManager::instance && WinnerWindowManager::instance->IsOpened)
        close = WinnerWindowManager::instance->CloseButton;
    else if (LossWindowManager::instance && LossWindowManager::instance->IsOpened)
        close = LossWindowManager::instance->CloseButton;
    if (!close) return Fail(why, "no result window to leave by");
    // A win is settled when its sequence is done, a loss when its window is shown.
    if (!d.StepUntil(
            [] {
                if (auto* w = WinnerWindowManager::instance; w && w->IsOpened) return w->IsSequenceDone();
                auto* l = LossWindowManager::instance;
                return l && l->IsShown();
            },
            60 * 10))
        return Fail(why, "the result window never settled");
    // The result is ignored on purpose of the flow: if a message is still up after 300 steps, the
    // close button is tapped anyway.
    d.StepUntil([] { return !MessageBox::IsShowing(); }, 60 * 5);
    if (!PressAt(d, close)) return Fail(why, "the close button is not on screen");
    if (!d.StepUntil([] { return RadialMenuManager::instance && !SeassonBG::IsShown() && WheelStill(); }, 60 * 10))
        return Fail(why, "the first menu did not come back");
    return true;
}

}  // namespace MenuRoute
