// Pieces several screens share: the saucer tile, the message box's pill buttons, the
// round button, the coin, the stars and the coffee-house wall; and the registry of
// every family of pictures.
#include <algorithm>
#include <cmath>

#include "art/GameArt.h"
#include "art/Palette.h"

namespace art {

using namespace sdf;

// The common frame for the painters: size, centre, and half the shorter side as the radius, so a
// circle of radius r fits the canvas whatever its shape. A 200 by 100 canvas gives centre (100,
// 50) and r = 50.
Box BoxOf(const PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    return {w, h, w / 2, h / 2, std::min(w, h) / 2};
}

// Black and white take the colour's own alpha before mixing, so a translucent colour keeps its
// translucency.
Rgba Darker(Rgba c, float t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }
Rgba Lighter(Rgba c, float t) { return Mix(c, Rgba{255, 255, 255, c.a}, t); }

void Saucer(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.92f;
    c.Shadow(Circle(b.cx, b.cy + r * 0.06f, r), kShadow, r * 0.12f);
    // The gradient starts up and to the left of the centre, as if lit from there; the glint
    // painted last lies on the same side. Its radius of 1.6 r reaches past the farthest rim point,
    // about 1.46 r away, so the shading doesn't flatten out before the edge.
    c.Fill(Circle(b.cx, b.cy, r), RadialGradient(b.cx - r * 0.3f, b.cy - r * 0.35f, r * 1.6f, kWhite, kPorcelainShade));
    c.Fill(Ring(b.cx, b.cy, r * 0.9f, r * 0.07f), kCobalt);
    c.Fill(Ring(b.cx, b.cy, r * 0.8f, r * 0.02f), WithAlpha(kCobalt, 150));
    // Small cobalt dots around the rim, as on painted porcelain.
    for (int i = 0; i < 16; ++i) {
        const float a = i * 2 * kPi / 16;
        c.Fill(Circle(b.cx + std::cos(a) * r * 0.845f, b.cy + std::sin(a) * r * 0.845f, r * 0.022f),
               WithAlpha(kCobalt, 200));
    }
    // The well of the saucer.
    c.Fill(Ring(b.cx, b.cy, r * 0.6f, r * 0.03f), WithAlpha(kPorcelainShade, 200));
    c.Fill(Ellipse(b.cx - r * 0.35f, b.cy - r * 0.45f, r * 0.28f, r * 0.12f), WithAlpha(kWhite, 120));
}

// One painter for every button colour: lip, face and gloss all derive from the colour passed in.
// The margin m leaves room for the shadow; a 300 by 100 button has m = 7 and hh = 43.
void Pill(PaintCanvas& c, Rgba color) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float m = std::min(w, h) * 0.06f + 1;
    const float hh = h / 2 - m;
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.5f, w / 2 - m, hh, hh), kShadow, m);
    // A darker copy set slightly lower than the face. The face is also 0.3 m shorter at each end,
    // so a lip of 0.65 m shows below it, about 4.5 pixels when m is 7, and the button looks
    // raised.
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
    // Painted over the gold disc, leaving the outer 14% of the radius as a rim. Both gradients
    // span the full radius, so rim and face are shaded over the same height.
    c.Fill(Circle(b.cx, b.cy, r * 0.86f),
           VerticalGradient(b.cy - r, Lighter(kChocolateLight, 0.2f), b.cy + r, kChocolate));
    c.Fill(Ellipse(b.cx, b.cy - r * 0.5f, r * 0.55f, r * 0.22f), WithAlpha(kWhite, 45));
}

// Paints just the two crossing strokes and no ground of its own, so it can be laid over a button
// picture.
void CloseIcon(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.8f;
    const float lw = r * 0.2f;
    c.Fill(Segment(b.cx - r * 0.5f, b.cy - r * 0.5f, b.cx + r * 0.5f, b.cy + r * 0.5f, lw), kCream);
    c.Fill(Segment(b.cx + r * 0.5f, b.cy - r * 0.5f, b.cx - r * 0.5f, b.cy + r * 0.5f, lw), kCream);
}

void Coin(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.94f;
    // A dark disc set a little lower forms the coin's edge: it shows 0.08 r below the face and is
    // hidden behind it at the top.
    c.Fill(Circle(b.cx, b.cy + r * 0.05f, r), kGoldDark);
    c.Fill(Circle(b.cx, b.cy, r * 0.97f), VerticalGradient(b.cy - r, kGoldLight, b.cy + r, kGold));
    c.Fill(Ring(b.cx, b.cy, r * 0.74f, r * 0.06f), WithAlpha(kGoldDark, 200));
    c.Fill(Star(b.cx, b.cy, r * 0.45f, r * 0.2f, 5, 0), WithAlpha(kGoldDark, 210));
    c.Fill(Ellipse(b.cx - r * 0.35f, b.cy - r * 0.45f, r * 0.25f, r * 0.12f), WithAlpha(kWhite, 140));
}

// Both states share the same centre and star sizes, so swapping an empty star for a filled one
// doesn't move the outline. The filled one adds a shadow and a pale inner star.
void StarShape(PaintCanvas& c, bool filled) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.95f;
    const float cy = b.cy + r * 0.05f;
    if (filled) {
        c.Shadow(Star(b.cx, cy + r * 0.05f, r, r * 0.48f, 5, 0), kShadow, r * 0.1f);
        // Growing the star outwards by an even distance gives a border of steady width along its
        // sides, which merely scaling it up would not.
        c.Fill(Offset(Star(b.cx, cy, r * 0.92f, r * 0.45f, 5, 0), r * 0.06f), kGoldDark);
        c.Fill(Star(b.cx, cy, r * 0.9f, r * 0.44f, 5, 0), VerticalGradient(cy - r, kGoldLight, cy + r, kGold));
        c.Fill(Star(b.cx, cy - r * 0.05f, r * 0.45f, r * 0.22f, 5, 0), WithAlpha(kWhite, 70));
    } else {
        c.Fill(Offset(Star(b.cx, cy, r * 0.92f, r * 0.45f, 5, 0), r * 0.06f), Rgba{90, 70, 60, 255});
        c.Fill(Star(b.cx, cy, r * 0.9f, r * 0.44f, 5, 0), Rgba{150, 132, 120, 255});
    }
}

void Background(PaintCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The constant -1 counts as inside everywhere, so this opaque gradient covers the whole
    // canvas. It has to come first, since the layers above it are nearly transparent.
    c.Fill([](float, float) { return -1.f; }, VerticalGradient(0, Rgba{92, 46, 36, 255}, h, Rgba{36, 18, 20, 255}));
    // Faint lattice of the coffee-house wall.
    const float step = std::max(24.f, w / 9);
    // Odd rows start half a step to the right, which staggers the stars into a lattice. Columns
    // run one step past the width so that the right edge isn't left bare.
    for (float y = step / 2; y < h; y += step)
        for (float x = (static_cast<int>(y / step) % 2) * step / 2; x < w + step; x += step)
            c.Fill(Star(x, y, step * 0.18f, step * 0.08f, 8, 0), Rgba{255, 220, 170, 14});
    // A vignette: a faint warm light near the middle turning into translucent black towards the
    // corners.
    c.Fill([](float, float) { return -1.f; },
           RadialGradient(w / 2, h * 0.45f, std::max(w, h) * 0.7f, Rgba{255, 190, 120, 30}, Rgba{0, 0, 0, 60}));
}

Rgba ThemeTint(Rgba tint) {
    // Clamp saturation and brightness in HSV, keeping the hue.
    constexpr float kMaxSaturation = 0.74f, kMaxValue = 0.85f;
    // Worked example, pure red: hi = 1, lo = 0 and s = 1, so v falls to 0.85 and ns to 0.74. Red
    // becomes 0.85 * 255, rounded to 217, and the other two 0.85 * 0.26 * 255, rounded to 56.
    const float r = tint.r / 255.f, g = tint.g / 255.f, b = tint.b / 255.f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // Black has no hue to keep, and the next line divides by hi.
    if (hi <= 0.f) return tint;
    const float s = (hi - lo) / hi;
    // Greys and white stay as they are; only strong colours lose brightness.
    const float v = hi - (hi - std::min(hi, kMaxValue)) * s;
    const float ns = std::min(s, kMaxSaturation);
    // Each channel keeps its place between the lowest and the highest.
    auto channel = [&](float x) {
        // For a grey, hi equals lo and the division would be 0 / 0, so t is set to 1. Saturation
        // is 0 then, newLo equals v, and the grey comes back unchanged.
        const float t = hi > lo ? (x - lo) / (hi - lo) : 1.f;
        const float newLo = v * (1.f - ns);
        return static_cast<std::uint8_t>(std::lround((newLo + (v - newLo) * t) * 255.f));
    };
    // Alpha passes through untouched, so a fading element keeps its fade.
    return {channel(r), channel(g), channel(b), tint.a};
}

void RegisterCommonArt(PainterRegistry& r) {
    engine::sdl::AddPlainShapes(r);
    r.Add("tile_saucer", [](PaintCanvas& c, TextRenderer*) { Saucer(c); });
    // The message box's buttons.
    r.Add("button_green", [](PaintCanvas& c, TextRenderer*) { Pill(c, kGreen); });
    r.Add("button_red", [](PaintCanvas& c, TextRenderer*) { Pill(c, kRed); });
    r.Add("button_orange", [](PaintCanvas& c, TextRenderer*) { Pill(c, Rgba{206, 122, 50, 255}); });
    // A tab not chosen: the orange gone dull, so the chosen one stands out.
    r.Add("button_tab_idle", [](PaintCanvas& c, TextRenderer*) { Pill(c, Rgba{128, 104, 88, 255}); });
    // These entries attach a colour function to a picture's name, not a painter: the tint set for
    // that picture goes through ThemeTint.
    r.SetTint("thermometer_fill", ThemeTint);
    r.SetTint("arc_ring", ThemeTint);
    r.SetLoneGlyphBox(kLoneLetterBox);
}

const PainterRegistry& GamePictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. A registering function left out of this list leaves its
    // pictures out of the registry.
    static const PainterRegistry pictures = [] {
        PainterRegistry r;
        RegisterCommonArt(r);
        RegisterLevelArt(r);
        RegisterWindowArt(r);
        RegisterMenuArt(r);
        RegisterChallengeArt(r);
        RegisterAdsArt(r);
        RegisterShareArt(r);
        return r;
    }();
    return pictures;
}

}  // namespace art
