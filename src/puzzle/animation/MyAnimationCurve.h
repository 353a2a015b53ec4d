#pragma once
// Settings a scene fills in for one movement: the element to move, an optional
// easing curve over 0..1, and the duration in seconds.
#include <optional>

#include "engine/core/RectTransform.h"
#include "engine/ui/AnimationCurve.h"

struct MyAnimationCurve {
    engine::RectTransform* obj = nullptr;
    std::optional<engine::AnimationCurve> Transation;
    float Speed = 0.f;
};
