#pragma once
// Turning a picture in software without SDL's per-call rotated copy: the picture is
// resampled (bilinear, transparent outside) straight into a buffer that the caller
// reuses from frame to frame, optionally cut by a fill. Used by the renderer when it
// draws with SDL's software renderer, where a turned copy of a large picture would
// otherwise cost most of a frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/FillGeometry.h"
#include "engine/sdl/RichText.h"

struct SDL_Surface;

namespace engine::sdl {

struct TurnJob {
    const SDL_Surface* source = nullptr;  // ARGB8888, straight alpha
    float pivotX = 0, pivotY = 0;         // in source pixels (y down)
    float screenX = 0, screenY = 0;       // where the pivot lands, in output pixels
    float clockwiseDeg = 0;               // on screen
    float scale = 1;                      // on screen, the same both ways (above 0)
    const FillSpec* fill = nullptr;       // null: the whole picture
    Rgba tint;                            // multiplied in, as SDL's colour and alpha modulation would
};

// `source` (ARGB8888) with `tint` multiplied in, into `out` of the same size.
void TintPixels(const SDL_Surface* source, Rgba tint, std::uint32_t* out, int pitch);
// One pixel with `tint` multiplied in, as TintPixels does.
std::uint32_t TintPixel(std::uint32_t pixel, Rgba tint);

// The side of the square buffer that holds the picture turned any way about its pivot
// (and scaled by `scale`).
int TurnedSide(int width, int height, float pivotX, float pivotY, float scale = 1.f);

// The part of the buffer the picture may cover, [x0, x1) x [y0, y1); empty when x1 <= x0.
struct TurnedBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Fills `out` (side x side pixels, `pitch` bytes a row); its pixel (i, j) is the output
// pixel (originX + i, originY + j). Everything outside the returned box is clear.
TurnedBox Turn(const TurnJob& job, int originX, int originY, std::uint32_t* out, int pitch, int side);

// A turned picture kept as the runs of its rows' pixels with any ink: a thin pattern
// leaves most of its square clear, so a kept copy costs a fraction of the square and
// puts back in a fraction of the time a turn takes.
class SparsePixels {
public:
    SparsePixels() = default;
    // The pixels of `box` in `pixels` (`pitch` bytes a row) that are not clear.
    static SparsePixels Of(const std::uint32_t* pixels, int pitch, TurnedBox box);
    // Writes the kept pixels into `out`; every other pixel is left as it is.
    void Put(std::uint32_t* out, int pitch) const;
    // As Put, but only the pixels that `job`'s fill keeps once the picture is turned by
    // `job.clockwiseDeg`: a round picture (a ring) looks the same at any angle, so only
    // its cut needs to turn. `originX`, `originY` as for Turn, where the copy was made
    // unturned. Returns the box of what was written.
    TurnedBox PutCut(std::uint32_t* out, int pitch, const TurnJob& job, int originX, int originY) const;
    TurnedBox box() const { return box_; }
    std::size_t bytes() const;

private:
    struct Run {
        std::uint16_t x = 0, n = 0;  // first pixel and length, within the row
    };
    TurnedBox box_;
    std::vector<std::uint32_t> rowStart_;  // first run of each row of the box, and one past the last
    std::vector<Run> runs_;
    std::vector<std::uint32_t> pixels_;  // the runs' pixels, one after the other
};

}  // namespace engine::sdl
