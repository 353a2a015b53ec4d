// The picture sent with an invitation to friends: the game's name on a lapis dish
// ringed with letter saucers, in the menus' glaze and gold.
#include <algorithm>
#include <cmath>

#include "art/GameArt.h"
#include "art/Palette.h"
#include "texts/GameTexts.h"

namespace art {

namespace {
using namespace engine::sdl::sdf;

// Only the night sky and a plain black shadow are this picture's own.
constexpr Rgba kNight{10, 20, 52, 255};
constexpr Rgba kBlackShadow{0, 0, 0, 120};

// The letters on the saucers: the game's name and a word of the puzzle's kind.
constexpr const auto& kLetters = texts::art::kShareLetters;

void SharePicture(PaintCanvas& c, TextRenderer* text) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = std::min(w, h), cx = w / 2, cy = h * 0.46f;
    c.Fill(RoundRect(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), VerticalGradient(0, kNight, h, kLapis));
    // A scatter of gold stars, as on the tiles of a dome.
    for (int k = 0; k < 40; ++k) {
        // An even spread without a grid (the plastic sequence).
        const float x = std::fmod(0.5f + k * 0.7548777f, 1.f) * w, y = std::fmod(0.5f + k * 0.5698403f, 1.f) * h;
        c.Fill(Star(x, y, s * 0.012f, s * 0.005f, 8, 0), WithAlpha(kGoldLight, 110));
    }
    // The dish: copper rim, gold trim, porcelain face.
    const float r = s * 0.36f;
    c.Shadow(Circle(cx, cy + r * 0.05f, r), kBlackShadow, r * 0.08f);
    c.Fill(Circle(cx, cy, r), VerticalGradient(cy - r, kCopperLight, cy + r, kCopperDark));
    c.Fill(Circle(cx, cy, r * 0.93f), VerticalGradient(cy - r, kGoldLight, cy + r, kGoldDark));
    c.Fill(Circle(cx, cy, r * 0.88f), RadialGradient(cx, cy, r, kPorcelain, kPorcelainShade));
    // Saucers round the rim, each with a letter.
    const int n = static_cast<int>(std::size(kLetters));
    for (int k = 0; k < n; ++k) {
        const float a = kPi / 2 + k * 2 * kPi / n;
        const float x = cx + std::cos(a) * r * 0.66f, y = cy - std::sin(a) * r * 0.66f;
        c.Shadow(Circle(x, y + r * 0.02f, r * 0.15f), kBlackShadow, r * 0.03f);
        c.Fill(Circle(x, y, r * 0.15f), kCobalt);
        c.Fill(Circle(x, y, r * 0.12f), kPorcelain);
        if (text) c.Text(*text, kLetters[k], std::max(8, static_cast<int>(r * 0.15f)), kLapisDeep, x, y, true);
    }
    // The name in the middle.
    const float rc = r * 0.4f;
    c.Fill(Circle(cx, cy, rc), VerticalGradient(cy - rc, kLapis, cy + rc, kLapisDeep));
    c.Fill(Ring(cx, cy, rc, std::max(2.f, r * 0.02f)), kGold);
    if (text) {
        c.Text(*text, texts::art::kTitle, std::max(8, static_cast<int>(rc * 0.55f)), kGoldLight, cx, cy, true);
        // A band along the bottom with what the game is.
        const float by = h * 0.89f, bh = h * 0.075f;
        c.Fill(RoundRect(cx, by, w * 0.4f + 3, bh + 3, bh + 3), kGold);
        c.Fill(RoundRect(cx, by, w * 0.4f, bh, bh),
               VerticalGradient(by - bh, kTurquoise, by + bh, Mix(kTurquoise, kLapisDeep, 0.6f)));
        c.Text(*text, texts::art::kShareTagline, std::max(8, static_cast<int>(bh * 0.7f)), kPorcelain, cx, by, true);
    }
}

}  // namespace

void RegisterShareArt(engine::sdl::PainterRegistry& registry) { registry.Add("ShareImage", SharePicture); }

}  // namespace art
