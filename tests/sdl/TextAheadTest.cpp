// Texts rasterised ahead on the painter thread: what comes back is byte for byte
// what the drawing thread would have rasterised, it is taken once, and what was
// never asked, not started, forgotten or too large is left to the caller. The
// renderer takes a prepared text on its first show with the same pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/sdl/PicturePainter.h"
#include "engine/sdl/Renderer2D.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TextStyle Style(int px, int wrap = 0, bool rich = false) {
    TextStyle s;
    s.pixelSize = px;
    s.wrapWidth = wrap;
    s.richText = rich;
    s.color = {74, 44, 23, 255};
    s.align = HAlign::Right;
    return s;
}

TEST(TextAhead, TextsRasterisedOnThePainterThreadMatchTheCallersOwn) {
    struct Case {
        const char* what;
        std::string text;
        TextStyle style;
    };
    const Case cases[] = {
        {"a long wrapped message", "سلام! من راهنمای تو هستم. این کلمه را می‌بینی؟ برچسب بالایش می‌گوید هم‌معنی‌اش را بسازی.",
         Style(19, 320)},
        {"rich colours, bold", "<b>شب</b><color=red> متضاد </color><b>روز</b>", Style(22, 0, true)},
        {"digits and Latin", "۱۲/۶۰ level 12", Style(30)},
        {"one letter (ink-centred)", "ز", Style(40)},
    };
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    const PainterRegistry art;
    PicturePainter painter(art, kFonts);
    for (const Case& c : cases) painter.AskText(std::string("t:") + c.what, c.text, c.style);
    painter.Drain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RenderedText> ahead = painter.TakeText(std::string("t:") + c.what);
        ASSERT_TRUE(ahead);
        const RenderedText own = text.Render(c.text, c.style);
        ASSERT_TRUE(ahead->surface && own.surface);
        EXPECT_TRUE(SamePixels(ahead->surface.get(), own.surface.get()));
        EXPECT_EQ(ahead->colorBaked, own.colorBaked);
        EXPECT_EQ(ahead->inkCentred, own.inkCentred);
        EXPECT_FALSE(painter.TakeText(std::string("t:") + c.what)) << "taken once";
    }
    EXPECT_FALSE(painter.TakeText("t:never")) << "never asked";
}

// Held, forgotten, or larger than the budget: the caller rasterises it itself.
TEST(TextAhead, WhatTheThreadDidNotDoIsLeftToTheCaller) {
    const PainterRegistry art;
    PicturePainter painter(art, kFonts);
    painter.HoldAhead(true);  // before the first frame: nothing ahead runs
    painter.AskText("held", "سلام", Style(30));
    painter.Drain();
    EXPECT_FALSE(painter.TakeText("held")) << "not started: the caller does it";
    EXPECT_FALSE(painter.TakeText("held")) << "and it is no longer queued";
    painter.HoldAhead(false);

    painter.AskText("forgotten", "سلام", Style(30));
    painter.Clear();
    painter.Drain();
    EXPECT_FALSE(painter.TakeText("forgotten"));

    // One text larger than the budget alone is dropped; a small one still fits.
    painter.AskText("huge", std::string(30, 'W'), Style(200));  // about 6 MB
    painter.AskText("small", "سلام", Style(30));
    painter.Drain();
    EXPECT_FALSE(painter.TakeText("huge"));
    EXPECT_TRUE(painter.TakeText("small"));
}

// Texts never taken (they changed before they showed) must not stop the ones after
// them: past the budget the oldest go.
TEST(TextAhead, TextsNeverTakenMakeRoomForNewOnes) {
    const PainterRegistry art;
    PicturePainter painter(art, kFonts);
    painter.AskText("stale", "سلام", Style(30));
    painter.Drain();
    const std::string wide(10, 'W');  // about 1.6 MB at 150 px
    for (int k = 0; k < 4; ++k) painter.AskText("wide" + std::to_string(k), wide + std::to_string(k), Style(150));
    painter.Drain();
    EXPECT_FALSE(painter.TakeText("stale")) << "the oldest went first";
    EXPECT_TRUE(painter.TakeText("wide3")) << "the newest is kept";
    EXPECT_TRUE(painter.TakeText("wide2"));
    painter.AskText("after", "پیام", Style(30));  // taken ones made room
    painter.Drain();
    EXPECT_TRUE(painter.TakeText("after"));
}

DrawItem Message(const std::string& text) {
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = text;
    label.x = 0, label.y = 0, label.width = 640, label.height = 250;
    label.fontSize = 38;
    label.wrap = true;
    label.align = HAlign::Right;
    label.color = {74, 44, 23, 255};
    return label;
}

// A renderer told of a faded text takes it from the painter on its first show and
// draws the same pixels as one that rasterised it in that frame.
TEST(TextAhead, APreparedTextShowsWithTheSamePixels) {
    SDL_Init(0);
    FontLibrary fonts(kFonts);
    const PainterRegistry art;
    SDL_Surface* aheadTarget = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ownTarget = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* aheadSdl = SDL_CreateSoftwareRenderer(aheadTarget);
    SDL_Renderer* ownSdl = SDL_CreateSoftwareRenderer(ownTarget);
    {
        auto painter = std::make_unique<PicturePainter>(art, kFonts);
        PicturePainter* thread = painter.get();
        Renderer2D ahead(aheadSdl, fonts, &art, std::move(painter)), own(ownSdl, fonts, &art);
        for (Renderer2D* r : {&ahead, &own}) r->SetViewport(Viewport::Fit(540, 960));
        const DrawItem shown = Message("حرف‌ها روی سینی به ترتیبِ دورشان خوانده می‌شوند. بقیه‌اش با تو!");
        // Faded out: the scene holds it at alpha 0 before it fades in.
        DrawItem faded = shown;
        faded.alpha = 0.f;
        ahead.Prepare({faded});
        ahead.Prepare({faded});  // asked every frame: done once
        thread->Drain();
        ahead.Draw({shown});
        own.Draw({shown});
        SDL_RenderFlush(aheadSdl);
        SDL_RenderFlush(ownSdl);
        EXPECT_EQ(ahead.stats().textRasterisedAhead, 1u);
        EXPECT_EQ(own.stats().textRasterisedAhead, 0u);
        EXPECT_TRUE(SamePixels(aheadTarget, ownTarget));
    }
    SDL_DestroyRenderer(aheadSdl);
    SDL_DestroyRenderer(ownSdl);
    SDL_FreeSurface(aheadTarget);
    SDL_FreeSurface(ownTarget);
}

}  // namespace
