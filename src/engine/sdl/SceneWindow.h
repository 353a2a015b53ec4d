#pragma once
// The engine's scenes in the SDL window: every window frame is one Engine::RunFrame
// (real clock; a fixed step for screenshots so a picture after N frames always shows
// the same moment), pointer and keys go through the engine's EventSystem (Escape is
// the Back key), and what the Render phase collects is drawn.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/sdl/Window.h"

namespace engine::sdl {

// Runs the scenes already loaded (or requested) until the window closes, the frame
// limit is reached, Application::Quit is called or `quitRequested` says so. Returns
// RunWindowed's exit status (and its error line in `error` when given).
int RunSceneWindowed(const WindowOptions& options, std::function<bool()> quitRequested = {},
                     std::string* error = nullptr);

// Draws the scene as it stands now with the software renderer (no display needed)
// into a PNG of the given size. Throws std::runtime_error naming a missing font or
// picture, or the file that cannot be written.
void SaveSceneScreenshot(const std::filesystem::path& file, int width = 540, int height = 960,
                         const std::filesystem::path& fontDir = {}, const PainterRegistry* pictures = nullptr);

// The hooks RunSceneWindowed installs, for tests that drive them without a window.
// `drawn` receives each frame's list as the Render phase collects it.
struct SceneHookSet {
    WindowHooks hooks;
    unsigned renderHook = 0;
};
SceneHookSet MakeSceneHooks(std::function<bool()> quitRequested, const PainterRegistry* pictures = nullptr);
void RemoveSceneHooks(const SceneHookSet& set);

}  // namespace engine::sdl
