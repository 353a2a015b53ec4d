// The software renderer's shortcuts show what the plain path would: a straight fill is
// the strip of the picture it keeps, in place; what an opaque picture covers is not
// drawn, and whatever it leaves uncovered or lets through still is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <utility>

#include "SoftwareTarget.h"
#include "engine/sdl/PaintCanvas.h"
#include "engine/sdl/Renderer2D.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

// Every pixel tells where it is: red from x, green from y (160 x 160 canvas units,
// 80 x 80 pixels at half scale).
PainterRegistry Fixture() {
    PainterRegistry r;
    r.Add("grid", [](PaintCanvas& c, TextRenderer*) {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                c.Fill(sdf::Circle(x + 0.5f, y + 0.5f, 0.5f),
                       Rgba{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 90, 255});
    });
    r.Add("sheet", [](PaintCanvas& c, TextRenderer*) {
        c.Fill([](float, float) { return -1.f; }, Rgba{30, 200, 30, 255});
    });
    r.Add("dotted_sheet", [](PaintCanvas& c, TextRenderer*) {
        c.Fill([](float, float) { return -1.f; }, Rgba{30, 200, 30, 255});
        c.Fill(sdf::Circle(10, 10, 3), Rgba{255, 255, 255, 255});
    });
    r.Add("soft_disc", [](PaintCanvas& c, TextRenderer*) {
        c.Shadow(sdf::Circle(c.width() / 2.f, c.height() / 2.f, c.width() * 0.4f), Rgba{0, 0, 0, 150}, 8);
        c.Fill(sdf::Circle(c.width() / 2.f, c.height() / 2.f, c.width() * 0.4f), Rgba{40, 90, 220, 255});
    });
    r.Add("holed_sheet", [](PaintCanvas& c, TextRenderer*) {
        c.Fill(sdf::Subtract([](float, float) { return -1.f; }, sdf::Circle(40, 40, 6)), Rgba{30, 200, 30, 255});
    });
    return r;
}

DrawItem Rect(float x, float y, float w, float h, Rgba color) {
    DrawItem d;
    d.x = x, d.y = y, d.width = w, d.height = h;
    d.color = color;
    return d;
}

TEST(DrawShortcuts, StraightFillsShowTheStripTheyKeepInPlace) {
    SDL_Init(0);
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    struct Case {
        FillKind kind;
        int origin;
        // The grid's pixels that show (x0 <= x < x1, y0 <= y < y1, y down).
        int x0, x1, y0, y1;
    };
    const Case cases[] = {
        {FillKind::Horizontal, 0, 0, 24, 0, 80},  // from the left
        {FillKind::Horizontal, 1, 56, 80, 0, 80},
        {FillKind::Vertical, 0, 0, 80, 56, 80},  // from the bottom
        {FillKind::Vertical, 1, 0, 80, 0, 24},
    };
    for (const Case& c : cases) {
        SoftwareTarget t;
        Renderer2D renderer(t.sdl, fonts, &art);
        renderer.DrawInto(t.surface);
        renderer.SetViewport(Viewport::Fit(540, 960));
        DrawItem grid = Rect(0, 0, 160, 160, Rgba{255, 255, 255, 255});
        grid.sprite = "grid";
        grid.filled = true;
        grid.fill = {c.kind, c.origin, true, 0.3f};
        renderer.Draw({grid});
        SDL_RenderFlush(t.sdl);
        // The canvas centre is output pixel (270, 480): the grid's corner is at (230, 440).
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const Uint32 p = t.At(230 + x, 440 + y);
                const bool shown = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                if (shown)
                    ASSERT_EQ(p, 0xFF000000u | Uint32(x * 2) << 16 | Uint32(y * 2) << 8 | 90u)
                        << "kind " << int(c.kind) << " origin " << c.origin << " at " << x << "," << y;
                else
                    ASSERT_EQ(p, 0xFF120A08u)
                        << "kind " << int(c.kind) << " origin " << c.origin << " at " << x << "," << y;
            }
    }
}

TEST(DrawShortcuts, WhatAnOpaquePictureLeavesUncoveredOrLetsThroughIsDrawn) {
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    struct Case {
        const char* name;
        const char* sheet;
        float alpha, x;  // the sheet is the canvas's size, at x
        bool redAtHole, redAtLeftEdge, redInside;
    };
    const Case cases[] = {
        {"covering", "sheet", 1.f, 0, false, false, false},
        {"see-through", "sheet", 0.6f, 0, true, true, true},
        {"with a hole", "holed_sheet", 1.f, 0, true, false, false},
        {"a pixel short of the edge", "sheet", 1.f, 2, false, true, false},
    };
    for (const Case& c : cases) {
        SoftwareTarget t;
        Renderer2D renderer(t.sdl, fonts, &art);
        renderer.DrawInto(t.surface);
        renderer.SetViewport(Viewport::Fit(540, 960));
        renderer.SetDamageTracking(true);
        for (int n = 0; n < 4; ++n) {
            DrawList list;
            list.push_back(Rect(0, 0, 1080, 1920, Rgba{255, 0, 0, 255}));  // red under everything
            DrawItem sheet = Rect(c.x, 0, 1080, 1920, Rgba{255, 255, 255, 255});
            sheet.sprite = c.sheet;
            sheet.alpha = c.alpha;
            list.push_back(sheet);
            // Something small changing on the sheet: the later frames redraw only its part.
            list.push_back(Rect(-300 + n * 4.f, 600, 20, 20, Rgba{0, 0, 255, 255}));
            if (n == 3) {
                // The window lost its pixels: a whole frame, with every picture known.
                SDL_SetClipRect(t.surface, nullptr);  // the renderer leaves its last clip on it
                SDL_FillRect(t.surface, nullptr, 0);
                renderer.Invalidate();
            }
            renderer.Draw(list);
            SDL_RenderFlush(t.sdl);
            const auto red = [&](int x, int y) { return ((t.At(x, y) >> 16) & 255) > 100; };
            EXPECT_EQ(red(40, 40), c.redAtHole) << c.name << ", frame " << n;
            EXPECT_EQ(red(0, 500), c.redAtLeftEdge) << c.name << ", frame " << n;
            EXPECT_EQ(red(300, 500), c.redInside) << c.name << ", frame " << n;
            EXPECT_EQ(t.At(120 + n * 2, 180), 0xFF0000FFu) << c.name << ", frame " << n << ": the square";
        }
        EXPECT_GE(renderer.stats().framesDrawnInParts, 2u) << c.name;
    }
}

TEST(DrawShortcuts, APictureWithAnOpaqueMiddleLooksAsOneBlendedCopy) {
    // The middle goes as a plain copy and the rim blended: the same as SDL's one blend.
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    SoftwareTarget t;
    Renderer2D renderer(t.sdl, fonts, &art);
    renderer.DrawInto(t.surface);
    renderer.SetViewport(Viewport::Fit(540, 960));
    DrawItem under = Rect(0, 0, 1080, 1920, Rgba{255, 0, 0, 255});
    DrawItem disc = Rect(-41, 77, 400, 300, Rgba{255, 255, 255, 255});
    disc.sprite = "soft_disc";
    renderer.Draw({under, disc});
    SDL_RenderFlush(t.sdl);
    const SurfacePtr painted = art.Paint("soft_disc", 200, 150, nullptr);
    ASSERT_TRUE(painted);
    SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(expected.get(), nullptr, 0xFFFF0000u);
    SDL_SetSurfaceBlendMode(painted.get(), SDL_BLENDMODE_BLEND);
    // The disc's centre is at canvas (-41, 77): output (249.5, 441.5), its corner at (150, 367).
    SDL_Rect at{150, 367, 200, 150};
    SDL_BlitSurface(painted.get(), nullptr, expected.get(), &at);
    int differing = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            differing += t.At(x, y) != reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) +
                                                                       y * expected->pitch)[x];
    EXPECT_EQ(differing, 0);
}

TEST(DrawShortcuts, AOneColourPictureTintsAsAnyOther) {
    // A tinted sheet of one colour is filled, a sheet with a dot is tinted pixel by
    // pixel: away from the dot they agree, through a fade.
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    SoftwareTarget plain, dotted;
    Renderer2D a(plain.sdl, fonts, &art), b(dotted.sdl, fonts, &art);
    a.DrawInto(plain.surface);
    b.DrawInto(dotted.surface);
    a.SetViewport(Viewport::Fit(540, 960));
    b.SetViewport(Viewport::Fit(540, 960));
    for (int n = 0; n < 4; ++n) {
        const Rgba tint{200, 120, 60, static_cast<std::uint8_t>(60 + n * 50)};
        for (auto [renderer, sheet] : {std::pair{&a, "sheet"}, std::pair{&b, "dotted_sheet"}}) {
            DrawItem under = Rect(0, 0, 1080, 1920, Rgba{255, 0, 0, 255});
            DrawItem over = Rect(0, 0, 1080, 1920, tint);
            over.sprite = sheet;
            renderer->Draw({under, over});
        }
        SDL_RenderFlush(plain.sdl);
        SDL_RenderFlush(dotted.sdl);
        EXPECT_EQ(plain.At(300, 500), dotted.At(300, 500)) << "tint alpha " << int(tint.a);
        EXPECT_NE(plain.At(300, 500), 0xFFFF0000u) << "the sheet shows";
    }
}

}  // namespace

// A full sheet painted in one step gives the pixels a shape covering the canvas gives,
// over a picture already there, opaque or see-through.
TEST(SheetFill, IsWhatACoveringShapePaints) {
    const Rgba colours[] = {{8, 10, 24, 255}, {200, 40, 90, 128}, {255, 255, 255, 1}};
    for (const Rgba& colour : colours) {
        SCOPED_TRACE(static_cast<int>(colour.a));
        PaintCanvas sheet(37, 23), shaped(37, 23);
        for (PaintCanvas* c : {&sheet, &shaped}) c->Fill(sdf::Circle(12, 11, 9), Rgba{30, 160, 70, 200});
        sheet.FillAll(colour);
        shaped.Fill(sdf::RoundRect(18.5f, 11.5f, 20.5f, 13.5f, 0), colour);
        const SDL_Surface* a = sheet.surface();
        const SDL_Surface* b = shaped.surface();
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x],
                          static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x])
                    << x << "," << y;
    }
}
