#pragma once
// The bot's way through the menus, every step a real press or drag: the preloader, the
// start button, the wheel turned by drags to the level's season, the enter button, the
// map paged by drags to the level's page, the level's button; and after an outcome the
// result window's close button, through the season cover back to the first menu.
#include <string>

namespace engine {
class HeadlessDriver;
}

namespace MenuRoute {

// From the first frame to level `level` (from 1) in play. False with `why` when a step
// did not reach its aim.
bool ToLevel(engine::HeadlessDriver& driver, int level, std::string& why);
// From a result window back to the first menu (its wheel or its map).
bool BackToMenu(engine::HeadlessDriver& driver, std::string& why);

}  // namespace MenuRoute
