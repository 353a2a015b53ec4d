/*
 * Paints shapes, shadows and text into an ARGB surface, one pixel at a time. The sdf functions
 * build distance functions with bounding boxes; Fill and Shadow ask Span which pixels a box can
 * touch, turn the distance at each pixel into coverage and pass colour and coverage to Blend. Text
 * takes its coverage from the alpha of rendered glyphs and ends in Blend as well. Blend does no
 * bounds check, so its callers must stay inside the canvas. Take ends the canvas's use by moving
 * the surface out.
 */
#include "engine/sdl/PaintCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine::sdl {

namespace {
constexpr float kPi = 3.14159265358979f;
float Len(float x, float y) { return std::sqrt(x * x + y * y); }
// Shared by all canvases, and atomic because canvases on different threads may read it while it is
// switched.
std::atomic<bool> clipToShapes{true};

ShapeBox Around(float cx, float cy, float rx, float ry) { return ShapeBox::Of(cx - rx, cy - ry, cx + rx, cy + ry); }
}  // namespace

namespace sdf {

Sdf Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return Len(x - cx, y - cy) - r; }, Around(cx, cy, r, r)};
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance, corrected by the gradient length: good near the edge.
    // The distance is an estimate that may fall short away from the axes: the box
    // keeps a margin for it.
    const float margin = 2.f + 0.5f * std::max(std::fabs(rx), std::fabs(ry));
    return {[=](float x, float y) {
                const float dx = (x - cx) / rx, dy = (y - cy) / ry;
                const float k = Len(dx, dy);
                const float g = Len(dx / rx, dy / ry);
                // At the exact centre g is 0 and the quotient has no value, so the smaller radius
                // stands in as the depth. On an axis the estimate is exact: with rx = 10, a point
                // 20 to the right has k = 2 and g = 0.2, giving 2 * 1 / 0.2 = 10.
                return g > 0 ? k * (k - 1.f) / g : -std::min(rx, ry);
            },
            Around(cx, cy, std::fabs(rx) + margin, std::fabs(ry) + margin)};
}

Sdf RoundRect(float cx, float cy, float hw, float hh, float r) {
    // A radius larger than a half side would push the corner centres past the middle, so it is cut
    // down; a large value thus gives a pill or a disc.
    r = std::min({r, hw, hh});
    return {[=](float x, float y) {
                const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
                // The first term measures outside the corner centres, the second inside them. For
                // hw = 10, hh = 5, r = 2 the centre has qx = -8 and qy = -3, so the result is 0 -
                // 3 - 2 = -5, the depth below the nearest side.
                return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
            },
            Around(cx, cy, std::fabs(hw), std::fabs(hh))};
}

Sdf Ring(float cx, float cy, float r, float width) {
    const float reach = std::fabs(r) + std::fabs(width) * 0.5f;
    // The band is centred on r: r = 10 with width 4 covers radii 8 to 12.
    return {[=](float x, float y) { return std::fabs(Len(x - cx, y - cy) - r) - width * 0.5f; },
            Around(cx, cy, reach, reach)};
}

Sdf Arc(float cx, float cy, float r, float width, float a0, float a1) {
    const float reach = std::fabs(r) + std::fabs(width) * 0.5f;
    return {[=](float x, float y) {
                const float ring = std::fabs(Len(x - cx, y - cy) - r) - width * 0.5f;
                float ang = std::atan2(cy - y, x - cx) * 180.f / kPi;  // screen rows grow downward
                auto inside = [&](float a) {
                    // fmod keeps the sign of its first argument, so 720 is added to keep the
                    // result from going negative. An arc from 300 to 30 gives -270 + 720 = 450, a
                    // span of 90 through zero degrees.
                    float span = std::fmod(a1 - a0 + 720.f, 360.f);
                    // A full turn would come out of fmod as 0 and leave almost nothing of the
                    // ring.
                    if (a1 - a0 >= 360.f) span = 360.f;
                    float off = std::fmod(a - a0 + 720.f, 360.f);
                    return off <= span;
                };
                if (inside(ang)) return ring;
                // Round caps at both ends.
                auto capDist = [&](float a) {
                    const float ex = cx + r * std::cos(a * kPi / 180.f), ey = cy - r * std::sin(a * kPi / 180.f);
                    return Len(x - ex, y - ey) - width * 0.5f;
                };
                // Outside the swept angles the nearest part of the arc is one of its ends. The
                // caps are centred on r with half the width as radius, so they stay inside the box
                // of the full ring.
                return std::min(capDist(a0), capDist(a1));
            },
            Around(cx, cy, reach, reach)};
}

Sdf Segment(float x0, float y0, float x1, float y1, float width) {
    const float hw = std::fabs(width) * 0.5f;
    const ShapeBox box =
        ShapeBox::Of(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw);
    return {[=](float x, float y) {
                const float dx = x1 - x0, dy = y1 - y0;
                const float l2 = dx * dx + dy * dy;
                // t is the place of the nearest point along the line; clamping it to 0..1 makes
                // the ends round. A segment of no length keeps t = 0 and becomes a disc.
                float t = l2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / l2 : 0.f;
                t = std::clamp(t, 0.f, 1.f);
                return Len(x - (x0 + t * dx), y - (y0 + t * dy)) - width * 0.5f;
            },
            box};
}

Sdf Polygon(std::vector<std::pair<float, float>> pts) {
    // Starts inside out so that the first point sets all four sides.
    ShapeBox box = ShapeBox::Of(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& [px, py] : pts) {
        box.x0 = std::min(box.x0, px);
        box.y0 = std::min(box.y0, py);
        box.x1 = std::max(box.x1, px);
        box.y1 = std::max(box.y1, py);
    }
    // Without points the box would stay inside out. The distance is then 1e9 everywhere, so
    // nothing is painted.
    if (pts.empty()) box = ShapeBox::Of(0, 0, 0, 0);
    return {[pts = std::move(pts)](float x, float y) {
                float d = 1e9f;
                bool inside = false;
                const std::size_t n = pts.size();
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const auto [xi, yi] = pts[i];
                    const auto [xj, yj] = pts[j];
                    const float ex = xj - xi, ey = yj - yi;
                    const float wx = x - xi, wy = y - yi;
                    const float l2 = ex * ex + ey * ey;
                    const float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.f, 1.f) : 0.f;
                    d = std::min(d, Len(wx - ex * t, wy - ey * t));
                    // Counts edges crossed by a ray to the right; an odd count means inside, so
                    // areas that an outline covers twice are holes. Using > for both ends counts a
                    // shared corner once and skips level edges, which keeps yj - yi from being
                    // zero in the division.
                    if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
                }
                return inside ? -d : d;
            },
            box};
}

Sdf Star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
    std::vector<std::pair<float, float>> pts;
    // Outer and inner corners alternate, starting straight up when rotationDeg is 0. Five points
    // give ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = (rotationDeg + 90.f + i * 180.f / points) * kPi / 180.f;
        pts.emplace_back(cx + r * std::cos(a), cy - r * std::sin(a));
    }
    return Polygon(std::move(pts));
}

Sdf Union(Sdf a, Sdf b) {
    const ShapeBox &p = a.box(), &q = b.box();
    // One unbounded part makes the whole union unbounded.
    const ShapeBox box = p.whole || q.whole ? ShapeBox::Whole()
                                            : ShapeBox::Of(std::min(p.x0, q.x0), std::min(p.y0, q.y0),
                                                           std::max(p.x1, q.x1), std::max(p.y1, q.y1));
    return {[=](float x, float y) { return std::min(a(x, y), b(x, y)); }, box};
}
Sdf Subtract(Sdf a, Sdf b) {
    // Cutting b away can only make a smaller, so a's box still holds the result.
    const ShapeBox box = a.box();
    return {[=](float x, float y) { return std::max(a(x, y), -b(x, y)); }, box};
}
Sdf Intersect(Sdf a, Sdf b) {
    const ShapeBox &p = a.box(), &q = b.box();
    // An unbounded part sets no limit, so the other box is taken as it is.
    ShapeBox box = p.whole   ? q
                   : q.whole ? p
                             : ShapeBox::Of(std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1),
                                            std::min(p.y1, q.y1));
    return {[=](float x, float y) { return std::max(a(x, y), b(x, y)); }, box};
}
Sdf Offset(Sdf a, float by) {
    // Only growth changes the box. After shrinking, the old box is larger than needed but still
    // holds the shape.
    const ShapeBox box = a.box().Grown(std::max(by, 0.f));
    return {[=](float x, float y) { return a(x, y) - by; }, box};
}

}  // namespace sdf

Rgba Mix(Rgba a, Rgba b, float t) {
    // Clamping here lets the gradients pass any position: beyond their ends they hold the end
    // colour.
    t = std::clamp(t, 0.f, 1.f);
    auto m = [t](std::uint8_t p, std::uint8_t q) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): channels are never negative
        return static_cast<std::uint8_t>(p + (q - p) * t + 0.5f);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, std::uint8_t a) {
    c.a = a;
    return c;
}

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint VerticalGradient(float y0, Rgba c0, float y1, Rgba c1) {
    // With y0 = 10 and y1 = 30, row 15 gets t = 0.25, a quarter of the way from c0 to c1.
    return [=](float, float y) { return Mix(c0, c1, (y - y0) / (y1 - y0)); };
}

Paint RadialGradient(float cx, float cy, float r, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return Mix(inner, outer, Len(x - cx, y - cy) / r); };
}

// surface_ is created from w_ and h_, so those two must stay declared before it in the class. The
// new surface is cleared to fully transparent.
PaintCanvas::PaintCanvas(int width, int height)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (!surface_) throw std::runtime_error(std::string("cannot create a picture: ") + SDL_GetError());
    SDL_FillRect(surface_.get(), nullptr, 0);
}

void PaintCanvas::FillAll(Rgba color) {
    if (color.a == 255) {
        SDL_FillRect(surface_.get(), nullptr,
                     0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b});
        return;
    }
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Blend(x, y, color, 1.f);
}

// Draws c over the pixel with colours not multiplied by alpha. The caller guarantees that x and y
// lie on the canvas.
void PaintCanvas::Blend(int x, int y, Rgba c, float coverage) {
    const float sa = c.a / 255.f * coverage;
    if (sa <= 0.f) return;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
    // Channels stay within 0..255, so rounding is a cast after adding a half (far
    // cheaper than lround in this, the painters' innermost loop).
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): channels are never negative
    auto round8 = [](float v) { return static_cast<Uint32>(v + 0.5f) & 0xFF; };
    if (sa >= 1.f) {
        row[x] = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
        return;
    }
    const Uint32 dp = row[x];
    const float da = (dp >> 24) / 255.f;
    const float keep = da * (1.f - sa);
    const float oa = sa + keep;
    // Dividing by the resulting alpha keeps thin edges from darkening. Red at half coverage on a
    // transparent pixel has sa = 0.5 and keep = 0, so red is 255 * 0.5 * 2 = 255 with alpha 128.
    // oa is above zero because sa is.
    const float inv = 1.f / oa;
    auto ch = [&](float s, int shift) { return round8((s * sa + ((dp >> shift) & 0xFF) * keep) * inv); };
    row[x] = (round8(oa * 255.f) << 24) | (ch(c.r, 16) << 16) | (ch(c.g, 8) << 8) | ch(c.b, 0);
}

void PaintCanvas::SetClipToShapes(bool on) { clipToShapes = on; }

void PaintCanvas::Span(const ShapeBox& box, float reach, int& x0, int& y0, int& x1, int& y1) const {
    x0 = 0, y0 = 0, x1 = w_, y1 = h_;
    if (box.whole || !clipToShapes) return;
    // A pixel whose centre lies `reach` or more outside the box gets nothing.
    auto lo = [](float v, int limit) { return std::clamp(static_cast<int>(std::floor(v)) - 1, 0, limit); };
    auto hi = [](float v, int limit) { return std::clamp(static_cast<int>(std::ceil(v)) + 1, 0, limit); };
    x0 = lo(box.x0 - reach, w_);
    y0 = lo(box.y0 - reach, h_);
    x1 = hi(box.x1 + reach, w_);
    y1 = hi(box.y1 + reach, h_);
    // Two boxes that do not meet intersect to one with its sides swapped; this turns such a range
    // into an empty one.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
}

void PaintCanvas::Fill(const Sdf& shape, const Paint& paint) {
    // Blocks whose centre is far outside the shape are skipped: a distance function
    // never overstates how far the shape is, so nothing visible is lost. Only the
    // blocks of the shape's box are looked at; they keep their place on the grid, so
    // a picture comes out the same with or without the box.
    constexpr int kBlock = 8;
    // This is 8 pixels. Pixel centres of a block lie at most about 4.95 from its middle, so a
    // skipped block stays more than 3 pixels clear of the shape, and the rest is slack for
    // distances that are only estimates.
    constexpr float kReach = kBlock * 0.75f + 2.f;
    int sx0, sy0, sx1, sy1;
    Span(shape.box(), 1.f, sx0, sy0, sx1, sy1);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    SDL_LockSurface(surface_.get());
    // Rounds down to the grid, so a span starting at 13 begins with the block at 8.
    for (int by = sy0 / kBlock * kBlock; by < sy1; by += kBlock)
        for (int bx = sx0 / kBlock * kBlock; bx < sx1; bx += kBlock) {
            const float centre = shape(bx + kBlock * 0.5f, by + kBlock * 0.5f);
            if (centre > kReach) continue;
            const int ey = std::min(by + kBlock, h_), ex = std::min(bx + kBlock, w_);
            if (centre < -kReach) {
                // Far inside, for the same reason: every pixel is wholly covered.
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) Blend(x, y, paint(x + 0.5f, y + 0.5f), 1.f);
                continue;
            }
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float d = shape(px, py);
                    // A pixel centre on the edge (d = 0) is half covered; half a pixel further in
                    // it is full, half a pixel further out empty.
                    const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
                    if (coverage > 0.f) Blend(x, y, paint(px, py), coverage);
                }
        }
    SDL_UnlockSurface(surface_.get());
}

void PaintCanvas::Shadow(const Sdf& shape, Rgba color, float softness) {
    // The floor of 1 keeps the division by s below valid and leaves at least a one-pixel edge.
    const float s = std::max(softness, 1.f);
    int x0, y0, x1, y1;
    Span(shape.box(), s * 0.5f + 1.f, x0, y0, x1, y1);
    SDL_LockSurface(surface_.get());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            // Falls from full at s / 2 inside the edge to nothing at s / 2 outside, smoothed at
            // both ends. With s = 8, the edge gets 0.5 and a point 2 pixels outside has t = 0.25,
            // giving about 0.16.
            const float t = std::clamp(0.5f - d / s, 0.f, 1.f);
            const float coverage = t * t * (3.f - 2.f * t);
            if (coverage > 0.f) Blend(x, y, color, coverage);
        }
    SDL_UnlockSurface(surface_.get());
}

void PaintCanvas::Text(TextRenderer& text, std::string_view utf8, int pixelSize, Rgba color, float cx, float cy,
                       bool bold) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = bold;
    RenderedText r = text.Render(utf8, style);
    if (!r.surface) return;
    SDL_Surface* src = r.surface.get();
    const int ox = static_cast<int>(std::lround(cx - r.width / 2.f));
    const int oy = static_cast<int>(std::lround(cy - r.height / 2.f));
    SDL_LockSurface(surface_.get());
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = ox + x, ty = oy + y;
            // Text may hang over the canvas; the parts outside are dropped here because Blend
            // would write past the pixels.
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            // Only the alpha of the rendered text is used; the colour comes from the argument.
            const float a = (row[x] >> 24) / 255.f;
            if (a > 0) Blend(tx, ty, color, a);
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(surface_.get());
}

// Call this last: the painting methods all work through surface_, which is handed over here.
SurfacePtr PaintCanvas::Take() { return std::move(surface_); }

}  // namespace engine::sdl
