#pragma once
// Adds to a level scene's canvas what a level's outcome needs: the coin bar, the
// aids' price badges, the result windows (win, loss, second chance, broken tiles)
// and the store window, and lets the store window pause the level. The scene
// builder calls it once, after the level's own content.
//
// Order under the canvas: coin bar, then the windows; an opened window moves to the
// top, and a flying coin lifts the coin bar above every window.
namespace engine {
class GameObject;
}

namespace ResultWindows {

// Where the coin bar sits in the level scene (centre, canvas units).
inline constexpr float kCoinBarX = 360.f;
inline constexpr float kCoinBarY = 885.f;

void BuildResultWindows(engine::GameObject* canvas);

}  // namespace ResultWindows

using ResultWindows::BuildResultWindows;
