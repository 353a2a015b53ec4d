#pragma once
// A scene built straight from draw items that shows every primitive the backend
// draws (pictures, tints, alpha, rotation, fills, Persian and mixed text). Used for
// pictures of the look, the offscreen render test and the frame-time benchmark.
#include "engine/sdl/DrawList.h"

namespace engine::sdl {

enum class ShowcasePage { Play, Windows };

DrawList BuildShowcase(ShowcasePage page, double seconds);

}  // namespace engine::sdl
