#pragma once
// A drawing layer: its subtree is drawn in sortingOrder (lower first; equal orders in
// tree order). A nested Canvas starts its own layer. Objects under no Canvas draw at
// order 0.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
