// Pictures of the level scene: the turning tray, saucers whole and broken,
// chocolates, gifts, the inscription, the coffee-pot thermometer and the aid
// buttons. Everything is drawn from the palette of Palette.h.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "art/Palette.h"
#include "texts/GameTexts.h"

namespace art {

namespace {

using namespace sdf;
using Points = std::vector<std::pair<float, float>>;

// Small, fixed pseudo-random stream: the same name always gives the same picture.
class Stream {
public:
    // The seed is multiplied by a large odd constant, so the neighbouring seeds callers pass (11,
    // 14, 17...) start far apart in the stream. Unsigned arithmetic wraps, so the overflow is well
    // defined and gives the same state on every platform.
    explicit Stream(std::uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    // Drops the low 8 bits of the new state, which repeat soonest in a generator of this kind, and
    // divides the next 24 by 2^24. A float holds 24 bits exactly, so the result is at least 0 and
    // stays below 1.
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>((s_ >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    // Each call takes one number from the stream, so adding, removing or reordering calls in a
    // painter changes everything it draws afterwards.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t s_;
};

Sdf Moved(Sdf s, float dx, float dy) {
    // The box is read before s is moved into the lambda below; afterwards s would be empty. It has
    // to travel with the shape, as it is the region handed on with the new Sdf.
    const engine::sdl::ShapeBox box = s.box().Moved(dx, dy);
    // Sampling at x - dx shifts the shape by +dx: with dx = 5, a centre at 10 is found when x is
    // 15.
    return {[s = std::move(s), dx, dy](float x, float y) { return s(x - dx, y - dy); }, box};
}
// The paint takes the same shift as the shape, so a gradient stays attached to the piece it
// colours instead of sliding across it.
Paint Moved(Paint p, float dx, float dy) {
    return [p = std::move(p), dx, dy](float x, float y) { return p(x - dx, y - dy); };
}

// A shape painted through a mask and shifted, so one picture can be cut in pieces.
struct Layerer {
    // Held by reference, so a Layerer must not outlive the canvas it draws on.
    PaintCanvas& c;
    // The region to keep, in the coordinates of the undivided picture; negative values count as
    // inside.
    Sdf mask;
    // How far the cut piece is carried away after masking.
    float dx = 0, dy = 0;
    void operator()(const Sdf& shape, const Paint& paint) const {
        // Cutting comes first and moving second. If the shape were moved before meeting the mask,
        // the piece would show the wrong part of the pattern and the cut edges would no longer
        // match.
        c.Fill(Moved(Intersect(shape, mask), dx, dy), Moved(paint, dx, dy));
    }
    void operator()(const Sdf& shape, Rgba color) const { (*this)(shape, Solid(color)); }
};

// The point (tx, ty) is the tip, not the base: the head extends back from it by size and is 0.62 *
// size wide to each side. Callers therefore place the tip beyond the end of the stroke.
void ArrowHead(PaintCanvas& c, float tx, float ty, float angleDeg, float size, Rgba color) {
    // Screen rows grow downward, so the angle is mirrored to keep it counter-clockwise.
    const float a = angleDeg * kPi / 180.f;
    // The unit vector the arrow points along; 90 degrees gives (0, -1), which is up on the screen.
    const float ux = std::cos(a), uy = -std::sin(a);
    // The same vector turned a quarter, used to set the two back corners apart.
    const float px = -uy, py = ux;
    c.Fill(Polygon({{tx, ty},
                    {tx - ux * size + px * size * 0.62f, ty - uy * size + py * size * 0.62f},
                    {tx - ux * size - px * size * 0.62f, ty - uy * size - py * size * 0.62f}}),
           color);
}

// ---- saucers ----

// The porcelain saucer (as tile_saucer) drawn in layers through a mask.
void SaucerLayers(const Layerer& L, const Box& b, float r) {
    // Layers go from bottom to top, and each passes through L, so the whole saucer is painted for
    // every fragment and the mask keeps only that fragment's share. The pattern then runs on
    // across the breaks.
    L(Circle(b.cx, b.cy, r), RadialGradient(b.cx - r * 0.3f, b.cy - r * 0.35f, r * 1.6f, kWhite, kPorcelainShade));
    L(Ring(b.cx, b.cy, r * 0.9f, r * 0.07f), kCobalt);
    L(Ring(b.cx, b.cy, r * 0.8f, r * 0.02f), WithAlpha(kCobalt, 150));
    // Sixteen dots, 22.5 degrees apart, in the band between the cobalt rings at 0.9 r and 0.8 r.
    for (int i = 0; i < 16; ++i) {
        const float a = i * 2 * kPi / 16;
        L(Circle(b.cx + std::cos(a) * r * 0.845f, b.cy + std::sin(a) * r * 0.845f, r * 0.022f),
          WithAlpha(kCobalt, 200));
    }
    L(Ring(b.cx, b.cy, r * 0.6f, r * 0.03f), WithAlpha(kPorcelainShade, 200));
    L(Ellipse(b.cx - r * 0.35f, b.cy - r * 0.45f, r * 0.28f, r * 0.12f), WithAlpha(kWhite, 120));
}

// A crack from the impact point out past the rim, with small kinks.
Points CrackLine(Stream& rnd, float ix, float iy, float angle, float length) {
    // The first point is the blow itself, shared by all the cracks of a saucer, so the wedges
    // built from them meet in one spot.
    Points pts{{ix, iy}};
    const int steps = 5;
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / steps;
        // The kink is up to 0.28 radians, about 16 degrees, either way. The last step has none, so
        // the crack ends exactly on its nominal angle. The random number is drawn there too, which
        // makes every crack use five.
        const float a = angle + rnd.Range(-0.28f, 0.28f) * (k < steps ? 1.f : 0.f);
        // Each point is measured from the blow and not from the previous point, so kinks do not
        // add up and the crack cannot wander off its direction.
        pts.push_back({ix + std::cos(a) * length * t, iy + std::sin(a) * length * t});
    }
    return pts;
}

}  // namespace

// Breaks the saucer by cutting the whole picture into wedges around an impact point and pushing
// each wedge outward. Season and variant only seed the stream and pick piece count, spread and
// loss; the porcelain pattern is the same for all. It stands outside the unnamed namespace, so
// other source files can link to it.
void BrokenSaucerIn(PaintCanvas& c, const Box& b, int season, int variant) {
    // The margin leaves room for the spread: for variants 2 and 3 a rim point moved out by 0.1 r
    // ends at 0.88 * 1.1 = 0.968 of b.r, still inside the box.
    const float r = b.r * 0.88f;
    Stream rnd(static_cast<std::uint32_t>(season * 7 + variant * 3 + 11));
    // The blow lands within a quarter of the radius of the centre on each axis, so at most about
    // 0.35 r away and well inside the rim.
    const float ix = b.cx + rnd.Range(-0.25f, 0.25f) * r, iy = b.cy + rnd.Range(-0.25f, 0.25f) * r;
    // Even variants break into three pieces, odd ones into four.
    const int pieces = 3 + (variant % 2);
    std::vector<float> angles;
    const float start = rnd.Range(0, 2 * kPi);
    // The jitter is at most 0.175 of the even step, so neighbouring cracks keep at least 0.65 of a
    // step between them and the angles stay in rising order. With three pieces the step is 120
    // degrees, the jitter 21, and a wedge spans 78 to 162 degrees.
    for (int i = 0; i < pieces; ++i)
        angles.push_back(start + i * 2 * kPi / pieces + rnd.Range(-0.35f, 0.35f) * (2 * kPi / pieces) * 0.5f);
    std::vector<Points> cracks;
    // The cracks are made once, before the wedges, so that two neighbours share exactly the same
    // edge. The far rim is at most about 1.35 r from the blow, so a length of 2.4 r passes it in
    // any direction.
    for (float a : angles) cracks.push_back(CrackLine(rnd, ix, iy, a, r * 2.4f));

    const Sdf disc = Circle(b.cx, b.cy, r);
    for (int i = 0; i < pieces; ++i) {
        // The wedge between crack i and crack i+1, closed far outside the saucer.
        Points wedge = cracks[static_cast<std::size_t>(i)];
        // The unkinked angles of the two cracks give the wedge its outer arc and its middle
        // direction.
        const float a0 = angles[static_cast<std::size_t>(i)];
        float a1 = angles[static_cast<std::size_t>((i + 1) % pieces)];
        // The last wedge runs from the last crack round to the first. With angles 0.5, 2.6 and 4.7
        // it has a0 = 4.7 and a1 = 0.5, which becomes 6.78; without the full turn its middle would
        // point to the opposite side.
        if (a1 <= a0) a1 += 2 * kPi;
        // Five points at 3 r carry the outline round outside the disc. A single straight line
        // between two crack ends could cut across the saucer when the wedge is wide.
        for (int k = 1; k < 6; ++k) {
            const float a = a0 + (a1 - a0) * k / 6.f;
            wedge.push_back({ix + std::cos(a) * r * 3.f, iy + std::sin(a) * r * 3.f});
        }
        const Points& next = cracks[static_cast<std::size_t>((i + 1) % pieces)];
        // The next crack is walked from its outer end back to the blow, so the outline closes as
        // one loop. Taken in forward order, the edges would cross.
        for (auto it = next.rbegin(); it != next.rend(); ++it) wedge.push_back(*it);
        // Pieces spread a little from the blow; the last of the odd variants is lost.
        const float mid = (a0 + a1) / 2;
        // NOLINTNEXTLINE(bugprone-integer-division): pairs of variants share a spread
        const float spread = r * (0.06f + 0.04f * (variant / 2));
        // The piece moves along the middle of its wedge, straight away from the blow, so gaps open
        // evenly on both sides. The spread is 0.06 r for variants 0 and 1, and 0.1 r for 2 and 3.
        const float dx = std::cos(mid) * spread, dy = std::sin(mid) * spread;
        // The true outline of the fragment, rim included; it shapes the shadow and later confines
        // the hair crack.
        const Sdf piece = Intersect(disc, Polygon(wedge));
        // From variant 2 on, the last wedge is left out. It is skipped before its shadow, its
        // layers and its hair crack, so nothing of it shows and its random number is not drawn.
        if (variant >= 2 && i == pieces - 1) continue;
        // The shadow is dropped a little further than the piece and painted before it, otherwise
        // it would darken the porcelain it belongs to.
        c.Shadow(Moved(piece, dx, dy + r * 0.06f), kShadow, r * 0.1f);
        // The negative offset shrinks the wedge on its cut sides, so a line shows between
        // neighbours besides the spread. At r = 100 each side gives up 2 units; on small pictures
        // the minimum of 1 keeps the line visible.
        SaucerLayers(Layerer{c, Offset(Polygon(wedge), -std::max(1.f, r * 0.02f)), dx, dy}, b, r);
        // A hair crack inside the larger pieces.
        const float ha = mid + rnd.Range(-0.3f, 0.3f);
        // The start already includes dx and dy, because this stroke is drawn straight on the
        // canvas and not through a Layerer.
        const float hx = ix + std::cos(ha) * r * 0.45f + dx, hy = iy + std::sin(ha) * r * 0.45f + dy;
        // Cut to the shifted piece, so the stroke cannot run across a gap or past the rim.
        c.Fill(Intersect(Segment(hx, hy, hx + std::cos(ha + 0.6f) * r * 0.3f, hy + std::sin(ha + 0.6f) * r * 0.3f,
                                 std::max(1.f, r * 0.025f)),
                         Moved(piece, dx, dy)),
               Rgba{90, 70, 60, 170});
    }
    // Chips of porcelain near the blow.
    for (int k = 0; k < 4; ++k) {
        // Chips are scattered 0.15 to 0.4 r around the blow and painted after all the pieces, so
        // they lie on top of them.
        const float a = rnd.Range(0, 2 * kPi), d = rnd.Range(0.15f, 0.4f) * r;
        const float s = r * rnd.Range(0.04f, 0.07f);
        const float x = ix + std::cos(a) * d, y = iy + std::sin(a) * d;
        c.Fill(Polygon({{x - s, y}, {x, y - s * 0.8f}, {x + s, y + s * 0.2f}, {x - s * 0.2f, y + s}}),
               Lighter(kPorcelainShade, 0.3f));
    }
}

namespace {

void BrokenSaucer(PaintCanvas& c, int season, int variant) { BrokenSaucerIn(c, BoxOf(c), season, variant); }

// ---- chocolates ----

// Chocolate `variant` drawn in layers through a mask (whole: the mask is everything).
void ChocolateLayers(const Layerer& L, const Box& b, int variant) {
    // The two callers use the same 0.84 to size the shadow and the break line, so all three values
    // must change together.
    const float s = b.r * 0.84f;
    const float cx = b.cx, cy = b.cy;
    // The remainder makes the four kinds repeat: variant 6 looks like variant 2.
    switch (variant % 4) {
        case 0: {  // milk chocolate square with a piped swirl
            L(RoundRect(cx, cy, s, s, s * 0.3f), VerticalGradient(cy - s, kChocolateLight, cy + s, kChocolate));
            L(RoundRect(cx, cy, s * 0.78f, s * 0.78f, s * 0.22f),
              VerticalGradient(cy - s, Darker(kChocolate, 0.1f), cy + s, kChocolateLight));
            // From 200 to 520 degrees is a sweep of 320, which leaves a 40 degree opening so the
            // piping reads as a swirl and not a closed ring.
            L(Arc(cx, cy, s * 0.38f, s * 0.14f, 200, 520), Lighter(kChocolateLight, 0.25f));
            L(Ellipse(cx - s * 0.4f, cy - s * 0.6f, s * 0.25f, s * 0.08f), WithAlpha(kWhite, 60));
            break;
        }
        case 1: {  // dark truffle with white stripes
            const Rgba dark{52, 26, 14, 255};
            L(Circle(cx, cy, s), RadialGradient(cx - s * 0.3f, cy - s * 0.4f, s * 1.7f, Rgba{110, 66, 40, 255}, dark));
            // Three parallel stripes, 0.38 s apart, each falling 0.24 s from left to right.
            for (int k = -1; k <= 1; ++k)
                L(Segment(cx - s * 0.75f, cy + k * s * 0.38f - s * 0.12f, cx + s * 0.75f,
                          cy + k * s * 0.38f + s * 0.12f, s * 0.12f),
                  Rgba{246, 234, 214, 235});
            L(Ellipse(cx - s * 0.35f, cy - s * 0.55f, s * 0.3f, s * 0.1f), WithAlpha(kWhite, 70));
            break;
        }
        case 2: {  // bonbon in a gold paper cup, a hazelnut on top
            // Fourteen circles reach out to 1.04 s. The gold disc of 0.9 s painted next covers
            // their inner parts and leaves only a scalloped edge, the folds of the paper cup.
            for (int k = 0; k < 14; ++k) {
                const float a = k * 2 * kPi / 14;
                L(Circle(cx + std::cos(a) * s * 0.86f, cy + std::sin(a) * s * 0.86f, s * 0.18f), kGoldDark);
            }
            L(Circle(cx, cy, s * 0.9f), VerticalGradient(cy - s, kGoldLight, cy + s, kGold));
            L(Circle(cx, cy, s * 0.68f), RadialGradient(cx - s * 0.2f, cy - s * 0.3f, s, kChocolateLight, kChocolate));
            L(Ellipse(cx, cy - s * 0.05f, s * 0.26f, s * 0.2f), Rgba{184, 120, 62, 255});
            L(Ellipse(cx - s * 0.06f, cy - s * 0.12f, s * 0.1f, s * 0.06f), WithAlpha(kWhite, 90));
            break;
        }
        default: {  // white chocolate with a cocoa rosette
            L(RoundRect(cx, cy, s, s * 0.86f, s * 0.25f),
              VerticalGradient(cy - s, Rgba{255, 246, 228, 255}, cy + s, Rgba{228, 206, 170, 255}));
            // The inner panel's gradient runs dark to light, against the outer one, so its edge
            // stays visible although the colours are close.
            L(RoundRect(cx, cy, s * 0.8f, s * 0.66f, s * 0.18f),
              VerticalGradient(cy - s, Rgba{236, 218, 188, 255}, cy + s, Rgba{252, 240, 220, 255}));
            // A cocoa rosette, not a zigzag: at tile size a zigzag reads as a letter.
            for (int k = 0; k < 8; ++k) {
                // The ring of dots is 0.36 s wide but 0.3 s high, flattened to suit the slab,
                // which is lower than it is wide.
                const float a = k * 2 * kPi / 8;
                L(Circle(cx + std::cos(a) * s * 0.36f, cy + std::sin(a) * s * 0.3f, s * 0.09f), kChocolateLight);
            }
            L(Circle(cx, cy, s * 0.14f), kChocolateLight);
            break;
        }
    }
}

void WholeChocolate(PaintCanvas& c, int variant) {
    const Box b = BoxOf(c);
    const float s = b.r * 0.84f;
    c.Shadow(Circle(b.cx, b.cy + s * 0.1f, s * 0.95f), kShadow, s * 0.18f);
    // A mask that is deeply negative everywhere counts each point as far inside, so the
    // intersection leaves every layer as it is and no cut edge appears.
    ChocolateLayers(Layerer{c, [](float, float) { return -1e6f; }}, b, variant);
}

void BrokenChocolate(PaintCanvas& c, int variant) {
    const Box b = BoxOf(c);
    const float s = b.r * 0.84f;
    // Seeded by the variant alone, so a given chocolate breaks the same way each time it is
    // painted.
    Stream rnd(static_cast<std::uint32_t>(variant * 5 + 3));
    // One jagged break across the middle; the halves part.
    const float tilt = rnd.Range(-0.5f, 0.5f);
    Points line;
    // Seven points run from -1.3 s to 1.3 s, alternately 0.1 s above and below the line. Both ends
    // lie outside the chocolate, whose widest kind reaches 1.04 s, so the break goes right
    // through. The tilt acts as a slope: at 0.5 the line drops 0.5 s for every s to the right.
    for (int k = 0; k <= 6; ++k) {
        const float t = -1.3f + 2.6f * k / 6.f;
        line.push_back({b.cx + t * s + std::sin(tilt) * 0, b.cy + t * s * tilt + (k % 2 ? 1 : -1) * s * 0.1f});
    }
    // Both halves start from the same points, so their teeth fit each other exactly.
    Points upper = line, lower = line;
    // The line runs left to right, so the right corner is added before the left one; the other
    // order would make the outline cross itself. The corners at 3 s are far beyond the steepest
    // break, which strays at most 0.75 s from the centre.
    upper.push_back({b.cx + s * 3, b.cy - s * 3});
    upper.push_back({b.cx - s * 3, b.cy - s * 3});
    lower.push_back({b.cx + s * 3, b.cy + s * 3});
    lower.push_back({b.cx - s * 3, b.cy + s * 3});
    const float gap = s * 0.1f;
    c.Shadow(Circle(b.cx, b.cy + s * 0.1f, s * 0.9f), WithAlpha(kShadow, 80), s * 0.18f);
    // The halves move 0.1 s up and down and 0.04 s sideways, in opposite directions, which opens a
    // gap of 0.2 s with a slight slip.
    ChocolateLayers(Layerer{c, Polygon(upper), -gap * 0.4f, -gap}, b, variant);
    ChocolateLayers(Layerer{c, Polygon(lower), gap * 0.4f, gap}, b, variant);
    // Crumbs are painted last and stay within 0.2 s of the middle height, around the gap.
    for (int k = 0; k < 5; ++k) {
        const float x = b.cx + rnd.Range(-0.9f, 0.9f) * s, y = b.cy + rnd.Range(-0.2f, 0.2f) * s;
        c.Fill(Circle(x, y, s * rnd.Range(0.03f, 0.06f)), kChocolate);
    }
}

// ---- gifts ----

struct GiftColours {
    Rgba box, ribbon;
};
// Shared by GiftBox and GiftGlow, so the glow takes its hue from the ribbon of the gift with the
// same number. Three pairs repeat: variant 4 looks like variant 1.
GiftColours GiftColour(int variant) {
    switch (variant % 3) {
        case 0: return {kRed, kGold};
        case 1: return {Rgba{30, 140, 130, 255}, kGoldLight};
        default: return {Rgba{122, 64, 160, 255}, kGold};
    }
}

void GiftBox(PaintCanvas& c, int variant) {
    const Box b = BoxOf(c);
    const float s = b.r * 0.8f;
    const GiftColours g = GiftColour(variant);
    // RoundRect takes half sizes around a centre. The box runs from -0.54 s to 0.9 s below the
    // centre and the lid from -0.68 s to -0.28 s, so the lid, painted second, hides the box's top
    // edge.
    c.Fill(RoundRect(b.cx, b.cy + s * 0.18f, s * 0.86f, s * 0.72f, s * 0.1f),
           VerticalGradient(b.cy - s, Lighter(g.box, 0.15f), b.cy + s, Darker(g.box, 0.25f)));
    c.Fill(RoundRect(b.cx, b.cy - s * 0.48f, s, s * 0.2f, s * 0.08f),
           VerticalGradient(b.cy - s * 0.7f, Lighter(g.box, 0.25f), b.cy - s * 0.3f, Darker(g.box, 0.1f)));
    c.Fill(RoundRect(b.cx, b.cy + s * 0.12f, s * 0.15f, s * 0.8f, 2), g.ribbon);
    c.Fill(RoundRect(b.cx, b.cy - s * 0.48f, s, s * 0.07f, 2), g.ribbon);
    // The two bow loops are mirror images. The knot is painted after them to hide where they meet.
    for (float side : {-1.f, 1.f}) {
        c.Fill(Ellipse(b.cx + side * s * 0.3f, b.cy - s * 0.8f, s * 0.3f, s * 0.17f), Lighter(g.ribbon, 0.2f));
        c.Fill(Ring(b.cx + side * s * 0.3f, b.cy - s * 0.8f, s * 0.19f, s * 0.07f), Darker(g.ribbon, 0.3f));
    }
    c.Fill(Circle(b.cx, b.cy - s * 0.74f, s * 0.13f), g.ribbon);
    c.Fill(Ellipse(b.cx - s * 0.5f, b.cy + s * 0.0f, s * 0.14f, s * 0.3f), WithAlpha(kWhite, 50));
}

void GiftGlow(PaintCanvas& c, int variant) {
    const Box b = BoxOf(c);
    const Rgba glow = Lighter(GiftColour(variant).ribbon, 0.3f);
    const int rays = 12;
    for (int k = 0; k < rays; ++k) {
        // Here w is half a ray's width: 15 degrees * 0.55 = 8.25, so each ray covers 16.5 of its
        // 30 degrees and the rest stays dark.
        const float a = k * 2 * kPi / rays, w = kPi / rays * 0.55f;
        // Both ends of the gradient use the same colour and only the alpha drops, so the ray fades
        // out at its tip without changing hue.
        c.Fill(Polygon({{b.cx, b.cy},
                        {b.cx + std::cos(a - w) * b.r, b.cy + std::sin(a - w) * b.r},
                        {b.cx + std::cos(a + w) * b.r, b.cy + std::sin(a + w) * b.r}}),
               RadialGradient(b.cx, b.cy, b.r, WithAlpha(glow, 150), WithAlpha(glow, 0)));
    }
    c.Fill(Circle(b.cx, b.cy, b.r * 0.6f),
           RadialGradient(b.cx, b.cy, b.r * 0.6f, WithAlpha(glow, 120), WithAlpha(glow, 0)));
}

// Takes no variant, so every gift has the same shadow. The blur follows the shorter side.
void SoftShadow(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.Shadow(Ellipse(w / 2, h / 2, w * 0.36f, h * 0.3f), Rgba{20, 8, 2, 120}, std::min(w, h) * 0.3f);
}

// ---- the dish ----

// The dish in three layers, so that its light and shadow stay put while its pattern
// turns: what is the same at every angle, the engraving and the rim dots, and the boss
// with the highlights on top. Painted one over the other they make the whole dish.
void DishStill(PaintCanvas& c) {
    const Box b = BoxOf(c);
    // The three dish layers must use this same radius, or they would not line up when painted over
    // one another.
    const float R = b.r * 0.985f;
    c.Shadow(Circle(b.cx, b.cy + R * 0.025f, R), kShadow, R * 0.05f);
    // Outer lip, then the wide flat rim the saucers ride on, then the sunken well.
    c.Fill(Circle(b.cx, b.cy, R), VerticalGradient(b.cy - R, kCopperLight, b.cy + R, kCopperDark));
    c.Fill(Circle(b.cx, b.cy, R * 0.965f), VerticalGradient(b.cy - R, Lighter(kCopper, 0.18f), b.cy + R, kCopper));
    // The rim is centred on 0.873 R, the same proportion as the 330 / 378 in GlowRing, so the glow
    // falls on the middle of the rim.
    c.Fill(Ring(b.cx, b.cy, R * 0.873f, R * 0.2f),
           RadialGradient(b.cx, b.cy - R * 0.3f, R * 1.2f, Lighter(kCopper, 0.22f), Darker(kCopper, 0.05f)));
    c.Fill(Ring(b.cx, b.cy, R * 0.77f, R * 0.008f), WithAlpha(kGoldLight, 120));
    c.Fill(Ring(b.cx, b.cy, R * 0.975f, R * 0.006f), WithAlpha(kGoldLight, 150));
    // The gradient is dark above and light below, the reverse of the outer lip, which makes the
    // well look sunken. It also covers whatever of the rim lies inside 0.755 R.
    c.Fill(Circle(b.cx, b.cy, R * 0.755f), VerticalGradient(b.cy - R, kCopperDark, b.cy + R, kCopperLight));
    c.Fill(Circle(b.cx, b.cy, R * 0.735f),
           RadialGradient(b.cx, b.cy - R * 0.15f, R * 0.9f, Lighter(kCopper, 0.1f), Darker(kCopper, 0.12f)));
    // The engraving's rings.
    const Rgba engrave = WithAlpha(kCopperDark, 150);
    // Plain rings look the same at every angle, so they belong to the layer that does not turn.
    c.Fill(Ring(b.cx, b.cy, R * 0.66f, R * 0.01f), engrave);
    c.Fill(Ring(b.cx, b.cy, R * 0.45f, R * 0.01f), engrave);
}

void DishPattern(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float R = b.r * 0.985f;
    // Engraving of the well: a ring of arches and a star rosette.
    const Rgba engrave = WithAlpha(kCopperDark, 150);
    // Arc counts its degrees counter-clockwise while a grows clockwise on the screen, hence the
    // minus sign. For i = 6 the arch sits straight below the centre and spans -180 to 0, its lower
    // half, so each arch bulges towards the rim.
    for (int i = 0; i < 24; ++i) {
        const float a = i * 2 * kPi / 24;
        c.Fill(Arc(b.cx + std::cos(a) * R * 0.6f, b.cy + std::sin(a) * R * 0.6f, R * 0.07f, R * 0.012f,
                   -a * 180 / kPi - 90, -a * 180 / kPi + 90),
               engrave);
    }
    // A star minus the same star shrunk by 0.018 R leaves just its outline.
    c.Fill(Subtract(Star(b.cx, b.cy, R * 0.4f, R * 0.22f, 8, 0),
                    Offset(Star(b.cx, b.cy, R * 0.4f, R * 0.22f, 8, 0), -R * 0.018f)),
           engrave);
    // Turned by 22.5 degrees, half of the 45 between points, so this fainter star's points fall
    // between those of the first.
    c.Fill(Subtract(Star(b.cx, b.cy, R * 0.4f, R * 0.22f, 8, 22.5f),
                    Offset(Star(b.cx, b.cy, R * 0.4f, R * 0.22f, 8, 22.5f), -R * 0.018f)),
           WithAlpha(kCopperDark, 100));
    // A line of dots on the rim, so the turning is seen between the saucers.
    for (int i = 0; i < 48; ++i) {
        const float a = i * 2 * kPi / 48;
        c.Fill(Circle(b.cx + std::cos(a) * R * 0.93f, b.cy + std::sin(a) * R * 0.93f, R * 0.008f),
               WithAlpha(kCopperDark, 160));
    }
}

void DishTop(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float R = b.r * 0.985f;
    // The boss stays inside 0.1 R, and the two highlights lie at 0.97 R and 0.745 R. The pattern's
    // star begins near 0.2 R, its arches end near 0.68 R and its dots lie between 0.92 R and 0.94
    // R, so nothing here overlaps it. Widening any of these would make the order of the layers
    // matter.
    c.Fill(Circle(b.cx, b.cy, R * 0.1f), VerticalGradient(b.cy - R * 0.1f, kGoldLight, b.cy + R * 0.1f, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, R * 0.06f), kGold);
    c.Fill(Arc(b.cx, b.cy, R * 0.97f, R * 0.015f, 100, 160), WithAlpha(kWhite, 110));
    c.Fill(Arc(b.cx, b.cy, R * 0.745f, R * 0.012f, 280, 340), WithAlpha(kWhite, 70));
}

void Dish(PaintCanvas& c) {
    DishStill(c);
    DishPattern(c);
    DishTop(c);
}

void Landing(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.92f;
    c.Fill(Circle(b.cx, b.cy, r), RadialGradient(b.cx, b.cy, r, Rgba{255, 240, 200, 30}, Rgba{255, 240, 200, 90}));
    // Twelve dashes, one every 30 degrees, each 16 long with a gap of 14; the first runs from 6 to
    // 22.
    for (int i = 0; i < 12; ++i) {
        const float a0 = i * 30.f + 6, a1 = a0 + 16;
        c.Fill(Arc(b.cx, b.cy, r * 0.95f, std::max(1.5f, r * 0.07f), a0, a1), Rgba{255, 236, 190, 200});
    }
}

void GlowRing(PaintCanvas& c, Rgba color) {
    // The ring runs through the saucer centres on the rim (330 of 378 units).
    const Box b = BoxOf(c);
    // The thickness never falls below 3, so the ring remains visible on small pictures.
    const float radius = b.r * (330.f / 378.f), t = std::max(3.f, b.r * 0.045f);
    // A blurred copy in the ring's own colour goes underneath as a halo, and the lighter core is
    // painted last.
    c.Shadow(Ring(b.cx, b.cy, radius, t), WithAlpha(color, 110), t * 1.6f);
    c.Fill(Ring(b.cx, b.cy, radius, t), color);
    c.Fill(Ring(b.cx, b.cy, radius - t * 0.15f, t * 0.35f), Lighter(color, 0.5f));
}

// ---- the inscription ----

void Katibe(PaintCanvas& c) {
    // A tile inscription band: a lapis field for the light lettering, framed in
    // copper and gold, a rosette at each end.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The margin keeps space for the shadow. With h = 100 it is 10, the half height hh is 39 and
    // the frame unit bw is 5.
    const float m = h * 0.1f;
    const float hw = w / 2 - m, hh = h / 2 - m * 1.1f;
    const Rgba lapis{28, 64, 128, 255}, lapisDeep{16, 38, 86, 255};
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.4f, hw, hh, hh * 0.5f), kShadow, m);
    // Copper, gold and lapis are nested rectangles, each smaller than the last, so a border is
    // just what the next one leaves uncovered: at h = 100, 5 of copper and then 3.5 of gold.
    c.Fill(RoundRect(w / 2, h / 2, hw, hh, hh * 0.5f), VerticalGradient(m, kCopperLight, h - m, kCopperDark));
    const float bw = h * 0.05f;
    c.Fill(RoundRect(w / 2, h / 2, hw - bw, hh - bw, hh * 0.44f), VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    c.Fill(RoundRect(w / 2, h / 2, hw - bw * 1.7f, hh - bw * 1.7f, hh * 0.4f),
           RadialGradient(w / 2, h * 0.3f, w * 0.55f, Lighter(lapis, 0.12f), lapisDeep));
    // Faint tracery on the field, under the word.
    const float step = std::max(8.f, hh * 0.55f);
    // Three rows of stars at -0.55, 0 and +0.55 hh. The limit is 0.56 so that rounding in the
    // repeated addition cannot drop the last row. Each star is cut to the inner field, so those
    // near the ends do not spill onto the frame.
    for (float x = w / 2 - hw + step; x < w / 2 + hw - step * 0.5f; x += step)
        for (float y = h / 2 - hh * 0.55f; y <= h / 2 + hh * 0.56f; y += hh * 0.55f)
            c.Fill(Intersect(Star(x, y, step * 0.3f, step * 0.13f, 8, 0),
                             RoundRect(w / 2, h / 2, hw - bw * 2.2f, hh - bw * 2.2f, hh * 0.36f)),
                   Rgba{120, 170, 230, 34});
    // A fine gold line, the difference of two nearly equal rectangles: 0.3 bw wide, or 1.5 at h =
    // 100.
    c.Fill(Subtract(RoundRect(w / 2, h / 2, hw - bw * 2.3f, hh - bw * 2.3f, hh * 0.36f),
                    RoundRect(w / 2, h / 2, hw - bw * 2.6f, hh - bw * 2.6f, hh * 0.33f)),
           WithAlpha(kGoldLight, 150));
    // The rosettes come after the tracery and the gold line, as they lie over both.
    for (float side : {-1.f, 1.f}) {
        const float x = w / 2 + side * (hw - hh * 0.3f), y = h / 2;
        c.Fill(Circle(x, y, hh * 0.36f), VerticalGradient(y - hh * 0.36f, kGoldLight, y + hh * 0.36f, kGoldDark));
        c.Fill(Star(x, y, hh * 0.26f, hh * 0.12f, 8, 0), lapisDeep);
        c.Fill(Circle(x, y, hh * 0.08f), kGoldLight);
    }
    c.Fill(RoundRect(w / 2, h / 2 - hh * 0.6f, hw * 0.75f, hh * 0.06f, hh * 0.06f), WithAlpha(kWhite, 40));
}

void Badge(PaintCanvas& c, TextRenderer* text, Rgba color, std::string_view caption) {
    Pill(c, color);
    // Without a text renderer the coloured pill is still painted, just with no caption.
    if (!text) return;
    const float h = static_cast<float>(c.height());
    c.Text(*text, caption, std::max(6, static_cast<int>(h * 0.42f)), kCream, c.width() / 2.f, h * 0.47f, true);
}

// ---- the coffee-pot thermometer ----

// Geometry shared by the body and its fill (fractions of the 120 x 520 picture).
struct ThermoShape {
    // Size of the picture being painted. The methods return fractions of it, so the proportions
    // hold at other resolutions.
    float w, h;
    float tubeX() const { return w * 0.5f; }
    float tubeTop() const { return h * 0.135f; }  // fill top sits at 80/520
    float tubeBottom() const { return h * 0.92f; }
    float tubeHalf() const { return w * 0.29f; }
    float bulbY() const { return h * 0.923f; }  // the season icon at 480/520
    // Limited by the width and also by the space left below the centre, less 1, so the belly is
    // not cut off at the bottom. At 120 x 520 these are 55.2 and about 39, so the height decides.
    float bulbR() const { return std::min(w * 0.46f, h - bulbY() - 1.f); }
};

void ThermometerBody(PaintCanvas& c) {
    const ThermoShape t{static_cast<float>(c.width()), static_cast<float>(c.height())};
    const float x = t.tubeX();
    // Half the width of the copper column: the glass plus 0.1 w on each side, where the graduation
    // marks go.
    const float frame = t.tubeHalf() + t.w * 0.1f;
    c.Shadow(
        RoundRect(x, (t.tubeTop() + t.bulbY()) / 2 + t.w * 0.05f, frame, (t.bulbY() - t.tubeTop()) / 2 + frame, frame),
        kShadow, t.w * 0.08f);
    // The pot's lid and finial crown the column; the spout leans out to the side.
    c.Fill(Polygon({{x + frame * 0.6f, t.tubeTop() + t.w * 0.25f},
                    {t.w * 0.98f, t.tubeTop() - t.w * 0.3f},
                    {t.w * 0.98f, t.tubeTop() - t.w * 0.18f},
                    {x + frame * 0.8f, t.tubeTop() + t.w * 0.55f}}),
           kCopperDark);
    c.Fill(RoundRect(x, (t.tubeTop() + t.bulbY()) / 2, frame, (t.bulbY() - t.tubeTop()) / 2 + frame * 0.2f, frame),
           [=](float px, float) {
               // Position across the column, 0 at the left edge and 1 at the right. The clamp
               // holds samples at the antialiased edges inside the gradient.
               const float u = std::clamp((px - (x - frame)) / (2 * frame), 0.f, 1.f);
               // Both branches give plain kCopperLight at 0.35, so there is no seam. The bright
               // line off centre makes the flat column look round.
               return u < 0.35f ? Mix(kCopperDark, kCopperLight, u / 0.35f)
                                : Mix(kCopperLight, kCopperDark, (u - 0.35f) / 0.65f);
           });
    c.Fill(Ellipse(x, t.tubeTop() - t.w * 0.02f, frame * 1.25f, t.w * 0.09f),
           VerticalGradient(t.tubeTop() - t.w * 0.1f, kGoldLight, t.tubeTop() + t.w * 0.08f, kGoldDark));
    c.Fill(Ellipse(x, t.tubeTop() - t.w * 0.14f, frame * 0.7f, t.w * 0.1f), kGold);
    c.Fill(Circle(x, t.tubeTop() - t.w * 0.28f, t.w * 0.07f), kGoldDark);
    // Glass channel the fill shows through, with graduation marks.
    c.Fill(RoundRect(x, (t.tubeTop() + t.tubeBottom()) / 2, t.tubeHalf() + 1, (t.tubeBottom() - t.tubeTop()) / 2 + 1,
                     t.tubeHalf()),
           Rgba{44, 26, 18, 255});
    // Eight marks divide the glass into nine equal parts; the third and sixth are stronger, so the
    // thirds can be read at a glance.
    for (int k = 1; k < 9; ++k) {
        const float y = t.tubeTop() + (t.tubeBottom() - t.tubeTop()) * k / 9.f;
        // The mark stays between the glass and the outer edge of the column, with 0.02 w free at
        // both ends.
        c.Fill(Segment(x + t.tubeHalf() + t.w * 0.02f, y, x + frame - t.w * 0.02f, y, std::max(1.f, t.w * 0.015f)),
               WithAlpha(kGoldLight, k % 3 == 0 ? 220 : 130));
    }
    // The belly of the pot, where the season icon sits.
    c.Fill(Circle(x, t.bulbY(), t.bulbR()),
           VerticalGradient(t.bulbY() - t.bulbR(), kCopperLight, t.bulbY() + t.bulbR(), kCopperDark));
    // The dark disc leaves a copper ring of 14 percent of the belly's radius around the place for
    // the icon.
    c.Fill(Circle(x, t.bulbY(), t.bulbR() * 0.86f), Rgba{44, 26, 18, 255});
}

void ThermometerFill(PaintCanvas& c) {
    // Light, so the tint the timer sets (red, amber, orange) gives the colour.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float hw = w / 2 - 1;
    c.Fill(RoundRect(w / 2, h / 2, hw * 0.92f, h / 2 - 1, hw * 0.92f), [=](float x, float) {
        const float u = std::clamp(x / w, 0.f, 1.f);
        // Brightness peaks at 0.38 of the width and falls off to both sides: 255 at the peak,
        // about 226 at the left edge and 207 at the right.
        const float lift = 1.f - std::fabs(u - 0.38f) * 1.4f;
        // Clamped before the cast, because converting a float outside 0 to 255 to an 8-bit value
        // is undefined.
        const auto v = static_cast<std::uint8_t>(std::clamp(200 + 55 * lift, 0.f, 255.f));
        return Rgba{v, v, v, 255};
    });
    // The streak is shortened by 1.2 hw at each end to stay clear of the rounded caps, so the
    // picture must be taller than it is wide.
    c.Fill(RoundRect(w * 0.36f, h / 2, hw * 0.16f, h / 2 - hw * 1.2f, hw * 0.16f), WithAlpha(kWhite, 200));
}

void SeasonIcon(PaintCanvas& c, int season) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.92f;
    c.Fill(Circle(b.cx, b.cy, r), VerticalGradient(b.cy - r, kGoldLight, b.cy + r, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, r * 0.84f), RadialGradient(b.cx, b.cy - r * 0.3f, r * 1.2f, kCream, kCreamDark));
    const float s = r * 0.58f;
    // Seasons repeat after four, and season 3 falls to the default branch.
    switch (season % 4) {
        case 0: {  // spring: a blossom
            const Rgba petal{236, 120, 150, 255};
            for (int k = 0; k < 5; ++k) {
                // Starting at minus a quarter turn puts the first petal at the top, since rows
                // grow downward.
                const float a = k * 2 * kPi / 5 - kPi / 2;
                c.Fill(Circle(b.cx + std::cos(a) * s * 0.48f, b.cy + std::sin(a) * s * 0.48f, s * 0.4f), petal);
            }
            c.Fill(Circle(b.cx, b.cy, s * 0.3f), kGold);
            break;
        }
        case 1: {  // summer: the sun
            const Rgba sun{244, 150, 40, 255};
            // Rays start at 0.6 s and the disc ends at 0.48 s, so the sun's body does not swallow
            // them.
            for (int k = 0; k < 12; ++k) {
                const float a = k * 2 * kPi / 12;
                c.Fill(Segment(b.cx + std::cos(a) * s * 0.6f, b.cy + std::sin(a) * s * 0.6f,
                               b.cx + std::cos(a) * s * 0.95f, b.cy + std::sin(a) * s * 0.95f, s * 0.14f),
                       sun);
            }
            c.Fill(Circle(b.cx, b.cy, s * 0.48f), Rgba{250, 190, 60, 255});
            break;
        }
        case 2: {  // autumn: a leaf
            const Rgba leaf{200, 96, 36, 255};
            c.Fill(Intersect(Circle(b.cx - s * 0.42f, b.cy + s * 0.42f, s * 0.95f),
                             Circle(b.cx + s * 0.42f, b.cy - s * 0.42f, s * 0.95f)),
                   leaf);
            c.Fill(Segment(b.cx - s * 0.75f, b.cy + s * 0.75f, b.cx + s * 0.5f, b.cy - s * 0.5f, s * 0.08f),
                   Darker(leaf, 0.35f));
            break;
        }
        default: {  // winter: a snowflake
            const Rgba ice{70, 130, 200, 255};
            // Three bars through the centre, 60 degrees apart, make the six arms.
            for (int k = 0; k < 3; ++k) {
                const float a = k * kPi / 3 + kPi / 2;
                const float dx = std::cos(a) * s * 0.9f, dy = std::sin(a) * s * 0.9f;
                c.Fill(Segment(b.cx - dx, b.cy - dy, b.cx + dx, b.cy + dy, s * 0.13f), ice);
                // Here e picks one end of the bar, and the twigs are attached 60 percent of the
                // way out to it.
                for (float e : {-1.f, 1.f}) {
                    const float ex = b.cx + e * dx * 0.6f, ey = b.cy + e * dy * 0.6f;
                    for (float turn : {-0.8f, 0.8f}) {
                        // Adding kPi for the far end first gives the direction of that arm; the
                        // second kPi turns it back to the centre, and turn opens the two twigs 0.8
                        // radians, about 46 degrees, to either side.
                        const float ta = a + (e > 0 ? 0 : kPi) + kPi + turn;
                        c.Fill(Segment(ex, ey, ex + std::cos(ta) * s * 0.28f, ey + std::sin(ta) * s * 0.28f, s * 0.1f),
                               ice);
                    }
                }
            }
            break;
        }
    }
}

void Puff(PaintCanvas& c) {
    const Box b = BoxOf(c);
    // The gradient ends at the same radius as the circle, so the alpha has reached 0 at the edge
    // and no rim shows.
    c.Fill(Circle(b.cx, b.cy, b.r * 0.95f),
           RadialGradient(b.cx, b.cy, b.r * 0.95f, Rgba{255, 255, 255, 190}, Rgba{255, 255, 255, 0}));
}

// ---- buttons ----

void AidIcon(PaintCanvas& c, std::string_view which) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.62f;
    // Stroke width follows the icon but never drops below 2, so thin lines survive on small
    // buttons.
    const float lw = std::max(2.f, r * 0.2f);
    const Rgba ink = kCream;
    // The names are matched exactly, and one that is not listed here leaves the button without an
    // icon.
    if (which == "reset_timer") {
        c.Fill(Ring(b.cx, b.cy, r * 0.5f, lw * 0.7f), ink);
        c.Fill(Segment(b.cx, b.cy, b.cx, b.cy - r * 0.32f, lw * 0.6f), ink);
        c.Fill(Segment(b.cx, b.cy, b.cx + r * 0.24f, b.cy + r * 0.08f, lw * 0.6f), ink);
        // The arc sweeps 280 degrees from 120 to 400 and leaves open the stretch from 40 to 120,
        // with the arrow head at the 120 end.
        c.Fill(Arc(b.cx, b.cy, r * 0.9f, lw * 0.6f, 120, 400), kGoldLight);
        const float a = 120 * kPi / 180;
        ArrowHead(c, b.cx + std::cos(a) * r * 0.9f - r * 0.05f, b.cy - std::sin(a) * r * 0.9f + r * 0.22f, 250,
                  r * 0.36f, kGoldLight);
    } else if (which == "undo") {
        c.Fill(Arc(b.cx + r * 0.05f, b.cy + r * 0.1f, r * 0.6f, lw, -100, 150), ink);
        const float a = 150 * kPi / 180;
        // The head points down with its tip 0.38 r below the end of the arc. Being 0.5 r long, it
        // starts 0.12 r above that end, so stroke and head overlap without a gap.
        ArrowHead(c, b.cx + r * 0.05f + std::cos(a) * r * 0.6f - r * 0.02f,
                  b.cy + r * 0.1f - std::sin(a) * r * 0.6f + r * 0.38f, -90, r * 0.5f, ink);
    } else if (which == "help_word") {
        c.Fill(Circle(b.cx, b.cy - r * 0.18f, r * 0.55f), kGoldLight);
        c.Fill(Circle(b.cx - r * 0.15f, b.cy - r * 0.35f, r * 0.16f), WithAlpha(kWhite, 200));
        // The socket begins at 0.28 r while the glass ends at 0.37 r, so it has to be painted
        // after the glass to cover its lower edge.
        c.Fill(RoundRect(b.cx, b.cy + r * 0.48f, r * 0.25f, r * 0.2f, r * 0.06f), ink);
        c.Fill(RoundRect(b.cx, b.cy + r * 0.78f, r * 0.15f, r * 0.07f, r * 0.04f), ink);
        for (int k = 0; k < 5; ++k) {
            // These angles are used without mirroring, so 200 to 340 lies above the centre: five
            // rays at 200, 235, 270, 305 and 340, fanned evenly around straight up.
            const float a = (200 + k * 35) * kPi / 180;
            c.Fill(Segment(b.cx + std::cos(a) * r * 0.75f, b.cy - r * 0.18f + std::sin(a) * r * 0.75f,
                           b.cx + std::cos(a) * r * 0.98f, b.cy - r * 0.18f + std::sin(a) * r * 0.98f, lw * 0.45f),
                   kGoldLight);
        }
    } else if (which == "reshuffle") {
        const float x0 = b.cx - r * 0.75f, x1 = b.cx - r * 0.3f, x2 = b.cx + r * 0.3f, x3 = b.cx + r * 0.62f;
        const float yt = b.cy - r * 0.42f, yb = b.cy + r * 0.42f;
        const float l = lw * 0.75f;
        // The three strokes of each path are joined by Union into one fill, so their joints are
        // not blended twice. The gold path is painted second and passes over the first where they
        // cross.
        c.Fill(Union(Segment(x0, yb, x1, yb, l), Union(Segment(x1, yb, x2, yt, l), Segment(x2, yt, x3, yt, l))), ink);
        c.Fill(Union(Segment(x0, yt, x1, yt, l), Union(Segment(x1, yt, x2, yb, l), Segment(x2, yb, x3, yb, l))),
               kGoldLight);
        ArrowHead(c, x3 + r * 0.28f, yt, 0, r * 0.36f, ink);
        ArrowHead(c, x3 + r * 0.28f, yb, 0, r * 0.36f, kGoldLight);
    } else if (which == "back") {
        // Back points right: a right-to-left reader came from there.
        c.Fill(Segment(b.cx - r * 0.55f, b.cy, b.cx + r * 0.2f, b.cy, lw), ink);
        // The head is 0.62 r long with its tip at 0.7 r, so it starts at 0.08 r and covers the end
        // of the shaft at 0.2 r.
        ArrowHead(c, b.cx + r * 0.7f, b.cy, 0, r * 0.62f, ink);
    }
}

void AidButton(PaintCanvas& c, std::string_view which) {
    RoundButton(c);
    AidIcon(c, which);
}

void TopBar(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // A shape that is negative everywhere fills the whole canvas, with no edge to soften.
    c.Fill([](float, float) { return -1.f; }, VerticalGradient(0, Rgba{60, 30, 22, 235}, h, Rgba{34, 16, 12, 235}));
    const float step = std::max(10.f, h * 0.5f);
    for (float x = step / 2; x < w; x += step)
        c.Fill(Star(x, h * 0.42f, h * 0.12f, h * 0.05f, 8, 0), Rgba{255, 210, 150, 22});
    // The half width is 2 more than half the canvas, so the ends of the line fall outside the
    // picture and it runs from side to side.
    c.Fill(RoundRect(w / 2, h - h * 0.06f, w / 2 + 2, std::max(1.f, h * 0.03f), 0), kGoldDark);
    c.Fill(RoundRect(w / 2, h - h * 0.1f, w / 2 + 2, std::max(0.5f, h * 0.01f), 0), WithAlpha(kGoldLight, 140));
}

void GiftSlot(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.88f;
    c.Fill(Circle(b.cx, b.cy, r),
           RadialGradient(b.cx, b.cy - r * 0.3f, r * 1.3f, Rgba{20, 8, 4, 120}, Rgba{20, 8, 4, 190}));
    // Ten dashes, one every 36 degrees, each 20 long with a gap of 16.
    for (int i = 0; i < 10; ++i) {
        const float a0 = i * 36.f + 8, a1 = a0 + 20;
        c.Fill(Arc(b.cx, b.cy, r * 0.92f, std::max(1.5f, r * 0.07f), a0, a1), WithAlpha(kGoldLight, 170));
    }
}

// Persian digits for the number n (ASCII in, Extended Arabic-Indic out).
std::string PersianNumber(int n) {
    // Indexed by digit value. The entries are strings because each of these digits takes two bytes
    // in UTF-8.
    static const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string ascii = std::to_string(n), out;
    // Digits keep their order, so 12 becomes the Persian one followed by two. n must not be
    // negative, as a minus sign has no place in the table.
    for (char ch : ascii) out += digits[ch - '0'];
    return out;
}

void PositionBadge(PaintCanvas& c, TextRenderer* text, int number) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.94f;
    c.Fill(Circle(b.cx, b.cy, r), VerticalGradient(b.cy - r, kGoldLight, b.cy + r, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, r * 0.8f), Rgba{62, 140, 74, 255});
    // The number needs a text renderer; without one only the gold-rimmed green disc is painted.
    if (text) c.Text(*text, PersianNumber(number), std::max(6, static_cast<int>(r * 1.5f)), kCream, b.cx, b.cy, true);
}

// ---- window titles ----

}  // namespace

// A word of praise (or regret) as a title: gold lettering with a dark edge.
void TitleWord(PaintCanvas& c, TextRenderer* text, std::string_view word, Rgba color) {
    // A title is nothing but text, so without a renderer the picture stays blank.
    if (!text) return;
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    int px = std::max(6, static_cast<int>(h * 0.5f));
    // Shrink until the word fits the picture's width.
    TextStyle probe;
    probe.bold = true;
    // Starts at half the height and goes down by 2 until the word takes at most 92 percent of the
    // width, which leaves room for the dark edge. At 6 or below the loop ends without measuring,
    // so a very long word may still be too wide.
    for (; px > 6; px -= 2) {
        probe.pixelSize = px;
        if (text->Layout(word, probe).width <= w * 0.92f) break;
    }
    const float edge = std::max(1.f, px * 0.06f);
    // The edge is made of eight dark copies, shifted 45 degrees apart by a distance of edge: 3 at
    // px = 50. The coloured word must come last to cover their middles.
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        c.Text(*text, word, px, Rgba{60, 26, 10, 255}, w / 2 + std::cos(a) * edge, h * 0.5f + std::sin(a) * edge, true);
    }
    c.Text(*text, word, px, color, w / 2, h * 0.5f, true);
}

namespace {

std::string_view PraiseWord(int stars, int variant) {
    static const char* three[] = {texts::art::kSuperb, texts::art::kExcellent, texts::art::kMatchless};
    static const char* two[] = {texts::art::kBravo, texts::art::kVeryGood};
    static const char* one[] = {texts::art::kGood, texts::art::kPassed};
    // Anything below two stars, zero included, takes the mildest list. The variant wraps within
    // the chosen list: 3 stars with variant 4 gives index 1, kExcellent.
    return stars >= 3 ? three[variant % 3] : stars == 2 ? two[variant % 2] : one[variant % 2];
}

std::string_view RegretWord(int variant) {
    // The loss window shows these whatever the cause (time-out or broken saucers).
    static const char* words[] = {texts::art::kOhNo, texts::art::kPity, texts::art::kTryAgain};
    return words[variant % 3];
}

}  // namespace

// Connects picture names to the painters above. Painters that write no text ignore the renderer
// argument; those that do accept a null one and leave the lettering out.
void RegisterLevelArt(PainterRegistry& r) {
    using T = TextRenderer*;
    r.Add("bg_main", [](PaintCanvas& c, T) { Background(c); });
    r.Add("top_bar", [](PaintCanvas& c, T) { TopBar(c); });
    r.Add("gift_slot", [](PaintCanvas& c, T) { GiftSlot(c); });
    r.Add("dish", [](PaintCanvas& c, T) { Dish(c); });
    // The boss and the highlights touch no line of the pattern, so they go under it
    // with the rest of what stays put: two layers to draw instead of three.
    r.Add("dish_still", [](PaintCanvas& c, T) {
        DishStill(c);
        DishTop(c);
    });
    r.Add("dish_pattern", [](PaintCanvas& c, T) { DishPattern(c); });
    r.SetTurnLayers("dish", {"dish_still", "dish_pattern", ""});
    // Eight like parts (arches every 15 degrees, two eight-pointed stars, dots every 7.5).
    r.SetTurnSymmetry("dish_pattern", 45.f);
    r.Add("dish_landing", [](PaintCanvas& c, T) { Landing(c); });
    r.Add("arc_ring", [](PaintCanvas& c, T) { GlowRing(c, kWhite); });
    r.Add("arc_ring_wrong", [](PaintCanvas& c, T) { GlowRing(c, Rgba{235, 60, 50, 255}); });
    // The ring is painted without any detail that depends on the angle, so turning it changes
    // nothing.
    r.SetTurnSymmetry("arc_ring", 0.f);
    r.SetTurnSymmetry("arc_ring_wrong", 0.f);
    r.Add("katibe", [](PaintCanvas& c, T) { Katibe(c); });
    r.Add("badge_motaradef", [](PaintCanvas& c, T t) { Badge(c, t, kGreen, texts::art::kSynonymBadge); });
    r.Add("badge_motazad", [](PaintCanvas& c, T t) { Badge(c, t, kRed, texts::art::kAntonymBadge); });
    r.Add("thermometer_body", [](PaintCanvas& c, T) { ThermometerBody(c); });
    r.Add("thermometer_fill", [](PaintCanvas& c, T) { ThermometerFill(c); });
    r.Add("steam_particle", [](PaintCanvas& c, T) { Puff(c); });
    r.Add("button_reset_timer", [](PaintCanvas& c, T) { AidButton(c, "reset_timer"); });
    r.Add("button_undo", [](PaintCanvas& c, T) { AidButton(c, "undo"); });
    r.Add("button_help_word", [](PaintCanvas& c, T) { AidButton(c, "help_word"); });
    r.Add("button_reshuffle", [](PaintCanvas& c, T) { AidButton(c, "reshuffle"); });
    r.Add("button_back", [](PaintCanvas& c, T) { AidButton(c, "back"); });
    // The general icon is the gift of variant 0, red with a gold ribbon.
    r.Add("gift_icon", [](PaintCanvas& c, T) { GiftBox(c, 0); });
    r.Add("grid_point", [](PaintCanvas&, T) {});  // the grid's anchors are invisible

    // Numbered names; the longer prefix goes first.
    r.AddNumbered(
        "tile_broken_", "", 2, [](PaintCanvas& c, T, const int* n) { BrokenSaucer(c, n[0], n[1]); }, "tile_broken_0_0");
    r.AddNumbered(
        "tile_chocolate_broken_", "", 1, [](PaintCanvas& c, T, const int* n) { BrokenChocolate(c, n[0]); },
        "tile_chocolate_broken_0");
    r.AddNumbered(
        "tile_chocolate_", "", 1, [](PaintCanvas& c, T, const int* n) { WholeChocolate(c, n[0]); }, "tile_chocolate_0");
    // Names count from 0 but the badge shows positions from 1, so tile_badge_0 carries the number
    // one.
    r.AddNumbered(
        "tile_badge_", "", 1, [](PaintCanvas& c, T t, const int* n) { PositionBadge(c, t, n[0] + 1); }, "tile_badge_0");
    // Three families share the prefix gift_. Those with a suffix are added before the bare one.
    r.AddNumbered(
        "gift_", "_shadow", 1, [](PaintCanvas& c, T, const int*) { SoftShadow(c); }, "gift_0_shadow");
    r.AddNumbered(
        "gift_", "_glow", 1, [](PaintCanvas& c, T, const int* n) { GiftGlow(c, n[0]); }, "gift_0_glow");
    r.AddNumbered(
        "gift_", "", 1, [](PaintCanvas& c, T, const int* n) { GiftBox(c, n[0]); }, "gift_0");
    // The first number is the stars and the second the variant, in the order PraiseWord takes
    // them.
    r.AddNumbered(
        "win_word_", "", 2,
        [](PaintCanvas& c, T t, const int* n) { TitleWord(c, t, PraiseWord(n[0], n[1]), kGoldLight); }, "win_word_3_0");
    r.AddNumbered(
        "loss_word_", "", 1,
        [](PaintCanvas& c, T t, const int* n) {
            TitleWord(c, t, RegretWord(n[0]), Rgba{255, 200, 170, 255});
        },
        "loss_word_0");
    r.AddNumbered(
        "thermometer_icon_", "", 1, [](PaintCanvas& c, T, const int* n) { SeasonIcon(c, n[0]); }, "thermometer_icon_0");
}

}  // namespace art
