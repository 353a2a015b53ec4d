#pragma once
// The visible part of a filled image as triangles in the image's unit square
// (x to the right, y upward, both 0..1). The same points serve as texture
// coordinates, so the renderer maps them once to the screen and once to the sprite.
#include <vector>

namespace engine::sdl {

enum class FillKind { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// origin follows the usual image-fill numbering:
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pivot corner).
//   Radial180: 0 bottom, 1 left, 2 top, 3 right (the pivot edge).
//   Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
struct FillSpec {
    FillKind kind = FillKind::Radial360;
    int origin = 0;
    bool clockwise = true;
    float amount = 1.f;  // clamped to 0..1
};

struct FillPoint {
    float x = 0, y = 0;
};

// Triangle list (three points per triangle); empty when nothing is visible.
std::vector<FillPoint> FillTriangles(const FillSpec& fill);

// Whether the visible part holds a point of the unit square: the same region as the
// triangles, for painting a fill pixel by pixel (no trigonometry per point).
class FillRegion {
public:
    explicit FillRegion(const FillSpec& fill);
    bool Covers(FillPoint p) const;

private:
    enum class Shape { None, All, Below, Above, Sector } shape_ = Shape::None;
    bool vertical_ = false;          // Below/Above: along y, else along x
    float edge_ = 0;                 // Below/Above: the cut
    FillPoint pivot_, start_, end_;  // Sector: unit vectors of its two edges
    float sign_ = 1;
    bool wide_ = false;  // Sector: more than half a turn
};
bool FillCovers(const FillSpec& fill, FillPoint p);

// Area covered by a triangle list (for checks and tests).
float TriangleArea(const std::vector<FillPoint>& triangles);
bool TrianglesContain(const std::vector<FillPoint>& triangles, FillPoint p);

}  // namespace engine::sdl
