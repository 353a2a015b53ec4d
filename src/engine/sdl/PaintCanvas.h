#pragma once
// Anti-aliased shape painting into an ARGB surface, for the game's procedural art.
// Shapes are signed distance functions (negative inside, in pixels); coverage of a
// pixel is taken from the distance at its centre, which gives a one-pixel soft edge.
#include <functional>

#include "engine/sdl/RichText.h"
#include "engine/sdl/TextRenderer.h"

namespace engine::sdl {

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

namespace sdf {
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf RoundRect(float cx, float cy, float halfW, float halfH, float radius);
Sdf Ring(float cx, float cy, float r, float width);
// Part of a ring from a0 to a1 degrees (counter-clockwise, y upward on screen).
Sdf Arc(float cx, float cy, float r, float width, float a0, float a1);
Sdf Segment(float x0, float y0, float x1, float y1, float width);
Sdf Polygon(std::vector<std::pair<float, float>> points);
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotationDeg);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float by);  // grows (by > 0) or shrinks the shape
}  // namespace sdf

Paint Solid(Rgba c);
// From c0 at y0 to c1 at y1 (pixel rows).
Paint VerticalGradient(float y0, Rgba c0, float y1, Rgba c1);
Paint RadialGradient(float cx, float cy, float r, Rgba inner, Rgba outer);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, std::uint8_t a);

class PaintCanvas {
public:
    PaintCanvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    void Fill(const Sdf& shape, const Paint& paint);
    void Fill(const Sdf& shape, Rgba color) { Fill(shape, Solid(color)); }
    // A soft shadow: the shape blurred by `softness` pixels.
    void Shadow(const Sdf& shape, Rgba color, float softness);
    // Text drawn centred at (cx, cy) of the canvas.
    void Text(TextRenderer& text, std::string_view utf8, int pixelSize, Rgba color, float cx, float cy,
              bool bold = true);

    SurfacePtr Take();
    SDL_Surface* surface() { return surface_.get(); }

private:
    void Blend(int x, int y, Rgba c, float coverage);
    int w_, h_;
    SurfacePtr surface_;
};

}  // namespace engine::sdl
