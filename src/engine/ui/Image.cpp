/*
 * Sizes an image's rectangle from its sprite and bounds the fill amount for drawing.
 */
#include "engine/ui/Image.h"

#include "engine/core/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite || !rect()) return;
    rect()->SetSize(sprite.size());
}

float Image::clampedFillAmount() const { return Mathf::Clamp01(fillAmount); }

}  // namespace engine
