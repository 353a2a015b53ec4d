#pragma once
// Anti-aliased shape painting into an ARGB surface, for procedural art. Shapes are
// signed distance functions (negative inside, in pixels); coverage of a pixel is
// taken from the distance at its centre, which gives a one-pixel soft edge. The
// built-in shapes carry the box they lie in, so a fill visits only that box; a shape
// given as a bare function covers the whole canvas.
#include <functional>
#include <type_traits>

#include "engine/sdl/RichText.h"
#include "engine/sdl/TextRenderer.h"

namespace engine::sdl {

// A box in canvas pixels (x0 <= x1, y0 <= y1), or the whole plane.
struct ShapeBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool whole = true;
    static ShapeBox Whole() { return {}; }
    static ShapeBox Of(float x0, float y0, float x1, float y1) { return {x0, y0, x1, y1, false}; }
    ShapeBox Grown(float by) const { return whole ? *this : Of(x0 - by, y0 - by, x1 + by, y1 + by); }
    ShapeBox Moved(float dx, float dy) const { return whole ? *this : Of(x0 + dx, y0 + dy, x1 + dx, y1 + dy); }
};

// A signed distance function with the box where it can be at most zero.
class Sdf {
public:
    using Fn = std::function<float(float x, float y)>;
    Sdf() = default;
    Sdf(Fn fn, ShapeBox box) : fn_(std::move(fn)), box_(box) {}
    // Any callable, unbounded.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<float, F&, float, float> &&
                                                !std::is_same_v<std::decay_t<F>, Sdf>>>
    Sdf(F fn) : fn_(std::move(fn)) {}  // NOLINT(google-explicit-constructor)
    float operator()(float x, float y) const { return fn_(x, y); }
    const ShapeBox& box() const { return box_; }

private:
    Fn fn_;
    ShapeBox box_;
};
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
    // The whole canvas in one colour, as a shape covering it would paint it, without
    // testing a shape at every pixel (full-screen sheets).
    void FillAll(Rgba color);
    // A soft shadow: the shape blurred by `softness` pixels.
    void Shadow(const Sdf& shape, Rgba color, float softness);
    // Text drawn centred at (cx, cy) of the canvas.
    void Text(TextRenderer& text, std::string_view utf8, int pixelSize, Rgba color, float cx, float cy,
              bool bold = true);

    SurfacePtr Take();
    SDL_Surface* surface() { return surface_.get(); }

    // Off: every fill visits the whole canvas, as a check that the shapes' boxes lose
    // nothing (tests) and to measure what they save (benchmarks). On by default.
    static void SetClipToShapes(bool on);

private:
    void Blend(int x, int y, Rgba c, float coverage);
    // The pixel rows and columns [x0, x1) x [y0, y1) a shape's box (grown by `reach`) touches.
    void Span(const ShapeBox& box, float reach, int& x0, int& y0, int& x1, int& y1) const;
    int w_, h_;
    SurfacePtr surface_;
};

}  // namespace engine::sdl
