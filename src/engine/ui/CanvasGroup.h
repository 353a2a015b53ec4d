#pragma once
// Opacity and input gate for a subtree: alpha multiplies down the tree (nested groups
// multiply), interactable=false makes every Selectable below non-interactable,
// blocksRaycasts=false lets the pointer pass through everything below.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
