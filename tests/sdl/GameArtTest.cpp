// Every picture the level scene names has a painter, and every painter draws
// something: a name without one would stop the game with "missing picture".
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SpriteArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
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
    SpriteArt art(&text);
    for (const std::string& name : SpriteArt::Names()) {
        SurfacePtr s = art.Paint(name, 64, 64);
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
    EXPECT_GT(names.size(), 30u);
    SpriteArt art;
    for (const std::string& name : names) EXPECT_TRUE(art.Has(name)) << "no painter for \"" << name << "\"";
}

}  // namespace
