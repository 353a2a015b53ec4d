#pragma once
// Opening a level the way the level map does, for both fronts (window and headless)
// and the bot, and the scene flow they share until the menus exist.
#include <string>

// Number (from 1, across seasons) of the first unlocked level not yet completed; the
// last level when every level is done.
int PlayerCurrentLevel();

// Throws std::runtime_error with one line when the catalogue has no level `number`
// ("level 999 is not in the game: levels are 1 to 120").
void CheckLevelNumber(int number);

// Opens level `number`: first-visit flag, the start event, then the level's scene
// through the profile's load hook. Throws as CheckLevelNumber, before anything changes.
void OpenLevelNumber(int number);

// Registers "MainScene", and "FirstMenu" (until the menus are built, leaving a level
// or finishing a season comes back to the level the player is at). `loadScene` is how
// the profile's load hook loads a level's scene on this front.
void RegisterLevelScenes(void (*loadScene)(const std::string& scene));
