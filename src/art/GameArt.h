#pragma once
// This game's pictures and sounds for the SDL front end. The app hands
// GamePictures() to the renderer and GameSounds() to the mixer at start-up.
//
// Pictures come in families, one registering function per family of screens; a new
// screen adds its own function (in its own file) and one line in GamePictures().
#include "engine/sdl/PainterRegistry.h"
#include "engine/sdl/SoundBank.h"

namespace art {

// Shared pieces: the saucer tile, the message box's coloured buttons, the plain
// shapes, and how the renderer shows the game's tints and tile letters.
void RegisterCommonArt(engine::sdl::PainterRegistry& registry);
// The level scene: background, top bar, dish, tiles whole and broken, chocolates,
// gifts, the inscription and its badges, the coffee-pot thermometer, the aid buttons.
void RegisterLevelArt(engine::sdl::PainterRegistry& registry);
// The result windows, the second-chance dial, the store, the coin bar, the message box.
void RegisterWindowArt(engine::sdl::PainterRegistry& registry);
// Challenge mode: the challenge list and its rows, the run's progress bar.
void RegisterChallengeArt(engine::sdl::PainterRegistry& registry);
// The advertisement screens (the house advertisement's countdown).
void RegisterAdsArt(engine::sdl::PainterRegistry& registry);
// The picture that goes with a shared invitation ("ShareImage").
void RegisterShareArt(engine::sdl::PainterRegistry& registry);

// The preloader, the first menu (wheel, seasons, covers, map), the settings and rate
// windows and the lessons.
void RegisterMenuArt(engine::sdl::PainterRegistry& registry);

// Every family above, registered once.
const engine::sdl::PainterRegistry& GamePictures();

// The effects and music loops, synthesised when the mixer asks for them.
void RegisterGameSounds(engine::sdl::SoundBank& bank);
const engine::sdl::SoundBank& GameSounds();

// The tint a scene sets on the gauge and the arcs, brought into the theme's palette:
// the scene's hue, never its full-strength primary (pure red, orange, green).
engine::sdl::Rgba ThemeTint(engine::sdl::Rgba tint);

// A tile's letter keeps inside this share of its saucer, so it never meets the rim.
inline constexpr float kLoneLetterBox = 0.6f;

}  // namespace art
