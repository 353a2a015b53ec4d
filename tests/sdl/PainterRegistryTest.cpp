// The registry a game fills with its painters: exact and numbered names, clashes
// refused, pictures at the asked size, tint rules and particle pieces.
#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sdl/PainterRegistry.h"

using namespace engine::sdl;

namespace {

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Paints the picture's numbers into its first pixel, so a test can read them back.
void Numbers(PaintCanvas& c, TextRenderer*, const int* n, int count) {
    const Uint32 v = 0xFF000000u | (static_cast<Uint32>(n[0]) << 8) | (count > 1 ? static_cast<Uint32>(n[1]) : 0xFFu);
    reinterpret_cast<Uint32*>(c.surface()->pixels)[0] = v;
}

PainterRegistry Fixture() {
    PainterRegistry r;
    r.Add("plate",
          [](PaintCanvas& c, TextRenderer*) { c.Fill(sdf::Circle(c.width() / 2.f, c.height() / 2.f, 8), Rgba{}); });
    r.AddNumbered(
        "cup_broken_", "", 2, [](PaintCanvas& c, TextRenderer* t, const int* n) { Numbers(c, t, n, 2); },
        "cup_broken_0_0");
    r.AddNumbered(
        "cup_", "_glow", 1, [](PaintCanvas& c, TextRenderer* t, const int* n) { Numbers(c, t, n, 1); }, "cup_0_glow");
    r.AddNumbered(
        "cup_", "", 1, [](PaintCanvas& c, TextRenderer* t, const int* n) { Numbers(c, t, n, 1); }, "cup_0");
    return r;
}

TEST(PainterRegistry, MatchesExactAndNumberedNamesOnly) {
    const PainterRegistry r = Fixture();
    struct Case {
        const char* name;
        bool known;
        Uint32 firstPixel;  // for numbered names: the numbers read back
    };
    const Case cases[] = {
        {"plate", true, 0},
        {"cup_7", true, 0xFF0007FFu},
        {"cup_12_glow", true, 0xFF000CFFu},
        {"cup_broken_3_99", true, 0xFF000363u},
        {"cup_broken_3", false, 0},  // too few numbers for its own pattern, and "broken" is no number
        {"cup_100", false, 0},       // numbers stop at 99
        {"cup_-1", false, 0},
        {"cup_1x", false, 0},
        {"cup_", false, 0},
        {"cup_2_glow_", false, 0},
        {"plates", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Has(c.name), c.known);
        SurfacePtr s = r.Paint(c.name, 24, 16, nullptr);
        ASSERT_EQ(s != nullptr, c.known);
        if (!s) continue;
        EXPECT_EQ(s->w, 24);
        EXPECT_EQ(s->h, 16);
        if (c.firstPixel) {
            EXPECT_EQ(PixelAt(s.get(), 0, 0), c.firstPixel);
        }
    }
    const std::vector<std::string> names = r.Names();
    EXPECT_EQ(names, (std::vector<std::string>{"plate", "cup_broken_0_0", "cup_0_glow", "cup_0"}));
}

TEST(PainterRegistry, RefusesClashesAndPatternsThatMissTheirExample) {
    PainterRegistry r = Fixture();
    auto nothing = [](PaintCanvas&, TextRenderer*) {};
    EXPECT_THROW(r.Add("plate", nothing), std::logic_error);
    EXPECT_THROW(r.Add("", nothing), std::logic_error);
    EXPECT_THROW(r.AddNumbered(
                     "mug_", "", 1, [](PaintCanvas&, TextRenderer*, const int*) {}, "mug_x"),
                 std::logic_error);
    EXPECT_THROW(r.AddNumbered(
                     "mug_", "", 3, [](PaintCanvas&, TextRenderer*, const int*) {}, "mug_1_2_3"),
                 std::logic_error);
    // A size below one pixel still gives a picture.
    SurfacePtr tiny = r.Paint("plate", 0, -3, nullptr);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->w, 1);
    EXPECT_EQ(tiny->h, 1);
}

TEST(PainterRegistry, TintRulesAndPiecesApplyToTheirNamesOnly) {
    PainterRegistry r;
    r.SetTint("gauge", [](Rgba c) { return Rgba{static_cast<std::uint8_t>(c.r / 2), c.g, c.b, c.a}; });
    r.SetPieces("spark", 3);
    EXPECT_EQ(r.Tint("gauge", {200, 10, 20, 255}), (Rgba{100, 10, 20, 255}));
    EXPECT_EQ(r.Tint("other", {200, 10, 20, 255}), (Rgba{200, 10, 20, 255}));
    EXPECT_EQ(r.Pieces("spark"), 3);
    EXPECT_EQ(r.Pieces("other"), 0);
    EXPECT_FLOAT_EQ(r.loneGlyphBox(), 1.f);
    // Every registry can draw a particle with no sprite of its own.
    EXPECT_TRUE(PainterRegistry::Plain().Has("circle"));
    EXPECT_FALSE(PainterRegistry::Plain().Has("plate"));
}

}  // namespace
