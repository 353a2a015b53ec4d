// Four pixels at a time in GCC/Clang vector types (SSE2 on x86-64, NEON on ARM): each
// channel times its weight fits 16 bits, so two channels share a 32-bit lane and the
// multiplies are 16-bit ones, which every vector unit has. A plain loop does the rest
// and every pixel where the compiler has no vector types.

#include "engine/sdl/Blend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {

// BlendPixel without branches: the same value for every source alpha.
inline std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24, na = 255 - a;
    const std::uint32_t rb = ((((s & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((d & 0xFF00FFu) * na) >> 8) & 0xFF00FFu);
    const std::uint32_t g = (((((s >> 8) & 0xFFu) * a) >> 8) + ((((d >> 8) & 0xFFu) * na) >> 8)) << 8;
    const std::uint32_t alpha = (((a * 255) >> 8) + (((d >> 24) * na) >> 8)) << 24;
    const std::uint32_t mixed = rb | g | alpha;
    const std::uint32_t out = a == 255 ? s : mixed;
    return a == 0 ? d : out;
}

// Each channel of `s` times the tint's over 255, rounded down.
inline std::uint32_t Tint(std::uint32_t s, std::uint32_t t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= (((s >> shift) & 0xFFu) * ((t >> shift) & 0xFFu) / 255) << shift;
    return out;
}

enum class Mode { Copy, Blend, Tinted };

bool Handled(const SDL_Surface* s) {
    return s && s->pixels &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
}

const std::uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// `r` cut to `clip` and to the target.
bool Cut(SDL_Rect& r, const SDL_Rect& clip, const SDL_Surface* dst) {
    const SDL_Rect bounds{0, 0, dst->w, dst->h};
    SDL_Rect within;
    if (!SDL_IntersectRect(&clip, &bounds, &within)) return false;
    return SDL_IntersectRect(&r, &within, &r) == SDL_TRUE;
}

}  // namespace

#if defined(__GNUC__) || defined(__clang__)
#define ZERAFIN_VECTOR_BLEND 1
typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
typedef std::uint16_t U16x8 __attribute__((vector_size(16)));

inline U32x4 Load(const std::uint32_t* p) {
    U32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(std::uint32_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }

// (x * w) >> 8 in each 16-bit half.
inline U32x4 Weigh(U32x4 x, U32x4 w) {
    return reinterpret_cast<U32x4>((reinterpret_cast<U16x8>(x) * reinterpret_cast<U16x8>(w)) >> 8);
}

// x / 255 rounded down in each 16-bit half, for x up to 255 * 255.
inline U32x4 Over255(U32x4 x) {
    const U16x8 v = reinterpret_cast<U16x8>(x);
    return reinterpret_cast<U32x4>((v + 1 + (v >> 8)) >> 8);
}

inline U32x4 Tint4(U32x4 s, U32x4 tintLow, U32x4 tintHigh) {
    const U32x4 low = U32x4{} + 0xFF00FFu;
    const U32x4 lo = reinterpret_cast<U32x4>(reinterpret_cast<U16x8>(s & low) * reinterpret_cast<U16x8>(tintLow));
    const U32x4 hi =
        reinterpret_cast<U32x4>(reinterpret_cast<U16x8>((s >> 8) & low) * reinterpret_cast<U16x8>(tintHigh));
    return Over255(lo) | (Over255(hi) << 8);
}

inline U32x4 Blend4(U32x4 s, U32x4 d) {
    const U32x4 low = U32x4{} + 0xFF00FFu;
    const U32x4 a = s >> 24, na = (U32x4{} + 255u) - a;
    const U32x4 aa = a | (a << 16), naa = na | (na << 16);
    // Blue and red; green and alpha (the picture's own alpha counts whole in the alpha channel).
    const U32x4 rb = Weigh(s & low, aa) + Weigh(d & low, naa);
    const U32x4 ga = Weigh((s >> 8) & low, a | (U32x4{} + (255u << 16))) + Weigh((d >> 8) & low, naa);
    const U32x4 mixed = rb | (ga << 8);
    const U32x4 opaque = reinterpret_cast<U32x4>(a == 255u), clear = reinterpret_cast<U32x4>(a == 0u);
    return (((mixed & ~opaque) | (s & opaque)) & ~clear) | (d & clear);
}
#endif

void BlendRow(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n) {
    int i = 0;
#ifdef ZERAFIN_VECTOR_BLEND
    for (; i + 4 <= n; i += 4) {
        // Runs of clear or opaque pixels (a picture's outside, its middle) are common.
        const std::uint32_t any = src[i] | src[i + 1] | src[i + 2] | src[i + 3];
        const std::uint32_t all = src[i] & src[i + 1] & src[i + 2] & src[i + 3];
        if ((any >> 24) == 0) continue;
        if ((all >> 24) == 255)
            std::memcpy(dst + i, src + i, 16);
        else
            Store(dst + i, Blend4(Load(src + i), Load(dst + i)));
    }
#endif
    for (; i < n; ++i) dst[i] = Blend(src[i], dst[i]);
}

void BlendTintedRow(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n, std::uint32_t tint) {
    int i = 0;
#ifdef ZERAFIN_VECTOR_BLEND
    const U32x4 tintLow = U32x4{} + (tint & 0xFF00FFu), tintHigh = U32x4{} + ((tint >> 8) & 0xFF00FFu);
    for (; i + 4 <= n; i += 4) {
        if (((src[i] | src[i + 1] | src[i + 2] | src[i + 3]) >> 24) == 0) continue;
        Store(dst + i, Blend4(Tint4(Load(src + i), tintLow, tintHigh), Load(dst + i)));
    }
#endif
    for (; i < n; ++i) dst[i] = Blend(Tint(src[i], tint), dst[i]);
}

void FillRow(std::uint32_t color, std::uint32_t* dst, int n) {
    const std::uint32_t a = color >> 24;
    if (a == 0) return;
    if (a == 255) {
        std::fill(dst, dst + n, color);
        return;
    }
    // The colour's share is the same for every pixel.
    const std::uint32_t na = 255 - a;
    const std::uint32_t rb = (((color & 0xFF00FFu) * a) >> 8) & 0xFF00FFu;
    const std::uint32_t g = ((((color >> 8) & 0xFFu) * a) >> 8) << 8;
    const std::uint32_t alpha = ((a * 255) >> 8) << 24;
    int i = 0;
#ifdef ZERAFIN_VECTOR_BLEND
    const U32x4 low = U32x4{} + 0xFF00FFu, naa = U32x4{} + (na | (na << 16));
    const U32x4 rb4 = U32x4{} + rb, ga4 = U32x4{} + ((g >> 8) | (alpha >> 8));
    for (; i + 4 <= n; i += 4) {
        const U32x4 d = Load(dst + i);
        Store(dst + i, (rb4 + Weigh(d & low, naa)) | ((ga4 + Weigh((d >> 8) & low, naa)) << 8));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t d = dst[i];
        dst[i] = (rb + ((((d & 0xFF00FFu) * na) >> 8) & 0xFF00FFu)) | (g + (((((d >> 8) & 0xFFu) * na) >> 8) << 8)) |
                 (alpha + ((((d >> 24) * na) >> 8) << 24));
    }
}

bool CanDrawInto(const SDL_Surface* target) { return Handled(target); }

namespace {
bool Blit(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip, Mode mode,
          std::uint32_t tint) {
    if (!Handled(dst) || !src || !src->pixels || src->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // What of the source exists, then where it lands, cut to the clip.
    const SDL_Rect whole{0, 0, src->w, src->h};
    SDL_Rect part;
    if (!SDL_IntersectRect(&from, &whole, &part)) return true;
    SDL_Rect at{x + part.x - from.x, y + part.y - from.y, part.w, part.h};
    if (!Cut(at, clip, dst)) return true;
    const int sx = part.x + (at.x - (x + part.x - from.x)), sy = part.y + (at.y - (y + part.y - from.y));
    for (int j = 0; j < at.h; ++j) {
        const std::uint32_t* s = Row(src, sy + j) + sx;
        std::uint32_t* d = Row(dst, at.y + j) + at.x;
        switch (mode) {
            case Mode::Copy: std::memcpy(d, s, static_cast<std::size_t>(at.w) * 4); break;
            case Mode::Blend: BlendRow(s, d, at.w); break;
            case Mode::Tinted: BlendTintedRow(s, d, at.w, tint); break;
        }
    }
    return true;
}
}  // namespace

bool BlitOver(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
              bool blend) {
    return Blit(src, from, dst, x, y, clip, blend ? Mode::Blend : Mode::Copy, 0);
}

bool BlitTintedOver(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                    std::uint32_t tint) {
    return Blit(src, from, dst, x, y, clip, Mode::Tinted, tint);
}

bool FillOver(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, std::uint32_t color) {
    if (!Handled(dst)) return false;
    SDL_Rect at = rect;
    if (!Cut(at, clip, dst)) return true;
    for (int j = 0; j < at.h; ++j) FillRow(color, Row(dst, at.y + j) + at.x, at.w);
    return true;
}

}  // namespace engine::sdl
