// Four pixels at a time in GCC/Clang vector types (SSE2 on x86-64, NEON on ARM), eight
// with AVX2: each channel times its weight fits 16 bits, so two channels share a 32-bit
// lane and the multiplies are 16-bit ones, which every vector unit has. A plain loop
// does the rest, and every pixel where the compiler has no vector types.

#include "engine/sdl/Blend.h"

// The eight-pixel vectors are only ever used inside the AVX2 functions.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#pragma clang diagnostic ignored "-Wpsabi"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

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
// N pixels of a vector, as 32-bit lanes or as twice as many 16-bit ones.
template <int N>
struct Lanes {
    typedef std::uint32_t U32 __attribute__((vector_size(4 * N)));
    typedef std::uint16_t U16 __attribute__((vector_size(4 * N)));
};

#define ZERAFIN_INLINE inline __attribute__((always_inline))

template <int N>
ZERAFIN_INLINE typename Lanes<N>::U32 Load(const std::uint32_t* p) {
    typename Lanes<N>::U32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <int N>
ZERAFIN_INLINE void Store(std::uint32_t* p, typename Lanes<N>::U32 v) {
    std::memcpy(p, &v, sizeof v);
}

// (x * w) >> 8 in each 16-bit half.
template <int N>
ZERAFIN_INLINE typename Lanes<N>::U32 Weigh(typename Lanes<N>::U32 x, typename Lanes<N>::U32 w) {
    using U32 = typename Lanes<N>::U32;
    using U16 = typename Lanes<N>::U16;
    return reinterpret_cast<U32>((reinterpret_cast<U16>(x) * reinterpret_cast<U16>(w)) >> 8);
}

// (x * t) / 255 rounded down in each 16-bit half (x, t up to 255).
template <int N>
ZERAFIN_INLINE typename Lanes<N>::U32 Scale255(typename Lanes<N>::U32 x, typename Lanes<N>::U32 t) {
    using U32 = typename Lanes<N>::U32;
    using U16 = typename Lanes<N>::U16;
    const U16 v = reinterpret_cast<U16>(x) * reinterpret_cast<U16>(t);
    return reinterpret_cast<U32>((v + 1 + (v >> 8)) >> 8);
}

template <int N>
ZERAFIN_INLINE typename Lanes<N>::U32 TintN(typename Lanes<N>::U32 s, typename Lanes<N>::U32 tintLow,
                                            typename Lanes<N>::U32 tintHigh) {
    using U32 = typename Lanes<N>::U32;
    const U32 low = U32{} + 0xFF00FFu;
    return Scale255<N>(s & low, tintLow) | (Scale255<N>((s >> 8) & low, tintHigh) << 8);
}

template <int N>
ZERAFIN_INLINE typename Lanes<N>::U32 BlendN(typename Lanes<N>::U32 s, typename Lanes<N>::U32 d) {
    using U32 = typename Lanes<N>::U32;
    const U32 low = U32{} + 0xFF00FFu;
    const U32 a = s >> 24, na = (U32{} + 255u) - a;
    const U32 aa = a | (a << 16), naa = na | (na << 16);
    // Blue and red; green and alpha (the picture's own alpha counts whole in the alpha channel).
    const U32 rb = Weigh<N>(s & low, aa) + Weigh<N>(d & low, naa);
    const U32 ga = Weigh<N>((s >> 8) & low, a | (U32{} + (255u << 16))) + Weigh<N>((d >> 8) & low, naa);
    const U32 mixed = rb | (ga << 8);
    const U32 opaque = reinterpret_cast<U32>(a == 255u), clear = reinterpret_cast<U32>(a == 0u);
    return (((mixed & ~opaque) | (s & opaque)) & ~clear) | (d & clear);
}

// The source alpha of N pixels all 0 / all 255.
template <int N>
ZERAFIN_INLINE void Alphas(const std::uint32_t* src, bool& clear, bool& opaque) {
    std::uint32_t any = 0, all = 0xFFFFFFFFu;
    for (int k = 0; k < N; ++k) any |= src[k], all &= src[k];
    clear = (any >> 24) == 0;
    opaque = (all >> 24) == 255;
}

// The loops over whole vectors; they return how many pixels they did.
template <int N>
ZERAFIN_INLINE int BlendVectors(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n) {
    int i = 0;
    for (; i + N <= n; i += N) {
        // Runs of clear or opaque pixels (a picture's outside, its middle) are common.
        bool clear, opaque;
        Alphas<N>(src + i, clear, opaque);
        if (clear) continue;
        if (opaque)
            std::memcpy(dst + i, src + i, 4 * N);
        else
            Store<N>(dst + i, BlendN<N>(Load<N>(src + i), Load<N>(dst + i)));
    }
    return i;
}

template <int N>
ZERAFIN_INLINE int BlendTintedVectors(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n,
                                      std::uint32_t tint) {
    using U32 = typename Lanes<N>::U32;
    const U32 tintLow = U32{} + (tint & 0xFF00FFu), tintHigh = U32{} + ((tint >> 8) & 0xFF00FFu);
    int i = 0;
    for (; i + N <= n; i += N) {
        bool clear, opaque;
        Alphas<N>(src + i, clear, opaque);
        if (clear) continue;
        Store<N>(dst + i, BlendN<N>(TintN<N>(Load<N>(src + i), tintLow, tintHigh), Load<N>(dst + i)));
    }
    return i;
}

// `rb` and `ga`: the colour's weighed channels, in the 16-bit halves; `na` its complement.
template <int N>
ZERAFIN_INLINE int FillVectors(std::uint32_t* dst, int n, std::uint32_t rb, std::uint32_t ga, std::uint32_t na) {
    using U32 = typename Lanes<N>::U32;
    const U32 low = U32{} + 0xFF00FFu, naa = U32{} + (na | (na << 16)), rbN = U32{} + rb, gaN = U32{} + ga;
    int i = 0;
    for (; i + N <= n; i += N) {
        const U32 d = Load<N>(dst + i);
        Store<N>(dst + i, (rbN + Weigh<N>(d & low, naa)) | ((gaN + Weigh<N>((d >> 8) & low, naa)) << 8));
    }
    return i;
}

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2, chosen when running.
#define ZERAFIN_WIDE_BLEND 1
__attribute__((target("avx2"))) int BlendWide(const std::uint32_t* src, std::uint32_t* dst, int n) {
    return BlendVectors<8>(src, dst, n);
}
__attribute__((target("avx2"))) int BlendTintedWide(const std::uint32_t* src, std::uint32_t* dst, int n,
                                                    std::uint32_t tint) {
    return BlendTintedVectors<8>(src, dst, n, tint);
}
__attribute__((target("avx2"))) int FillWide(std::uint32_t* dst, int n, std::uint32_t rb, std::uint32_t ga,
                                             std::uint32_t na) {
    return FillVectors<8>(dst, n, rb, ga, na);
}
bool narrowOnly = false;
bool Wide() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && !narrowOnly;
}
#endif
#endif

bool UseWideVectors(bool wide) {
#if defined(ZERAFIN_WIDE_BLEND)
    narrowOnly = !wide;
    return Wide() == wide;
#else
    return !wide;
#endif
}

void BlendRow(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n) {
    int i = 0;
#if defined(ZERAFIN_WIDE_BLEND)
    i = Wide() ? BlendWide(src, dst, n) : BlendVectors<4>(src, dst, n);
#elif defined(ZERAFIN_VECTOR_BLEND)
    i = BlendVectors<4>(src, dst, n);
#endif
    for (; i < n; ++i) dst[i] = Blend(src[i], dst[i]);
}

void BlendTintedRow(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int n, std::uint32_t tint) {
    int i = 0;
#if defined(ZERAFIN_WIDE_BLEND)
    i = Wide() ? BlendTintedWide(src, dst, n, tint) : BlendTintedVectors<4>(src, dst, n, tint);
#elif defined(ZERAFIN_VECTOR_BLEND)
    i = BlendTintedVectors<4>(src, dst, n, tint);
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
#if defined(ZERAFIN_WIDE_BLEND)
    i = Wide() ? FillWide(dst, n, rb, (g >> 8) | (alpha >> 8), na)
               : FillVectors<4>(dst, n, rb, (g >> 8) | (alpha >> 8), na);
#elif defined(ZERAFIN_VECTOR_BLEND)
    i = FillVectors<4>(dst, n, rb, (g >> 8) | (alpha >> 8), na);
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
