#pragma once
// Turns the engine's flattened scene (CollectRenderItems) into the backend's draw
// items: images with their fills, texts with alignment and direction, and one
// small picture per live particle. Pure data, so it is tested without a window.
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/ui/RenderList.h"

namespace engine::sdl {

// Appends to `out` (cleared first) in the engine's draw order.
void AppendSceneItems(const std::vector<engine::RenderItem>& items, DrawList& out);

// Collects the current scene and converts it.
DrawList SceneDrawList();

// Sprite used for particles of a system that names none.
inline constexpr const char* kParticleDot = "circle";
// Confetti particles are drawn as "confetti_0" .. "confetti_3", one colour a piece.
inline constexpr const char* kConfetti = "confetti";
inline constexpr int kConfettiColours = 4;

}  // namespace engine::sdl
