#pragma once
// The SDL front end as one call: opens the portrait window (or the offscreen driver
// for screenshots), runs frames at the display's refresh rate or a 60 fps cap with
// the real clock, turns mouse, touch and Escape into pointer and Back presses, draws
// what the scene lists, plays sound, and exits cleanly when asked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/PainterRegistry.h"
#include "engine/sdl/SoundBank.h"

namespace engine::sdl {

struct WindowOptions {
    int width = 540, height = 960;
    std::string title;
    std::filesystem::path fontDir;        // empty: <assets>/fonts
    std::filesystem::path screenshot;     // non-empty: offscreen, write this PNG and stop
    std::optional<std::uint64_t> frames;  // stop after this many frames
    bool vsync = true;
    int fpsCap = 60;
    bool sound = true;
    // The game's pictures and sounds (not owned). Without pictures only the plain
    // shapes are painted; without sounds nothing plays.
    const PainterRegistry* pictures = nullptr;
    const SoundBank* sounds = nullptr;
    // Painted pictures are kept in this folder between runs, under the painters'
    // version (any text that changes when a painter may paint differently). Empty:
    // painted on every start.
    std::filesystem::path pictureCacheDir;
    std::string picturesVersion;
    // Pictures that come with the game, laid out as the cache and read when the cache
    // has none (only with a cache folder). Empty: none.
    std::filesystem::path pictureSeedDir;
    // Under X11, where Xlib keeps its parsed compose table (XCOMPOSECACHE) unless the
    // player set a place: opening the input method then maps the table instead of
    // parsing the locale's Compose file, about 10 ms of every start. Empty: not set.
    std::filesystem::path composeCacheDir;
    // Fixed step for screenshot runs, so a picture after N frames shows the same moment.
    double screenshotStepSeconds = 1.0 / 60.0;
};

enum class PointerPhase { Down, Up, Move };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    float x = 0, y = 0;  // reference-canvas point (y upward, origin at the centre)
    int pointerId = 0;   // 0 for the mouse, finger index for touch
};

// Keys an input field needs besides typed text.
enum class EditKey { Return, Backspace };

// What the backend asks of the scene each frame, in the engine's frame order:
// input first, then update(dt), then drawList() is drawn, then endOfFrame().
struct WindowHooks {
    std::function<void(const PointerEvent&)> pointer;
    std::function<void()> back;
    std::function<void(const std::string& utf8)> text;  // typed text (keyboard, IME)
    std::function<void(EditKey)> editKey;
    std::function<void(bool right)> arrowKey;  // left / right arrow
    // Mouse wheel at the pointer (pixels of the output) in wheel steps.
    std::function<void(const PointerEvent& at, float dx, float dy)> wheel;
    std::function<void(double dt)> update;
    std::function<DrawList()> drawList;
    // Every frame, after drawList: texts the frame held faded out (about to fade in),
    // rasterised on the painter thread before they show.
    std::function<DrawList()> soon;
    // Pictures the scene may show soon, asked for now and then so they are painted
    // in the background before they are shown.
    std::function<DrawList()> upcoming;
    // The pictures shown now (before the first frame: those it will need).
    std::function<DrawList()> shown;
    std::function<void()> endOfFrame;
    std::function<bool()> quitRequested;  // polled after every frame
};

// Returns the process exit status: 0 on a clean exit, 1 when there is no display, a
// font or picture is missing, or the screenshot cannot be written. The one line
// saying which goes to `error` when given, else to stderr.
int RunWindowed(const WindowOptions& options, const WindowHooks& hooks, std::string* error = nullptr);

// Turns an output pixel into a canvas point for an output of the given size.
PointerEvent PointerFromPixels(PointerPhase phase, float px, float py, int outputWidth, int outputHeight,
                               int pointerId = 0);

}  // namespace engine::sdl
