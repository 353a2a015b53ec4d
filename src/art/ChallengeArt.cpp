// Pictures of challenge mode: the challenge list (its season backgrounds, the header,
// the porcelain rows with their lock, tick and avatar, the score bar) and the run's
// progress bar in the level's top bar with its season's small dish.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/GameArt.h"
#include "art/Palette.h"

namespace art {

namespace {

using namespace sdf;

// A season's colour: spring turquoise, summer gold, autumn copper, winter cobalt.
constexpr Rgba kSeason[4] = {{36, 132, 120, 255}, {206, 150, 52, 255}, {176, 88, 46, 255}, {52, 84, 156, 255}};

// A shape that is inside at every point: a negative distance counts as inside, so filling it
// paints the whole canvas.
Sdf All() {
    return [](float, float) { return -1.f; };
}

// The season indexes kSeason directly and must be 0 to 3. Background paints an opaque wall first;
// the two washes after it are translucent and need that wall beneath them.
void ListBackground(PaintCanvas& c, int season) {
    Background(c);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The season's glaze washes over the coffee-house wall.
    c.Fill(All(), VerticalGradient(0, WithAlpha(kSeason[season], 70), h, WithAlpha(kSeason[season], 20)));
    // A faint warm glow centred 30% down the canvas, fading to full transparency one canvas width
    // away, so it leaves no visible edge.
    c.Fill(All(), RadialGradient(w / 2, h * 0.3f, w, Rgba{255, 240, 210, 26}, Rgba{0, 0, 0, 0}));
}

// Nested plates drawn from the outside in. The insets are fixed pixels, not shares of the size: 12
// for the gold and 22 for the blue leave a 10 pixel gold rim at any size. The innermost half
// height is h / 2 - 32, so the canvas has to be taller than 64 pixels.
void Header(PaintCanvas& c) {
    const Box b = BoxOf(c);
    c.Shadow(RoundRect(b.cx, b.cy, b.w / 2 - 10, b.h / 2 - 18, b.h * 0.22f), kShadow, b.h * 0.06f);
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 12, b.h / 2 - 22, b.h * 0.2f),
           VerticalGradient(0, kGoldLight, b.h, kGoldDark));
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 22, b.h / 2 - 32, b.h * 0.16f),
           VerticalGradient(0, Rgba{46, 92, 166, 255}, b.h, Rgba{16, 38, 86, 255}));
    // A rosette at the right end, like the level's inscription (the close button
    // takes the left).
    for (float x : {b.w - b.h * 0.45f}) {
        // Placed and sized by the header's height, so the rosette keeps its distance from the
        // right end however wide the header is.
        c.Fill(Circle(x, b.cy, b.h * 0.17f), kGold);
        c.Fill(Star(x, b.cy, b.h * 0.14f, b.h * 0.06f, 8, 0), Rgba{20, 40, 80, 255});
    }
}

// Copper plate under porcelain plate; the 8 pixel difference between their insets is the copper
// rim. The shadow is set 4 pixels lower, so it shows mostly below the row.
void Row(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.h * 0.2f;
    c.Shadow(RoundRect(b.cx, b.cy + 4, b.w / 2 - 8, b.h / 2 - 8, r), kShadow, b.h * 0.05f);
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 6, b.h / 2 - 8, r), VerticalGradient(0, kCopperLight, b.h, kCopperDark));
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 14, b.h / 2 - 16, r * 0.8f),
           VerticalGradient(0, kPorcelain, b.h, kPorcelainShade));
    // A cobalt band behind the row's badge on the right.
    c.Fill(Circle(b.w - b.h * 0.5f - 6, b.cy, b.h * 0.39f), Rgba{38, 82, 150, 40});
}

void Lock(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float s = b.r;
    c.Fill(Circle(b.cx, b.cy, s * 0.96f), VerticalGradient(0, Rgba{150, 140, 130, 255}, b.h, Rgba{96, 86, 78, 255}));
    // The shackle is a whole ring. The body, painted next in the same cream, covers its lower
    // part, leaving an arch, so the order of these two fills matters.
    c.Fill(Ring(b.cx, b.cy - s * 0.14f, s * 0.26f, s * 0.1f), Rgba{250, 240, 220, 255});
    c.Fill(RoundRect(b.cx, b.cy + s * 0.2f, s * 0.38f, s * 0.3f, s * 0.08f), Rgba{250, 240, 220, 255});
    // The keyhole repeats the dark colour at the foot of the disc's gradient, so it looks like a
    // hole through the lock.
    c.Fill(Circle(b.cx, b.cy + s * 0.16f, s * 0.07f), Rgba{96, 86, 78, 255});
}

void Tick(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float s = b.r;
    c.Fill(Circle(b.cx, b.cy, s * 0.96f), VerticalGradient(0, Rgba{96, 196, 104, 255}, b.h, Rgba{36, 122, 56, 255}));
    // Both strokes share the point (-0.1, 0.32) in units of s. Joining them before filling makes
    // one shape, so their soft edges aren't blended twice at the corner.
    c.Fill(Union(Segment(b.cx - s * 0.42f, b.cy, b.cx - s * 0.1f, b.cy + s * 0.32f, s * 0.16f),
                 Segment(b.cx - s * 0.1f, b.cy + s * 0.32f, b.cx + s * 0.46f, b.cy - s * 0.34f, s * 0.16f)),
           kWhite);
}

// The one to play: a porcelain medallion with a little coffee cup.
void Avatar(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float s = b.r;
    c.Fill(Circle(b.cx, b.cy, s * 0.96f), VerticalGradient(0, kGoldLight, b.h, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, s * 0.82f), VerticalGradient(0, Rgba{56, 104, 178, 255}, b.h, Rgba{22, 50, 106, 255}));
    c.Fill(RoundRect(b.cx - s * 0.06f, b.cy + s * 0.08f, s * 0.34f, s * 0.26f, s * 0.12f), kCream);
    // The handle is a full ring overlapping the cup's right side. Cup and ring are the same cream,
    // so what stands out is the part beyond the cup.
    c.Fill(Ring(b.cx + s * 0.32f, b.cy + s * 0.04f, s * 0.13f, s * 0.06f), kCream);
    c.Fill(Ellipse(b.cx - s * 0.06f, b.cy + s * 0.4f, s * 0.5f, s * 0.08f), kCream);
    // The coffee lies across the cup's top edge, so it is painted after the cup.
    c.Fill(Ellipse(b.cx - s * 0.06f, b.cy - s * 0.16f, s * 0.3f, s * 0.06f), kChocolateLight);
    // Two wisps of steam, each leaning right as it rises. Their starting offsets, -0.16 and 0.04,
    // average -0.06, which is the cup's own centre.
    for (float dx : {-0.16f, 0.04f})
        c.Fill(Segment(b.cx + s * dx, b.cy - s * 0.3f, b.cx + s * (dx + 0.06f), b.cy - s * 0.56f, s * 0.05f),
               Rgba{255, 255, 255, 170});
}

// The outer colour has zero alpha, so the glow dies out exactly at the circle's edge instead of
// ending in a visible rim.
void AvatarGlow(PaintCanvas& c) {
    const Box b = BoxOf(c);
    c.Fill(Circle(b.cx, b.cy, b.r), RadialGradient(b.cx, b.cy, b.r, Rgba{255, 220, 120, 200}, Rgba{255, 200, 90, 0}));
}

// Draws one of two matching pictures. The cover repeats the gold's inset and corner radius in dull
// brown and leaves out the copper frame, so laid over a bar of the same size it hides the gold but
// not the rim.
void RowBar(PaintCanvas& c, bool cover) {
    const Box b = BoxOf(c);
    const float r = b.h / 2 - 2;
    if (cover) {
        c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 4, b.h / 2 - 4, r - 2),
               VerticalGradient(0, Rgba{138, 118, 100, 255}, b.h, Rgba{98, 80, 66, 255}));
        return;
    }
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 1, b.h / 2 - 1, r), kCopperDark);
    // The corner radius r - 2 equals the half height h / 2 - 4, which makes the ends full half
    // circles. For a bar 20 pixels high both are 6.
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 4, b.h / 2 - 4, r - 2), VerticalGradient(0, kGoldLight, b.h, kGold));
}

void BarBack(PaintCanvas& c) {
    const Box b = BoxOf(c);
    // In both plates the radius equals the half height, so the ends stay semicircular: h / 2 - 1
    // outside and h / 2 - 5 inside, with a 4 pixel copper rim between. Changing one inset means
    // changing its radius too.
    const float r = b.h / 2 - 1;
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 1, b.h / 2 - 1, r), VerticalGradient(0, kCopperLight, b.h, kCopperDark));
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2 - 5, b.h / 2 - 5, r - 4),
           VerticalGradient(0, Rgba{40, 20, 14, 255}, b.h, Rgba{70, 38, 26, 255}));
}

// Unlike the trough, the fill has no frame and reaches the canvas edges.
void BarFill(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.h / 2;
    c.Fill(RoundRect(b.cx, b.cy, b.w / 2, b.h / 2, r), VerticalGradient(0, kGoldLight, b.h, kGoldDark));
    // The highlight's half width stops one end radius short on each side, so the streak keeps to
    // the straight part of the bar. The bar must be wider than it is high for any streak to be
    // left.
    c.Fill(RoundRect(b.cx, b.h * 0.3f, b.w / 2 - r, b.h * 0.1f, b.h * 0.1f), Rgba{255, 255, 255, 90});
}

// The run's head on the bar: a small copper dish rimmed in the season's glaze.
void MiniDish(PaintCanvas& c, int season) {
    const Box b = BoxOf(c);
    const float s = b.r;
    c.Shadow(Circle(b.cx, b.cy + s * 0.06f, s * 0.9f), kShadow, s * 0.1f);
    c.Fill(Circle(b.cx, b.cy, s * 0.9f),
           VerticalGradient(0, Lighter(kSeason[season], 0.3f), b.h, Darker(kSeason[season], 0.3f)));
    // Covers the middle of the season disc, leaving a glazed band from 0.7 to 0.9 of s as the rim.
    // The season must be 0 to 3 here as well.
    c.Fill(Circle(b.cx, b.cy, s * 0.7f), VerticalGradient(0, kCopperLight, b.h, kCopper));
    c.Fill(Star(b.cx, b.cy, s * 0.42f, s * 0.2f, 8, 0), kCopperDark);
    c.Fill(Circle(b.cx, b.cy, s * 0.12f), kGold);
}

}  // namespace

void RegisterChallengeArt(PainterRegistry& r) {
    using T = TextRenderer*;
    // The four turns match the four entries of kSeason. Names end in the season number, as in
    // "challenge_bar_dish_2", and s is captured by value so each painter keeps its own season
    // after the loop has moved on.
    for (int s = 0; s < 4; ++s) {
        r.Add("challenge_list_bg_" + std::to_string(s), [s](PaintCanvas& c, T) { ListBackground(c, s); });
        r.Add("challenge_bar_dish_" + std::to_string(s), [s](PaintCanvas& c, T) { MiniDish(c, s); });
    }
    r.Add("challenge_list_header", [](PaintCanvas& c, T) { Header(c); });
    r.Add("challenge_row", [](PaintCanvas& c, T) { Row(c); });
    r.Add("challenge_lock", [](PaintCanvas& c, T) { Lock(c); });
    r.Add("challenge_tick", [](PaintCanvas& c, T) { Tick(c); });
    r.Add("challenge_avatar", [](PaintCanvas& c, T) { Avatar(c); });
    r.Add("challenge_avatar_glow", [](PaintCanvas& c, T) { AvatarGlow(c); });
    // One function serves both names; the flag picks the full bar or its cover, which keeps their
    // outlines in step.
    r.Add("challenge_row_bar", [](PaintCanvas& c, T) { RowBar(c, false); });
    r.Add("challenge_row_bar_cover", [](PaintCanvas& c, T) { RowBar(c, true); });
    r.Add("challenge_bar_back", [](PaintCanvas& c, T) { BarBack(c); });
    r.Add("challenge_bar_fill", [](PaintCanvas& c, T) { BarFill(c); });
}

}  // namespace art
