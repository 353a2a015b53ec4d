// Redrawing only what changed gives the same pixels as drawing every frame whole, and
// a screen given only the rects reported changed shows them too:
// moving, turning, scaled, tinted, appearing and vanishing pictures (low in the list,
// shifting the rest), pictures trading places in the stack, clipped pictures and changing
// text.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/sdl/Renderer2D.h"

using namespace engine::sdl;

namespace {

// Plays a scene through two renderers, one tracking damage and one drawing each frame whole, and
// expects equal pixels after every frame. A third surface stands for the screen and receives only
// the rects the tracking renderer reports. Frame order matters, because outside the redrawn parts
// the tracked target still holds pixels from earlier frames. An error made in one frame can
// therefore show up in a later one.
const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

PainterRegistry Fixture() {
    PainterRegistry r;
    r.Add("wall", [](PaintCanvas& c, TextRenderer*) {
        // A shape is filled where its distance is negative, so a constant -1 covers the whole
        // canvas.
        c.Fill([](float, float) { return -1.f; },
               VerticalGradient(0, Rgba{90, 40, 30, 255}, c.height(), Rgba{30, 10, 10, 255}));
        for (int k = 0; k < 12; ++k) c.Fill(sdf::Circle(40.f + 37 * k, 60.f + 70 * k, 9), Rgba{255, 220, 170, 60});
    });
    r.Add("plate", [](PaintCanvas& c, TextRenderer*) {
        const float w = c.width(), h = c.height();
        c.Fill(sdf::Circle(w / 2, h / 2, w / 2 - 2), Rgba{200, 130, 70, 255});
        // A plain disc looks the same at any angle. This bar and the spot off the centre make a
        // wrongly turned or stale plate visible.
        c.Fill(sdf::Segment(w * 0.2f, h / 2, w * 0.8f, h / 2, 6), Rgba{90, 40, 20, 220});
        c.Fill(sdf::Circle(w * 0.75f, h * 0.3f, 8), Rgba{255, 255, 255, 200});
    });
    r.Add("panel", [](PaintCanvas& c, TextRenderer*) {
        c.Fill(sdf::RoundRect(c.width() / 2.f, c.height() / 2.f, c.width() / 2.f - 6, c.height() / 2.f - 6, 20),
               Rgba{240, 230, 210, 255});
    });
    return r;
}

DrawItem Picture(const char* sprite, float x, float y, float w, float h) {
    DrawItem d;
    d.sprite = sprite;
    d.x = x, d.y = y, d.width = w, d.height = h;
    return d;
}

// The list depends on n alone. The number of puffs goes 0, 3, 2, 1 and round again, so the items
// after them change their index from frame to frame even when they stay still themselves.
DrawList Frame(int n) {
    DrawList l;
    l.push_back(Picture("wall", 0, 0, 1080, 1920));
    // Puffs low in the list that come and go, shifting everything after them.
    for (int k = 0; k < (n * 7) % 4; ++k) l.push_back(Picture("plate", -450 + k * 60.f, 850 - n * 3.f, 40, 40));
    // Two overlapping pictures that trade places in the stack now and then.
    DrawItem under = Picture("panel", 350, -750, 200, 120), over = Picture("plate", 400, -720, 140, 140);
    // Happens in frames 4, 10, 16 and 22. The items are the same before and after and only their
    // order differs, so comparing them one by one without regard to order would miss it.
    if (n % 6 == 4) std::swap(under, over);
    l.push_back(under);
    l.push_back(over);
    DrawItem scaled = Picture("panel", -100, 250, 500, 200);  // under the turning plate
    scaled.scaleX = scaled.scaleY = 1.013f;                   // still, but not at its painted size
    l.push_back(scaled);
    DrawItem turning = Picture("plate", 0, 0, 600, 600);
    // The turning plate touches the scaled panel, so parts of a resampled picture get redrawn and
    // must match the same picture drawn whole.
    turning.rotation = n * 7.3f;
    l.push_back(turning);
    DrawItem moving = Picture("plate", -400 + n * 23.f, -500, 120, 120);
    l.push_back(moving);
    // A page sliding past the edges of its mask.
    DrawItem sliding = Picture("plate", -420 + n * 31.f, 300, 260, 260);
    // The mask stays where it is while the plate moves 31 units a frame, so the visible part
    // changes at the edges of the mask.
    sliding.clipped = true;
    sliding.clipX = -250, sliding.clipY = 180, sliding.clipWidth = 400, sliding.clipHeight = 300;
    l.push_back(sliding);
    // When it goes, the list no longer holds it, yet the area it covered has to be redrawn.
    if (n % 5 < 3) {  // comes and goes
        DrawItem dim;
        dim.x = 200, dim.y = -200, dim.width = 500, dim.height = 400;
        dim.color = {0, 0, 0, static_cast<std::uint8_t>(60 + n * 9)};
        l.push_back(dim);
    }
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    // Every third frame repeats one right-to-left word; the others carry the frame number, so
    // their text is new each time.
    label.text = n % 3 == 0 ? "سلام" : "zerafin " + std::to_string(n);
    label.x = 300, label.y = 700, label.width = 300, label.height = 100;
    label.fontSize = 60;
    label.color = {255, 255, 255, 255};
    l.push_back(label);
    return l;
}

TEST(DamageTracking, PartsDrawnGiveTheWholeFrame) {
    SDL_Init(0);
    const PainterRegistry art = Fixture();
    FontLibrary fonts(kFonts);
    SDL_Surface* partsTarget = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* wholeTarget = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    // What a window shows when only the changed rects are presented to it.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    // This surface is later copied to the screen. With blending off its pixels arrive exactly,
    // alpha included.
    SDL_SetSurfaceBlendMode(partsTarget, SDL_BLENDMODE_NONE);
    SDL_Renderer* partsSdl = SDL_CreateSoftwareRenderer(partsTarget);
    SDL_Renderer* wholeSdl = SDL_CreateSoftwareRenderer(wholeTarget);
    {
        Renderer2D parts(partsSdl, fonts, &art), whole(wholeSdl, fonts, &art);
        parts.DrawInto(partsTarget);
        whole.DrawInto(wholeTarget);
        parts.SetViewport(Viewport::Fit(540, 960));
        whole.SetViewport(Viewport::Fit(540, 960));
        parts.SetDamageTracking(true);
        for (int m = 0; m < 26; ++m) {
            const int n = m < 25 ? m : 24;  // the last frame again: nothing changes
            const DrawList list = Frame(n);
            parts.Draw(list);
            whole.Draw(list);
            SDL_RenderFlush(partsSdl);
            SDL_RenderFlush(wholeSdl);
            // Each rect is copied to the same place. It is taken by value because SDL writes the
            // cut rect back into it.
            for (SDL_Rect r : parts.changed()) SDL_BlitSurface(partsTarget, &r, screen, &r);
            // Nothing has been drawn before the first frame, so there is nothing to keep.
            if (m == 0) {
                EXPECT_TRUE(parts.changedWhole());
            }
            if (m == 25) {
                EXPECT_TRUE(parts.changed().empty()) << "an unchanged frame changes nothing";
            }
            int stale = 0, differing = 0, worst = 0;
            for (int y = 0; y < 960; ++y) {
                const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(partsTarget->pixels) +
                                                                y * partsTarget->pitch);
                const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(wholeTarget->pixels) +
                                                                y * wholeTarget->pitch);
                for (int x = 0; x < 540; ++x) {
                    if (a[x] == b[x]) continue;
                    ++differing;
                    // Only the three colour channels are measured. Pixels that differ in alpha
                    // alone are counted but reported as 0 apart.
                    for (int shift = 0; shift < 24; shift += 8)
                        worst = std::max(worst, std::abs(static_cast<int>((a[x] >> shift) & 255) -
                                                         static_cast<int>((b[x] >> shift) & 255)));
                }
            }
            EXPECT_EQ(differing, 0) << "frame " << n << ", at most " << worst << " apart";
            // Counts rows, not pixels, and leaves out any padding after the 540 pixels. The screen
            // is held against the whole drawing, so a changed area that was not reported shows
            // here even if it was redrawn correctly.
            for (int y = 0; y < 960; ++y)
                stale += std::memcmp(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch,
                                     static_cast<const Uint8*>(wholeTarget->pixels) + y * wholeTarget->pitch,
                                     540 * 4) != 0;
            EXPECT_EQ(stale, 0) << "frame " << n << ": rows of the screen left stale";
        }
        // Equal pixels would prove little if the tracking renderer had drawn every frame whole.
        EXPECT_GT(parts.stats().framesDrawnInParts, 10u) << "most frames are drawn in parts";
        EXPECT_EQ(whole.stats().framesDrawnInParts, 0u);
    }
    SDL_DestroyRenderer(partsSdl);
    SDL_DestroyRenderer(wholeSdl);
    SDL_FreeSurface(partsTarget);
    SDL_FreeSurface(wholeTarget);
    SDL_FreeSurface(screen);
}

}  // namespace
