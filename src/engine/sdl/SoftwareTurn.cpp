/*
 * Turns, scales, tints and optionally cuts a 32-bit picture into a square pixel buffer, and packs
 * the result so it can be written again without turning it. Turn maps each output pixel back to
 * the source, blends its four neighbours and returns the box that holds ink. SparsePixels::Of
 * stores only the runs inside that box; Put and PutCut write them back at the same buffer
 * coordinates. A pixel value of zero means clear throughout, and every pitch is in bytes.
 */
#include "engine/sdl/SoftwareTurn.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

// The values of i (0 <= i < n) for which lo < f0 + i * df < hi.
void Within(float f0, float df, float lo, float hi, int n, int& i0, int& i1) {
    // With practically no step the whole row is either inside or outside, and dividing by df would
    // blow up.
    if (std::fabs(df) < 1e-9f) {
        if (!(f0 > lo && f0 < hi)) i0 = i1 = 0;
        return;
    }
    float a = (lo - f0) / df, b = (hi - f0) / df;
    // A negative step reaches hi before lo.
    if (a > b) std::swap(a, b);
    // Far outside the int range the picture is off this row anyway.
    a = std::clamp(a, -1.f, static_cast<float>(n));
    b = std::clamp(b, -1.f, static_cast<float>(n));
    // Both limits are exclusive. With f0 -3, step 0.5, lo -1 and hi 4, a is 4 and b is 14, which
    // leaves i from 5 to 13. The incoming i0 and i1 are only narrowed, so successive calls
    // intersect their ranges.
    i0 = std::clamp(std::max(i0, static_cast<int>(std::floor(a)) + 1), 0, n);
    i1 = std::clamp(std::min(i1, static_cast<int>(std::ceil(b))), 0, n);
    if (i1 < i0) i1 = i0;
}

// Outside the picture everything reads as clear, which makes the edges of a turned picture fade
// out smoothly.
inline std::uint32_t Texel(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// a to b by f/256, two channels at a time (each product stays within its 16 bits).
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // The weights add up to 256, so f = 0 returns a exactly. For a channel of 100 and 200 with f =
    // 64 the result is (100 * 192 + 200 * 64) >> 8 = 125.
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    // These two channels are shifted down before the product, so the result already lands in their
    // own bytes and needs only the mask.
    const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t Mix4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, unsigned fx,
                          unsigned fy) {
    if ((a | b | c | d) == 0) return 0;  // the clear corners of a round picture
    return Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
}

// Per-channel products v * k / 255 (truncated, as SDL's modulation), looked up.
struct TintTable {
    // Each table holds its channel already shifted into place, so a pixel is four lookups joined
    // with OR. A value of 200 tinted by 128 gives 25600 / 255 = 100.
    std::uint32_t a[256], r[256], g[256], b[256];
    bool identity = false;
    explicit TintTable(Rgba t) {
        identity = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
        for (unsigned v = 0; v < 256; ++v) {
            a[v] = (v * t.a / 255) << 24;
            r[v] = (v * t.r / 255) << 16;
            g[v] = (v * t.g / 255) << 8;
            b[v] = v * t.b / 255;
        }
    }
    std::uint32_t operator()(std::uint32_t p) const {
        return a[p >> 24] | r[(p >> 16) & 255] | g[(p >> 8) & 255] | b[p & 255];
    }
};

}  // namespace

// Source and output may pad their rows differently, so both are stepped by their own pitch through
// byte pointers. The output needs s->h rows with room for s->w pixels each.
void TintPixels(const SDL_Surface* s, Rgba tint, std::uint32_t* out, int pitch) {
    const TintTable table(tint);
    for (int y = 0; y < s->h; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + y * pitch);
        if (table.identity) {
            std::memcpy(row, in, static_cast<std::size_t>(s->w) * 4);
            continue;
        }
        for (int x = 0; x < s->w; ++x) row[x] = table(in[x]);
    }
}

// Builds a full table for a single pixel, which gives exactly TintPixels' rounding; for whole
// pictures use TintPixels.
std::uint32_t TintPixel(std::uint32_t pixel, Rgba tint) { return TintTable(tint)(pixel); }

// Uses the distance from the pivot to the farthest corner, so the side fits every angle when the
// pivot lies near the middle of the square. A 100 by 50 picture turned about its centre reaches
// 55.9, giving 2 * 56 + 4 = 116; the extra 4 leave room for blended edges and fractional
// positions.
int TurnedSide(int w, int h, float px, float py, float scale) {
    const float far = scale * std::max({std::hypot(px, py), std::hypot(w - px, py), std::hypot(px, h - py),
                                        std::hypot(w - px, h - py)});
    return 2 * static_cast<int>(std::ceil(far)) + 4;
}

TurnedBox Turn(const TurnJob& job, int originX, int originY, std::uint32_t* out, int pitch, int side) {
    // Starts inside out, so the first inked pixel sets all four sides. If none is found it is
    // still inverted at the end and becomes the empty box.
    TurnedBox box{side, side, 0, 0};
    const SDL_Surface* s = job.source;
    const float a = job.clockwiseDeg * 3.14159265358979f / 180.f;
    // A step on screen is 1/scale of a step on the picture.
    const float c = job.scale == 1.f ? std::cos(a) : std::cos(a) / job.scale,
                sn = job.scale == 1.f ? std::sin(a) : std::sin(a) / job.scale;
    // A region has to be constructed even without a fill; it is consulted only when `cut` is set.
    const FillRegion region(job.fill ? *job.fill : FillSpec{FillKind::Horizontal, 0, true, 1.f});
    const bool cut = job.fill != nullptr;
    const TintTable tint(job.tint);
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    for (int j = 0; j < side; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + j * pitch);
        const float dy = originY + j + 0.5f - job.screenY;
        const float dx0 = originX + 0.5f - job.screenX;
        // Source point (pixel centres at .5) of the row's first pixel, and its step.
        const float u0 = job.pivotX + c * dx0 + sn * dy - 0.5f, v0 = job.pivotY - sn * dx0 + c * dy - 0.5f;
        // Between -1 and the picture's size at least one of the four neighbours can lie inside.
        // All other pixels of the row are clear and are zeroed in bulk before and after the walk.
        int i0 = 0, i1 = side;
        Within(u0, c, -1.f, w, side, i0, i1);
        Within(v0, -sn, -1.f, h, side, i0, i1);
        std::memset(row, 0, static_cast<std::size_t>(i0) * 4);
        int first = -1, last = -1;  // of the pixels with any ink
        // Walk the row in 16.16 fixed point: no float conversions per pixel.
        constexpr float kOne = 65536.f;
        // Starting at i0 rather than at the row's edge keeps the values near the picture, within
        // what 16.16 can hold. Source sides must therefore stay below 32768.
        std::int32_t fu = static_cast<std::int32_t>(std::lround((u0 + c * i0) * kOne));
        std::int32_t fv = static_cast<std::int32_t>(std::lround((v0 - sn * i0) * kOne));
        const std::int32_t du = static_cast<std::int32_t>(std::lround(c * kOne));
        const std::int32_t dv = static_cast<std::int32_t>(std::lround(-sn * kOne));
        const auto* base = static_cast<const std::uint8_t*>(s->pixels);
        for (int i = i0; i < i1; ++i, fu += du, fv += dv) {
            // 2.25 is stored as 147456, giving x = 2 and fx = 64. -0.25 gives x = -1 and fx = 192,
            // so the fraction always counts upwards from the floor.
            const int x = fu >> 16, y = fv >> 16;  // arithmetic shift: floor
            const unsigned fx = (static_cast<std::uint32_t>(fu) >> 8) & 255u,
                           fy = (static_cast<std::uint32_t>(fv) >> 8) & 255u;
            std::uint32_t value;
            // When all four neighbours are inside they are read directly; only pixels along the
            // border pay for Texel's bounds checks.
            if (x >= 0 && y >= 0 && x + 1 < s->w && y + 1 < s->h) {
                const auto* r0 = reinterpret_cast<const std::uint32_t*>(base + y * s->pitch) + x;
                const auto* r1 =
                    reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(r0) + s->pitch);
                value = Mix4(r0[0], r0[1], r1[0], r1[1], fx, fy);
            } else {
                value = Mix4(Texel(s, x, y), Texel(s, x + 1, y), Texel(s, x, y + 1), Texel(s, x + 1, y + 1), fx, fy);
            }
            // The cut is asked only where there is ink: most of a ring's square is clear.
            if (value != 0 && cut &&
                !region.Covers(
                    {(static_cast<float>(fu) / kOne + 0.5f) / w, 1.f - (static_cast<float>(fv) / kOne + 0.5f) / h}))
                value = 0;
            if (value != 0 && !tint.identity) value = tint(value);
            row[i] = value;
            // Tested after the cut and the tint, so the box covers only pixels that ended up
            // non-zero.
            if (value != 0) {
                if (first < 0) first = i;
                last = i;
            }
        }
        if (i1 < side) std::memset(row + i1, 0, static_cast<std::size_t>(side - i1) * 4);
        if (first >= 0) {
            box.x0 = std::min(box.x0, first);
            box.x1 = std::max(box.x1, last + 1);
            box.y0 = std::min(box.y0, j);
            box.y1 = j + 1;
        }
    }
    if (box.x1 <= box.x0 || box.y1 <= box.y0) box = {0, 0, 0, 0};
    return box;
}

SparsePixels SparsePixels::Of(const std::uint32_t* pixels, int pitch, TurnedBox box) {
    SparsePixels p;
    p.box_ = box;
    if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        p.box_ = {};
        return p;
    }
    // Short gaps stay inside a run: a run costs more than a few clear pixels.
    constexpr int kGap = 4;
    p.rowStart_.reserve(static_cast<std::size_t>(box.y1 - box.y0) + 1);
    for (int j = box.y0; j < box.y1; ++j) {
        // Holds the index of the row's first run. With the closing entry added after the loop, row
        // r owns the runs from rowStart_[r] up to rowStart_[r + 1], and an empty row has two equal
        // entries.
        p.rowStart_.push_back(static_cast<std::uint32_t>(p.runs_.size()));
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(j) * pitch);
        int i = box.x0;
        while (i < box.x1) {
            while (i < box.x1 && row[i] == 0) ++i;
            if (i >= box.x1) break;
            // `end` moves only past inked pixels, so clear ones at the tail are not stored. Ink at
            // 10 to 12 and at 16 becomes one run at x 10 of length 7; a fifth clear pixel in a row
            // ends the run.
            int end = i + 1, clear = 0;
            for (int k = end; k < box.x1; ++k) {
                if (row[k] != 0) {
                    end = k + 1;
                    clear = 0;
                } else if (++clear > kGap) {
                    break;
                }
            }
            // Position and length are kept in 16 bits, so the buffer's side must stay below 65536.
            p.runs_.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(end - i)});
            p.pixels_.insert(p.pixels_.end(), row + i, row + end);
            i = end;
        }
    }
    p.rowStart_.push_back(static_cast<std::uint32_t>(p.runs_.size()));
    p.rowStart_.shrink_to_fit();
    p.runs_.shrink_to_fit();
    p.pixels_.shrink_to_fit();
    return p;
}

// Overwrites whole runs, including their short clear gaps, and leaves everything else untouched.
// The target must already be clear there to look as it did after Turn. The pixels are read in one
// sweep, in the order Of appended them.
void SparsePixels::Put(std::uint32_t* out, int pitch) const {
    const std::uint32_t* from = pixels_.data();
    for (int j = box_.y0; j < box_.y1; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                     static_cast<std::ptrdiff_t>(j) * pitch);
        const std::size_t r = static_cast<std::size_t>(j - box_.y0);
        for (std::uint32_t k = rowStart_[r]; k < rowStart_[r + 1]; ++k) {
            std::memcpy(row + runs_[k].x, from, static_cast<std::size_t>(runs_[k].n) * 4);
            from += runs_[k].n;
        }
    }
}

// Job and origin must describe the placement the stored pixels were turned with, at scale 1, since
// only the angle is applied here. The tint is already in the pixels. The returned box covers just
// what was written.
TurnedBox SparsePixels::PutCut(std::uint32_t* out, int pitch, const TurnJob& job, int originX, int originY) const {
    TurnedBox box{box_.x1, box_.y1, box_.x0, box_.y0};
    const FillRegion region(job.fill ? *job.fill : FillSpec{FillKind::Horizontal, 0, true, 1.f});
    const float a = job.clockwiseDeg * 3.14159265358979f / 180.f;
    const float c = std::cos(a), sn = std::sin(a);
    const float w = static_cast<float>(job.source->w), h = static_cast<float>(job.source->h);
    const std::uint32_t* from = pixels_.data();
    for (int j = box_.y0; j < box_.y1; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                     static_cast<std::ptrdiff_t>(j) * pitch);
        const std::size_t r = static_cast<std::size_t>(j - box_.y0);
        const float dy = originY + j + 0.5f - job.screenY;
        for (std::uint32_t k = rowStart_[r]; k < rowStart_[r + 1]; ++k) {
            const int x0 = runs_[k].x, n = runs_[k].n;
            for (int i = x0; i < x0 + n; ++i, ++from) {
                // The loop header advances `from`, so skipped pixels keep it in step with i.
                if (*from == 0) continue;
                // Where this point of the screen lies on the picture turned by the angle.
                const float dx = originX + i + 0.5f - job.screenX;
                const float u = job.pivotX + c * dx + sn * dy, v = job.pivotY - sn * dx + c * dy;
                // The region takes fractions of the picture with y measured from the bottom, while
                // rows count from the top: v = 25 of 100 becomes 0.75. Uncovered pixels are left
                // as they were, not cleared.
                if (!region.Covers({u / w, 1.f - v / h})) continue;
                row[i] = *from;
                box.x0 = std::min(box.x0, i);
                box.x1 = std::max(box.x1, i + 1);
                box.y0 = std::min(box.y0, j);
                box.y1 = std::max(box.y1, j + 1);
            }
        }
    }
    if (box.x1 <= box.x0 || box.y1 <= box.y0) box = {0, 0, 0, 0};
    return box;
}

// Counts capacity rather than size, so it reports the memory really held.
std::size_t SparsePixels::bytes() const {
    return rowStart_.capacity() * sizeof(std::uint32_t) + runs_.capacity() * sizeof(Run) +
           pixels_.capacity() * sizeof(std::uint32_t) + sizeof(*this);
}

}  // namespace engine::sdl
