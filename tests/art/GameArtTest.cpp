// Every picture the level scene names has a painter, and every painter draws
// something: a name without one would stop the game with "missing picture".
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>

#include "art/GameArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/sdl/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "progression/LossWindowManager.h"
#include "progression/MDBWindowManager.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/GameManager.h"
#include "scenes/MainScene.h"
#include "scenes/SceneFixture.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

int OpaquePixels(SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) n += (row[x] >> 24) > 40;
    }
    return n;
}

void Collect(const engine::GameObject* go, std::set<std::string>& names) {
    if (auto* image = go->GetComponent<engine::Image>(); image && image->sprite) names.insert(image->sprite.name());
    if (auto* ps = go->GetComponent<engine::ParticleSystem>(); ps && ps->sprite) names.insert(ps->sprite.name());
    for (const engine::GameObject* child : go->children()) Collect(child, names);
}

TEST(GameArt, EveryPainterDrawsAPicture) {
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    const PainterRegistry& art = art::GamePictures();
    for (const std::string& name : art.Names()) {
        SurfacePtr s = art.Paint(name, 64, 64, &text);
        ASSERT_TRUE(s) << name;
        if (name == "grid_point") continue;  // drawn invisible on purpose
        EXPECT_GT(OpaquePixels(s.get()), 40) << name;
    }
    // Numbered names are painted for any index the scene may use, and only those.
    EXPECT_TRUE(art.Has("tile_broken_3_3"));
    EXPECT_TRUE(art.Has("gift_2_glow"));
    EXPECT_TRUE(art.Has("tile_badge_10"));
    EXPECT_FALSE(art.Has("tile_broken_1"));
    EXPECT_FALSE(art.Has("gift_x"));
    EXPECT_FALSE(art.Has("tile_badge_-1"));
    // Particles drawn in pieces have a painter for every piece.
    ASSERT_GT(art.Pieces("confetti"), 0);
    for (int k = 0; k < art.Pieces("confetti"); ++k) EXPECT_TRUE(art.Has("confetti_" + std::to_string(k))) << k;
}

// Each fill visits only its shape's box: every picture must come out the same as
// when every fill visits the whole canvas.
TEST(GameArt, ShapeBoxesLoseNoPixel) {
    FontLibrary fonts(kFonts);
    TextRenderer text(fonts);
    const PainterRegistry& art = art::GamePictures();
    for (const std::string& name : art.Names()) {
        for (const auto& [w, h] : {std::pair{97, 61}, std::pair{200, 200}}) {
            PaintCanvas::SetClipToShapes(true);
            SurfacePtr clipped = art.Paint(name, w, h, &text);
            PaintCanvas::SetClipToShapes(false);
            SurfacePtr whole = art.Paint(name, w, h, &text);
            PaintCanvas::SetClipToShapes(true);
            ASSERT_TRUE(clipped && whole) << name;
            int differing = 0;
            for (int y = 0; y < h; ++y) {
                const auto* a =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(clipped->pixels) + y * clipped->pitch);
                const auto* b =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) + y * whole->pitch);
                for (int x = 0; x < w; ++x) differing += a[x] != b[x];
            }
            EXPECT_EQ(differing, 0) << name << " at " << w << " x " << h;
        }
    }
}

TEST(GameArt, ThemeTintSoftensPrimariesOfTheGaugeAndArcsOnly) {
    const PainterRegistry& art = art::GamePictures();
    struct Case {
        const char* sprite;
        Rgba tint;
        Rgba lo, hi;  // each channel of the result within [lo, hi]
    };
    const Case cases[] = {
        // Pure red becomes an ember red: still plainly red, no longer a full primary.
        {"thermometer_fill", {255, 0, 0, 255}, {190, 40, 40, 255}, {225, 80, 80, 255}},
        // The timer's amber and orange keep their hue (green between red and blue).
        {"thermometer_fill", {255, 149, 0, 255}, {200, 130, 40, 255}, {225, 160, 80, 255}},
        {"thermometer_fill", {210, 138, 0, 180}, {195, 130, 40, 180}, {215, 165, 80, 180}},
        {"thermometer_fill", {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"arc_ring", {0, 255, 0, 255}, {40, 200, 40, 255}, {80, 225, 80, 255}},
        {"arc_ring", {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}},
        // Other pictures keep the scene's colour exactly.
        {"tile_saucer", {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"window_dim", {0, 0, 0, 153}, {0, 0, 0, 153}, {0, 0, 0, 153}},
    };
    for (const Case& c : cases) {
        const Rgba out = art.Tint(c.sprite, c.tint);
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.tint.r) + "," + std::to_string(c.tint.g) + "," +
                     std::to_string(c.tint.b));
        EXPECT_TRUE(out.r >= c.lo.r && out.r <= c.hi.r) << int(out.r);
        EXPECT_TRUE(out.g >= c.lo.g && out.g <= c.hi.g) << int(out.g);
        EXPECT_TRUE(out.b >= c.lo.b && out.b <= c.hi.b) << int(out.b);
        EXPECT_EQ(out.a, c.tint.a);
    }
}

class MainSceneArt : public scenetest::SceneTest {};

TEST_F(MainSceneArt, EveryPictureOfTheLevelHasAPainter) {
    GameManager& gm = Open(3);
    std::set<std::string> names;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (const engine::GameObject* root : scene->GetRootGameObjects()) Collect(root, names);
    // Pictures the session swaps in later (broken saucers, chocolates, badges).
    const GameManager* g = &gm;
    for (const auto& set : g->BrokenMiniDishesSprites)
        for (const auto& s : set) names.insert(s.name());
    for (const auto* list : {&g->ChoclatesSprites, &g->BrokenChoclatesSprites, &g->HellpImages})
        for (const auto& s : *list) names.insert(s.name());
    // And the title pictures the result windows choose from when they open.
    ASSERT_NE(WinnerWindowManager::instance, nullptr);
    ASSERT_NE(LossWindowManager::instance, nullptr);
    ASSERT_NE(MDBWindowManager::instance, nullptr);
    const WinnerWindowManager* win = WinnerWindowManager::instance;
    const std::vector<const std::vector<engine::Sprite>*> titles = {
        &win->OneStarWords, &win->TwoStarWords, &win->ThreeStarWords, &LossWindowManager::instance->WordSpriteList,
        &MDBWindowManager::instance->WordSpriteList};
    for (const auto* list : titles)
        for (const auto& s : *list) names.insert(s.name());
    EXPECT_GT(names.size(), 30u);
    const PainterRegistry& art = art::GamePictures();
    for (const std::string& name : names) EXPECT_TRUE(art.Has(name)) << "no painter for \"" << name << "\"";
}

}  // namespace
