// The menu screens as drawn: every picture they name has a painter (a missing one
// would stop the game at its first frame), and the screens show what they should
// where they should. Set ZERAFIN_WINDOW_SHOTS=DIR to keep the pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "art/LookShot.h"
#include "art/GameArt.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SceneWindow.h"
#include "progression/RateUsWindowManager.h"
#include "puzzle/HelpSimulatorManager.h"
#include "puzzle/MiniDishScript.h"
#include "scenes/MenuFixture.h"
#include "shell/SettingsManager.h"

namespace {

using Rgb = looktest::Pixel;

class MenuLook : public scenetest::MenuTest {
protected:
    // Saves the scene as it stands; returns the pixel reader.
    SDL_Surface* Shoot(const std::string& name) {
        shots_.push_back(looktest::TakeShot(dir_, name));
        return shots_.back().surface();
    }
    static Rgb At(SDL_Surface* s, float x, float y) { return looktest::PixelAt(s, x, y); }
    void TearDown() override {
        shots_.clear();
        MenuTest::TearDown();
    }
    // Every picture named by an image of the loaded scenes.
    static std::set<std::string> SpriteNames() {
        std::set<std::string> names;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true))
                    if (image->sprite) names.insert(image->sprite.name());
        return names;
    }
    std::vector<looktest::Shot> shots_;
};

TEST_F(MenuLook, EveryPictureOfTheMenusIsPainted) {
    UseCatalogue(scenetest::Seasons({3, 3, 3, 3}));
    NewDriver().LoadScene(PreLoader::kName);
    driver().Step(2);
    std::set<std::string> names = SpriteNames();
    for (const auto& sprite : map().seassonBG) names.insert(sprite.name());
    for (const auto& sprite : SeassonBG::instance->Sprites) names.insert(sprite.name());
    names.insert(map().ActivePageIcon.name());
    const engine::sdl::PainterRegistry& pictures = art::GamePictures();
    for (const std::string& name : names)
        EXPECT_TRUE(pictures.Has(name) || engine::Resources::Exists(name + ".png")) << name;
    EXPECT_GT(names.size(), 30u);
}

TEST_F(MenuLook, TheScreensFromTheLogoToTheMap) {
    UseCatalogue(scenetest::Seasons({23, 3, 3, 3}));
    for (int n = 1; n <= 5; ++n) LevelProfileStore::Unlock(LevelProfile::LevelName(n));
    for (int n = 1; n <= 4; ++n) {
        LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
        LevelProfileStore::SetInt(LevelProfile::LevelName(n), Enums::LevelPropertyKey::StarsCount, 1 + n % 3);
    }
    NewDriver().LoadScene(PreLoader::kName);
    driver().Step(40);
    SDL_Surface* logo = Shoot("menu-preloader");
    ASSERT_TRUE(logo);
    ASSERT_TRUE(driver().StepUntil([] { return PreloaderGone(); }, 600));
    driver().Step(5);
    ASSERT_TRUE(Shoot("menu-first"));
    OpenWheel();
    SDL_Surface* wheelShot = Shoot("menu-wheel");
    ASSERT_TRUE(wheelShot);
    // The enter button's cobalt face sits at the wheel's centre.
    const Rgb enter = At(wheelShot, 0, FirstMenu::kWheelCentreY + 40);
    EXPECT_GT(enter.b, enter.r) << "the enter button is drawn over the wheel";
    driver().PressKey(engine::KeyCode::Right);
    driver().StepSeconds(1);
    ASSERT_TRUE(Shoot("menu-wheel-locked"));
    EXPECT_TRUE(wheel().IsEnterSeasonLock);
    driver().PressKey(engine::KeyCode::Left);
    driver().StepSeconds(1);
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    driver().StepSeconds(0.5);
    SDL_Surface* mapShot = Shoot("menu-map");
    ASSERT_TRUE(mapShot);
    // Level 1 (top right) shows its porcelain face, level 6 (locked) its slate one.
    const Rgb open = At(mapShot, 345, GameLevelsManager::kRestY - 20 + 440 + 60);
    const Rgb locked = At(mapShot, 115, GameLevelsManager::kRestY - 20 + 220 + 60);
    EXPECT_GT(open.r + open.g + open.b, locked.r + locked.g + locked.b);

    // Half way through a swipe the next page's buttons stay inside the frame: beside
    // it the screen looks as it did at rest.
    const engine::Vec2 mid = map().HSS->rect()->worldCenter();
    const float rowY = GameLevelsManager::kRestY - 20 + 440;
    // (The next page comes from the left.)
    const Rgb before = At(mapShot, -515, rowY);
    driver().PointerDown(mid);
    driver().PointerMove(mid + engine::Vec2{260, 0});
    driver().PointerMove(mid + engine::Vec2{520, 0});
    SDL_Surface* swipe = Shoot("menu-map-swipe");
    ASSERT_TRUE(swipe);
    const Rgb beside = At(swipe, -515, rowY);
    EXPECT_NEAR(beside.r + beside.g + beside.b, before.r + before.g + before.b, 30) << "nothing drawn over the frame";
    driver().PointerUp(mid + engine::Vec2{520, 0});
}

}  // namespace

namespace {

TEST_F(MenuLook, ALessonDimsTheLevelAndLiftsTheTileItPointsAt) {
    UseCatalogue(scenetest::Seasons({6}));
    SecurePlayerPrefs::DeleteKey(Enums::SPPKey::IsHelpShow1);
    Open(1);
    auto shown = [] {
        auto* h = HelpSimulatorManager::instance;
        UIHelpItem* item = h ? h->currentItem() : nullptr;
        return item && item->IsShown() && h->NextHelpButtonCG->alpha >= 1.f;
    };
    ASSERT_TRUE(driver().StepUntil(shown, 600));
    driver().StepSeconds(0.6);
    ASSERT_TRUE(Shoot("lesson-word"));
    ASSERT_TRUE(driver().Press("Canvas/HelpSimulator/Content/Front/HelpAvatar/ShowNextHelp"));
    ASSERT_TRUE(driver().StepUntil(
        [] {
            auto* h = HelpSimulatorManager::instance;
            return h->currentItem() && h->currentItem()->IsShown() && h->currentItem()->isMiniDish;
        },
        600));
    driver().StepSeconds(0.6);
    MiniDishScript* tile = HelpSimulatorManager::instance->currentItem()->Tile();
    ASSERT_TRUE(tile);
    SDL_Surface* shot = Shoot("lesson-tile");
    ASSERT_TRUE(shot);
    // The lifted saucer is bright porcelain; a spot of the dimmed scene is dark.
    const engine::Vec2 at = tile->rect()->worldCenter();
    const Rgb lifted = At(shot, at.x, at.y + 38);
    const Rgb dimmed = At(shot, 0, -830);
    EXPECT_GT(lifted.r + lifted.g + lifted.b, 500);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 260);

    // The last step explains the dish while a tile still waits on the grid: the bubble
    // leaves it in sight (dimmed, not under the bubble's light porcelain).
    for (int k = 0; k < 2; ++k) {
        driver().TapAt(HelpSimulatorManager::instance->currentItem()->Tile()->rect()->worldCenter());
        ASSERT_TRUE(driver().StepUntil(
            [k] {
                auto* h = HelpSimulatorManager::instance;
                UIHelpItem* item = h->currentItem();
                if (!item || !item->IsShown()) return false;
                return k == 0 ? item->isMiniDish && item->miniDishOrderWordIntex == 1
                              : !item->isMiniDish && h->NextHelpButtonCG->alpha >= 1.f;
            },
            600));
    }
    driver().StepSeconds(0.6);
    ASSERT_FALSE(gm().MiniDishsOnGrid.empty());
    const engine::Vec2 waiting = gm().MiniDishsOnGrid.front()->rect()->worldCenter();
    SDL_Surface* order = Shoot("lesson-read-order");
    ASSERT_TRUE(order);
    const Rgb underDim = At(order, waiting.x + 45, waiting.y);
    EXPECT_LT(underDim.r + underDim.g + underDim.b, 300);
}

}  // namespace

namespace {

TEST_F(MenuLook, TheSettingsAndRateWindows) {
    UseCatalogue(scenetest::Seasons({12}));
    StartGame();
    ASSERT_TRUE(driver().Press("Canvas/Menu/Main/SettingsButton"));
    ASSERT_TRUE(driver().StepUntil([] { return SettingsManager::instance->IsShown(); }, 120));
    SDL_Surface* settings = Shoot("window-settings");
    ASSERT_TRUE(settings);
    // The music switch (on) shows its green face beside its label.
    const engine::Vec2 toggle = SettingsManager::instance->rows[0].toggle->rect()->worldCenter();
    const Rgb on = At(settings, toggle.x - 30, toggle.y);
    EXPECT_GT(on.g, on.r);

    SecurePlayerPrefs::DeleteKey(Enums::SPPKey::UserRated);
    for (int n = 1; n <= 10; ++n) LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
    LevelProfileStore::Unlock("Level 11");
    LevelProfileStore::SetLoadSceneHook([this](const LevelProfileLevel& l) { driver().LoadScene(l.scene); });
    LevelProfileStore::LoadLevel("Level 11");
    ASSERT_TRUE(driver().StepUntil(
        [] { return RateUsWindowManager::instance && RateUsWindowManager::instance->IsShown(); }, 300));
    driver().StepSeconds(0.3);
    ASSERT_TRUE(Shoot("window-rate"));
}

}  // namespace
