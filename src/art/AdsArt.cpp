// The advertisement and free-coin screens: the house advertisement's countdown disc,
// the lucky wheel with its pointer, and the pointing hand of its first opening.
#include <cmath>
#include <utility>
#include <vector>

#include "art/GameArt.h"
#include "art/Palette.h"

namespace art {

using namespace sdf;

namespace {

// Eight segments; segment k is centred at (90 - 45 k) degrees, counter-clockwise from
// the right, so it sits under the pointer when the wheel is turned by k segments.
void LuckyWheel(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.94f;
    // Indexed with k % 4, so the four colours run round twice: neighbouring segments differ, and
    // segments k and k + 4, opposite each other, match.
    const Rgba colours[] = {kRed, kGold, kGreen, kCobalt};
    c.Shadow(Circle(b.cx, b.cy + r * 0.03f, r), kShadow, r * 0.05f);
    c.Fill(Circle(b.cx, b.cy, r), kGoldDark);
    const float inner = r * 0.93f;
    for (int k = 0; k < 8; ++k) {
        const float mid = (90.f - 45.f * static_cast<float>(k)) * kPi / 180.f;
        // The wedge is a fan: the hub first, then nine points spread evenly over 45 degrees, half
        // to each side of the segment's middle. For k = 2 the middle is 0 degrees, so the points
        // run from -22.5 to 22.5.
        std::vector<std::pair<float, float>> wedge = {{b.cx, b.cy}};
        for (int s = 0; s <= 8; ++s) {
            const float a = mid - 22.5f * kPi / 180.f + 45.f * kPi / 180.f * static_cast<float>(s) / 8.f;
            // Sine is subtracted because y grows downwards on the canvas. The points lie 2%
            // outside the inner circle, so the straight edges between them stay outside it too,
            // and the intersection below cuts a true arc.
            wedge.push_back({b.cx + std::cos(a) * inner * 1.02f, b.cy - std::sin(a) * inner * 1.02f});
        }
        const Sdf piece = Intersect(Circle(b.cx, b.cy, inner), Polygon(wedge));
        c.Fill(piece, RadialGradient(b.cx, b.cy, inner, Lighter(colours[k % 4], 0.25f), colours[k % 4]));
    }
    // Studs every 22.5 degrees, centred halfway across the gold rim. Even ones fall on a segment's
    // middle and odd ones on a border between two segments.
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 22.5f * kPi / 180.f;
        c.Fill(Circle(b.cx + std::cos(a) * (r + inner) / 2, b.cy - std::sin(a) * (r + inner) / 2, r * 0.02f),
               kGoldLight);
    }
    // The hub is painted after the wedges to cover the point where their tips meet.
    c.Fill(Circle(b.cx, b.cy, r * 0.14f), VerticalGradient(b.cy - r * 0.14f, kGoldLight, b.cy + r * 0.14f, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, r * 0.09f), kCream);
}

// Measured from width and height separately instead of BoxOf, so the triangle stretches with a
// canvas that isn't square. Its tip points down.
void WheelPointer(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.Shadow(Polygon({{w * 0.15f, h * 0.08f}, {w * 0.85f, h * 0.08f}, {w * 0.5f, h * 0.95f}}), kShadow, w * 0.05f);
    c.Fill(Polygon({{w * 0.12f, h * 0.05f}, {w * 0.88f, h * 0.05f}, {w * 0.5f, h * 0.92f}}),
           VerticalGradient(0, kGoldLight, h, kGoldDark));
    // Both axes use the width for the radius, so the dot stays round on any canvas shape.
    c.Fill(Circle(w * 0.5f, h * 0.25f, w * 0.12f), kCream);
}

void HandFinger(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r;
    const Rgba skin{246, 204, 160, 255};
    c.Shadow(RoundRect(b.cx, b.cy + r * 0.3f, r * 0.42f, r * 0.38f, r * 0.2f), kShadow, r * 0.06f);
    c.Fill(RoundRect(b.cx, b.cy + r * 0.3f, r * 0.42f, r * 0.38f, r * 0.2f), skin);
    // The finger's lower end reaches into the palm, and both share one skin colour, so they read
    // as a single shape.
    c.Fill(RoundRect(b.cx - r * 0.12f, b.cy - r * 0.35f, r * 0.13f, r * 0.5f, r * 0.13f), skin);
    c.Fill(Ring(b.cx - r * 0.12f, b.cy - r * 0.8f, r * 0.18f, r * 0.04f), WithAlpha(kWhite, 200));
}

}  // namespace

void RegisterAdsArt(PainterRegistry& r) {
    r.Add("ad_countdown_disc", [](PaintCanvas& c, TextRenderer*) {
        const Box b = BoxOf(c);
        const float rr = b.r * 0.9f;
        c.Shadow(Circle(b.cx, b.cy + rr * 0.06f, rr), kShadow, rr * 0.12f);
        c.Fill(Circle(b.cx, b.cy, rr), WithAlpha(kCobalt, 235));
        c.Fill(Ring(b.cx, b.cy, rr * 0.9f, rr * 0.1f), kGoldLight);
    });
    r.Add("lucky_wheel", [](PaintCanvas& c, TextRenderer*) { LuckyWheel(c); });
    r.Add("lucky_wheel_pointer", [](PaintCanvas& c, TextRenderer*) { WheelPointer(c); });
    r.Add("hand_finger", [](PaintCanvas& c, TextRenderer*) { HandFinger(c); });
}

}  // namespace art
