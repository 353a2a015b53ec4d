#pragma once
// Base of everything drawn (Image, Text): a tint colour and whether the pointer can
// hit it. Hit tests use the whole rectangle, whatever the alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
