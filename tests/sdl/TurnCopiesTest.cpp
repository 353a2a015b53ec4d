// Pictures that repeat as they turn: kept turned copies and a ring's turning cut give
// the pixels of turning the picture every frame, through angles, fills, tint changes
// and moves; the runs a copy is kept as put back exactly what was turned.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "SoftwareTarget.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SoftwareTurn.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

// Four blobs and thin spokes, the same after a quarter turn (and not after an eighth),
// with clear gaps between them; a ring.
PainterRegistry Fixture(bool symmetric) {
    PainterRegistry r;
    r.Add("floor", [](PaintCanvas& c, TextRenderer*) {
        c.Fill([](float, float) { return -1.f; },
               VerticalGradient(0, Rgba{60, 40, 90, 255}, c.height(), Rgba{20, 60, 40, 255}));
    });
    r.Add("pinwheel", [](PaintCanvas& c, TextRenderer*) {
        const float m = c.width() / 2.f, d = c.width() * 0.3f;
        const float dx[4] = {d, 0, -d, 0}, dy[4] = {0, d, 0, -d};
        for (int k = 0; k < 4; ++k) {
            // Each blob sits off its spoke by a quarter turn of the same offset.
            const float ox = dy[k] * 0.3f, oy = -dx[k] * 0.3f;
            c.Fill(sdf::Circle(m + dx[k] + ox, m + dy[k] + oy, c.width() * 0.07f), Rgba{250, 240, 120, 230});
            c.Fill(sdf::Segment(m, m, m + dx[k], m + dy[k], 2.5f), Rgba{255, 255, 255, 160});
        }
    });
    r.Add("ring", [](PaintCanvas& c, TextRenderer*) {
        const float m = c.width() / 2.f;
        c.Fill(sdf::Ring(m, m, m * 0.8f, 5.f), Rgba{255, 250, 230, 255});
    });
    if (symmetric) {
        r.SetTurnSymmetry("pinwheel", 90.f);
        r.SetTurnSymmetry("ring", 0.f);
    }
    return r;
}

DrawItem Picture(const char* sprite, float x, float y, float side) {
    DrawItem d;
    d.sprite = sprite;
    d.x = x, d.y = y, d.width = side, d.height = side;
    return d;
}

DrawList Frame(int n) {
    DrawList l;
    DrawItem floor = Picture("floor", 0, 0, 1080);
    floor.height = 1920;
    l.push_back(floor);
    // Half-degree angles (the copies' step) both ways and past a whole turn, coming
    // back to the same few (where a kept copy is shown again); a fade for a few frames;
    // a move by part of a pixel.
    const float angles[] = {10.5f, 47.5f, -33.5f, 200.5f, -370.5f, 0.f, 89.5f};
    DrawItem wheel = Picture("pinwheel", n < 30 ? -120.f : -119.1f, 300, 320);
    wheel.rotation = angles[n % 7] + 90.f * static_cast<float>(n / 7 % 3);
    if (n >= 18 && n < 22) wheel.color.a = static_cast<std::uint8_t>(120 + n * 5);
    l.push_back(wheel);
    // The ring turns a quarter at a time (where turning it exactly gives the same
    // pixels) while its fill grows; at frame 9 it is cut the other way.
    DrawItem ring = Picture("ring", 150, -350, 360);
    ring.rotation = n * 90.f;
    ring.filled = true;
    ring.fill = {FillKind::Radial360, 2, n != 9, 0.05f + n * 0.03f};
    l.push_back(ring);
    return l;
}

TEST(TurnCopies, RepeatingPicturesDrawAsIfTurnedEveryFrame) {
    SDL_Init(0);
    const PainterRegistry copied = Fixture(true), turned = Fixture(false);
    FontLibrary fonts(kFonts);
    SoftwareTarget a, b;
    {
        Renderer2D withCopies(a.sdl, fonts, &copied), everyFrame(b.sdl, fonts, &turned);
        withCopies.DrawInto(a.surface);
        everyFrame.DrawInto(b.surface);
        withCopies.SetViewport(Viewport::Fit(540, 960));
        everyFrame.SetViewport(Viewport::Fit(540, 960));
        withCopies.SetDamageTracking(true);  // as the window draws
        for (int n = 0; n < 40; ++n) {
            const DrawList list = Frame(n);
            withCopies.Draw(list);
            everyFrame.Draw(list);
            SDL_RenderFlush(a.sdl);
            SDL_RenderFlush(b.sdl);
            int differing = 0, worst = 0;
            for (int y = 0; y < 960; ++y) {
                const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.surface->pixels) +
                                                                y * a.surface->pitch);
                const auto* q = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.surface->pixels) +
                                                                y * b.surface->pitch);
                for (int x = 0; x < 540; ++x)
                    for (int shift = 0; shift < 24; shift += 8) {
                        const int d =
                            std::abs(static_cast<int>((p[x] >> shift) & 255) - static_cast<int>((q[x] >> shift) & 255));
                        if (d > 6) ++differing;  // the turn's fixed-point steps round apart by a few
                        worst = std::max(worst, d);
                    }
            }
            EXPECT_EQ(differing, 0) << "frame " << n << ", at most " << worst << " apart";
        }
        EXPECT_GT(withCopies.stats().framesDrawnInParts, 20u);
    }
}

// A picture with ink in a few places along its rows, clear elsewhere.
SurfacePtr Dots() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0);
    for (int k = 0; k < 6; ++k) {
        const SDL_Rect dot{4 + k * 10, 6 + k * 9, 3 + k % 3, 4};
        SDL_FillRect(s.get(), &dot, 0xC0FFA040u + static_cast<Uint32>(k));
    }
    return s;
}

TEST(SparsePixels, PutBackGivesWhatWasTurned) {
    const SurfacePtr s = Dots();
    for (float angle : {0.f, 17.f, -130.5f}) {
        const int side = TurnedSide(64, 64, 32, 32);
        std::vector<std::uint32_t> turned(static_cast<std::size_t>(side * side));
        TurnJob job;
        job.source = s.get();
        job.pivotX = job.pivotY = 32;
        job.screenX = 200.4f;
        job.screenY = 100.7f;
        job.clockwiseDeg = angle;
        const TurnedBox box = Turn(job, 200 - side / 2, 100 - side / 2, turned.data(), side * 4, side);
        const SparsePixels kept = SparsePixels::Of(turned.data(), side * 4, box);
        std::vector<std::uint32_t> back(turned.size(), 0);
        kept.Put(back.data(), side * 4);
        EXPECT_EQ(back, turned) << angle << " degrees";
        EXPECT_LT(kept.bytes(), static_cast<std::size_t>((box.x1 - box.x0) * (box.y1 - box.y0)) * 4)
            << "mostly clear: kept in less than its box";
    }
}

TEST(SparsePixels, ARingsCutTurnsAsTheRingWould) {
    // A ring cut to its right half, turned: the cut is where turning the ring puts it.
    const PainterRegistry art = Fixture(false);
    const SurfacePtr ring = art.Paint("ring", 120, 120, nullptr);
    ASSERT_TRUE(ring);
    const int side = TurnedSide(120, 120, 60, 60), origin = 100 - side / 2;
    const FillSpec half{FillKind::Radial360, 2, true, 0.5f};
    for (float angle : {0.f, 33.f, 90.f, -150.f}) {
        TurnJob job;
        job.source = ring.get();
        job.pivotX = job.pivotY = 60;
        job.screenX = job.screenY = 100;
        std::vector<std::uint32_t> unturned(static_cast<std::size_t>(side * side)), cut(unturned.size(), 0),
            reference(unturned.size());
        const SparsePixels kept =
            SparsePixels::Of(unturned.data(), side * 4, Turn(job, origin, origin, unturned.data(), side * 4, side));
        job.clockwiseDeg = angle;
        job.fill = &half;
        kept.PutCut(cut.data(), side * 4, job, origin, origin);
        Turn(job, origin, origin, reference.data(), side * 4, side);
        // Away from the two cut lines, ink in one is ink in the other.
        const float a = angle * 3.14159265f / 180.f;
        int inked = 0;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const float dx = origin + i + 0.5f - 100, dy = origin + j + 0.5f - 100;
                // Distance from the line through the centre along the turned vertical.
                if (std::fabs(dx * std::cos(a) + dy * std::sin(a)) < 3.f) continue;
                const std::size_t at = static_cast<std::size_t>(j * side + i);
                // (The ring's soft edge samples a little differently at another angle.)
                const std::uint32_t mine = cut[at] >> 24, theirs = reference[at] >> 24;
                ASSERT_FALSE((mine > 128 && theirs < 40) || (theirs > 128 && mine < 40))
                    << angle << " degrees, pixel " << i << "," << j << ": " << mine << " against " << theirs;
                inked += mine > 128;
            }
        EXPECT_GT(inked, 300) << angle << " degrees: half the ring is there";
    }
}

}  // namespace
