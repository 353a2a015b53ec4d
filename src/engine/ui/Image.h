#pragma once
// A picture (or a plain colour rectangle when it has no sprite), optionally filled
// partially: horizontally, vertically or radially (360 degrees), from an origin and
// in a direction. Data only; the backend draws it.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;     // 0..1, used when type is Filled
    bool fillClockwise = true;  // radial only
    bool preserveAspect = false;

    // Sets the rectangle's size to the sprite's pixel size.
    void SetNativeSize();
    // Fill amount clamped to 0..1 (what the backend should use).
    float clampedFillAmount() const;
};

}  // namespace engine
