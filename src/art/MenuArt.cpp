// The menus in the level scene's theme: lapis and turquoise glaze, copper frames,
// gold trim and porcelain, with one picture per season (spring blossom, summer sun,
// autumn leaves, winter snow).
#include "art/GameArt.h"
#include "texts/GameTexts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

namespace {

using Painter = engine::sdl::PainterRegistry::Painter;

using engine::sdl::Mix;
using engine::sdl::PaintCanvas;
using engine::sdl::RadialGradient;
using engine::sdl::Rgba;
using engine::sdl::Sdf;
using engine::sdl::TextRenderer;
using engine::sdl::TextStyle;
using engine::sdl::VerticalGradient;
using engine::sdl::WithAlpha;
using namespace engine::sdl::sdf;

// Kept as float so angle sums such as k * kPi / 4 stay in single precision. The loops below use it
// in radians, while the Arc and Star shapes take their angles in degrees.
constexpr float kPi = 3.14159265358979f;
constexpr Rgba kLapis{28, 64, 128, 255};
constexpr Rgba kLapisDeep{14, 34, 80, 255};
constexpr Rgba kTurquoise{24, 112, 122, 255};
// Gold rims run from kGoldLight at the top to kGoldDark at the bottom, so every rim looks lit from
// above. Keep that order in new art or the piece will look pressed in.
constexpr Rgba kGold{222, 170, 70, 255};
constexpr Rgba kGoldDark{160, 108, 32, 255};
constexpr Rgba kGoldLight{255, 226, 140, 255};
constexpr Rgba kCopperLight{236, 176, 110, 255};
constexpr Rgba kCopperDark{122, 70, 34, 255};
constexpr Rgba kPorcelain{252, 247, 237, 255};
constexpr Rgba kPorcelainShade{226, 216, 198, 255};
constexpr Rgba kCobalt{38, 82, 150, 255};
constexpr Rgba kCream{255, 246, 226, 255};
constexpr Rgba kInk{74, 40, 22, 255};
// Alpha 110 of 255 lets the backdrop show through the shadow. Painters draw it first, a little
// below the shape, so that the shape covers all but its lower edge.
constexpr Rgba kShadow{30, 12, 4, 110};
constexpr Rgba kGreen{60, 150, 76, 255};
constexpr Rgba kGreenDeep{30, 92, 44, 255};
constexpr Rgba kSlate{96, 104, 120, 255};
constexpr Rgba kSlateDeep{58, 62, 74, 255};

// sky and skyLow are the top and bottom colours of the scene's backdrop, ground paints hills, sea
// or snow, and accent paints the blossom, sun or some of the leaves. The winter scene leaves
// accent unused and takes kCream for its snowflakes.
struct Season {
    Rgba sky, skyLow, ground, accent;
};
// The order is a contract: the index is the number in the names "season_0" to "season_3",
// "cover_N" and "map_bg_N", and it also picks the case in SeasonScene. Moving a row without moving
// its case would put one season's colours on another's picture.
constexpr Season kSeasons[4] = {
    {{120, 196, 222, 255}, {208, 236, 226, 255}, {96, 170, 84, 255}, {244, 160, 190, 255}},  // spring
    {{64, 150, 220, 255}, {250, 220, 140, 255}, {40, 126, 168, 255}, {255, 204, 60, 255}},   // summer
    {{196, 110, 60, 255}, {250, 200, 130, 255}, {140, 76, 36, 255}, {222, 96, 40, 255}},     // autumn
    {{70, 96, 150, 255}, {200, 220, 240, 255}, {236, 242, 250, 255}, {150, 190, 230, 255}},  // winter
};

// The cast matters for halves: a canvas 101 wide has its centre at 50.5, where integer division
// would give 50.
float W(const PaintCanvas& c) { return static_cast<float>(c.width()); }
float H(const PaintCanvas& c) { return static_cast<float>(c.height()); }
// The shorter side. Round pictures take their radius from it, so they stay whole and circular when
// the canvas is not square.
float S(const PaintCanvas& c) { return std::min(W(c), H(c)); }

// Text shrunk until it fits the width, with a dark edge so it reads on any glaze.
void Caption(PaintCanvas& c, TextRenderer* text, std::string_view words, float cy, float height, Rgba color,
             float widthShare = 0.86f) {
    // Without a text renderer the caption is left out and the rest of the picture still gets
    // painted.
    if (!text) return;
    int px = std::max(6, static_cast<int>(height));
    TextStyle probe;
    probe.bold = true;
    // Tries sizes downward in steps of 2 and stops at the first that fits. From 20 it measures 20,
    // 18 and so on to 8, then leaves with 6. From an odd start such as 21 the last measured size
    // is 7 and it leaves with 5. That final size is drawn without being measured, so very long
    // words can still be wider than the share asked for.
    for (; px > 6; px -= 2) {
        probe.pixelSize = px;
        if (text->Layout(words, probe).width <= W(c) * widthShare) break;
    }
    // The edge grows with the text but never drops below one pixel: 50 px text gets 3 px, and 10
    // px text would get 0.6 and so gets 1.
    const float edge = std::max(1.f, px * 0.06f);
    // The outline is the same text drawn eight times, 45 degrees apart, at a distance of edge from
    // the centre. The coloured copy must come last, or the dark ones would cover it.
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        c.Text(*text, words, px, Rgba{40, 18, 8, 200}, W(c) / 2 + std::cos(a) * edge, cy + std::sin(a) * edge, true);
    }
    c.Text(*text, words, px, color, W(c) / 2, cy, true);
}

// A glazed pill with a gold rim: the menu's buttons.
void GlazedPill(PaintCanvas& c, Rgba light, Rgba deep) {
    // The margin m keeps the shadow inside the canvas. With h = 100, m is 8 and the rim's half
    // height r is 42; the glaze then starts at in = 13, which leaves a gold rim 5 pixels wide.
    const float w = W(c), h = H(c), m = h * 0.07f + 1;
    const float r = h / 2 - m;
    // The corner radius equals the half height, which is what makes the ends full half circles.
    // The canvas should be clearly wider than it is high, since the half widths here and in the
    // shine are what remains after the insets.
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.4f, w / 2 - m, r, r), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, r, r), VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    const float in = m + std::max(2.f, h * 0.05f);
    const float ri = h / 2 - in;
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - in, ri, ri), VerticalGradient(in, light, h - in, deep));
    // The glaze's shine on the upper half.
    c.Fill(RoundRect(w / 2, h / 2 - ri * 0.45f, w / 2 - in - ri * 0.4f, ri * 0.38f, ri * 0.38f), WithAlpha(kCream, 60));
}

// A framed porcelain panel: copper outside, gold trim, porcelain inside.
void Panel(PaintCanvas& c, Rgba top) {
    const float w = W(c), h = H(c), s = S(c);
    // All sizes come from the shorter side. With s = 400 the margin is 14, the corner radius 28
    // and the frame 11.2; the frame is split evenly into 5.6 of copper and 5.6 of gold.
    const float m = s * 0.03f + 2, rr = s * 0.07f, frame = std::max(3.f, s * 0.028f);
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.35f, w / 2 - m, h / 2 - m, rr), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, h / 2 - m, rr), VerticalGradient(m, kCopperLight, h - m, kCopperDark));
    // Each inner layer gives up as much corner radius as it is inset, so the corners stay
    // concentric and the trim keeps its width around the bends.
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m - frame * 0.5f, h / 2 - m - frame * 0.5f, rr - frame * 0.5f),
           VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    const float in = m + frame;
    // The radius is held at 2 or more for small canvases, where the frame's minimum of 3 pixels
    // can be larger than rr. Mixing in 12 percent of the top colour tints the porcelain towards
    // the glaze band.
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - in, h / 2 - in, std::max(2.f, rr - frame)),
           VerticalGradient(in, Mix(kPorcelain, top, 0.12f), h - in, kPorcelainShade));
    // A band of glaze along the top.
    c.Fill(Intersect(RoundRect(w / 2, h / 2, w / 2 - in, h / 2 - in, std::max(2.f, rr - frame)),
                     RoundRect(w / 2, in, w / 2, s * 0.11f, 0)),
           VerticalGradient(in, top, in + s * 0.11f, Mix(top, kLapisDeep, 0.5f)));
}

// The gold disc is painted whole and the glaze disc at 0.86 of its radius goes over it, so the rim
// is simply what stays uncovered. With a shorter side of 200, r is 87 and the glaze reaches about
// 75. Callers draw their symbol afterwards, on top of the shine.
void RoundKnob(PaintCanvas& c, Rgba light, Rgba deep) {
    const float w = W(c), h = H(c), r = S(c) / 2 - S(c) * 0.06f - 1;
    c.Shadow(Circle(w / 2, h / 2 + r * 0.06f, r), kShadow, r * 0.08f);
    c.Fill(Circle(w / 2, h / 2, r), VerticalGradient(h / 2 - r, kGoldLight, h / 2 + r, kGoldDark));
    const float ri = r * 0.86f;
    c.Fill(Circle(w / 2, h / 2, ri), VerticalGradient(h / 2 - ri, light, h / 2 + ri, deep));
    c.Fill(Ellipse(w / 2, h / 2 - ri * 0.5f, ri * 0.6f, ri * 0.28f), WithAlpha(kCream, 55));
}

// cx and cy are the middle of the whole lock and size is the scale for every part. Only the lower
// block takes the body colour; the shackle is always porcelain.
void Padlock(PaintCanvas& c, float cx, float cy, float size, Rgba body) {
    // 0 to 180 degrees is the upper half of the circle, as Arc's angles run with up as positive
    // although y grows downward. The two straight legs continue it from its ends.
    c.Fill(Arc(cx, cy - size * 0.12f, size * 0.26f, size * 0.09f, 0, 180), kPorcelainShade);
    c.Fill(Ring(cx, cy - size * 0.12f, size * 0.26f, size * 0.09f), WithAlpha(kPorcelainShade, 0));
    c.Fill(Segment(cx - size * 0.26f, cy - size * 0.12f, cx - size * 0.26f, cy + size * 0.05f, size * 0.09f),
           kPorcelainShade);
    c.Fill(Segment(cx + size * 0.26f, cy - size * 0.12f, cx + size * 0.26f, cy + size * 0.05f, size * 0.09f),
           kPorcelainShade);
    // Painted after the legs to hide their lower ends: the block's top is at cy - 0.10 * size,
    // while the legs run down to cy + 0.05 * size.
    c.Fill(RoundRect(cx, cy + size * 0.16f, size * 0.36f, size * 0.26f, size * 0.06f), body);
    c.Fill(Circle(cx, cy + size * 0.12f, size * 0.06f), kInk);
    c.Fill(Segment(cx, cy + size * 0.12f, cx, cy + size * 0.28f, size * 0.05f), kInk);
}

// One shape serves both directions: d flips the sign of the x offsets. With a shorter side of 100,
// s is 17, so the right chevron has its tails at 8.5 left of the centre and its tip 10.2 right of
// it; the left one is the mirror image.
void Chevron(PaintCanvas& c, bool right, Rgba color) {
    const float w = W(c), h = H(c), s = S(c) * 0.17f;
    const float d = right ? 1.f : -1.f;
    // The two strokes are joined before filling, so the tip where they overlap is painted once and
    // a see-through colour would not darken there.
    c.Fill(Union(Segment(w / 2 - d * s * 0.5f, h / 2 - s, w / 2 + d * s * 0.6f, h / 2, s * 0.34f),
                 Segment(w / 2 + d * s * 0.6f, h / 2, w / 2 - d * s * 0.5f, h / 2 + s, s * 0.34f)),
           color);
}

// The rotation of 90 degrees stands the star on two points with one straight up. Solid wraps the
// plain colour so that both arms of the choice have the same paint type as the gradient.
void StarPicture(PaintCanvas& c, bool on) {
    const float w = W(c), h = H(c), r = S(c) / 2 - 2;
    c.Shadow(Star(w / 2, h / 2 + r * 0.06f, r, r * 0.48f, 5, 90), kShadow, r * 0.1f);
    c.Fill(Star(w / 2, h / 2, r, r * 0.48f, 5, 90),
           on ? VerticalGradient(h / 2 - r, kGoldLight, h / 2 + r, kGoldDark) : engine::sdl::Solid(kSlate));
    c.Fill(Star(w / 2, h / 2, r * 0.62f, r * 0.3f, 5, 90),
           on ? engine::sdl::Solid(Rgba{255, 210, 90, 255}) : engine::sdl::Solid(kSlateDeep));
}

// A season's little landscape inside a disc.
void SeasonScene(PaintCanvas& c, int season, float cx, float cy, float r) {
    // The remainder lets larger numbers wrap round, so 5 gives summer. It keeps the sign of a
    // negative number, so season must be zero or more.
    const Season& s = kSeasons[season % 4];
    const Sdf disc = Circle(cx, cy, r);
    c.Fill(disc, VerticalGradient(cy - r, s.sky, cy + r, s.skyLow));
    switch (season % 4) {
        case 0:  // blossom over green hills
            // Big circles centred near or below the disc's edge make the hills: this one peaks at
            // cy + 0.2 * r. Intersecting with the disc cuts off what would spill outside the round
            // picture.
            c.Fill(Intersect(disc, Circle(cx - r * 0.5f, cy + r * 1.1f, r * 0.9f)), s.ground);
            c.Fill(Intersect(disc, Circle(cx + r * 0.6f, cy + r * 1.2f, r * 0.95f)), Mix(s.ground, kGreenDeep, 0.3f));
            c.Fill(Segment(cx + r * 0.1f, cy + r * 0.35f, cx + r * 0.1f, cy - r * 0.1f, r * 0.07f), kInk);
            // The six blossoms overlap each other and cover the top of the trunk, so they have to
            // follow it.
            for (int k = 0; k < 6; ++k) {
                const float a = k * kPi / 3;
                c.Fill(
                    Circle(cx + r * 0.1f + std::cos(a) * r * 0.2f, cy - r * 0.2f + std::sin(a) * r * 0.16f, r * 0.14f),
                    s.accent);
            }
            break;
        case 1:  // the sun over the sea
            // The rays start at 0.42 * r, leaving a gap of 0.1 * r around the sun. The lowest
            // reach about cy + 0.42 * r, below the waterline at cy + 0.3 * r, so the sea is
            // painted afterwards to sink their tips.
            c.Fill(Circle(cx, cy - r * 0.1f, r * 0.32f), s.accent);
            for (int k = 0; k < 10; ++k) {
                const float a = k * kPi / 5;
                c.Fill(Segment(cx + std::cos(a) * r * 0.42f, cy - r * 0.1f + std::sin(a) * r * 0.42f,
                               cx + std::cos(a) * r * 0.55f, cy - r * 0.1f + std::sin(a) * r * 0.55f, r * 0.05f),
                       s.accent);
            }
            c.Fill(Intersect(disc, RoundRect(cx, cy + r * 0.7f, r, r * 0.4f, 0)), s.ground);
            c.Fill(Intersect(disc, Segment(cx - r, cy + r * 0.45f, cx + r, cy + r * 0.45f, r * 0.03f)),
                   WithAlpha(kCream, 140));
            break;
        case 2:  // falling leaves
            c.Fill(Intersect(disc, Circle(cx, cy + r * 1.25f, r * 0.8f)), s.ground);
            for (int k = 0; k < 5; ++k) {
                // Spreads five leaves evenly from -0.72 * r to 0.72 * r, with the odd ones 0.35 *
                // r lower and in the accent colour. They are not clipped to the disc: the
                // outermost tips are about 0.95 * r from the centre, so widening the spread would
                // need an Intersect.
                const float x = cx + (k - 2) * r * 0.36f, y = cy - r * 0.35f + (k % 2) * r * 0.35f;
                c.Fill(Ellipse(x, y, r * 0.16f, r * 0.09f), k % 2 ? s.accent : Rgba{240, 180, 60, 255});
                c.Fill(Segment(x - r * 0.14f, y, x + r * 0.14f, y, r * 0.015f), kInk);
            }
            break;
        default:  // snow and a pine
            c.Fill(Intersect(disc, Circle(cx, cy + r * 1.3f, r * 0.85f)), s.ground);
            c.Fill(Polygon({{cx, cy - r * 0.55f}, {cx - r * 0.3f, cy + r * 0.3f}, {cx + r * 0.3f, cy + r * 0.3f}}),
                   Rgba{40, 96, 80, 255});
            // The snow cap shares the pine's tip and is slightly wider than the tree at its lower
            // edge, 0.14 against about 0.13 * r, so no green shows beside it.
            c.Fill(Polygon({{cx, cy - r * 0.55f}, {cx - r * 0.14f, cy - r * 0.18f}, {cx + r * 0.14f, cy - r * 0.18f}}),
                   kCream);
            // The uneven steps 2.3 and 1.7 scatter the flakes without a random source, so the
            // picture is the same each time. The factors 0.7 and 0.55 keep every flake inside the
            // disc without clipping.
            for (int k = 0; k < 9; ++k)
                c.Fill(Circle(cx + std::cos(k * 2.3f) * r * 0.7f, cy + std::sin(k * 1.7f) * r * 0.55f, r * 0.04f),
                       kCream);
            break;
    }
}

void SeasonMedallion(PaintCanvas& c, int season) {
    const float w = W(c), h = H(c), r = S(c) / 2 - S(c) * 0.05f;
    c.Shadow(Circle(w / 2, h / 2 + r * 0.05f, r), kShadow, r * 0.06f);
    SeasonScene(c, season, w / 2, h / 2, r);
    // Drawn last, because the ring lies over the outer edge of the scene.
    c.Fill(Ring(w / 2, h / 2, r - r * 0.02f, r * 0.05f), WithAlpha(kCream, 150));
}

void Cover(PaintCanvas& c, int season) {
    const Season& s = kSeasons[season % 4];
    const float w = W(c), h = H(c);
    // The rectangle reaches 2 pixels past the canvas on each side, so its softened edge falls
    // outside and no pale border is left.
    c.Fill(RoundRect(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0),
           VerticalGradient(0, Mix(s.sky, kLapisDeep, 0.35f), h, s.skyLow));
    // A lattice of faint girih stars, like tiles behind the picture.
    const float step = w / 5;
    // Rows go on until one lies past the bottom edge: with w = 500 and h = 700, step is 100 and
    // rows 0 to 7 are drawn. Odd rows shift by half a step, which gives the brick pattern. The
    // width must be above zero, since a step of 0 would never reach the end.
    for (int y = 0; y * step < h + step; ++y)
        for (int x = 0; x <= 5; ++x)
            c.Fill(Star(x * step + (y % 2) * step / 2, y * step, step * 0.22f, step * 0.1f, 8, 0),
                   WithAlpha(kCream, 26));
    const float r = w * 0.36f;
    c.Fill(Ring(w / 2, h * 0.45f, r + w * 0.03f, w * 0.025f), WithAlpha(kGoldLight, 200));
    SeasonScene(c, season, w / 2, h * 0.45f, r);
}

void Gear(PaintCanvas& c) {
    RoundKnob(c, kLapis, kLapisDeep);
    const float w = W(c), h = H(c), r = S(c) * 0.24f;
    // The star gives eight teeth and the circle fills the notches between them up to r. The hole
    // is subtracted instead of painted, so the knob's own gradient shows through it.
    c.Fill(Subtract(Union(Star(w / 2, h / 2, r * 1.25f, r * 0.95f, 8, 0), Circle(w / 2, h / 2, r)),
                    Circle(w / 2, h / 2, r * 0.42f)),
           kCream);
}

void Toggle(PaintCanvas& c, bool on) {
    const float w = W(c), h = H(c), m = h * 0.08f + 1, r = h / 2 - m;
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, r, r),
           on ? VerticalGradient(m, kGreen, h - m, kGreenDeep) : VerticalGradient(m, kSlate, h - m, kSlateDeep));
    // The knob sits against one end of the track, centred on the track's rounded end. With w = 100
    // and h = 50, m is 5 and r is 20, so it is at 75 when on and at 25 when off.
    const float kx = on ? w - m - r : m + r;
    c.Shadow(Circle(kx, h / 2 + r * 0.06f, r * 0.82f), kShadow, r * 0.1f);
    c.Fill(Circle(kx, h / 2, r * 0.82f), VerticalGradient(h / 2 - r, kPorcelain, h / 2 + r, kPorcelainShade));
}

void Avatar(PaintCanvas& c) {
    // The guide: a copper coffee pot with a kind face.
    const float w = W(c), h = H(c), s = S(c);
    const float cx = w / 2, cy = h * 0.56f;
    c.Shadow(Ellipse(cx, cy + s * 0.04f, s * 0.3f, s * 0.32f), kShadow, s * 0.03f);
    // The spout and the handle come before the pot so that its body hides their inner ends and
    // they seem to grow out of it.
    c.Fill(Segment(cx + s * 0.26f, cy - s * 0.05f, cx + s * 0.44f, cy - s * 0.24f, s * 0.07f), kCopperDark);
    c.Fill(Ring(cx - s * 0.3f, cy, s * 0.1f, s * 0.04f), kCopperDark);
    c.Fill(Ellipse(cx, cy, s * 0.3f, s * 0.32f),
           VerticalGradient(cy - s * 0.32f, kCopperLight, cy + s * 0.32f, kCopperDark));
    c.Fill(RoundRect(cx, cy - s * 0.34f, s * 0.16f, s * 0.05f, s * 0.03f), kGold);
    c.Fill(Circle(cx, cy - s * 0.42f, s * 0.05f), kGoldLight);
    c.Fill(Circle(cx - s * 0.1f, cy - s * 0.05f, s * 0.04f), kInk);
    c.Fill(Circle(cx + s * 0.1f, cy - s * 0.05f, s * 0.04f), kInk);
    // Both highlights are shifted right and up by the same amount from their eye. Mirroring them
    // instead would make the eyes look lit from two sides.
    c.Fill(Circle(cx - s * 0.088f, cy - s * 0.064f, s * 0.013f), kCream);
    c.Fill(Circle(cx + s * 0.112f, cy - s * 0.064f, s * 0.013f), kCream);
    // 200 to 340 degrees is the lower part of the circle, which makes the smile.
    c.Fill(Arc(cx, cy + s * 0.03f, s * 0.1f, s * 0.025f, 200, 340), kInk);
    c.Fill(Ellipse(cx - s * 0.17f, cy + s * 0.05f, s * 0.05f, s * 0.03f), WithAlpha(Rgba{240, 120, 110, 255}, 150));
    c.Fill(Ellipse(cx + s * 0.17f, cy + s * 0.05f, s * 0.05f, s * 0.03f), WithAlpha(Rgba{240, 120, 110, 255}, 150));
}

void Bubble(PaintCanvas& c) {
    const float w = W(c), h = H(c), m = h * 0.05f + 2;
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.3f, w / 2 - m, h / 2 - m, h * 0.18f), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, h / 2 - m, h * 0.18f), kGold);
    // The gold rim is a fixed 3 pixels and does not grow with the bubble, unlike the margin and
    // the corners.
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m - 3, h / 2 - m - 3, h * 0.16f),
           VerticalGradient(m, kPorcelain, h - m, kPorcelainShade));
}

void Hand(PaintCanvas& c) {
    // A pointing finger seen from above, pointing up.
    const float w = W(c), h = H(c), s = S(c);
    const Rgba skin{250, 214, 176, 255}, line{150, 96, 60, 255};
    const Sdf finger = RoundRect(w * 0.44f, h * 0.34f, s * 0.08f, s * 0.24f, s * 0.08f);
    const Sdf palm = RoundRect(w * 0.54f, h * 0.68f, s * 0.22f, s * 0.2f, s * 0.1f);
    // Finger and palm become one silhouette, so the shadow and the outline run round the whole
    // hand and no line crosses where they meet.
    const Sdf all = Union(finger, palm);
    c.Shadow(all, kShadow, s * 0.04f);
    // The outline is the silhouette grown by 0.025 * s and painted first; the skin on top leaves
    // only that border visible.
    c.Fill(Offset(all, s * 0.025f), line);
    c.Fill(all, skin);
    c.Fill(Segment(w * 0.56f, h * 0.52f, w * 0.56f, h * 0.62f, s * 0.02f), line);
    c.Fill(Segment(w * 0.66f, h * 0.54f, w * 0.66f, h * 0.63f, s * 0.02f), line);
}

void Emblem(PaintCanvas& c, TextRenderer* text) {
    const float w = W(c), h = H(c), r = S(c) / 2 - S(c) * 0.04f;
    c.Shadow(Circle(w / 2, h / 2 + r * 0.04f, r), kShadow, r * 0.06f);
    c.Fill(Circle(w / 2, h / 2, r), VerticalGradient(h / 2 - r, kCopperLight, h / 2 + r, kCopperDark));
    c.Fill(Circle(w / 2, h / 2, r * 0.92f), VerticalGradient(h / 2 - r, kGoldLight, h / 2 + r, kGoldDark));
    c.Fill(Circle(w / 2, h / 2, r * 0.86f), RadialGradient(w / 2, h / 2, r, kPorcelain, kPorcelainShade));
    // Cobalt saucers around the rim, as on the dish.
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        const float x = w / 2 + std::cos(a) * r * 0.66f, y = h / 2 + std::sin(a) * r * 0.66f;
        // The saucers fit between the blue centre and the dish's edge: centred at 0.66 * r with
        // radius 0.13 * r, they span 0.53 to 0.79 * r, while the centre ends at 0.42 and the
        // porcelain at 0.86. Change one of these and check the others.
        c.Fill(Circle(x, y, r * 0.13f), kCobalt);
        c.Fill(Circle(x, y, r * 0.09f), kPorcelain);
    }
    c.Fill(Circle(w / 2, h / 2, r * 0.42f), VerticalGradient(h / 2 - r * 0.42f, kLapis, h / 2 + r * 0.42f, kLapisDeep));
    if (text) {
        TextStyle st;
        st.bold = true;
        // The title size follows the radius only and is not fitted to the width as Caption does,
        // so a longer title could run past the blue centre. With a shorter side of 256, r is about
        // 118 and the size 35.
        st.pixelSize = std::max(8, static_cast<int>(r * 0.3f));
        c.Text(*text, texts::art::kTitle, st.pixelSize, kGoldLight, w / 2, h / 2, true);
    }
}

void WheelRing(PaintCanvas& c) {
    const float w = W(c), h = H(c), r = S(c) / 2 - 4;
    c.Shadow(Circle(w / 2, h / 2 + r * 0.02f, r), kShadow, r * 0.03f);
    c.Fill(Circle(w / 2, h / 2, r), VerticalGradient(h / 2 - r, kCopperLight, h / 2 + r, kCopperDark));
    c.Fill(Circle(w / 2, h / 2, r * 0.95f), RadialGradient(w / 2, h / 2, r, kLapis, kLapisDeep));
    for (int k = 0; k < 16; ++k) {
        const float a = k * kPi / 8;
        c.Fill(Star(w / 2 + std::cos(a) * r * 0.86f, h / 2 + std::sin(a) * r * 0.86f, r * 0.045f, r * 0.02f, 8, 0),
               WithAlpha(kGoldLight, 170));
    }
    for (int k = 0; k < 4; ++k) {
        // The extra kPi / 4 puts the four lines on the diagonals, so the quarters between them
        // face up, right, down and left. The lines end at 0.8 * r, just short of the stars around
        // the rim.
        const float a = k * kPi / 2 + kPi / 4;
        c.Fill(Segment(w / 2 + std::cos(a) * r * 0.3f, h / 2 + std::sin(a) * r * 0.3f, w / 2 + std::cos(a) * r * 0.8f,
                       h / 2 + std::sin(a) * r * 0.8f, r * 0.018f),
               WithAlpha(kGold, 160));
    }
    c.Fill(Ring(w / 2, h / 2, r * 0.3f, r * 0.02f), kGold);
    c.Fill(Circle(w / 2, h / 2, r * 0.28f), RadialGradient(w / 2, h / 2, r * 0.3f, kTurquoise, kLapisDeep));
}

void Sky(PaintCanvas& c) {
    const float w = W(c), h = H(c);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0),
           VerticalGradient(0, Rgba{18, 30, 74, 255}, h, Rgba{230, 150, 110, 255}));
    for (int k = 0; k < 60; ++k) {
        // Fixed multipliers wrapped by fmod scatter the stars in the same places on every run. The
        // height wraps at 0.55 * h, which keeps them out of the warm lower sky.
        const float x = std::fmod(k * 137.5f, 1.f * w), y = std::fmod(k * 71.3f, h * 0.55f);
        c.Fill(Circle(x, y, std::max(1.f, w * 0.002f * (1 + k % 3))),
               WithAlpha(kCream, static_cast<std::uint8_t>(90 + k % 4 * 30)));
    }
    c.Fill(Circle(w * 0.8f, h * 0.12f, w * 0.06f), WithAlpha(kCream, 230));
    // The crescent is a full moon partly covered by a disc in a night-sky blue. This colour has to
    // stay close to the gradient at that height, so adjust it along with the top colour of the
    // sky.
    c.Fill(Circle(w * 0.83f, h * 0.11f, w * 0.055f), Rgba{22, 36, 82, 255});
}

void PreloaderBg(PaintCanvas& c) {
    const float w = W(c), h = H(c);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), VerticalGradient(0, kLapisDeep, h, kTurquoise));
    const float step = w / 6;
    for (int y = 0; y * step < h + step; ++y)
        for (int x = 0; x <= 6; ++x)
            c.Fill(Star(x * step + (y % 2) * step / 2, y * step, step * 0.2f, step * 0.09f, 8, 22.5f),
                   WithAlpha(kGoldLight, 22));
}

// Like GlazedPill but with a corner radius of 0.22 * h, so it stays a rounded rectangle, and
// without the shine. Text drawn on it must come afterwards.
void Plaque(PaintCanvas& c, Rgba light, Rgba deep) {
    const float w = W(c), h = H(c), m = h * 0.08f + 1, r = h * 0.22f;
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.4f, w / 2 - m, h / 2 - m, r), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, h / 2 - m, r), VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    const float in = m + std::max(2.f, h * 0.06f);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - in, h / 2 - in, r * 0.8f), VerticalGradient(in, light, h - in, deep));
}

void LevelDisc(PaintCanvas& c, bool open) {
    const float w = W(c), h = H(c), r = S(c) / 2 - S(c) * 0.05f;
    c.Shadow(Circle(w / 2, h / 2 + r * 0.06f, r), kShadow, r * 0.08f);
    if (open) {
        c.Fill(Circle(w / 2, h / 2, r), VerticalGradient(h / 2 - r, kGoldLight, h / 2 + r, kGoldDark));
        // The gradient's centre is raised by 0.2 * r, so the brightest spot lies above the middle
        // as if lit from above.
        c.Fill(Circle(w / 2, h / 2, r * 0.9f), RadialGradient(w / 2, h / 2 - r * 0.2f, r, kPorcelain, kPorcelainShade));
        c.Fill(Ring(w / 2, h / 2, r * 0.74f, r * 0.04f), WithAlpha(kCobalt, 200));
    } else {
        c.Fill(Circle(w / 2, h / 2, r), VerticalGradient(h / 2 - r, kSlate, h / 2 + r, kSlateDeep));
        c.Fill(Circle(w / 2, h / 2, r * 0.9f), RadialGradient(w / 2, h / 2, r, Rgba{136, 142, 156, 255}, kSlateDeep));
        Padlock(c, w / 2, h / 2 - r * 0.05f, r * 1.1f, kGoldDark);
    }
}

// Nothing is painted here: each entry pairs a picture's name with a function that paints it when
// called. The sizes all come from the canvas it is then given, so one painter serves any
// resolution. Painters that draw words take the renderer by name; the others leave that parameter
// unnamed.
std::vector<std::pair<std::string, Painter>> Build() {
    using P = PaintCanvas;
    using T = TextRenderer*;
    std::vector<std::pair<std::string, Painter>> v = {
        {"preloader_bg", [](P& c, T) { PreloaderBg(c); }},
        {"logo_emblem", [](P& c, T t) { Emblem(c, t); }},
        {"menu_bg", [](P& c, T) { Sky(c); }},
        {"menu_title",
         [](P& c, T t) {
             Plaque(c, kLapis, kLapisDeep);
             // The title and subtitle share the plaque by height: centres at 0.42 and 0.76 of h,
             // starting sizes 0.46 and 0.16 of h. On a plaque 200 high the title starts at 92 px
             // and shrinks until it fits 70 percent of the width.
             Caption(c, t, texts::art::kTitle, H(c) * 0.42f, H(c) * 0.46f, kGoldLight, 0.7f);
             Caption(c, t, texts::art::kSubtitle, H(c) * 0.76f, H(c) * 0.16f, kCream, 0.6f);
         }},
        {"button_play", [](P& c, T) { GlazedPill(c, kGreen, kGreenDeep); }},
        {"button_menu_round_store",
         [](P& c, T) {
             RoundKnob(c, kTurquoise, kLapisDeep);
             const float w = W(c), h = H(c), s = S(c);
             c.Fill(RoundRect(w / 2, h * 0.58f, s * 0.2f, s * 0.15f, s * 0.04f), kCream);
             // The handle is the upper half of a ring whose ends meet the top of the bag.
             c.Fill(Arc(w / 2, h * 0.44f, s * 0.11f, s * 0.04f, 0, 180), kCream);
         }},
        {"button_menu_round_free",
         [](P& c, T) {
             RoundKnob(c, kGreen, kGreenDeep);
             const float w = W(c), h = H(c), s = S(c);
             c.Fill(Circle(w / 2, h / 2, s * 0.22f),
                    engine::sdl::VerticalGradient(h / 2 - s * 0.22f, kGoldLight, h / 2 + s * 0.22f, kGoldDark));
             c.Fill(Union(Segment(w / 2 - s * 0.1f, h / 2, w / 2 + s * 0.1f, h / 2, s * 0.05f),
                          Segment(w / 2, h / 2 - s * 0.1f, w / 2, h / 2 + s * 0.1f, s * 0.05f)),
                    kInk);
         }},
        {"button_settings", [](P& c, T) { Gear(c); }},
        {"wheel_ring", [](P& c, T) { WheelRing(c); }},
        {"season_locked",
         [](P& c, T) {
             const float w = W(c), h = H(c), r = S(c) / 2 - S(c) * 0.05f;
             c.Fill(Circle(w / 2, h / 2, r), RadialGradient(w / 2, h / 2, r, Rgba{120, 128, 146, 255}, kSlateDeep));
             c.Fill(Ring(w / 2, h / 2, r * 0.96f, r * 0.05f), kSlate);
             Padlock(c, w / 2, h / 2, r * 0.9f, kGoldDark);
         }},
        {"season_door",
         [](P& c, T) {
             const float w = W(c), h = H(c), r = S(c) / 2 - 3;
             c.Fill(Ring(w / 2, h / 2, r * 0.93f, r * 0.07f),
                    VerticalGradient(h / 2 - r, kGoldLight, h / 2 + r, kGoldDark));
             for (int k = 0; k < 12; ++k) {
                 const float a = k * kPi / 6;
                 // Twelve beads, one every 30 degrees, on the same radius as the gold ring.
                 // Nothing is painted inside the ring.
                 c.Fill(Circle(w / 2 + std::cos(a) * r * 0.93f, h / 2 + std::sin(a) * r * 0.93f, r * 0.035f), kCream);
             }
         }},
        {"season_glow",
         [](P& c, T) {
             const float w = W(c), h = H(c), r = S(c) / 2;
             // Fades to the same gold with alpha 0, so the hue does not shift on the way out. As
             // the rim is fully clear, the circle can reach the canvas edge without a margin.
             c.Fill(Circle(w / 2, h / 2, r),
                    RadialGradient(w / 2, h / 2, r, WithAlpha(kGoldLight, 200), WithAlpha(kGoldLight, 0)));
         }},
        {"season_katibe", [](P& c, T) { Plaque(c, kTurquoise, kLapisDeep); }},
        {"button_enter", [](P& c, T) { GlazedPill(c, kCobalt, kLapisDeep); }},
        {"button_enter_lock",
         [](P& c, T) {
             GlazedPill(c, kSlate, kSlateDeep);
             Padlock(c, W(c) / 2, H(c) / 2, H(c) * 0.62f, kGoldDark);
         }},
        {"button_arrow_left",
         [](P& c, T) {
             RoundKnob(c, kCobalt, kLapisDeep);
             Chevron(c, false, kCream);
         }},
        {"button_arrow_right",
         [](P& c, T) {
             RoundKnob(c, kCobalt, kLapisDeep);
             Chevron(c, true, kCream);
         }},
        {"map_panel", [](P& c, T) { Panel(c, kLapis); }},
        {"map_title", [](P& c, T) { Plaque(c, kLapis, kLapisDeep); }},
        {"level_button", [](P& c, T) { LevelDisc(c, true); }},
        {"level_locked", [](P& c, T) { LevelDisc(c, false); }},
        {"level_star", [](P& c, T) { StarPicture(c, true); }},
        {"page_dot", [](P& c, T) { c.Fill(Ring(W(c) / 2, H(c) / 2, S(c) * 0.36f, S(c) * 0.12f), kGoldDark); }},
        {"page_dot_on",
         [](P& c, T) {
             c.Fill(Circle(W(c) / 2, H(c) / 2, S(c) * 0.45f), VerticalGradient(0, kGoldLight, H(c), kGoldDark));
         }},
        {"settings_panel", [](P& c, T) { Panel(c, kTurquoise); }},
        {"rate_panel", [](P& c, T) { Panel(c, kLapis); }},
        {"toggle_on", [](P& c, T) { Toggle(c, true); }},
        {"toggle_off", [](P& c, T) { Toggle(c, false); }},
        {"help_avatar", [](P& c, T) { Avatar(c); }},
        {"help_bubble", [](P& c, T) { Bubble(c); }},
        {"help_hand", [](P& c, T) { Hand(c); }},
        {"help_next", [](P& c, T) { GlazedPill(c, kGreen, kGreenDeep); }},
        {"menu_button_green", [](P& c, T) { GlazedPill(c, kGreen, kGreenDeep); }},
        {"menu_button_blue", [](P& c, T) { GlazedPill(c, kCobalt, kLapisDeep); }},
        {"menu_button_grey", [](P& c, T) { GlazedPill(c, kSlate, kSlateDeep); }},
        {"mark_tick",
         [](P& c, T) {
             const float w = W(c), h = H(c), s = S(c);
             c.Fill(Circle(w / 2, h / 2, s * 0.46f), WithAlpha(kCream, 235));
             c.Fill(Ring(w / 2, h / 2, s * 0.44f, s * 0.05f), kGreenDeep);
             // A short stroke down and a long one up, sharing the point at 0.45 * w, 0.67 * h. The
             // points use w and h while the thickness uses s, so on a long canvas the tick
             // stretches but its line does not.
             c.Fill(Union(Segment(w * 0.3f, h * 0.52f, w * 0.45f, h * 0.67f, s * 0.1f),
                          Segment(w * 0.45f, h * 0.67f, w * 0.72f, h * 0.34f, s * 0.1f)),
                    kGreenDeep);
         }},
        {"mark_cross",
         [](P& c, T) {
             const float w = W(c), h = H(c), s = S(c);
             c.Fill(Circle(w / 2, h / 2, s * 0.46f), WithAlpha(kCream, 235));
             c.Fill(Ring(w / 2, h / 2, s * 0.44f, s * 0.05f), kInk);
             c.Fill(Union(Segment(w * 0.33f, h * 0.33f, w * 0.67f, h * 0.67f, s * 0.1f),
                          Segment(w * 0.67f, h * 0.33f, w * 0.33f, h * 0.67f, s * 0.1f)),
                    kInk);
         }},
        {"help_dim",
         [](P& c, T) {
             c.FillAll(Rgba{8, 10, 24, 255});
         }},
    };
    for (int s = 0; s < 4; ++s) {
        // s is captured by value because the painter outlives the loop; a reference would point to
        // a variable that is gone by the time it runs.
        v.push_back({"season_" + std::to_string(s), [s](P& c, T) { SeasonMedallion(c, s); }});
        v.push_back({"cover_" + std::to_string(s), [s](P& c, T) { Cover(c, s); }});
        v.push_back({"map_bg_" + std::to_string(s), [s](P& c, T) {
                         const Season& k = kSeasons[s];
                         const float w = W(c), h = H(c), r = S(c) * 0.06f;
                         // Both sky colours are mixed about half with porcelain to make a pale
                         // backdrop. The order is turned round from the scenes: skyLow is at the
                         // top here and sky at the bottom.
                         c.Fill(RoundRect(w / 2, h / 2, w / 2 - 2, h / 2 - 2, r),
                                VerticalGradient(0, Mix(k.skyLow, kPorcelain, 0.55f), h, Mix(k.sky, kPorcelain, 0.5f)));
                     }});
    }
    return v;
}

}  // namespace

void RegisterMenuArt(engine::sdl::PainterRegistry& registry) {
    // The list returned by Build lives until the loop ends, so binding to its entries by reference
    // is valid for each Add call. A new picture only needs an entry in Build to be registered
    // here.
    for (auto& [name, painter] : Build()) registry.Add(name, painter);
}

}  // namespace art
