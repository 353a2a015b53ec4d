#pragma once
// Gives a picture a random look: when its object is created (Awake), the Image on
// the same object shows a sprite drawn uniformly from `sprites`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class RandomSpriteSelector : public engine::Component {
public:
    std::vector<engine::Sprite> sprites;

    void Awake() override;
};
