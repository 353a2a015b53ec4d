#pragma once
// What the bot does about a lesson on screen: it presses the next-step button and the
// element a step waits for, and taps only the tile a tile step highlights (every other
// press would land on the dimming). Every move is a real press.
#include "engine/headless/HeadlessDriver.h"

class MiniDishScript;

namespace AutoplayLesson {

// A lesson is running.
bool Running();
// When a lesson step waits for a press the bot can give (the next-step button, or the
// element of a step that has its own button), presses it and returns true (one frame).
bool PressWaitingButton(engine::HeadlessDriver& driver);
// Whether the bot may tap this grid tile now: always without a lesson; during one only
// the tile its tile step highlights.
bool MayTap(const MiniDishScript* tile);
// The tile a tile step highlights while the level is paused (nullptr otherwise).
MiniDishScript* PausedTileStep();

}  // namespace AutoplayLesson
