// The challenge screens as drawn: the list's rows (tick, avatar, lock, stars, score
// bar, gift count) under the season's header, the run's progress bar in the level's
// top bar, and the challenge win window. Set ZERAFIN_WINDOW_SHOTS=DIR to keep the
// pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/LookShot.h"
#include "art/GameArt.h"
#include "economy/CoinBar.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/SceneWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "online/RemoteConfig.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/ChallengeProgressbarManager.h"
#include "progression/ChallengeWinnerWindowManager.h"
#include "puzzle/HelpSimulatorManager.h"
#include "scenes/SceneFixture.h"

namespace {

using namespace scenetest;
using LPK = Enums::LevelPropertyKey;

using looktest::Pixel;
using looktest::Shot;

constexpr engine::Vec2 kMenuCoinBar{300, 885};

class ChallengeLook : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RemoteConfigFields fields;
        fields.GamePlayBaseType = GamePlayType::ChallangeBase;
        RemoteConfig::loadedData = fields;
        ChallengeItem::CurrentActiveChallenge.reset();
        ChallengeLevelManager::ChallengeItems.clear();
        engine::SceneManager::Register("FirstMenu", [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            ChallengeLevelManager::Build(canvas);
            CoinBar::Build(canvas, kMenuCoinBar);  // over the list, as the menu has it
        });
        // Season 1: the tutorial (5) and three of 3; a gift on level 10.
        std::vector<Step> steps;
        for (int i = 0; i < 14; ++i) steps.push_back(MakeStep(0, i, kThree, 6.f));
        steps[9].GiftPositions = {{90, 0}, {200, 0}};
        UseCatalogue(steps);
        const int stars[] = {3, 3, 3, 3, 3, 2, 3, 2};
        for (int n = 1; n <= 8; ++n) {
            const std::string name = LevelProfile::LevelName(n);
            LevelProfileStore::Unlock(name);
            LevelProfileStore::SetCompleted(name, true);
            LevelProfileStore::SetInt(name, LPK::StarsCount, stars[n - 1]);
            LevelProfileStore::SetBool(name, LPK::isFirstLoading, false);
        }
        LevelProfileStore::Unlock("Level 9");
        driver_ = std::make_unique<engine::HeadlessDriver>();
        engine::HeadlessDriver* d = driver_.get();
        LevelProfileStore::SetLoadSceneHook([d](const LevelProfileLevel& l) { d->LoadScene(l.scene); });
    }
    void TearDown() override {
        driver_.reset();
        ChallengeItem::CurrentActiveChallenge.reset();
        ChallengeLevelManager::ChallengeItems.clear();
        RemoteConfig::loadedData.reset();
        engine::SceneManager::Unregister("FirstMenu");
        SceneTest::TearDown();
    }
    void Render(const std::string& name, Shot& shot) {
        shot = looktest::TakeShot(dir_, name);
        ASSERT_TRUE(shot);
    }
    void OpenList() {
        driver().LoadScene("FirstMenu");
        driver().Step(2);
        ChallengeLevelManager::instance->ShowLevelWindow(1, false);
        driver().StepSeconds(1.5);
    }
};

TEST_F(ChallengeLook, TheListShowsEachRowsStateInTheSeasonsTheme) {
    OpenList();
    Shot shot;
    Render("challenge-list", shot);
    // Rows from the top: 440, 180, -80, -340 (canvas y of their centres).
    const float rows[] = {440, 180, -80, -340};
    for (float y : rows) {
        const Pixel porcelain = shot.At(-110, y + 86);
        EXPECT_GT(porcelain.Luma(), 200) << "row at " << y;
    }
    const Pixel tick = shot.At(370, rows[0]);
    EXPECT_GT(tick.g, tick.r + 40) << "green tick on the completed tutorial";
    const Pixel avatar = shot.At(370 + 55, rows[2]);
    EXPECT_GT(avatar.b, avatar.r + 30) << "cobalt avatar on the challenge to play";
    const Pixel lock = shot.At(370 - 60, rows[3]);
    EXPECT_LT(std::abs(lock.r - lock.b), 40) << "grey lock";
    // A fully starred row's score bar is all gold; an unplayed one all cover.
    const Pixel fullBar = shot.At(-300, rows[0] - 60);
    const Pixel emptyBar = shot.At(-300, rows[2] - 60);
    EXPECT_GT(fullBar.r, fullBar.b + 80);
    EXPECT_LT(emptyBar.r - emptyBar.b, 60);
    // The header's strip shows on both sides, the right one clear of the coin bar above it.
    for (float x : {-300.f, 300.f}) EXPECT_GT(shot.At(x, 740).b, shot.At(x, 740).r + 30) << "lapis header at " << x;
}

TEST_F(ChallengeLook, ARunShowsItsProgressInTheTopBarAndItsWindow) {
    OpenList();
    driver().Press("Canvas/ChallengeLevelWindow/Window/Panel/Rows/Content/Row2");
    ASSERT_TRUE(driver().StepUntil(
        [] { return GameManager::instance && GameManager::instance->GameStatus() == GameStatus::Curently; }, 1800));
    // The run is on its second level, one done.
    ChallengeItem& run = *ChallengeItem::CurrentActiveChallenge;
    run.LastOpendLevelIndex = 1;
    ChallengeProgressbarManager::instance->SetToLevel(3, 2, true);
    driver().StepSeconds(1.0);
    ASSERT_TRUE(ChallengeProgressbarManager::instance->IsShow());
    Shot level;
    Render("challenge-level", level);
    const Pixel gold = level.At(-200, 885);
    EXPECT_GT(gold.r, gold.b + 80) << "filled part of the bar";
    const Pixel track = level.At(150, 885);
    EXPECT_LT(track.Luma(), 80) << "the rest of the bar";

    run.LastOpendLevelIndex = 2;
    run.StarCatchedInGame = 8;
    GameManager::GettedGiftByUserCount = 1;
    ChallengeWinnerWindowManager::instance->Show([] {}, [] {}, [] {});
    driver().StepSeconds(8);
    Shot window;
    Render("window-challenge-win", window);
    const Pixel body = window.At(-380, -250);
    EXPECT_GT(body.r, 215) << "porcelain body";
    EXPECT_GT(window.At(-300, 500).b, window.At(-300, 500).r + 30) << "lapis header";
}

TEST_F(ChallengeLook, LessonThreeOfARunPointsAtTheBar) {
    for (Enums::SPPKey k : {Enums::SPPKey::IsHelpShow3}) SecurePlayerPrefs::DeleteKey(k);
    OpenList();
    ChallengeItem::CurrentActiveChallenge = ChallengeLevelManager::ChallengeItems[1];
    ChallengeItem::InstallRun();
    ChallengeItem::CurrentActiveChallenge->LoadLevel(2);
    ASSERT_TRUE(driver().StepUntil(
        [] {
            auto* h = HelpSimulatorManager::instance;
            return h && h->currentItem() && h->currentItem()->IsShown() && h->NextHelpButtonCG->alpha >= 1.f;
        },
        900));
    driver().StepSeconds(0.5);
    Shot shot;
    Render("challenge-lesson", shot);
    // The bar stands out of the lesson's dimming: its mini dish (at the empty fill's
    // head) is bright, the top bar around it dimmed.
    EXPECT_GT(shot.At(-236, 885).Luma(), 110);
    EXPECT_LT(shot.At(100, 930).Luma(), 40);
    const float dimmedTopBar = shot.At(100, 930).Luma();

    // Its own button hands the level over: nothing dims the level until the timer runs.
    ASSERT_TRUE(driver().Press("Canvas/HelpSimulator/Content/Front/HelpAvatar/ShowNextHelpInChallengeBarDecsription"));
    ASSERT_TRUE(driver().StepUntil([] { return HelpSimulatorManager::instance->IsWaitingForTimer(); }, 120));
    driver().StepSeconds(0.5);
    Shot play;
    Render("challenge-lesson-play", play);
    EXPECT_GT(play.At(100, 930).Luma(), dimmedTopBar + 10) << "the top bar is no longer dimmed";
}

}  // namespace
