#pragma once
// What the backend draws each frame, already flattened by the scene: one item per
// visible image or text, in draw order, in reference-canvas units (y upward, origin
// at the canvas centre), with its effective alpha.
#include <string>
#include <vector>

#include "engine/sdl/FillGeometry.h"
#include "engine/sdl/RichText.h"
#include "engine/sdl/TextRenderer.h"

namespace engine::sdl {

struct DrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    float x = 0, y = 0;           // world position of the pivot
    float width = 0, height = 0;  // rect size
    float pivotX = 0.5f, pivotY = 0.5f;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    Rgba color;       // tint (image) or text colour
    float alpha = 1;  // effective, panels included
    // Drawn only inside this canvas rectangle (x, y its lower left corner).
    bool clipped = false;
    float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;

    // Image
    std::string sprite;  // empty: a plain colour rectangle
    bool filled = false;
    FillSpec fill;

    // Text
    std::string text;
    float fontSize = 40;  // canvas units
    bool bold = false;
    bool rightToLeft = true;
    bool richText = false;
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.f;
    FontRole persianFace = FontRole::ArabicSans;  // face for Persian runs
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine::sdl
