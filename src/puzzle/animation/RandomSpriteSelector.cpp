/*
 * Picks one sprite index per Awake and writes that sprite into the Image beside it.
 */
#include "puzzle/animation/RandomSpriteSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

void RandomSpriteSelector::Awake() {
    if (sprites.empty()) return;  // nothing to choose from: the picture keeps its look
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("RandomSpriteSelector on '" + gameObject()->path() + "' has no Image to change");
        return;
    }
    // With 3 sprites the bounds are 0 and 3, so Range has to exclude its upper end.
    image->sprite = sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
}
