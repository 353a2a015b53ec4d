// The renderer's own blend loops give SDL's pixels: pictures blended over both window
// formats, one colour over a rect, at odd widths (the vector loop and its tail), cut
// by the target's edges and a clip; and a renderer drawing into its surface draws
// what SDL alone draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/sdl/Blend.h"
#include "engine/sdl/PaintCanvas.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SoftwareTurn.h"

using namespace engine::sdl;

namespace {

// Checks the blend loops by drawing the same thing twice, once by the engine and once by SDL, on
// two targets that start with identical pixels, then comparing the results pixel by pixel. The
// functions whose names end in Once check one vector width, and the tests that call them switch
// the width between calls. The clipping test uses SDL's own clipping as its reference. The last
// two tests move up to Renderer2D and compare whole scenes, one renderer drawing straight into the
// surface and the other going through SDL. Random pixels come from fixed seeds, so a failure
// repeats exactly.
struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    // The row offset is added in bytes, since pitch counts bytes and may be more than w * 4; only
    // then does x count 32-bit pixels. Nothing checks the range, so x and y must lie inside the
    // surface, and the format must be a 32-bit one.
    Uint32& At(int x, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]; }
};

// Pixels whose alpha comes from `alphas` in turn, colours and the target's alpha at random.
void FillPicture(Surface& p, const std::vector<Uint32>& alphas, std::mt19937& random) {
    // The count runs on from row to row, so the alphas fall differently on each row unless the
    // width is a multiple of their number. With {0, 0, 0, 0, 7} at width 4, row 0 is wholly clear
    // and row 1 starts with 7.
    int n = 0;
    for (int y = 0; y < p.s->h; ++y)
        for (int x = 0; x < p.s->w; ++x) p.At(x, y) = alphas[n++ % alphas.size()] << 24 | (random() & 0xFFFFFFu);
}

// Alpha is random here too, so blending into a target that is itself partly clear gets checked
// wherever the target keeps its alpha.
void FillRandom(Surface& p, std::mt19937& random) {
    for (int y = 0; y < p.s->h; ++y)
        for (int x = 0; x < p.s->w; ++x) p.At(x, y) = static_cast<Uint32>(random());
}

// `to` starts as `from` is.
void Same(Surface& from, Surface& to) {
    for (int y = 0; y < from.s->h; ++y)
        for (int x = 0; x < from.s->w; ++x) to.At(x, y) = from.At(x, y);
}

// The bits the target keeps: all of ARGB8888, the colour of XRGB8888.
Uint32 Kept(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu; }

// SDL's RGB888 is a 32-bit format with an unused top byte, which is why comparisons go through
// Kept: what either side leaves in that byte does not matter.
const Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

// Runs with whichever vector width the caller has chosen. A failed ASSERT returns from this
// function only, so the calling test still goes on to its next width.
void PicturesBlendAsSdlBlendsThemOnce() {
    // Runs of one alpha (whole clear or opaque groups take shortcuts) and mixed ones.
    const std::vector<std::vector<Uint32>> alphaSets = {{0},
                                                        {255},
                                                        {1},
                                                        {254},
                                                        {127, 128, 129},
                                                        {0, 255, 0, 255, 0},
                                                        {0, 0, 0, 0, 7},
                                                        {255, 255, 255, 255, 200},
                                                        {0, 1, 2, 64, 128, 192, 253, 254, 255, 90, 17}};
    // Widths below, at and just past multiples of 4 and 8, so that leftovers of several sizes
    // occur. 131, for example, is 16 vectors of eight or 32 of four, with 3 pixels over each time.
    const int widths[] = {1, 3, 4, 5, 7, 8, 12, 15, 16, 17, 131};
    std::mt19937 random(11);
    for (Uint32 format : kFormats)
        for (const auto& alphas : alphaSets)
            for (int w : widths) {
                // Only the targets change format; the picture is ARGB8888 throughout. Three rows
                // make the loops step by the pitch as well as along a row.
                Surface picture(w, 3, SDL_PIXELFORMAT_ARGB8888), ours(w, 3, format), sdl(w, 3, format);
                FillPicture(picture, alphas, random);
                FillRandom(ours, random);
                // The twin has to be taken before either side blends, since both results depend on
                // what was underneath.
                Same(ours, sdl);
                SDL_SetSurfaceBlendMode(picture.s, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(picture.s, nullptr, sdl.s, nullptr);
                const SDL_Rect all{0, 0, w, 3};
                // The return value matters as much as the pixels: with a wholly clear picture, a
                // call that refused to draw could still leave the expected pixels behind.
                ASSERT_TRUE(BlitOver(picture.s, all, ours.s, 0, 0, all));
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(ours.At(x, y) & Kept(format), sdl.At(x, y) & Kept(format))
                            << SDL_GetPixelFormatName(format) << " width " << w << " at " << x << "," << y << " source "
                            << std::hex << picture.At(x, y);
            }
}

TEST(BlendLoops, PicturesBlendAsSdlBlendsThem) {
    for (bool wide : {false, true}) {
        if (!UseWideVectors(wide)) continue;  // not on this processor
        // The messages inside the helper do not name the vector width, so the trace adds it to any
        // failure in this scope.
        SCOPED_TRACE(wide ? "eight pixels a vector" : "four pixels a vector");
        PicturesBlendAsSdlBlendsThemOnce();
    }
    // The choice of width outlives this test, so it is set back to wide for the tests that follow,
    // whatever the loop above ended on.
    UseWideVectors(true);
}

// The reference is a copy tinted with TintPixel and blended by SDL. This shows that the combined
// loop agrees with TintPixel, not that TintPixel itself is right.
void TintedPicturesBlendAsATintedCopyBlendsBySdlOnce() {
    // Alphas at both ends and close to them (0, 1, 255) and in between, with colour channels at 0,
    // 254 and 255 too, where differences in rounding tend to show.
    const Rgba tints[] = {{255, 255, 255, 255}, {255, 255, 255, 1},  {255, 255, 255, 128}, {0, 0, 0, 255},
                          {200, 120, 60, 61},   {17, 255, 254, 200}, {255, 255, 255, 0}};
    const int widths[] = {1, 4, 6, 9, 33};
    std::mt19937 random(13);
    for (Uint32 format : kFormats)
        for (const Rgba& tint : tints)
            for (int w : widths) {
                Surface picture(w, 2, SDL_PIXELFORMAT_ARGB8888), tinted(w, 2, SDL_PIXELFORMAT_ARGB8888),
                    ours(w, 2, format), sdl(w, 2, format);
                // Nine alphas do not divide evenly into groups of four or eight, so on the wider
                // pictures each vector along a row begins at another place in the pattern.
                FillPicture(picture, {0, 255, 1, 254, 128, 77, 255, 255, 0}, random);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < w; ++x) tinted.At(x, y) = TintPixel(picture.At(x, y), tint);
                FillRandom(ours, random);
                Same(ours, sdl);
                SDL_SetSurfaceBlendMode(tinted.s, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(tinted.s, nullptr, sdl.s, nullptr);
                const SDL_Rect all{0, 0, w, 2};
                // Packed in ARGB8888 order: {200, 120, 60, 61} becomes 0x3DC8783C. The casts come
                // before the shifts because an 8-bit value is promoted to int, and 255 << 24 does
                // not fit in a signed one.
                const Uint32 argb = Uint32(tint.a) << 24 | Uint32(tint.r) << 16 | Uint32(tint.g) << 8 | tint.b;
                ASSERT_TRUE(BlitTintedOver(picture.s, all, ours.s, 0, 0, all, argb));
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(ours.At(x, y) & Kept(format), sdl.At(x, y) & Kept(format))
                            << SDL_GetPixelFormatName(format) << " tint " << std::hex << argb << std::dec << " width "
                            << w << " at " << x << "," << y;
            }
}

// The helper seeds its generator afresh on each call, so both vector widths are given the same
// pictures and targets.
TEST(BlendLoops, TintedPicturesBlendAsATintedCopyBlendsBySdl) {
    for (bool wide : {false, true}) {
        if (!UseWideVectors(wide)) continue;  // not on this processor
        SCOPED_TRACE(wide ? "eight pixels a vector" : "four pixels a vector");
        TintedPicturesBlendAsATintedCopyBlendsBySdlOnce();
    }
    UseWideVectors(true);
}

void OneColourBlendsAsAPictureOfThatColourOnce() {
    // Alpha 0x7F and 0x80 lie on either side of the middle, and 0x00, 0x01, 0xFE and 0xFF are the
    // ends and their neighbours. The first colour is white but wholly clear, so its white must not
    // show.
    const Uint32 colours[] = {0x00FFFFFFu, 0x01FF0000u, 0x7F102030u, 0x80FFFFFFu,
                              0xB8000000u, 0xFE00FF00u, 0xFF123456u};
    const int widths[] = {1, 5, 8, 19};
    std::mt19937 random(5);
    for (Uint32 format : kFormats)
        for (Uint32 colour : colours)
            for (int w : widths) {
                Surface sheet(w, 2, SDL_PIXELFORMAT_ARGB8888), ours(w, 2, format), sdl(w, 2, format);
                // SDL_FillRect stores the value as it is, alpha included, without blending. The
                // sheet is therefore an even see-through picture, and the blending happens in the
                // blit below.
                SDL_FillRect(sheet.s, nullptr, colour);
                FillRandom(ours, random);
                Same(ours, sdl);
                SDL_SetSurfaceBlendMode(sheet.s, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(sheet.s, nullptr, sdl.s, nullptr);
                const SDL_Rect all{0, 0, w, 2};
                ASSERT_TRUE(FillOver(ours.s, all, all, colour));
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(ours.At(x, y) & Kept(format), sdl.At(x, y) & Kept(format))
                            << SDL_GetPixelFormatName(format) << " colour " << std::hex << colour << std::dec
                            << " width " << w << " at " << x << "," << y;
            }
}

TEST(BlendLoops, OneColourBlendsAsAPictureOfThatColour) {
    for (bool wide : {false, true}) {
        if (!UseWideVectors(wide)) continue;  // not on this processor
        SCOPED_TRACE(wide ? "eight pixels a vector" : "four pixels a vector");
        OneColourBlendsAsAPictureOfThatColourOnce();
    }
    UseWideVectors(true);
}

TEST(BlendLoops, WhatFallsOutsideTheClipTheTargetOrTheSourceIsLeftAlone) {
    // x and y place the corner of `from` before anything is cut. Cutting the source on its left or
    // top must move the drawn corner by the same amount.
    struct Case {
        const char* name;
        SDL_Rect from;  // of the 23 x 17 picture
        int x, y;       // where `from` goes in the 40 x 30 target
        SDL_Rect clip;
        bool fill;  // a colour over the rect at (x, y) the size of `from`, instead of the picture
    };
    // In "a part reaching past the picture", {15, -2, 20, 30} keeps only 8 columns and 17 rows of
    // the picture. Two rows are lost above it, so drawing starts at y = 3 instead of 1 and covers
    // x 1 to 8, y 3 to 19.
    const Case cases[] = {
        {"inside", {0, 0, 23, 17}, 5, 6, {0, 0, 40, 30}, false},
        {"over the top left", {0, 0, 23, 17}, -7, -4, {0, 0, 40, 30}, false},
        {"over the bottom right", {0, 0, 23, 17}, 30, 22, {0, 0, 40, 30}, false},
        {"cut by a clip", {0, 0, 23, 17}, 3, 2, {9, 5, 11, 8}, false},
        {"part of the picture", {4, 3, 9, 7}, 12, 10, {0, 0, 40, 30}, false},
        {"a part reaching past the picture", {15, -2, 20, 30}, 1, 1, {0, 0, 40, 30}, false},
        {"a clip wider than the target", {0, 0, 23, 17}, 25, -3, {-10, -10, 80, 80}, false},
        {"nowhere near", {0, 0, 23, 17}, 50, 40, {0, 0, 40, 30}, false},
        {"a fill cut by the edge and a clip", {0, 0, 23, 17}, -5, 20, {2, 0, 30, 27}, true},
        {"a fill outside the clip", {0, 0, 23, 17}, 0, 0, {30, 20, 5, 5}, true},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        Surface picture(23, 17, SDL_PIXELFORMAT_ARGB8888), ours(40, 30, SDL_PIXELFORMAT_ARGB8888),
            sdl(40, 30, SDL_PIXELFORMAT_ARGB8888);
        FillPicture(picture, {0, 255, 90, 200, 255}, random);
        // A fill has no picture, so SDL's side blends a sheet of the same colour as its reference.
        if (c.fill) SDL_FillRect(picture.s, nullptr, 0x9033AA55u);
        FillRandom(ours, random);
        Same(ours, sdl);
        SDL_SetSurfaceBlendMode(picture.s, SDL_BLENDMODE_BLEND);
        // SDL cuts the clip to the surface when it is set, so {-10, -10, 80, 80} becomes {0, 0,
        // 40, 30}. The engine's calls get the clip uncut and have to keep inside the target
        // themselves.
        SDL_SetClipRect(sdl.s, &c.clip);
        // SDL ignores the width and height of `at` and writes the rect it really drew back into
        // it, so it has to be a local that can change.
        SDL_Rect from = c.from, at{c.x, c.y, 0, 0};
        SDL_BlitSurface(picture.s, &from, sdl.s, &at);
        // True means the formats were handled, not that something was drawn: "nowhere near"
        // touches no pixel and must still return true.
        if (c.fill)
            ASSERT_TRUE(FillOver(ours.s, SDL_Rect{c.x, c.y, 23, 17}, c.clip, 0x9033AA55u)) << c.name;
        else
            ASSERT_TRUE(BlitOver(picture.s, c.from, ours.s, c.x, c.y, c.clip)) << c.name;
        // The whole target is compared, not just the drawn part, so a pixel written outside the
        // clip fails as well.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(ours.At(x, y), sdl.At(x, y)) << c.name << " at " << x << "," << y;
    }
}

TEST(BlendLoops, OpaqueCopiesAndFormatsNotHandled) {
    std::mt19937 random(9);
    Surface picture(13, 9, SDL_PIXELFORMAT_ARGB8888), target(20, 20, SDL_PIXELFORMAT_ARGB8888);
    FillPicture(picture, {0, 80, 255}, random);
    FillRandom(target, random);
    // Copied as it is, clear pixels too.
    ASSERT_TRUE(BlitOver(picture.s, SDL_Rect{0, 0, 13, 9}, target.s, 4, 5, SDL_Rect{0, 0, 20, 20}, false));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(target.At(4 + x, 5 + y), picture.At(x, y));
    // Other formats are left to SDL: nothing is drawn.
    for (Uint32 format : {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_ABGR8888}) {
        SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, format);
        SDL_FillRect(other, nullptr, 0x1234);
        const SDL_Rect all{0, 0, 20, 20};
        // These are EXPECTs so that a failure still reaches the SDL_FreeSurface below.
        EXPECT_FALSE(BlitOver(picture.s, SDL_Rect{0, 0, 13, 9}, other, 0, 0, all)) << SDL_GetPixelFormatName(format);
        EXPECT_FALSE(FillOver(other, all, all, 0x80FFFFFFu)) << SDL_GetPixelFormatName(format);
        // Only the first two bytes are read, which suits both formats on a little-endian machine:
        // RGB565 holds 0x1234 as a whole pixel, ABGR8888 as the low half of 0x00001234.
        EXPECT_EQ(*static_cast<Uint16*>(other->pixels), 0x1234) << SDL_GetPixelFormatName(format);
        EXPECT_FALSE(BlitOver(other, all, target.s, 0, 0, all)) << "source " << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(other);
    }
}

// A renderer blending into its surface draws what the same renderer draws through SDL.
PainterRegistry Fixture() {
    PainterRegistry r;
    r.Add("backdrop", [](PaintCanvas& c, TextRenderer*) {
        // Opaque bands 8 rows high, each shape centred 4 below its top with a half height of 4.
        // Red climbs from 0 to 248 while blue falls from 255 to 7, then both start over at y =
        // 256, so a copy shifted by one band shows.
        for (int y = 0; y < c.height(); y += 8)
            c.Fill(sdf::RoundRect(c.width() / 2.f, y + 4.f, c.width() / 2.f, 4, 0),
                   Rgba{static_cast<std::uint8_t>(y % 256), 90, static_cast<std::uint8_t>(255 - y % 256), 255});
    });
    r.Add("soft_disc", [](PaintCanvas& c, TextRenderer*) {
        c.Shadow(sdf::Circle(c.width() / 2.f, c.height() / 2.f, c.width() * 0.35f), Rgba{0, 0, 0, 150}, 10);
        c.Fill(sdf::Circle(c.width() / 2.f, c.height() / 2.f, c.width() * 0.35f), Rgba{40, 90, 220, 255});
        c.Fill(sdf::Circle(c.width() * 0.3f, c.height() * 0.3f, 12), Rgba{250, 240, 10, 120});
    });
    r.Add("dim", [](PaintCanvas& c, TextRenderer*) { c.FillAll(Rgba{10, 5, 30, 150}); });
    r.Add("vignette", [](PaintCanvas& c, TextRenderer*) {
        c.FillAll(Rgba{0, 0, 0, 60});
        c.Fill(sdf::Circle(c.width() / 2.f, c.height() / 2.f, c.width() * 0.3f), Rgba{0, 0, 0, 30});
    });
    return r;
}

// x and y give the item's centre in canvas units from the middle of the canvas, y upwards. In a
// 540 x 960 viewport, (-41, 77) lands at output (249.5, 441.5).
DrawItem Item(const char* sprite, float x, float y, float w, float h) {
    DrawItem d;
    d.sprite = sprite;
    d.x = x, d.y = y, d.width = w, d.height = h;
    return d;
}

// Frame `n` of a scene with each kind of item the renderer's own loops draw.
DrawList Scene(int n) {
    DrawList list;
    list.push_back(Item("backdrop", 0, 0, 1080, 1920));
    // 37 units are 18.5 output pixels, so the disc's left edge falls on a half pixel in one frame
    // and on a whole one in the next: 149.5, 168, 186.5.
    DrawItem disc = Item("soft_disc", -41.f + n * 37.f, 77, 400, 300);  // moves: drawn in parts
    list.push_back(disc);
    DrawItem turned = Item("soft_disc", 200, -500, 360, 360);
    turned.rotation = 25.f + n * 9.f;
    list.push_back(turned);
    DrawItem tinted = Item("soft_disc", -250, 500, 300, 300);
    tinted.color = Rgba{255, 180, 120, 255};
    tinted.alpha = 0.3f + n * 0.1f;
    list.push_back(tinted);
    DrawItem clipped = Item("soft_disc", 300, 300, 400, 400);
    clipped.clipped = true;
    clipped.clipX = 200, clipped.clipY = 150, clipped.clipWidth = 170, clipped.clipHeight = 230;
    list.push_back(clipped);
    // Small: SDL's copy, under a large one of ours.
    list.push_back(Item("soft_disc", -300, -700, 120, 120));
    DrawItem vignette = Item("vignette", 0, 0, 1080, 1920);
    list.push_back(vignette);
    DrawItem dim = Item("dim", 0, 0, 1080, 1920);
    dim.color = Rgba{255, 255, 255, 255};
    // Full strength in frames 0 to 2, then 0.6, 0.8 and 1. The still frames come first because a
    // change over the whole canvas leaves no smaller part to redraw.
    dim.alpha = n < 3 ? 1.f : 0.2f * n;  // fading: the whole frame changes
    list.push_back(dim);
    DrawItem bar;  // an opaque plain rect at a fraction of a pixel
    bar.x = -333.3f + n * 0.7f, bar.y = 640.6f, bar.width = 301.9f, bar.height = 45.3f;
    bar.color = Rgba{200, 30, 90, 255};
    list.push_back(bar);
    DrawItem box;  // a see-through plain rect (a message box's dim)
    box.x = -100, box.y = -300, box.width = 500, box.height = 420;
    box.color = Rgba{20, 40, 60, 140};
    list.push_back(box);
    return list;
}

TEST(BlendLoops, ARendererDrawingIntoItsSurfaceDrawsWhatSdlDraws) {
    SDL_Init(0);
    const PainterRegistry art = Fixture();
    FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    for (Uint32 format : kFormats) {
        Surface ownTarget(540, 960, format), sdlTarget(540, 960, format);
        SDL_Renderer* ownSdl = SDL_CreateSoftwareRenderer(ownTarget.s);
        SDL_Renderer* plainSdl = SDL_CreateSoftwareRenderer(sdlTarget.s);
        {
            // The inner block ends both Renderer2D objects before the SDL renderers they were
            // given are destroyed.
            Renderer2D own(ownSdl, fonts, &art), plain(plainSdl, fonts, &art);
            // The one difference between the two renderers. The surface must be the one ownSdl
            // renders to, since some items still go through SDL.
            own.DrawInto(ownTarget.s);
            for (Renderer2D* r : {&own, &plain}) {
                r->SetViewport(Viewport::Fit(540, 960));
                r->SetDamageTracking(true);
            }
            for (int n = 0; n < 6; ++n) {
                const DrawList list = Scene(n);
                own.Draw(list);
                plain.Draw(list);
                // SDL may hold drawing commands back until a flush, so the pixels are not read
                // before it.
                SDL_RenderFlush(ownSdl);
                SDL_RenderFlush(plainSdl);
                // The targets are not cleared between frames, so a wrong pixel can also surface in
                // a later frame that redraws only parts. The count goes up only on a mismatch, and
                // the first one gives its place to the message.
                int differing = 0, firstX = -1, firstY = -1;
                for (int y = 0; y < 960; ++y)
                    for (int x = 0; x < 540; ++x)
                        if ((ownTarget.At(x, y) & Kept(format)) != (sdlTarget.At(x, y) & Kept(format)) &&
                            differing++ == 0)
                            firstX = x, firstY = y;
                ASSERT_EQ(differing, 0) << SDL_GetPixelFormatName(format) << " frame " << n << ", first at " << firstX
                                        << "," << firstY;
            }
            EXPECT_GE(own.stats().framesDrawnInParts, 1u);
        }
        SDL_DestroyRenderer(ownSdl);
        SDL_DestroyRenderer(plainSdl);
    }
}

TEST(BlendLoops, AWindowsRendererIsDrawnIntoInTheOrderOfTheItems) {
    // A window's software renderer queues SDL's copies; the renderer finds the window's
    // surface itself and lets the queue land before drawing into it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The offscreen driver lets a window be made on a machine without a display.
        ASSERT_EQ(SDL_VideoInit("offscreen"), 0) << SDL_GetError();
    }
    SDL_Window* window = SDL_CreateWindow("blend", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* windowSdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(windowSdl) << SDL_GetError();
    const PainterRegistry art = Fixture();
    FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    Surface sdlTarget(540, 960, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plainSdl = SDL_CreateSoftwareRenderer(sdlTarget.s);
    {
        Renderer2D own(windowSdl, fonts, &art), plain(plainSdl, fonts, &art);
        for (Renderer2D* r : {&own, &plain}) r->SetViewport(Viewport::Fit(540, 960));
        for (int n = 0; n < 3; ++n) {
            // The small disc goes through SDL and lies beneath the vignette. If its copy were
            // still queued when the vignette was drawn directly, it would land on top instead.
            own.Draw(Scene(n));
            plain.Draw(Scene(n));
            SDL_RenderFlush(windowSdl);
            SDL_RenderFlush(plainSdl);
            SDL_Surface* shown = SDL_GetWindowSurface(window);
            // Without a surface the engine can draw into, the comparison would not reach its own
            // loops.
            ASSERT_TRUE(shown && CanDrawInto(shown));
            int differing = 0;
            for (int y = 0; y < 960; ++y)
                for (int x = 0; x < 540; ++x)
                    differing += (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) +
                                                                  y * shown->pitch)[x] &
                                  0xFFFFFFu) != (sdlTarget.At(x, y) & 0xFFFFFFu);
            ASSERT_EQ(differing, 0) << "frame " << n;
        }
    }
    SDL_DestroyRenderer(plainSdl);
    // The renderer goes before the window it draws to.
    SDL_DestroyRenderer(windowSdl);
    SDL_DestroyWindow(window);
}

}  // namespace
