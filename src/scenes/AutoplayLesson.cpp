/*
 * Each question here starts from Lesson(), which looks up the running lesson afresh, so no state
 * is kept between frames. A press goes through the event queue, and the driver then steps to
 * deliver it.
 */
#include "scenes/AutoplayLesson.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/GameManager.h"
#include "puzzle/HelpSimulatorManager.h"

namespace AutoplayLesson {

namespace {
HelpSimulatorManager* Lesson() {
    HelpSimulatorManager* h = HelpSimulatorManager::instance;
    return h && !h->isDestroying() && h->IsRunning() ? h : nullptr;
}

void PressAt(engine::HeadlessDriver& driver, engine::Vec2 at) {
    // Down and up are queued together before the step, so a whole click costs one frame.
    engine::EventSystem::QueuePointerDown(at);
    engine::EventSystem::QueuePointerUp(at);
    driver.Step(1);
}
}  // namespace

bool Running() { return Lesson() != nullptr; }

bool PressWaitingButton(engine::HeadlessDriver& driver) {
    HelpSimulatorManager* h = Lesson();
    if (!h) return false;
    UIHelpItem* item = h->currentItem();
    if (!item || !item->IsShown() || item->isMiniDish) return false;
    if (item->clickItem) {
        if (!item->ownButton) return false;
        PressAt(driver, item->ownButton->rect()->worldCenter());
        return true;
    }
    engine::CanvasGroup* next = h->NextHelpButtonCG;
    // The button counts once it has faded in completely: at alpha 0.9 nothing is pressed and the
    // caller gets false.
    if (!h->ShowNextHelp || !next || !next->gameObject()->activeInHierarchy() || next->alpha < 1.f) return false;
    PressAt(driver, h->ShowNextHelp->rect()->worldCenter());
    return true;
}

bool MayTap(const MiniDishScript* tile) {
    HelpSimulatorManager* h = Lesson();
    if (!h) return true;
    UIHelpItem* item = h->currentItem();
    // While a lesson runs with no step item shown, the answer is false for every tile, so the bot
    // waits.
    return item && item->IsShown() && item->isMiniDish && item->Tile() == tile;
}

MiniDishScript* PausedTileStep() {
    HelpSimulatorManager* h = Lesson();
    if (!h || !GameManager::instance || GameManager::instance->GameStatus() != GameStatus::Pause) return nullptr;
    UIHelpItem* item = h->currentItem();
    return item && item->IsShown() && item->isMiniDish ? item->Tile() : nullptr;
}

}  // namespace AutoplayLesson
