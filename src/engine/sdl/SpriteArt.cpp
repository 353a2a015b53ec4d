/*
 * Paints named pictures from signed-distance shapes, each on a canvas of the size asked for.
 * SpriteArt::Paint looks a name up through FindPainter, makes a canvas, runs the painter on it and
 * takes the finished surface out. The drawing functions measure the canvas and give nearly all
 * lengths as fractions of it, laying shapes from back to front, so the order of their Fill calls
 * is part of the picture. The table in Painters is built once and then only read. ThemeTint stands
 * apart and only computes a colour.
 */
#include "engine/sdl/SpriteArt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/sdl/ArtKit.h"
#include "engine/sdl/MenuArt.h"
#include "engine/sdl/PaintCanvas.h"

namespace engine::sdl {

namespace art {

using namespace sdf;


// The radius is half the shorter side, so a round picture fits a canvas of any shape: 200 x 100
// gives the centre (100, 50) and r = 50.
Box BoxOf(const PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    return {w, h, w / 2, h / 2, std::min(w, h) / 2};
}

Rgba Darker(Rgba c, float t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }
Rgba Lighter(Rgba c, float t) { return Mix(c, Rgba{255, 255, 255, c.a}, t); }

// Both the whole and the broken tile come from here, so they differ only in the crack, which goes
// on last to run across everything else.
void Saucer(PaintCanvas& c, bool cracked) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.92f;
    c.Shadow(Circle(b.cx, b.cy + r * 0.06f, r), kShadow, r * 0.12f);
    c.Fill(Circle(b.cx, b.cy, r), RadialGradient(b.cx - r * 0.3f, b.cy - r * 0.35f, r * 1.6f, kWhite, kPorcelainShade));
    c.Fill(Ring(b.cx, b.cy, r * 0.9f, r * 0.07f), kCobalt);
    c.Fill(Ring(b.cx, b.cy, r * 0.8f, r * 0.02f), WithAlpha(kCobalt, 150));
    // Small cobalt dots around the rim, as on painted porcelain.
    for (int i = 0; i < 16; ++i) {
        // Sixteen dots stand 22.5 degrees apart at 0.845 r, between the two cobalt rings at 0.8 r
        // and 0.9 r.
        const float a = i * 2 * kPi / 16;
        c.Fill(Circle(b.cx + std::cos(a) * r * 0.845f, b.cy + std::sin(a) * r * 0.845f, r * 0.022f),
               WithAlpha(kCobalt, 200));
    }
    // The well of the saucer.
    c.Fill(Ring(b.cx, b.cy, r * 0.6f, r * 0.03f), WithAlpha(kPorcelainShade, 200));
    c.Fill(Ellipse(b.cx - r * 0.35f, b.cy - r * 0.45f, r * 0.28f, r * 0.12f), WithAlpha(kWhite, 120));
    if (cracked) {
        const Rgba crack{70, 50, 40, 230};
        // A floor of 1.5 pixels keeps the crack visible on small tiles: at r = 30 the fraction
        // alone would give 1.05.
        const float w = std::max(1.5f, r * 0.035f);
        // Corners of the crack as offsets from the centre in units of r, from top to bottom. Six
        // points make five strokes.
        const float pts[][2] = {{-0.05f, -0.95f}, {0.08f, -0.5f}, {-0.1f, -0.15f}, {0.12f, 0.2f},
                                {-0.02f, 0.55f}, {0.1f, 0.93f}};
        for (int i = 0; i + 1 < 6; ++i)
            c.Fill(Segment(b.cx + pts[i][0] * r, b.cy + pts[i][1] * r, b.cx + pts[i + 1][0] * r,
                           b.cy + pts[i + 1][1] * r, w), crack);
        // The two side cracks start at the third and fourth corners above, (-0.1, -0.15) and
        // (0.12, 0.2); moving those corners means moving these starts too.
        c.Fill(Segment(b.cx - 0.1f * r, b.cy - 0.15f * r, b.cx - 0.55f * r, b.cy + 0.05f * r, w * 0.8f), crack);
        c.Fill(Segment(b.cx + 0.12f * r, b.cy + 0.2f * r, b.cx + 0.6f * r, b.cy + 0.35f * r, w * 0.8f), crack);
    }
}

// The swirl's arc runs from 200 to 520 degrees, which is 320 degrees of a turn, so a gap of 40
// degrees keeps it from closing into a ring.
void Chocolate(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float s = b.r * 0.82f;
    c.Shadow(RoundRect(b.cx, b.cy + s * 0.08f, s, s, s * 0.3f), kShadow, s * 0.15f);
    c.Fill(RoundRect(b.cx, b.cy, s, s, s * 0.3f), VerticalGradient(b.cy - s, kChocolateLight, b.cy + s, kChocolate));
    c.Fill(RoundRect(b.cx, b.cy, s * 0.78f, s * 0.78f, s * 0.22f),
           VerticalGradient(b.cy - s, Darker(kChocolate, 0.1f), b.cy + s, kChocolateLight));
    // A piped swirl on top.
    c.Fill(Arc(b.cx, b.cy, s * 0.38f, s * 0.12f, 200, 520), WithAlpha(Lighter(kChocolateLight, 0.25f), 230));
    c.Fill(Ellipse(b.cx - s * 0.4f, b.cy - s * 0.6f, s * 0.25f, s * 0.08f), WithAlpha(kWhite, 60));
}

void Gift(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float s = b.r * 0.78f;
    c.Shadow(RoundRect(b.cx, b.cy + s * 0.2f, s, s * 0.8f, s * 0.12f), kShadow, s * 0.15f);
    c.Fill(RoundRect(b.cx, b.cy + s * 0.15f, s * 0.92f, s * 0.75f, s * 0.1f),
           VerticalGradient(b.cy - s, Lighter(kRed, 0.15f), b.cy + s, Darker(kRed, 0.2f)));
    c.Fill(RoundRect(b.cx, b.cy - s * 0.5f, s, s * 0.2f, s * 0.08f), Darker(kRed, 0.1f));
    c.Fill(RoundRect(b.cx, b.cy + s * 0.05f, s * 0.14f, s * 0.85f, 2), kGold);
    c.Fill(RoundRect(b.cx, b.cy - s * 0.5f, s, s * 0.07f, 2), kGold);
    c.Fill(Ellipse(b.cx - s * 0.3f, b.cy - s * 0.78f, s * 0.3f, s * 0.16f), kGoldLight);
    c.Fill(Ellipse(b.cx + s * 0.3f, b.cy - s * 0.78f, s * 0.3f, s * 0.16f), kGoldLight);
    c.Fill(Ring(b.cx - s * 0.3f, b.cy - s * 0.78f, s * 0.2f, s * 0.06f), kGoldDark);
    c.Fill(Ring(b.cx + s * 0.3f, b.cy - s * 0.78f, s * 0.2f, s * 0.06f), kGoldDark);
    c.Fill(Circle(b.cx, b.cy - s * 0.72f, s * 0.12f), kGold);
}

void Tray(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.96f;
    c.Shadow(Circle(b.cx, b.cy + r * 0.02f, r), kShadow, r * 0.05f);
    // Rim: a raised band with light from above.
    c.Fill(Circle(b.cx, b.cy, r), VerticalGradient(b.cy - r, kCopperLight, b.cy + r, kCopperDark));
    // The gradient is flipped against the rim's, and the next disc covers all but the outer 0.02
    // r, so only a thin bevel stays visible.
    c.Fill(Circle(b.cx, b.cy, r * 0.88f), VerticalGradient(b.cy - r, kCopperDark, b.cy + r, kCopperLight));
    c.Fill(Circle(b.cx, b.cy, r * 0.86f), RadialGradient(b.cx, b.cy - r * 0.2f, r, Lighter(kCopper, 0.12f), kCopper));
    // Engraving: rings, a dotted band and petals.
    c.Fill(Ring(b.cx, b.cy, r * 0.93f, r * 0.012f), WithAlpha(kCopperDark, 180));
    c.Fill(Ring(b.cx, b.cy, r * 0.72f, r * 0.01f), WithAlpha(kCopperDark, 140));
    c.Fill(Ring(b.cx, b.cy, r * 0.3f, r * 0.01f), WithAlpha(kCopperDark, 140));
    for (int i = 0; i < 36; ++i) {
        const float a = i * 2 * kPi / 36;
        c.Fill(Circle(b.cx + std::cos(a) * r * 0.79f, b.cy + std::sin(a) * r * 0.79f, r * 0.012f),
               WithAlpha(kCopperDark, 150));
    }
    for (int i = 0; i < 8; ++i) {
        const float a = i * 2 * kPi / 8;
        const float px = b.cx + std::cos(a) * r * 0.2f, py = b.cy + std::sin(a) * r * 0.2f;
        c.Fill(Segment(b.cx, b.cy, px, py, r * 0.05f), WithAlpha(kCopperDark, 90));
    }
    c.Fill(Circle(b.cx, b.cy, r * 0.05f), WithAlpha(kCopperDark, 140));
    c.Fill(Arc(b.cx, b.cy, r * 0.93f, r * 0.02f, 100, 160), WithAlpha(kWhite, 110));
}

// The layers after the shadow are one rounded rectangle at growing insets, so they stay
// concentric. On a 200 x 100 canvas m is 6, the border 3 wide and the thin line starts 12.6 from
// the edge.
void Panel(PaintCanvas& c, Rgba top, Rgba bottom, Rgba border, float radius) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float m = std::min(w, h) * 0.04f + 2;
    const float rr = std::min(radius, std::min(w, h) / 2 - m);
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.3f, w / 2 - m, h / 2 - m, rr), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, h / 2 - m, rr), border);
    const float bw = std::max(3.f, std::min(w, h) * 0.025f);
    // The corner radius shrinks by the border's width, which keeps the border equally thick around
    // the corners; it stops at 2 so the radius can't fall to zero or below.
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m - bw, h / 2 - m - bw, std::max(rr - bw, 2.f)),
           VerticalGradient(m, top, h - m, bottom));
    // A thin inner line, like a printed frame.
    const float inset = m + bw * 2.2f;
    // Taking a rectangle 1.5 pixels smaller out of this one leaves only an outline 1.5 pixels
    // wide.
    c.Fill(Subtract(RoundRect(w / 2, h / 2, w / 2 - inset, h / 2 - inset, std::max(rr - bw * 2, 2.f)),
                    RoundRect(w / 2, h / 2, w / 2 - inset - 1.5f, h / 2 - inset - 1.5f, std::max(rr - bw * 2 - 1.5f, 1.f))),
           WithAlpha(border, 130));
}

// The radius of the body is its own half-height, so a canvas wider than tall gets half-round ends.
void Pill(PaintCanvas& c, Rgba color) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float m = std::min(w, h) * 0.06f + 1;
    const float hh = h / 2 - m;
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.5f, w / 2 - m, hh, hh), kShadow, m);
    // This darker body hangs lower than the face drawn over it and shows as a lip. On a 200 x 50
    // canvas m is 4 and hh 21, so the body ends at y = 47.4 and the face at 44.8.
    c.Fill(RoundRect(w / 2, h / 2 + m * 0.35f, w / 2 - m, hh, hh * 0.9f), Darker(color, 0.35f));
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, hh - m * 0.3f, hh * 0.9f),
           VerticalGradient(m, Lighter(color, 0.25f), h - m, color));
    c.Fill(RoundRect(w / 2, h / 2 - hh * 0.45f, w / 2 - m - hh * 0.4f, hh * 0.25f, hh * 0.25f), WithAlpha(kWhite, 70));
}

void RoundButton(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.9f;
    c.Shadow(Circle(b.cx, b.cy + r * 0.08f, r), kShadow, r * 0.12f);
    c.Fill(Circle(b.cx, b.cy, r), VerticalGradient(b.cy - r, kGoldLight, b.cy + r, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, r * 0.86f),
           VerticalGradient(b.cy - r, Lighter(kChocolateLight, 0.2f), b.cy + r, kChocolate));
    c.Fill(Ellipse(b.cx, b.cy - r * 0.5f, r * 0.55f, r * 0.22f), WithAlpha(kWhite, 45));
}

void Coin(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.94f;
    // The dark disc sits lower than the face, so a crescent of it shows as the coin's edge. Its
    // bottom is at 1.05 * 0.94 = 0.987 of b.r from the centre, still on the canvas.
    c.Fill(Circle(b.cx, b.cy + r * 0.05f, r), kGoldDark);
    c.Fill(Circle(b.cx, b.cy, r * 0.97f), VerticalGradient(b.cy - r, kGoldLight, b.cy + r, kGold));
    c.Fill(Ring(b.cx, b.cy, r * 0.74f, r * 0.06f), WithAlpha(kGoldDark, 200));
    c.Fill(Star(b.cx, b.cy, r * 0.45f, r * 0.2f, 5, 0), WithAlpha(kGoldDark, 210));
    c.Fill(Ellipse(b.cx - r * 0.35f, b.cy - r * 0.45f, r * 0.25f, r * 0.12f), WithAlpha(kWhite, 140));
}

void StarShape(PaintCanvas& c, bool filled) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.95f;
    const float cy = b.cy + r * 0.05f;
    if (filled) {
        c.Shadow(Star(b.cx, cy + r * 0.05f, r, r * 0.48f, 5, 0), kShadow, r * 0.1f);
        c.Fill(Offset(Star(b.cx, cy, r * 0.92f, r * 0.45f, 5, 0), r * 0.06f), kGoldDark);
        c.Fill(Star(b.cx, cy, r * 0.9f, r * 0.44f, 5, 0), VerticalGradient(cy - r, kGoldLight, cy + r, kGold));
        c.Fill(Star(b.cx, cy - r * 0.05f, r * 0.45f, r * 0.22f, 5, 0), WithAlpha(kWhite, 70));
    } else {
        // Same radii and offset as the filled star's outline and face, so one can replace the
        // other without a jump.
        c.Fill(Offset(Star(b.cx, cy, r * 0.92f, r * 0.45f, 5, 0), r * 0.06f), Rgba{90, 70, 60, 255});
        c.Fill(Star(b.cx, cy, r * 0.9f, r * 0.44f, 5, 0), Rgba{150, 132, 120, 255});
    }
}

void ThermoPot(PaintCanvas& c) {
    // A coffee pot seen from the side; its glass window holds the cooling gauge.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float cx = w * 0.46f;
    const Rgba body = kCopper;
    c.Shadow(Ellipse(cx, h * 0.93f, w * 0.3f, h * 0.03f), kShadow, h * 0.03f);
    // Spout and handle behind the body.
    c.Fill(Polygon({{cx + w * 0.18f, h * 0.55f}, {w * 0.97f, h * 0.16f}, {w * 0.99f, h * 0.2f},
                    {cx + w * 0.24f, h * 0.72f}}), Darker(body, 0.1f));
    c.Fill(Arc(cx - w * 0.28f, h * 0.52f, h * 0.16f, w * 0.06f, 90, 270), kCopperDark);
    // Body: a tall rounded shape on a foot, with a neck and lid.
    c.Fill(RoundRect(cx, h * 0.9f, w * 0.22f, h * 0.03f, h * 0.02f), kCopperDark);
    // Belly and neck are joined into one shape so that a single gradient runs down both and no
    // seam shows where they overlap.
    c.Fill(Union(Ellipse(cx, h * 0.66f, w * 0.3f, h * 0.24f), RoundRect(cx, h * 0.38f, w * 0.16f, h * 0.12f, w * 0.05f)),
           VerticalGradient(h * 0.2f, kCopperLight, h * 0.9f, kCopperDark));
    c.Fill(Ellipse(cx, h * 0.24f, w * 0.24f, h * 0.05f), VerticalGradient(h * 0.19f, kGoldLight, h * 0.29f, kGoldDark));
    c.Fill(Ellipse(cx, h * 0.16f, w * 0.13f, h * 0.06f), kGold);
    c.Fill(Circle(cx, h * 0.09f, w * 0.05f), kGoldDark);
    // Engraved bands.
    c.Fill(RoundRect(cx, h * 0.5f, w * 0.2f, h * 0.008f, 2), WithAlpha(kGoldDark, 200));
    c.Fill(Ellipse(cx - w * 0.16f, h * 0.58f, w * 0.05f, h * 0.12f), WithAlpha(kWhite, 60));
    // The gauge window (the fill image sits on it).
    c.Fill(RoundRect(cx, h * 0.66f, w * 0.07f, h * 0.17f, w * 0.07f), Rgba{40, 24, 16, 255});
}

// The inner channel loses 0.3 hw both at the sides and at the ends, so the wall is even all round:
// a width of 42 gives hw = 20, a channel half-width of 14 and a wall of 6.
void ThermoTube(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float hw = w / 2 - 1;
    c.Fill(RoundRect(w / 2, h / 2, hw, h / 2 - 1, hw), Rgba{40, 24, 16, 230});
    c.Fill(RoundRect(w / 2, h / 2, hw * 0.7f, h / 2 - 1 - hw * 0.3f, hw * 0.7f), Rgba{70, 50, 40, 255});
}

void ThermoFill(PaintCanvas& c) {
    // Hot at the top, cooling toward the bottom; the image is vertically filled.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float hw = w / 2 - 1;
    // The same rectangle as the tube's inner channel, so at equal picture sizes the fill covers
    // the channel exactly.
    c.Fill(RoundRect(w / 2, h / 2, hw * 0.7f, h / 2 - 1 - hw * 0.3f, hw * 0.7f),
           [=](float, float y) {
               // The colour depends on the row alone: t = 0 is red, 0.5 orange and 1 blue, with t
               // = 0.25 halfway from red to orange. Both branches meet at the same orange, so no
               // step shows at the middle.
               const float t = y / h;
               return t < 0.5f ? Mix(Rgba{240, 70, 40, 255}, Rgba{250, 170, 50, 255}, t * 2)
                               : Mix(Rgba{250, 170, 50, 255}, Rgba{90, 160, 230, 255}, (t - 0.5f) * 2);
           });
    c.Fill(RoundRect(w * 0.4f, h / 2, hw * 0.15f, h / 2 - hw * 1.2f, hw * 0.15f), WithAlpha(kWhite, 90));
}

void Steam(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float lw = std::max(2.f, w * 0.07f);
    for (int k = 0; k < 3; ++k) {
        const float x0 = w * (0.25f + 0.25f * k);
        const float amp = w * 0.08f;
        Sdf wisp = Segment(x0, h, x0, h, lw);
        const int steps = 12;
        // Each piece ends where the next begins, since t1 of one step is t0 of the following, so
        // the twelve strokes read as one line.
        for (int i = 0; i < steps; ++i) {
            const float t0 = static_cast<float>(i) / steps, t1 = static_cast<float>(i + 1) / steps;
            const float y0 = h * (0.95f - 0.85f * t0), y1 = h * (0.95f - 0.85f * t1);
            // The wisp's number shifts its wave by k radians, so the three do not sway in
            // parallel.
            const float xa = x0 + amp * std::sin(t0 * 2 * kPi + k), xb = x0 + amp * std::sin(t1 * 2 * kPi + k);
            wisp = Union(wisp, Segment(xa, y0, xb, y1, lw * (1.f - 0.5f * t1)));
        }
        // Fades upward: alpha is 200 at the bottom edge, 100 halfway and 0 at the top. The clamp
        // keeps the value within a byte whatever row is sampled.
        c.Fill(wisp, [=](float, float y) { return Rgba{255, 255, 255, static_cast<std::uint8_t>(std::clamp(y / h, 0.f, 1.f) * 200)}; });
    }
}

void RingShape(PaintCanvas& c, Rgba color, float thickness, bool glow) {
    const Box b = BoxOf(c);
    const float t = b.r * thickness;
    // The band straddles r by t / 2 each way, so this puts its outer edge 2 pixels inside the
    // canvas. With b.r = 100 and a thickness of 0.08, t is 8, r is 94 and the edge lies at 98.
    const float r = b.r - t / 2 - 2;
    if (glow) c.Shadow(Ring(b.cx, b.cy, r, t), WithAlpha(color, 120), t * 1.5f);
    c.Fill(Ring(b.cx, b.cy, r, t), color);
}

// A name that matches no branch draws nothing, so a new icon needs a branch here as well as an
// entry in Painters.
void Icon(PaintCanvas& c, std::string_view which) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.8f;
    const float lw = r * 0.2f;
    const Rgba ink = kCream;
    if (which == "undo") {
        c.Fill(Arc(b.cx, b.cy + r * 0.1f, r * 0.55f, lw, -90, 150), ink);
        // The arrowhead hangs on the arc's end at 150 degrees. The sine is subtracted because
        // angles go counterclockwise while y grows downward: the point lies 0.476 r left of the
        // centre and 0.175 r above it.
        const float ax = b.cx + r * 0.55f * std::cos(150 * kPi / 180), ay = b.cy + r * 0.1f - r * 0.55f * std::sin(150 * kPi / 180);
        c.Fill(Polygon({{ax - r * 0.35f, ay + r * 0.05f}, {ax + r * 0.25f, ay - r * 0.25f}, {ax + r * 0.2f, ay + r * 0.35f}}), ink);
    } else if (which == "hint") {
        c.Fill(Circle(b.cx, b.cy - r * 0.2f, r * 0.5f), kGoldLight);
        c.Fill(RoundRect(b.cx, b.cy + r * 0.45f, r * 0.22f, r * 0.2f, r * 0.05f), ink);
        c.Fill(RoundRect(b.cx, b.cy + r * 0.72f, r * 0.14f, r * 0.06f, r * 0.03f), ink);
        c.Fill(Arc(b.cx, b.cy - r * 0.2f, r * 0.3f, r * 0.07f, 100, 170), WithAlpha(kWhite, 200));
    } else if (which == "time") {
        c.Fill(Ring(b.cx, b.cy, r * 0.7f, lw * 0.8f), ink);
        c.Fill(Segment(b.cx, b.cy, b.cx, b.cy - r * 0.45f, lw * 0.7f), ink);
        c.Fill(Segment(b.cx, b.cy, b.cx + r * 0.32f, b.cy + r * 0.1f, lw * 0.7f), ink);
        c.Fill(Arc(b.cx, b.cy, r * 0.95f, lw * 0.5f, 20, 70), kGoldLight);
    } else if (which == "close") {
        c.Fill(Segment(b.cx - r * 0.5f, b.cy - r * 0.5f, b.cx + r * 0.5f, b.cy + r * 0.5f, lw), ink);
        c.Fill(Segment(b.cx + r * 0.5f, b.cy - r * 0.5f, b.cx - r * 0.5f, b.cy + r * 0.5f, lw), ink);
    }
}

void Background(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // A distance of -1 everywhere counts as inside, so the fill covers every pixel with no shape
    // edge.
    c.Fill([](float, float) { return -1.f; }, VerticalGradient(0, Rgba{92, 46, 36, 255}, h, Rgba{36, 18, 20, 255}));
    // Faint lattice of the coffee-house wall.
    const float step = std::max(24.f, w / 9);
    // Odd rows start half a step to the right, which staggers the stars like bricks.
    for (float y = step / 2; y < h; y += step)
        for (float x = (static_cast<int>(y / step) % 2) * step / 2; x < w + step; x += step)
            c.Fill(Star(x, y, step * 0.18f, step * 0.08f, 8, 0), Rgba{255, 220, 170, 14});
    c.Fill([](float, float) { return -1.f; },
           RadialGradient(w / 2, h * 0.45f, std::max(w, h) * 0.7f, Rgba{255, 190, 120, 30}, Rgba{0, 0, 0, 60}));
}

}  // namespace art

namespace {

using namespace art;

// Built on the first call and kept until the program ends, so pointers to its painters stay valid.
// The transparent comparison lets a string_view be looked up without building a string. These
// painters ignore the TextRenderer they are handed.
const std::map<std::string, Painter, std::less<>>& Painters() {
    static const std::map<std::string, Painter, std::less<>> painters = {
        {"tile_saucer", [](PaintCanvas& c, TextRenderer*) { Saucer(c, false); }},
        {"tile_broken", [](PaintCanvas& c, TextRenderer*) { Saucer(c, true); }},
        {"tile_chocolate", [](PaintCanvas& c, TextRenderer*) { Chocolate(c); }},
        {"tile_gift", [](PaintCanvas& c, TextRenderer*) { Gift(c); }},
        {"dish_tray", [](PaintCanvas& c, TextRenderer*) { Tray(c); }},
        {"plaque", [](PaintCanvas& c, TextRenderer*) {
             Panel(c, kCream, kCreamDark, kGold, std::min(c.width(), c.height()) * 0.25f);
         }},
        {"badge_synonym", [](PaintCanvas& c, TextRenderer*) { Pill(c, kGreen); }},
        {"badge_antonym", [](PaintCanvas& c, TextRenderer*) { Pill(c, kRed); }},
        {"thermo_pot", [](PaintCanvas& c, TextRenderer*) { ThermoPot(c); }},
        {"thermo_tube", [](PaintCanvas& c, TextRenderer*) { ThermoTube(c); }},
        {"thermo_fill", [](PaintCanvas& c, TextRenderer*) { ThermoFill(c); }},
        {"steam", [](PaintCanvas& c, TextRenderer*) { Steam(c); }},
        {"button_round", [](PaintCanvas& c, TextRenderer*) { RoundButton(c); }},
        {"icon_undo", [](PaintCanvas& c, TextRenderer*) { Icon(c, "undo"); }},
        {"icon_hint", [](PaintCanvas& c, TextRenderer*) { Icon(c, "hint"); }},
        {"icon_time", [](PaintCanvas& c, TextRenderer*) { Icon(c, "time"); }},
        {"icon_close", [](PaintCanvas& c, TextRenderer*) { Icon(c, "close"); }},
        {"coin", [](PaintCanvas& c, TextRenderer*) { Coin(c); }},
        {"star", [](PaintCanvas& c, TextRenderer*) { StarShape(c, true); }},
        {"star_empty", [](PaintCanvas& c, TextRenderer*) { StarShape(c, false); }},
        {"ring_countdown", [](PaintCanvas& c, TextRenderer*) { RingShape(c, kWhite, 0.16f, false); }},
        {"arc", [](PaintCanvas& c, TextRenderer*) { RingShape(c, Rgba{255, 214, 120, 255}, 0.07f, true); }},
        {"arc_win", [](PaintCanvas& c, TextRenderer*) { RingShape(c, Rgba{80, 220, 100, 255}, 0.08f, true); }},
        {"ring_wrong", [](PaintCanvas& c, TextRenderer*) { RingShape(c, Rgba{235, 60, 50, 255}, 0.08f, true); }},
        {"panel_dark", [](PaintCanvas& c, TextRenderer*) {
             const float w = c.width(), h = c.height();
             c.Fill(RoundRect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, std::min(w, h) * 0.2f), Rgba{20, 10, 8, 170});
         }},
        {"button_green", [](PaintCanvas& c, TextRenderer*) { Pill(c, kGreen); }},
        {"button_red", [](PaintCanvas& c, TextRenderer*) { Pill(c, kRed); }},
        {"button_blue", [](PaintCanvas& c, TextRenderer*) { Pill(c, Rgba{54, 110, 190, 255}); }},
        {"button_orange", [](PaintCanvas& c, TextRenderer*) { Pill(c, Rgba{206, 122, 50, 255}); }},
        {"button_grey", [](PaintCanvas& c, TextRenderer*) { Pill(c, Rgba{140, 130, 124, 255}); }},
        {"circle", [](PaintCanvas& c, TextRenderer*) {
             const Box b = BoxOf(c);
             // White, since a tint multiplied into it comes out as the tint itself.
             c.Fill(Circle(b.cx, b.cy, b.r - 1), kWhite);
         }},
        {"rounded_rect", [](PaintCanvas& c, TextRenderer*) {
             const float w = c.width(), h = c.height();
             c.Fill(RoundRect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, std::min(w, h) * 0.2f), kWhite);
         }},
        {"background_game", [](PaintCanvas& c, TextRenderer*) { Background(c); }},
    };
    return painters;
}

}  // namespace

namespace {
// The table here wins over the menu's, and the menu's over the game's, so a name present in two of
// them gets the earlier painter. Callers only borrow the pointer.
const Painter* FindPainter(std::string_view name) {
    const auto& painters = Painters();
    if (auto it = painters.find(name); it != painters.end()) return &it->second;
    if (const Painter* menu = menuart::FindMenuPainter(name)) return menu;
    return FindGamePainter(name);
}
}  // namespace

bool SpriteArt::Has(std::string_view name) const { return FindPainter(name) != nullptr; }

SurfacePtr SpriteArt::Paint(std::string_view name, int width, int height) const {
    const Painter* painter = FindPainter(name);
    if (!painter) return nullptr;
    // A zero or negative size becomes 1, which also keeps painters that divide by the height, such
    // as ThermoFill, from dividing by zero.
    PaintCanvas canvas(std::max(1, width), std::max(1, height));
    (*painter)(canvas, text_);
    return canvas.Take();
}

// Pure red (255, 0, 0) shows the path: s = 1, so v drops to 0.85 and ns to 0.74; the lowest
// channel becomes 0.85 * 0.26 = 0.221, and the result is (217, 56, 56). Orange (255, 128, 0) gives
// (217, 137, 56), its middle channel still about halfway.
Rgba SpriteArt::ThemeTint(std::string_view name, Rgba tint) {
    if (name != "thermometer_fill" && name != "arc_ring") return tint;
    // Clamp saturation and brightness in HSV, keeping the hue.
    constexpr float kMaxSaturation = 0.74f, kMaxValue = 0.85f;
    const float r = tint.r / 255.f, g = tint.g / 255.f, b = tint.b / 255.f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // Black has no hue, and the next line divides by hi.
    if (hi <= 0.f) return tint;
    const float s = (hi - lo) / hi;
    // Greys and white stay as they are; only strong colours lose brightness.
    const float v = hi - (hi - std::min(hi, kMaxValue)) * s;
    const float ns = std::min(s, kMaxSaturation);
    // Each channel keeps its place between the lowest and the highest.
    auto channel = [&](float x) {
        // For a grey, hi equals lo and the division would be 0 / 0; with t = 1 the channel takes
        // v, which for a grey is its old value.
        const float t = hi > lo ? (x - lo) / (hi - lo) : 1.f;
        const float newLo = v * (1.f - ns);
        return static_cast<std::uint8_t>(std::lround((newLo + (v - newLo) * t) * 255.f));
    };
    return {channel(r), channel(g), channel(b), tint.a};
}

// The tables' names follow one another with no overall sorting or removal of duplicates.
std::vector<std::string> SpriteArt::Names() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Painters()) names.push_back(name);
    ListGamePainters(names);
    for (const auto& [name, painter] : menuart::MenuPainters()) names.push_back(name);
    return names;
}

}  // namespace engine::sdl
