#pragma once
// The game in the SDL window (or the offscreen driver for --screenshot): opens the
// level the player is at (or --level N) in "MainScene" and runs frames until the
// window closes or a limit of the options is reached.
#include "AppOptions.h"
#include "FrameLoop.h"
#include "LocalService.h"
#include "autoplay/Autoplay.h"

// Throws std::runtime_error with one line (no display, missing font or picture, a
// level outside the catalogue) for main to print.
// The online services start after the first frame, once `service` (may be null)
// has settled.
FrameLoopResult RunWindowedGame(const AppOptions& options, LocalService* service);

#ifdef ZERAFIN_HAVE_SDL
#include <filesystem>
#include <functional>
#include <string>

// The scenes end as the headless front ends them, on every way out: every object
// destroyed and its frame tasks freed before the store is closed.
struct EndScenes {
    ~EndScenes();
};
// What RunWindowedGame does before the window opens: the scenes of this start
// (the preloader, or --level N) are loaded and the online layer waits for the first
// frame and for `onlineReady`.
void LoadFirstScenes(const AppOptions& options, std::function<bool()> onlineReady);
// The painters' version of this build and of the libraries that draw text, under
// which painted pictures are kept.
std::string WindowPicturesVersion();
// The pictures the build painted for the first screens (<assets>/pictures).
std::filesystem::path ShippedPicturesDir();
#endif

// With --screenshot, the bot's run ends with `--frames` more frames (default 90, so
// the window it opened has come in) and a PNG of the scene.
void ShootAfterAutoplay(const AppOptions& options, AutoplayOptions& bot);
