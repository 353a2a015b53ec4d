#pragma once
// Clips what its object and everything under it draws to the object's rectangle, and
// lets the pointer reach only what shows inside it (a scroller's pages that slide past
// its frame). The clip is axis-aligned in canvas units: under a rotation it is the
// rectangle's bounding box. Nested masks clip to their overlap.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
