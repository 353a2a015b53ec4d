// Turning a picture in software: where its pixels land for a few angles, the fill
// cut, and that what is left outside the picture is clear.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/sdl/SoftwareTurn.h"
#include "engine/sdl/TextRenderer.h"

using namespace engine::sdl;

namespace {

// 40 x 20: left half red, right half blue, opaque.
SurfacePtr TwoHalves() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < 20; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 40; ++x) row[x] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
    }
    return s;
}

struct Buffer {
    int side = 0, originX = 0, originY = 0;
    std::vector<std::uint32_t> px;
    TurnedBox box;
    std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>((y - originY) * side + (x - originX))]; }
};

Buffer TurnOf(const SDL_Surface* s, float angle, const FillSpec* fill = nullptr) {
    Buffer b;
    b.side = TurnedSide(s->w, s->h, 20, 10);
    b.originX = 100 - b.side / 2;
    b.originY = 100 - b.side / 2;
    b.px.assign(static_cast<std::size_t>(b.side * b.side), 0xDEADBEEFu);  // must all be written
    TurnJob job;
    job.source = s;
    job.pivotX = 20;
    job.pivotY = 10;
    job.screenX = 100;  // the picture's centre lands on output pixel corner (100, 100)
    job.screenY = 100;
    job.clockwiseDeg = angle;
    job.fill = fill;
    b.box = Turn(job, b.originX, b.originY, b.px.data(), b.side * 4, b.side);
    return b;
}

TEST(SoftwareTurn, PixelsLandWhereTheTurnTakesThem) {
    const SurfacePtr s = TwoHalves();
    struct Case {
        float angle;
        int redX, redY, blueX, blueY;  // an output pixel well inside each half
        int boxW, boxH;
    };
    const Case cases[] = {
        {0, 90, 100, 110, 100, 40, 20},
        {90, 100, 90, 100, 110, 20, 40},  // clockwise on screen: the left half goes up
        {180, 110, 100, 90, 100, 40, 20},
        {-90, 100, 110, 100, 90, 20, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const Buffer b = TurnOf(s.get(), c.angle);
        EXPECT_EQ(b.At(c.redX, c.redY), 0xFFFF0000u);
        EXPECT_EQ(b.At(c.blueX, c.blueY), 0xFF0000FFu);
        EXPECT_NEAR(b.box.x1 - b.box.x0, c.boxW, 1);
        EXPECT_NEAR(b.box.y1 - b.box.y0, c.boxH, 1);
        for (std::uint32_t v : b.px) ASSERT_NE(v, 0xDEADBEEFu) << "a pixel was left unwritten";
        EXPECT_EQ(b.At(b.originX, b.originY), 0u) << "corners stay clear";
    }
    // A turn by a small angle keeps the colours apart, with a soft seam between them.
    const Buffer tilted = TurnOf(s.get(), 10);
    EXPECT_EQ(tilted.At(88, 100), 0xFFFF0000u);
    EXPECT_EQ(tilted.At(112, 100), 0xFF0000FFu);
}

TEST(SoftwareTurn, AFillCutsThePicture) {
    const SurfacePtr s = TwoHalves();
    // Half a turn clockwise from the top: the right half of the picture stays.
    const FillSpec half{FillKind::Radial360, 2, true, 0.5f};
    const Buffer b = TurnOf(s.get(), 0, &half);
    EXPECT_EQ(b.At(90, 100), 0u);
    EXPECT_EQ(b.At(110, 100), 0xFF0000FFu);
    const FillSpec none{FillKind::Radial360, 2, true, 0.f};
    const Buffer empty = TurnOf(s.get(), 30, &none);
    EXPECT_EQ(empty.box.x1 - empty.box.x0, 0);
    for (std::uint32_t v : empty.px) ASSERT_EQ(v, 0u);
}

}  // namespace
