#pragma once
// Turns the engine's flattened scene (CollectRenderItems) into the backend's draw
// items: images with their fills, texts with alignment and direction, and one
// small picture per live particle. Pure data, so it is tested without a window.
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/PainterRegistry.h"
#include "engine/ui/RenderList.h"

namespace engine::sdl {

// Appends to `out` (cleared first) in the engine's draw order. The registry's tint
// rules and particle pieces apply (none without one).
// With `fadedTexts`, the texts there but faded out (alpha 0) go to it: what a scene
// is about to fade in, for rasterising ahead (Renderer2D::Prepare).
void AppendSceneItems(const std::vector<engine::RenderItem>& items, DrawList& out,
                      const PainterRegistry* painters = nullptr, DrawList* fadedTexts = nullptr);

// Collects the current scene and converts it.
DrawList SceneDrawList(const PainterRegistry* painters = nullptr, DrawList* fadedTexts = nullptr);
// Every picture of the loaded scenes, shown or not (hidden windows, transparent
// panels), at the size it would be shown, and the texts faded out: for preparing
// them ahead. What shows now comes first; without `hiddenToo`, only that.
DrawList SceneUpcomingList(const PainterRegistry* painters = nullptr, bool hiddenToo = true);

// Sprite used for particles of a system that names none (one of the plain shapes).
inline constexpr const char* kParticleDot = "circle";

}  // namespace engine::sdl
