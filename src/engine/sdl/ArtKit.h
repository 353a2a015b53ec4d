#pragma once
// Internal to the sprite painters: the theme's palette (copper, porcelain, cobalt,
// chocolate, gold) and the shared painting helpers, so every picture of the game is
// drawn from the same few colours and shapes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/PaintCanvas.h"

namespace engine::sdl::art {

using Painter = std::function<void(PaintCanvas&, TextRenderer*)>;

inline constexpr float kPi = 3.14159265358979f;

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

void Saucer(PaintCanvas& c, bool cracked);
void Chocolate(PaintCanvas& c);
void Gift(PaintCanvas& c);
void Tray(PaintCanvas& c);
void Panel(PaintCanvas& c, Rgba top, Rgba bottom, Rgba border, float radius);
void Pill(PaintCanvas& c, Rgba color);
void RoundButton(PaintCanvas& c);
void Coin(PaintCanvas& c);
void StarShape(PaintCanvas& c, bool filled);
void ThermoPot(PaintCanvas& c);
void ThermoTube(PaintCanvas& c);
void ThermoFill(PaintCanvas& c);
void Steam(PaintCanvas& c);
void RingShape(PaintCanvas& c, Rgba color, float thickness, bool glow);
void Icon(PaintCanvas& c, std::string_view which);
void Background(PaintCanvas& c);

// A broken saucer inside box b (GameArt.cpp); a title word in gold with a dark edge,
// shrunk to fit the picture's width.
void BrokenSaucerIn(PaintCanvas& c, const Box& b, int season, int variant);
void TitleWord(PaintCanvas& c, TextRenderer* text, std::string_view word, Rgba color);

// The result windows, the store, the coin bar and the message box (WindowArt.cpp).
const Painter* FindWindowPainter(std::string_view name);
void ListWindowPainters(std::vector<std::string>& names);

// The pictures of the level scene and its windows (GameArt.cpp): exact names, and
// names that carry numbers ("tile_broken_2_1", "gift_0_glow"). Null when unknown.
const Painter* FindGamePainter(std::string_view name);
void ListGamePainters(std::vector<std::string>& names);

}  // namespace engine::sdl::art
