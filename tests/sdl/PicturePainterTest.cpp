// The painter thread: pictures asked for ahead come out as the registry paints them,
// a picture not started is painted by the one who takes it, a size change forgets
// the queue, and the renderer's large tinted pictures look as SDL's modulation would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/sdl/PicturePainter.h"
#include "engine/sdl/Renderer2D.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

PainterRegistry Fixture() {
    PainterRegistry r;
    r.Add("disc", [](PaintCanvas& c, TextRenderer*) {
        c.Fill(sdf::Circle(c.width() / 2.f, c.height() / 2.f, c.width() / 3.f), Rgba{200, 120, 40, 255});
    });
    r.Add("block", [](PaintCanvas& c, TextRenderer*) {
        c.Fill([](float, float) { return -1.f; }, Rgba{200, 100, 50, 255});
    });
    r.Add("broken", [](PaintCanvas&, TextRenderer*) { throw std::runtime_error("cannot paint"); });
    return r;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(PicturePainter, PicturesAskedAheadAreTheRegistrysOwn) {
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    PicturePainter painter(art, kFonts);
    painter.Ask("disc@40", "disc", 40, 30);
    painter.Ask("disc@40", "disc", 40, 30);  // twice: painted once
    painter.Ask("block@8", "block", 8, 8);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (painter.paintedByThread() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(painter.paintedByThread(), 2u);
    const auto disc = painter.Take("disc@40", text);
    ASSERT_TRUE(disc);
    EXPECT_TRUE(SamePixels(disc.get(), art.Paint("disc", 40, 30, &text).get()));
    EXPECT_FALSE(painter.Take("disc@40", text)) << "taken once";
    EXPECT_FALSE(painter.Take("never@1", text)) << "never asked";
    // A painter that fails on the thread leaves the picture to the one who takes it.
    painter.Ask("broken@4", "broken", 4, 4);
    EXPECT_THROW(
        {
            if (!painter.Take("broken@4", text)) art.Paint("broken", 4, 4, &text);
        },
        std::runtime_error);
}

// Pictures asked for ahead stop at the budget; a picture a frame needs never does,
// and what is taken makes room again.
TEST(PicturePainter, AskingAheadStopsAtItsBudget) {
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    PicturePainter painter(art, kFonts);
    const int side = 1024;  // 4 MB each
    const int fit = static_cast<int>(PicturePainter::kAheadBytes / (side * side * 4));
    for (int k = 0; k <= fit; ++k) painter.Ask("block@" + std::to_string(k), "block", side, side, true);
    for (int k = 0; k < fit; ++k) EXPECT_TRUE(painter.Take("block@" + std::to_string(k), text)) << k;
    EXPECT_FALSE(painter.Take("block@" + std::to_string(fit), text)) << "past the budget";
    painter.Ask("needed", "block", side, side);
    EXPECT_TRUE(painter.Take("needed", text));
    painter.Ask("again", "block", side, side, true);  // room again after the takes
    EXPECT_TRUE(painter.Take("again", text));
}

// Held (before the first frame), the thread paints only what the frame needs.
TEST(PicturePainter, PicturesAskedAheadWaitWhileHeld) {
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    PicturePainter painter(art, kFonts);
    painter.HoldAhead(true);
    painter.Ask("later", "block", 64, 64, true);
    painter.Ask("now", "disc", 64, 64);
    painter.Drain();
    EXPECT_EQ(painter.paintedByThread(), 1u) << "only the picture needed now";
    EXPECT_TRUE(painter.Take("now", text));
    painter.HoldAhead(false);
    painter.Drain();
    EXPECT_EQ(painter.paintedByThread(), 2u);
    const auto later = painter.Take("later", text);
    ASSERT_TRUE(later);
    EXPECT_TRUE(SamePixels(later.get(), art.Paint("block", 64, 64, &text).get()));
}

TEST(PicturePainter, ClearForgetsWhatWasAsked) {
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    PicturePainter painter(art, kFonts);
    for (int k = 0; k < 20; ++k) painter.Ask("disc@" + std::to_string(k), "disc", 300 + k, 300);
    painter.Clear();
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(painter.Take("disc@" + std::to_string(k), text)) << k;
}

// A large picture under a tint goes through a pre-tinted copy in software; the
// result is what SDL's modulation would give.
TEST(PicturePainter, LargeTintedPictureBlendsAsModulationWould) {
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        Renderer2D renderer(sdl, fonts, &art);
        renderer.SetViewport(Viewport::Fit(540, 960));
        DrawItem floor;
        floor.width = 1080;
        floor.height = 1920;
        floor.color = {0, 0, 255, 255};
        DrawItem block = floor;
        block.sprite = "block";
        block.width = block.height = 600;  // 300 x 300 px
        block.color = {128, 255, 0, 128};
        for (int frame = 0; frame < 2; ++frame) renderer.Draw({floor, block});
        SDL_RenderFlush(sdl);
    }
    const Uint32 px =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + 480 * target->pitch)[270];
    // Source (200, 100, 50) x tint (128, 255, 0) / 255, alpha 128, over blue.
    const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
    EXPECT_NEAR(r, 100 * 128 / 255, 2);
    EXPECT_NEAR(g, 100 * 128 / 255, 2);
    EXPECT_NEAR(b, 255 * 127 / 255, 2);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace
