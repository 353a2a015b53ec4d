#pragma once
// Pictures of the preloader, the first menu (wheel, seasons, map), the settings and
// rate windows and the tutorial (see scenes/MenuSprites.h for the names and sizes).
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/PaintCanvas.h"

namespace menuart {

using Painter = std::function<void(engine::sdl::PaintCanvas&, engine::sdl::TextRenderer*)>;

// Every menu picture by name.
const std::vector<std::pair<std::string, Painter>>& MenuPainters();
const Painter* FindMenuPainter(std::string_view name);

}  // namespace menuart
