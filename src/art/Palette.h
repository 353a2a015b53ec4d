#pragma once
// Internal to the painters: the theme's palette (copper, porcelain, cobalt,
// chocolate, gold) and the shared painting helpers, so every picture of the game is
// drawn from the same few colours and shapes.
#include <string_view>

#include "engine/sdl/PaintCanvas.h"
#include "engine/sdl/PainterRegistry.h"

namespace art {

using engine::sdl::Mix;
using engine::sdl::Paint;
using engine::sdl::PaintCanvas;
using engine::sdl::PainterRegistry;
using engine::sdl::RadialGradient;
using engine::sdl::Rgba;
using engine::sdl::Sdf;
using engine::sdl::Solid;
using engine::sdl::SurfacePtr;
using engine::sdl::TextRenderer;
using engine::sdl::TextStyle;
using engine::sdl::VerticalGradient;
using engine::sdl::WithAlpha;
namespace sdf = engine::sdl::sdf;

inline constexpr float kPi = 3.14159265358979f;

inline constexpr Rgba kLapis{28, 64, 128, 255};
inline constexpr Rgba kLapisDeep{14, 34, 80, 255};
inline constexpr Rgba kTurquoise{24, 112, 122, 255};
inline constexpr Rgba kPorcelain{252, 247, 237, 255};
inline constexpr Rgba kPorcelainShade{226, 216, 198, 255};
inline constexpr Rgba kCobalt{38, 82, 150, 255};
inline constexpr Rgba kGold{222, 170, 70, 255};
inline constexpr Rgba kGoldDark{160, 108, 32, 255};
inline constexpr Rgba kGoldLight{255, 226, 140, 255};
inline constexpr Rgba kChocolate{74, 40, 22, 255};
inline constexpr Rgba kChocolateLight{128, 78, 46, 255};
inline constexpr Rgba kCopper{196, 124, 64, 255};
inline constexpr Rgba kCopperDark{122, 70, 34, 255};
inline constexpr Rgba kCopperLight{236, 176, 110, 255};
inline constexpr Rgba kCream{255, 246, 226, 255};
inline constexpr Rgba kCreamDark{240, 222, 190, 255};
inline constexpr Rgba kGreen{64, 168, 80, 255};
inline constexpr Rgba kRed{204, 64, 58, 255};
inline constexpr Rgba kShadow{30, 12, 4, 110};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kInk{74, 40, 22, 255};

struct Box {
    float w, h, cx, cy, r;  // r: radius of the largest centred circle
};
Box BoxOf(const PaintCanvas& c);
Rgba Darker(Rgba c, float t);
Rgba Lighter(Rgba c, float t);

// Shared shapes (CommonArt.cpp).
void Saucer(PaintCanvas& c);
void Pill(PaintCanvas& c, Rgba color);
void RoundButton(PaintCanvas& c);
void CloseIcon(PaintCanvas& c);
void Coin(PaintCanvas& c);
void StarShape(PaintCanvas& c, bool filled);
void Background(PaintCanvas& c);

// A broken saucer inside box b (LevelArt.cpp); a title word in gold with a dark edge,
// shrunk to fit the picture's width.
void BrokenSaucerIn(PaintCanvas& c, const Box& b, int season, int variant);
void TitleWord(PaintCanvas& c, TextRenderer* text, std::string_view word, Rgba color);

}  // namespace art
