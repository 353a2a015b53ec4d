// Pictures of the result windows, the store, the coin bar and the message box: a
// copper-framed porcelain panel under a glazed header (lapis for good news, coffee
// for bad), buttons that carry their own caption and icon, the countdown dial of the
// second-chance offer and the broken-saucer notice.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "art/GameArt.h"
#include "art/Palette.h"
#include "texts/GameTexts.h"

namespace art {

namespace {

using namespace sdf;

constexpr Rgba kTurquoiseDeep{10, 58, 70, 255};
constexpr Rgba kCoffee{92, 52, 30, 255};
constexpr Rgba kCoffeeDeep{46, 22, 12, 255};
constexpr Rgba kCaption{255, 248, 232, 255};

constexpr Rgba kButtonGreen{60, 150, 76, 255};
constexpr Rgba kButtonCopper{200, 116, 48, 255};
constexpr Rgba kButtonLapis{44, 92, 166, 255};
constexpr Rgba kButtonBrick{170, 62, 46, 255};

struct Header {
    Rgba light, deep;
    float fraction;  // of the panel's height, down to the scalloped edge
};

// Everything above row y plus a row of round scallops hanging from it. The nearest
// scallop is found by arithmetic, so the shape costs the same for any count.
Sdf Scalloped(float y, float x0, float x1, float radius) {
    const int n = std::max(2, static_cast<int>((x1 - x0) / (radius * 2.2f)));
    const float step = (x1 - x0) / n;
    return [=](float px, float py) {
        const float k = std::clamp(std::round((px - x0) / step), 0.f, static_cast<float>(n));
        const float dx = px - (x0 + k * step), dy = py - y;
        return std::min(py - y, std::sqrt(dx * dx + dy * dy) - radius);
    };
}

// One small shape repeated on a grid (cells of sx by sy from x0, y0): the shape
// in the nearest cell, so a whole pattern is one pass of painting.
Sdf Tiled(Sdf cell, float x0, float y0, float sx, float sy) {
    return [=](float px, float py) {
        const float cx = x0 + sx * std::round((px - x0) / sx), cy = y0 + sy * std::round((py - y0) / sy);
        return cell(px - cx, py - cy);
    };
}

void WindowPanel(PaintCanvas& c, const Header& header) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = std::min(w, h);
    const float m = s * 0.03f + 2;
    const float rr = s * 0.075f;
    const float frame = std::max(3.f, s * 0.028f);
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.35f, w / 2 - m, h / 2 - m, rr), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, h / 2 - m, rr), VerticalGradient(m, kCopperLight, h - m, kCopperDark));
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m - frame * 0.5f, h / 2 - m - frame * 0.5f, rr - frame * 0.5f),
           VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    const float in = m + frame;
    const Sdf body = RoundRect(w / 2, h / 2, w / 2 - in, h / 2 - in, std::max(2.f, rr - frame));
    c.Fill(body, VerticalGradient(in, kCream, h - in, kCreamDark));

    // Faint glaze pattern on the porcelain, kept light so dark text reads over it.
    const float step = std::max(12.f, s * 0.09f);
    const float edge = h * header.fraction;
    const Sdf below = [edge, step](float, float y) { return edge + step * 0.5f - y; };
    c.Fill(Intersect(Tiled(Star(0, 0, step * 0.16f, step * 0.07f, 8, 0), w / 2, edge + step * 0.9f, step, step),
                     Intersect(Offset(body, step * 0.3f), below)),
           WithAlpha(kCopper, 26));

    if (header.fraction > 0) {
        const float scallop = std::max(4.f, s * 0.028f);
        const Sdf band = Intersect(body, Scalloped(edge, in, w - in, scallop));
        c.Shadow(Offset(band, scallop * 0.2f), WithAlpha(kShadow, 70), scallop * 0.8f);
        c.Fill(Intersect(body, Offset(band, std::max(2.f, s * 0.008f))),
               VerticalGradient(0, kGoldLight, edge, kGoldDark));
        c.Fill(band, RadialGradient(w / 2, edge * 0.35f, std::max(w, edge) * 0.75f, header.light, header.deep));
        // Tracery of eight-point stars on the glaze.
        const float t = std::max(10.f, s * 0.11f);
        c.Fill(Intersect(Tiled(Star(0, 0, t * 0.26f, t * 0.11f, 8, 0), w / 2, in + t * 0.55f, t, t * 0.9f),
                         Offset(band, -scallop * 0.6f)),
               WithAlpha(kGoldLight, 24));
        c.Fill(Intersect(band, Ellipse(w / 2, in + edge * 0.1f, w * 0.4f, edge * 0.12f)), WithAlpha(kWhite, 28));
    }
    // Copper keyline inside the frame.
    const float inset = in + frame * 0.9f;
    c.Fill(Subtract(RoundRect(w / 2, h / 2, w / 2 - inset, h / 2 - inset, std::max(2.f, rr - frame * 2)),
                    RoundRect(w / 2, h / 2, w / 2 - inset - 1.5f, h / 2 - inset - 1.5f,
                              std::max(1.f, rr - frame * 2 - 1.5f))),
           WithAlpha(kCopper, 120));
}

// ---- icons drawn on buttons (centre cx, cy; half size r) ----

void IconNext(PaintCanvas& c, float cx, float cy, float r, Rgba ink) {
    // Onward is to the left for a right-to-left reader.
    c.Fill(Segment(cx + r * 0.7f, cy, cx - r * 0.1f, cy, r * 0.28f), ink);
    c.Fill(Polygon({{cx - r * 0.8f, cy}, {cx - r * 0.05f, cy - r * 0.6f}, {cx - r * 0.05f, cy + r * 0.6f}}), ink);
}

void IconRetry(PaintCanvas& c, float cx, float cy, float r, Rgba ink) {
    c.Fill(Arc(cx, cy, r * 0.62f, r * 0.24f, 130, 400), ink);
    // Arrow head at the arc's open end, pointing along it.
    const float a = 130 * kPi / 180;
    const float ex = cx + std::cos(a) * r * 0.62f, ey = cy - std::sin(a) * r * 0.62f;
    c.Fill(
        Polygon({{ex - r * 0.42f, ey - r * 0.05f}, {ex + r * 0.22f, ey - r * 0.32f}, {ex + r * 0.12f, ey + r * 0.36f}}),
        ink);
}

void IconVideo(PaintCanvas& c, float cx, float cy, float r, Rgba ink) {
    const Sdf screen = RoundRect(cx, cy, r * 0.85f, r * 0.62f, r * 0.16f);
    c.Fill(screen, ink);
    c.Fill(Polygon({{cx - r * 0.25f, cy - r * 0.34f}, {cx - r * 0.25f, cy + r * 0.34f}, {cx + r * 0.38f, cy}}),
           Darker(kButtonLapis, 0.1f));
}

void IconCoin(PaintCanvas& c, float cx, float cy, float r) {
    c.Fill(Circle(cx, cy + r * 0.06f, r), kGoldDark);
    c.Fill(Circle(cx, cy, r * 0.96f), VerticalGradient(cy - r, kGoldLight, cy + r, kGold));
    c.Fill(Ring(cx, cy, r * 0.72f, r * 0.08f), WithAlpha(kGoldDark, 200));
    c.Fill(Star(cx, cy, r * 0.42f, r * 0.19f, 5, 0), WithAlpha(kGoldDark, 220));
}

void IconClose(PaintCanvas& c, float cx, float cy, float r, Rgba ink) {
    const float d = r * 0.5f;
    c.Fill(
        Union(Segment(cx - d, cy - d, cx + d, cy + d, r * 0.24f), Segment(cx - d, cy + d, cx + d, cy - d, r * 0.24f)),
        ink);
}

enum class Glyph { None, Next, Retry, Video, Coin, Close };

void DrawGlyph(PaintCanvas& c, Glyph g, float cx, float cy, float r) {
    switch (g) {
        case Glyph::Next: IconNext(c, cx, cy, r, kCaption); break;
        case Glyph::Retry: IconRetry(c, cx, cy, r, kCaption); break;
        case Glyph::Video: IconVideo(c, cx, cy, r, kCaption); break;
        case Glyph::Coin: IconCoin(c, cx, cy, r); break;
        case Glyph::Close: IconClose(c, cx, cy, r, kCaption); break;
        case Glyph::None: break;
    }
}

void Caption(PaintCanvas& c, TextRenderer& text, std::string_view words, int px, float cx, float cy) {
    const float drop = std::max(1.f, px * 0.06f);
    c.Text(text, words, px, Rgba{40, 20, 8, 120}, cx, cy + drop, true);
    c.Text(text, words, px, kCaption, cx, cy, true);
}

// A pill button with its caption and, on the caption's right (where a right-to-left
// reader starts), its icon. `iconAt` >= 0 places the icon alone at that fraction of
// the width (a child label fills the rest); the caption then goes only on wide
// buttons.
struct ButtonLook {
    Rgba color;
    Glyph glyph;
    std::string_view caption;
    float iconAt = -1;
    float wideAspect = 0;  // caption only when width / height is at least this
};

void CaptionButton(PaintCanvas& c, TextRenderer* text, const ButtonLook& look) {
    Pill(c, look.color);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float cy = h * 0.47f;
    const float iconR = h * 0.24f;
    const bool caption = text && !look.caption.empty() && w / h >= look.wideAspect;
    if (look.iconAt >= 0) {
        DrawGlyph(c, look.glyph, w * look.iconAt, cy, iconR);
        if (caption) {
            const int px = std::max(6, static_cast<int>(h * 0.34f));
            Caption(c, *text, look.caption, px, w * 0.5f, cy);
        }
        return;
    }
    if (!caption) {
        DrawGlyph(c, look.glyph, w / 2, cy, iconR);
        return;
    }
    int px = std::max(6, static_cast<int>(h * 0.36f));
    TextStyle probe;
    probe.bold = true;
    const float gap = look.glyph == Glyph::None ? 0 : iconR * 0.9f;
    const float room = w * 0.78f - (look.glyph == Glyph::None ? 0 : iconR * 2 + gap);
    float tw = 0;
    for (; px > 6; --px) {
        probe.pixelSize = px;
        tw = static_cast<float>(text->Layout(look.caption, probe).width);
        if (tw <= room) break;
    }
    const float group = tw + (look.glyph == Glyph::None ? 0 : iconR * 2 + gap);
    const float left = w / 2 - group / 2;
    Caption(c, *text, look.caption, px, left + tw / 2, cy);
    if (look.glyph != Glyph::None) DrawGlyph(c, look.glyph, left + tw + gap + iconR, cy, iconR);
}

// ---- the countdown dial ----

// Ring geometry shared by the dial and the running ring (fractions of the radius).
constexpr float kDialRing = 0.8f, kDialWidth = 0.16f;

void CoffeePot(PaintCanvas& c, float cx, float cy, float s) {
    // A dallah-like pot: round belly, narrow neck, domed lid, long spout and handle.
    c.Fill(Polygon({{cx + s * 0.25f, cy - s * 0.05f},
                    {cx + s * 0.85f, cy - s * 0.62f},
                    {cx + s * 0.95f, cy - s * 0.58f},
                    {cx + s * 0.38f, cy + s * 0.2f}}),
           kCopperDark);
    c.Fill(Arc(cx - s * 0.5f, cy + s * 0.05f, s * 0.3f, s * 0.1f, 90, 270), kCopperDark);
    c.Fill(Ellipse(cx, cy + s * 0.25f, s * 0.48f, s * 0.42f),
           VerticalGradient(cy - s * 0.2f, kCopperLight, cy + s * 0.7f, kCopperDark));
    c.Fill(RoundRect(cx, cy - s * 0.22f, s * 0.2f, s * 0.18f, s * 0.06f),
           VerticalGradient(cy - s * 0.4f, kCopperLight, cy, kCopper));
    c.Fill(Ellipse(cx, cy - s * 0.42f, s * 0.3f, s * 0.1f),
           VerticalGradient(cy - s * 0.5f, kGoldLight, cy - s * 0.32f, kGoldDark));
    c.Fill(Circle(cx, cy - s * 0.56f, s * 0.07f), kGold);
    c.Fill(Ring(cx, cy + s * 0.3f, s * 0.3f, s * 0.03f), WithAlpha(kGoldLight, 150));
    c.Fill(Ellipse(cx - s * 0.2f, cy + s * 0.1f, s * 0.1f, s * 0.16f), WithAlpha(kWhite, 80));
    // Steam rising from the spout.
    for (int k = 0; k < 2; ++k)
        c.Fill(Arc(cx + s * (0.9f + 0.12f * k), cy - s * (0.82f + 0.18f * k), s * 0.12f, s * 0.05f, k ? 90 : 270,
                   k ? 270 : 450),
               WithAlpha(kWhite, 170));
}

void DialBack(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float R = b.r * 0.97f;
    c.Shadow(Circle(b.cx, b.cy + R * 0.03f, R), kShadow, R * 0.06f);
    c.Fill(Circle(b.cx, b.cy, R), VerticalGradient(b.cy - R, kGoldLight, b.cy + R, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, R * 0.94f), RadialGradient(b.cx, b.cy - R * 0.3f, R * 1.3f, kWhite, kPorcelainShade));
    // The groove the running ring lies in, with twelve hour marks beside it.
    c.Fill(Ring(b.cx, b.cy, R * kDialRing, R * kDialWidth), Rgba{78, 48, 30, 70});
    c.Fill(Ring(b.cx, b.cy, R * (kDialRing + kDialWidth * 0.5f), R * 0.012f), WithAlpha(kCopperDark, 120));
    c.Fill(Ring(b.cx, b.cy, R * (kDialRing - kDialWidth * 0.5f), R * 0.012f), WithAlpha(kCopperDark, 120));
    for (int k = 0; k < 12; ++k) {
        const float a = k * 2 * kPi / 12;
        const float r0 = R * 0.6f, r1 = R * (k % 3 ? 0.64f : 0.67f);
        c.Fill(Segment(b.cx + std::cos(a) * r0, b.cy + std::sin(a) * r0, b.cx + std::cos(a) * r1,
                       b.cy + std::sin(a) * r1, R * (k % 3 ? 0.014f : 0.024f)),
               WithAlpha(kCobalt, 190));
    }
    CoffeePot(c, b.cx - R * 0.05f, b.cy + R * 0.02f, R * 0.42f);
}

void DialRing(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float R = b.r * 0.97f;
    const Sdf ring = Ring(b.cx, b.cy, R * kDialRing, R * kDialWidth * 0.86f);
    c.Fill(ring, RadialGradient(b.cx, b.cy - R * 0.5f, R * 1.5f, Rgba{244, 170, 96, 255}, Rgba{176, 78, 42, 255}));
    c.Fill(Ring(b.cx, b.cy, R * (kDialRing + kDialWidth * 0.22f), R * 0.02f), WithAlpha(kGoldLight, 170));
}

// ---- the broken-saucer notice ----

void BrokenNotice(PaintCanvas& c, TextRenderer* text, int variant) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    static const char* words[] = {texts::art::kSaucerBroke, texts::art::kOhNoBroke};
    // The word on the panel's glaze, the broken saucer below it with a gap between.
    PaintCanvas title(c.width(), std::max(1, static_cast<int>(h * 0.3f)));
    if (text) {
        TitleWord(title, text, words[variant % 2], kGoldLight);
        SurfacePtr s = title.Take();
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect to{0, 0, s->w, s->h};
        SDL_BlitSurface(s.get(), nullptr, c.surface(), &to);
    }
    const Box saucer{w, h, w / 2, h * 0.66f, h * 0.3f};
    BrokenSaucerIn(c, saucer, 1 + variant, variant % 2);
}

// ---- small pieces ----

constexpr Rgba kConfettiColours[] = {
    {255, 214, 110, 255}, {70, 126, 214, 255}, {226, 92, 78, 255}, {72, 184, 150, 255}};

void ConfettiPiece(PaintCanvas& c, Rgba colour) {
    // A small curled strip of glazed paper: a bright face and a darker underside.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float hw = w * 0.44f, hh = h * 0.26f;
    c.Fill(RoundRect(w / 2, h / 2, hw, hh, hh * 0.5f), Darker(colour, 0.25f));
    c.Fill(RoundRect(w / 2 - hw * 0.15f, h / 2 - hh * 0.15f, hw * 0.85f, hh * 0.8f, hh * 0.4f), colour);
    c.Fill(RoundRect(w / 2 - hw * 0.3f, h / 2 - hh * 0.45f, hw * 0.45f, std::max(0.6f, hh * 0.22f), hh * 0.2f),
           WithAlpha(kWhite, 150));
}

void Confetti(PaintCanvas& c) {
    // Without a colour of its own a piece carries all four.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float hw = w * 0.42f, hh = h * 0.3f;
    for (int k = 0; k < 4; ++k) {
        const float x0 = w / 2 - hw + k * hw / 2;
        c.Fill(Intersect(RoundRect(w / 2, h / 2, hw, hh, std::min(hw, hh) * 0.3f),
                         [x0, hw](float x, float) { return std::max(x0 - x, x - (x0 + hw / 2)); }),
               kConfettiColours[k]);
    }
}

void WindowDim(PaintCanvas& c) {
    // White, so the window's tint gives the colour; a touch deeper at the edges.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.Fill([](float, float) { return -1e6f; },
           [w, h](float x, float y) {
               const float dx = (x - w / 2) / w, dy = (y - h / 2) / h;
               const float v = std::min(1.f, (dx * dx + dy * dy) * 2.2f);
               return Rgba{255, 255, 255, static_cast<std::uint8_t>(205 + 50 * v)};
           });
}

void CoinBarBack(PaintCanvas& c) {
    // A chocolate slab with a gold edge; the balance sits on it in gold.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float m = std::min(w, h) * 0.06f + 1;
    const float hh = h / 2 - m;
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.5f, w / 2 - m, hh, hh), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, hh, hh), VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    const float bw = std::max(1.5f, h * 0.06f);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m - bw, hh - bw, hh - bw),
           VerticalGradient(m, kChocolateLight, h - m, Darker(kChocolate, 0.25f)));
    c.Fill(RoundRect(w / 2, h / 2 - hh * 0.45f, w / 2 - m - hh * 0.6f, hh * 0.2f, hh * 0.2f), WithAlpha(kWhite, 36));
}

void PriceBadge(PaintCanvas& c) {
    // A little copper-red tag with a gold edge, read against the dark aid buttons.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float m = std::min(w, h) * 0.05f + 1;
    const float hh = h / 2 - m;
    c.Shadow(RoundRect(w / 2, h / 2 + m * 0.5f, w / 2 - m, hh, hh), kShadow, m);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m, hh, hh), VerticalGradient(m, kGoldLight, h - m, kGoldDark));
    const float bw = std::max(1.5f, h * 0.07f);
    c.Fill(RoundRect(w / 2, h / 2, w / 2 - m - bw, hh - bw, hh - bw),
           VerticalGradient(m, Rgba{196, 76, 54, 255}, h - m, Rgba{128, 40, 30, 255}));
}

// The in-app message row's icon when a message brings none: a letter on a lapis disc.
void MessageIcon(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.9f;
    c.Shadow(Circle(b.cx, b.cy + r * 0.08f, r), kShadow, r * 0.12f);
    c.Fill(Circle(b.cx, b.cy, r), VerticalGradient(b.cy - r, kGoldLight, b.cy + r, kGoldDark));
    c.Fill(Circle(b.cx, b.cy, r * 0.86f), VerticalGradient(b.cy - r, kLapis, b.cy + r, kLapisDeep));
    const float w = r * 0.56f, h = r * 0.38f, lw = std::max(1.5f, r * 0.07f);
    c.Fill(RoundRect(b.cx, b.cy, w, h, r * 0.06f), kCream);
    c.Fill(Segment(b.cx - w + lw, b.cy - h + lw, b.cx, b.cy + h * 0.15f, lw), kLapisDeep);
    c.Fill(Segment(b.cx + w - lw, b.cy - h + lw, b.cx, b.cy + h * 0.15f, lw), kLapisDeep);
}

// The "new message" dot on a button's corner: a red bead in a cream ring.
void AlertBullet(PaintCanvas& c) {
    const Box b = BoxOf(c);
    const float r = b.r * 0.9f;
    c.Shadow(Circle(b.cx, b.cy + r * 0.1f, r), kShadow, r * 0.15f);
    c.Fill(Circle(b.cx, b.cy, r), kCream);
    c.Fill(Circle(b.cx, b.cy, r * 0.78f), VerticalGradient(b.cy - r, Rgba{236, 96, 84, 255}, b.cy + r, kRed));
    c.Fill(Ellipse(b.cx, b.cy - r * 0.38f, r * 0.4f, r * 0.2f), WithAlpha(kWhite, 90));
}

}  // namespace

void RegisterWindowArt(PainterRegistry& r) {
    using T = TextRenderer*;
    r.Add("window_dim", [](PaintCanvas& c, T) { WindowDim(c); });
    r.Add("window_panel_win", [](PaintCanvas& c, T) { WindowPanel(c, {kLapis, kLapisDeep, 0.29f}); });
    r.Add("window_panel_loss", [](PaintCanvas& c, T) { WindowPanel(c, {kCoffee, kCoffeeDeep, 0.29f}); });
    r.Add("window_panel_chance", [](PaintCanvas& c, T) { WindowPanel(c, {kTurquoise, kTurquoiseDeep, 0.25f}); });
    r.Add("window_panel_mdb", [](PaintCanvas& c, T) { WindowPanel(c, {kCobalt, kLapisDeep, 0.4f}); });
    r.Add("window_panel", [](PaintCanvas& c, T) { WindowPanel(c, {kLapis, kLapisDeep, 0.31f}); });
    r.Add("alert_bullet", [](PaintCanvas& c, T) { AlertBullet(c); });
    r.Add("msgbox_panel", [](PaintCanvas& c, T) { WindowPanel(c, {kLapis, kLapisDeep, 0.075f}); });
    // A tall window with a title band (the in-app message).
    r.Add("message_panel", [](PaintCanvas& c, T) { WindowPanel(c, {kLapis, kLapisDeep, 0.12f}); });
    r.Add("countdown_ring_back", [](PaintCanvas& c, T) { DialBack(c); });
    r.Add("countdown_ring", [](PaintCanvas& c, T) { DialRing(c); });
    r.Add("coinbar_bg", [](PaintCanvas& c, T) { CoinBarBack(c); });
    r.Add("price_badge", [](PaintCanvas& c, T) { PriceBadge(c); });
    r.Add("coin_icon", [](PaintCanvas& c, T) { Coin(c); });
    r.Add("message_icon", [](PaintCanvas& c, T) { MessageIcon(c); });
    r.Add("coin_particle", [](PaintCanvas& c, T) { Coin(c); });
    r.Add("star_on", [](PaintCanvas& c, T) { StarShape(c, true); });
    r.Add("star_off", [](PaintCanvas& c, T) { StarShape(c, false); });
    r.Add("button_close_small", [](PaintCanvas& c, T) {
        RoundButton(c);
        CloseIcon(c);
    });
    r.Add("button_next_level", [](PaintCanvas& c, T t) {
        CaptionButton(c, t, {kButtonGreen, Glyph::Next, texts::art::kNextLevel});
    });
    r.Add("button_next_challenge", [](PaintCanvas& c, T t) {
        CaptionButton(c, t, {kButtonGreen, Glyph::Next, texts::art::kNextChallenge});
    });
    r.Add("button_try_again", [](PaintCanvas& c, T t) {
        CaptionButton(c, t, {kButtonCopper, Glyph::Retry, texts::art::kAgain});
    });
    // The reward label (+50, × 3) lies left of the centre; the icon takes the right.
    r.Add("button_play_ad", [](PaintCanvas& c, T t) {
        CaptionButton(c, t, {kButtonLapis, Glyph::Video, texts::art::kVideo, 0.8f, 3.f});
    });
    // The store's offer: the icon alone, the amount label beside it is the button's own text.
    r.Add("button_store_ad", [](PaintCanvas& c, T) {
        CaptionButton(c, nullptr, {kButtonLapis, Glyph::Video, "", 0.8f});
    });
    r.Add("button_play_ad_chance", [](PaintCanvas& c, T t) {
        CaptionButton(c, t, {kButtonLapis, Glyph::Video, texts::art::kWatchVideo});
    });
    r.Add("button_pay_chance", [](PaintCanvas& c, T) {
        CaptionButton(c, nullptr, {kButtonGreen, Glyph::Coin, "", 0.78f});
    });
    r.Add("button_close", [](PaintCanvas& c, T t) {
        CaptionButton(c, t, {kButtonBrick, Glyph::Close, texts::common::kClose});
    });
    r.Add("broken_word_0", [](PaintCanvas& c, T t) { BrokenNotice(c, t, 0); });
    r.Add("broken_word_1", [](PaintCanvas& c, T t) { BrokenNotice(c, t, 1); });
    // Confetti flies as pieces of one colour each; "confetti" alone carries all four.
    r.Add("confetti", [](PaintCanvas& c, T) { Confetti(c); });
    for (int k = 0; k < 4; ++k)
        r.Add("confetti_" + std::to_string(k), [k](PaintCanvas& c, T) { ConfettiPiece(c, kConfettiColours[k]); });
    r.SetPieces("confetti", 4);
}

}  // namespace art
