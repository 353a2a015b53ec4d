#pragma once
// Blend loops for the software renderer's hot paths: a straight-alpha ARGB picture
// over a 32-bit target (ARGB8888 or XRGB8888), one colour over a rect, and plain
// copies. They give the pixels SDL's own 32-bit blitter gives (its a/256 weights and
// its untouched fully clear and copied fully opaque pixels), so drawing a picture here
// or through SDL looks the same; they are written so the compiler vectorises them.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine::sdl {

// One pixel as SDL blends it: `src` (straight alpha) over `dst`.
inline std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    const std::uint32_t na = 255 - a;
    const std::uint32_t rb =
        ((((src & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((dst & 0xFF00FFu) * na) >> 8) & 0xFF00FFu);
    const std::uint32_t g = (((((src >> 8) & 0xFFu) * a) >> 8) + ((((dst >> 8) & 0xFFu) * na) >> 8)) << 8;
    const std::uint32_t alpha = (((a * 255) >> 8) + (((dst >> 24) * na) >> 8)) << 24;
    return rb | g | alpha;
}

// `n` pixels of `src` over `dst`.
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n);
// `src` with `tint` (ARGB) multiplied in over `dst`: each channel times the tint's over
// 255, rounded down (TintPixel's tint), then blended. The same as blending a tinted copy.
void BlendTintedRow(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t tint);
// One colour (straight alpha) over `n` pixels: what blending a picture of that colour gives.
void FillRow(std::uint32_t color, std::uint32_t* dst, int n);

// Tests: the loops keep to four pixels a vector (false) or use eight where the
// processor can (true); false when that width is not there.
bool UseWideVectors(bool wide);

// Surfaces: ARGB8888 sources onto an ARGB8888 or XRGB8888 target, `from` put at (x, y)
// within `clip` (and the target). False when the formats are not ones handled here
// (nothing is drawn: the caller draws another way).
bool CanDrawInto(const SDL_Surface* target);
// `blend` false: copied as they are (an opaque picture).
bool BlitOver(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
              bool blend = true);
// BlitOver of the picture tinted by `tint` (ARGB), as BlendTintedRow.
bool BlitTintedOver(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                    std::uint32_t tint);
bool FillOver(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, std::uint32_t color);

}  // namespace engine::sdl
