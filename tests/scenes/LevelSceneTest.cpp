// "MainScene" driven through real taps on the headless engine: the circular order and
// the word judgement, the budget and the stars, the untimed first levels, collisions,
// the second-chance rule and unlocking the next level.
#include "SceneFixture.h"

#include "engine/core/RectTransform.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/GameUIButtonAllert.h"
#include "puzzle/catalogue/DishGeometry.h"

using namespace scenetest;

class CircularOrderTest : public SceneTest {};

TEST_F(CircularOrderTest, ThreeTilesAreJudgedInArrivalOrder) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree)}));
    Open(3);
    // Counter-clockwise the rim reads ص ح ل, clockwise ص ل ح: one way or the other
    // three tiles always spell it.
    LandAt(kThree, 0, 0);
    LandAt(kThree, 2, 120);
    LandAt(kThree, 1, 240);
    auto w = WaitForWindow(3);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->window, "WinnerWindowManager");
    EXPECT_EQ(gm().GameStatus(), GameStatus::Win);
}

TEST_F(CircularOrderTest, FourTilesAreJudgedByTheirPlaceOnTheRim) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 8.f)}));
    Open(3);
    // Arrival order ک ا ب ت, rim order (counter-clockwise) ک ت ا ب: the word.
    LandAt(kFour, 0, 0);
    LandAt(kFour, 2, 180);
    LandAt(kFour, 3, 270);
    LandAt(kFour, 1, 90);
    auto w = WaitForWindow(3);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->window, "WinnerWindowManager");
    EXPECT_EQ(w->starCount, 3);
}

TEST_F(CircularOrderTest, WrongLastTileShowsTheUndoAlertAndPlayGoesOn) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 6.f)}));
    Open(3);
    // Rim order ک ا ت ب: no run of three spells a piece of the answer.
    LandAt(kFour, 0, 0);
    LandAt(kFour, 1, 180);
    LandAt(kFour, 2, 90);
    EXPECT_FALSE(gm().UndoAllert->AllertIsShow) << "only the last tile calls for undo";
    LandAt(kFour, 3, 270);
    EXPECT_TRUE(gm().UndoAllert->AllertIsShow);
    EXPECT_FLOAT_EQ(gm().dishScript->wrongLine->fillAmount, 1.f);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
    EXPECT_FALSE(WaitForWindow(1.5));
}

TEST_F(CircularOrderTest, APartialRunDrawsItsArcAndTheWordIsNotWon) {
    const std::string five = "پرنده";
    UseCatalogue(WithLeadIn({MakeStep(0, 0, five, 8.f)}));
    Open(3);
    // Rim order پ ر ن ه د: the run پ ر ن is the longest piece of the answer.
    const int order[] = {0, 1, 2, 4, 3};
    for (int k = 0; k < 5; ++k) LandAt(five, order[k], 72.f * static_cast<float>(k));
    ASSERT_EQ(gm().dishScript->UsedcircularFrames.size(), 1u);
    EXPECT_NEAR(gm().dishScript->UsedcircularFrames[0]->fillAmount, 144.f / 360.f, 0.02f);
    EXPECT_FLOAT_EQ(gm().dishScript->wrongLine->fillAmount, 0.f);
    EXPECT_TRUE(gm().UndoAllert->AllertIsShow);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
}

class BudgetTest : public SceneTest {};

TEST_F(BudgetTest, TimeZeroMeansThreeTurns) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 0.f), MakeStep(0, 0, kThree, -1.f)}));
    EXPECT_FLOAT_EQ(Open(3).totalTimeValue, 1080.f);
    EXPECT_FLOAT_EQ(gm().amountOfTimeOfEachStar, 360.f);
    EXPECT_FLOAT_EQ(Open(4).totalTimeValue, 1080.f);
}

TEST_F(BudgetTest, TwoSegmentsAveragingHalfAndOneGiveOneHundredFiftyDegreesPerSecond) {
    Step s = MakeStep(0, 0, kThree, 2.f);
    // Unequal lengths, so that the dish drifts round and reaches the whole rim.
    s.RotateCurves = {Segment(RotationDir::Left, {{0.f, 0.5f}, {0.5f, 0.5f}}),
                      Segment(RotationDir::Right, {{0.f, 1.f}, {0.25f, 1.f}})};
    UseCatalogue(WithLeadIn({s}));
    Open(3);
    ASSERT_TRUE(driver().StepUntil([&] { return gm().dishScript->IsDishReady; }));
    EXPECT_FLOAT_EQ(gm().dishScript->avrageTimeDistance, 150.f);

    // 720 degrees at 150 per second: 4.8 s of turning after the first tap, a star
    // lost every 1.6 s.
    ASSERT_TRUE(Autoplay::TapNow(driver()));
    EXPECT_TRUE(gm().IsTimerStarted);
    const double t0 = driver().time();
    auto at = [&](double s) { driver().StepUntil([&] { return driver().time() - t0 >= s; }, 2000); };
    at(1.5);
    EXPECT_EQ(gm().starCountUntilNow, 3);
    at(1.7);
    EXPECT_EQ(gm().starCountUntilNow, 2);
    EXPECT_TRUE(gm().ResetTimerAllert->AllertIsShow);
    at(3.1);
    EXPECT_EQ(gm().starCountUntilNow, 2);
    at(3.3);
    EXPECT_EQ(gm().starCountUntilNow, 1);
    at(4.75);
    EXPECT_NE(gm().GameStatus(), GameStatus::TimeOut);
    EXPECT_NE(gm().GameStatus(), GameStatus::Pause);
    at(4.9);
    EXPECT_EQ(gm().lossType, LossType::TimeOut);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
    EXPECT_TRUE(gm().isStopGameTimer);
}

TEST_F(BudgetTest, PauseStopsTheDishAndTheCountdown) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 2.f)}));
    Open(3);
    ASSERT_TRUE(Autoplay::TapNow(driver()));
    driver().StepSeconds(0.5);
    gm().PauseGame();
    const float left = gm().totalRemainedTimeValue;
    const float angle = gm().dishScript->_curentAngle;
    driver().StepSeconds(3);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
    EXPECT_FLOAT_EQ(gm().totalRemainedTimeValue, left);
    EXPECT_FLOAT_EQ(gm().dishScript->_curentAngle, angle);
    gm().ResumeGame();
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
    driver().StepSeconds(0.2);
    EXPECT_LT(gm().totalRemainedTimeValue, left);
}

TEST_F(BudgetTest, FirstTwoLevelsOfTheFirstSeasonNeverStartTheTimer) {
    UseCatalogue({MakeStep(0, 0, kThree, 0.5f), MakeStep(0, 1, kFour, 0.5f), MakeStep(0, 2, "باد", 0.5f)});
    for (int level : {1, 2}) {
        Open(level);
        ASSERT_TRUE(Autoplay::TapNow(driver())) << level;
        driver().StepSeconds(8);
        EXPECT_FALSE(gm().IsTimerStarted) << level;
        EXPECT_EQ(gm().starCountUntilNow, 3) << level;
        EXPECT_FLOAT_EQ(gm().totalRemainedTimeValue, gm().totalTimeValue) << level;
        EXPECT_FLOAT_EQ(gm().ResetTimerButton->localScale().x, 0.f) << level;
        EXPECT_FLOAT_EQ(gm().UndoButton->localScale().x, 0.f) << level;
    }
    Open(3);
    ASSERT_TRUE(Autoplay::TapNow(driver()));
    driver().StepSeconds(0.35);
    EXPECT_TRUE(gm().IsTimerStarted);
    EXPECT_GT(gm().ResetTimerButton->localScale().x, 0.9f);  // grown (an alert may pulse it)
}

class CollisionTest : public SceneTest {};

TEST_F(CollisionTest, TileOnATileBreaksBothWithDifferentPictures) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 6.f)}));
    Open(3);
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 8);  // 8 degrees: centres about 46 units apart
    ASSERT_EQ(gm().BrokenMiniDishes.size(), 2u);
    MiniDishScript* hit = gm().BrokenMiniDishes[0];
    MiniDishScript* placed = gm().BrokenMiniDishes[1];
    EXPECT_EQ(placed->Char(), LetterAt(kThree, 1));
    EXPECT_EQ(gm().lossType, LossType::BrokingMD);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
    for (MiniDishScript* md : {hit, placed}) {
        EXPECT_TRUE(md->BrokenMiniDishImage->gameObject()->activeSelf());
        EXPECT_FALSE(md->MiniDishImage->gameObject()->activeSelf());
    }
    EXPECT_NE(hit->BrokenMiniDishImage->sprite.name(), placed->BrokenMiniDishImage->sprite.name());
    // Three letters never qualify for a second chance: the loss window follows.
    auto w = WaitForWindow(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->window, "LossWindowManager");
    EXPECT_EQ(w->lossType, LossType::BrokingMD);
}

TEST_F(CollisionTest, TileOnAnEmptyTileBreaksTheChocolateToo) {
    Step s = MakeStep(0, 0, kThree, 6.f);
    s.EmptyMiniDishPosition = {90};
    UseCatalogue(WithLeadIn({s}));
    Open(3);
    ASSERT_EQ(gm().PoochMiniDishes.size(), 1u);
    LandAt(kThree, 0, 95);
    ASSERT_EQ(gm().BrokenMiniDishes.size(), 2u);
    MiniDishScript* pooch = gm().BrokenMiniDishes[0];
    EXPECT_TRUE(pooch->IsPoochMD);
    EXPECT_EQ(pooch->ChocklateImage->sprite.name(),
              gm().BrokenChoclatesSprites[static_cast<size_t>(pooch->chocklateSpriteIndex)].name());
    EXPECT_EQ(gm().lossType, LossType::BrokingMD);
}

TEST_F(CollisionTest, TileNextToAGiftCollectsItAndPlayGoesOn) {
    Step s = MakeStep(0, 0, kThree, 6.f);
    s.GiftPositions = {{90, 0}};
    UseCatalogue(WithLeadIn({s}));
    Open(3, /*first=*/true);
    ASSERT_EQ(gm().dishScript->SettedGifts.size(), 1u);
    LandAt(kThree, 0, 92);
    EXPECT_TRUE(gm().BrokenMiniDishes.empty());
    EXPECT_TRUE(gm().dishScript->SettedGifts.empty());
    EXPECT_EQ(gm().GettedGiftByUser.size(), 1u);
    EXPECT_EQ(GameManager::GettedGiftByUserCount, 1);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
}

TEST_F(CollisionTest, GiftsAreOnlyPlacedAtTheLevelsFirstOpening) {
    Step s = MakeStep(0, 0, kThree, 6.f);
    s.GiftPositions = {{90, 0}};
    UseCatalogue(WithLeadIn({s}));
    Open(3, /*first=*/false);
    EXPECT_TRUE(gm().dishScript->SettedGifts.empty());
}

class SecondChanceTest : public SceneTest {
protected:
    // Lands `count` tiles of the six-letter answer well apart, then waits for the
    // time-out; returns the window and how long after the time-out it came.
    std::pair<std::optional<WindowRequest>, double> LoseByTimeOutWith(int count) {
        Open(3);
        for (int i = 0; i < count; ++i) LandAt(kSix, i, 60.f * static_cast<float>(i));
        EXPECT_TRUE(
            driver().StepUntil([&] { return gm().lossType == LossType::TimeOut && gm().isStopGameTimer; }, 60 * 60));
        const double t0 = driver().time();
        auto w = WaitForWindow(3);
        return {w, driver().time() - t0};
    }
};

TEST_F(SecondChanceTest, FiveOfSixTilesOnTheDishAreOfferedASecondChanceOnce) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kSix, 8.f)}));
    auto [first, wait1] = LoseByTimeOutWith(5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->window, "ChanceWindowManager");
    EXPECT_EQ(first->lossType, LossType::TimeOut);
    EXPECT_NEAR(wait1, 1.5, 0.05);
    EXPECT_TRUE(GameManager::isFirstChanseWindows);

    // The second qualifying loss of the run goes to the loss window, as late.
    GameWindows::ClearRequests();
    auto [second, wait2] = LoseByTimeOutWith(5);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->window, "LossWindowManager");
    EXPECT_NEAR(wait2, 1.5, 0.05);
    EXPECT_EQ(gm().GameStatus(), GameStatus::GameOver);
}

TEST_F(SecondChanceTest, FourOfSixTilesGoStraightToTheLoss) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kSix, 8.f)}));
    auto [w, wait] = LoseByTimeOutWith(4);  // 4 = 6 div 2 + 1: not more
    ASSERT_TRUE(w);
    EXPECT_EQ(w->window, "LossWindowManager");
    EXPECT_NEAR(wait, 0.5, 0.05);
    EXPECT_FALSE(GameManager::isFirstChanseWindows);
}

TEST_F(SecondChanceTest, ShortAnswersNeverQualify) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 3.f)}));
    Open(3);
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 120);
    EXPECT_FALSE(gm().QualifiesForSecondChance());
}

class UnlockTest : public SceneTest {
protected:
    AutoplayResult Win(int level) {
        AutoplayOptions o;
        o.level = level;
        o.mode = "win";
        AutoplayResult r = Autoplay::Play(o);
        EXPECT_EQ(r.result, "Win") << "level " << level;
        return r;
    }
};

TEST_F(UnlockTest, WinsUnlockTheNextLevelAcrossASeasonAndMarkTheCatalogueEnd) {
    std::vector<Step> steps = {MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه"), MakeStep(0, 2, kThree, 6.f),
                               MakeStep(1, 0, kFour, 6.f)};
    UseCatalogue(steps);
    Win(3);
    const LevelProfileLevel* next = LevelProfileStore::FindLevel("Level 4");
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->locked);
    EXPECT_TRUE(LevelProfileStore::FindLevel("Level 3")->completed);
    EXPECT_TRUE(LevelProfileStore::GetProfileBool("Unlocked: 2", false));
    EXPECT_TRUE(Enums::isNewSeassonUnlocking);
    EXPECT_EQ(LevelProfileStore::GetInt("Level 3", Enums::LevelPropertyKey::StarsCount, 0), 3);
    EXPECT_FALSE(SecurePlayerPrefs::GetBool(Enums::SPPKey::DBv2ComplateAllLevel, false));

    Win(4);
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(Enums::SPPKey::DBv2ComplateAllLevel, false));
    EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::SPPKey::LaststLevelInfo), "1:0");

    bool startSeen = false, endSeen = false, unlockSeen = false;
    for (const auto& line : AnalyticsLines()) {
        const std::string event = line.value("event", "");
        if (event == "level_start_OpenNewLevel") startSeen = true;
        if (event == "level_end_GameWin") endSeen = true;
        if (event == "unlock_new_seasson") unlockSeen = line["params"].value("seasson_number", "") == "2";
    }
    EXPECT_TRUE(startSeen);
    EXPECT_TRUE(endSeen);
    EXPECT_TRUE(unlockSeen);
}

TEST_F(UnlockTest, WithinASeasonOnlyTheNextLevelOpens) {
    UseCatalogue({MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه"), MakeStep(0, 2, kThree, 6.f), MakeStep(0, 3, kFour),
                  MakeStep(0, 4, kSix)});
    Win(3);
    EXPECT_FALSE(LevelProfileStore::FindLevel("Level 4")->locked);
    EXPECT_TRUE(LevelProfileStore::FindLevel("Level 5")->locked);
    EXPECT_FALSE(Enums::isNewSeassonUnlocking);
}

class DishMotionTest : public SceneTest {};

TEST_F(DishMotionTest, SegmentsTurnAtTheirSpeedAndStartAgainFromTheNewAngle) {
    struct Case {
        RotationDir dir;
        float sign;
    };
    for (const Case c : {Case{RotationDir::Left, 1.f}, Case{RotationDir::Right, -1.f}}) {
        Step s = MakeStep(0, 0, kThree, 8.f);
        s.RotateCurves = {Segment(c.dir, {{0.f, 1.f}, {1.f, 1.f}})};
        UseCatalogue(WithLeadIn({s}));
        Open(3);
        DishScript& dish = *gm().dishScript;
        ASSERT_TRUE(driver().StepUntil([&] { return dish.IsDishReady; }));
        EXPECT_EQ(dish.curentEulerCurveIndex, 0);
        const float a0 = dish._curentAngle;
        driver().Step(30);  // half a second at 200 degrees per second
        EXPECT_NEAR(dish._curentAngle - a0, c.sign * 100.f, 4.f);
        const float firstTarget = dish._targetAngle;
        driver().StepSeconds(1.8);  // past the end of the turn
        EXPECT_EQ(dish.curentEulerCurveIndex, 0);
        EXPECT_NEAR(dish._targetAngle - firstTarget, c.sign * 360.f, 1e-2f);
        EXPECT_NEAR(dish.MiniDishsSettedPool->rect().localRotation(), dish._curentAngle, 1e-3f);
    }
}

TEST_F(DishMotionTest, TapsCountOnlyWhilePlayIsPossible) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 8.f)}));
    driver_ = std::make_unique<engine::HeadlessDriver>();
    engine::HeadlessDriver* d = driver_.get();
    LevelProfileStore::SetLoadSceneHook([d](const LevelProfileLevel& l) { d->LoadScene(l.scene); });
    LevelProfileStore::LoadLevel("Level 3");
    auto tapFirstTile = [&] {
        for (MiniDishScript* md : gm().AllActiveMiniDishsOnGame) d->TapAt(md->rect()->worldCenter());
    };
    // While the grid fills.
    ASSERT_TRUE(d->StepUntil([&] { return GameManager::instance && !gm().MiniDishsOnGrid.empty(); }));
    EXPECT_EQ(gm().GameStatus(), GameStatus::Starting);
    tapFirstTile();
    EXPECT_TRUE(gm().MiniDishsOnDish.empty());
    // While paused.
    ASSERT_TRUE(d->StepUntil([&] { return gm().GameStatus() == GameStatus::Curently; }));
    gm().PauseGame();
    tapFirstTile();
    EXPECT_TRUE(gm().MiniDishsOnDish.empty());
    EXPECT_FALSE(gm().IsTimerStarted);
    gm().ResumeGame();
    // The first tap in play starts the timer and lands the tile.
    ASSERT_TRUE(Autoplay::TapNow(*d));
    EXPECT_TRUE(gm().IsTimerStarted);
    EXPECT_EQ(gm().MiniDishsOnDish.size(), 1u);
    // After the level is lost to a collision.
    ASSERT_TRUE(Autoplay::TapNow(*d));
    ASSERT_EQ(gm().lossType, LossType::BrokingMD);
    tapFirstTile();
    EXPECT_EQ(gm().MiniDishsOnDish.size(), 2u);
}

// Grid tiles a thumb can hit: in every layout (3 to 11 letters) each tile waiting on
// the grid is drawn and tapped at 140 units or more, with a letter at least half its
// height, no two overlap, and all sit between the dish and the aid buttons' price
// badges. A tile that lands goes back to the dish's size.
class GridTileTest : public SceneTest {};

TEST_F(GridTileTest, EveryLayoutHasThumbSizedTilesInTheBandBelowTheDish) {
    const std::u32string letters = U"ابپتثجچحخدذ";
    std::vector<Step> tail;
    for (int n = 3; n <= 11; ++n) tail.push_back(MakeStep(0, 0, engine::utf8::Encode(letters.substr(0, n)), 30.f));
    UseCatalogue(WithLeadIn(tail));
    for (int n = 3; n <= 11; ++n) {
        SCOPED_TRACE(std::to_string(n) + " letters");
        Open(n);  // the two lead-in levels come first, so level n has n letters
        driver().Step(12);
        const std::vector<MiniDishScript*> grid = gm().MiniDishsOnGrid;
        ASSERT_EQ(grid.size(), static_cast<std::size_t>(n));
        const float dishBottom =
            gm().dishScript->MiniDishTargetTransform->position().y - DishGeometry::kTileDiameter / 2;
        float badgeTop = -1e9f;
        for (const char* name : {"ResetTimerButton", "UndoButton", "HelpWordButton"}) {
            engine::GameObject* badge =
                engine::FindObject(std::string("Canvas/Game/BottomBar/") + name + "/PriceBadge");
            ASSERT_NE(badge, nullptr) << name;
            for (const engine::Vec2& c : badge->rect().GetWorldCorners()) badgeTop = std::max(badgeTop, c.y);
        }
        for (MiniDishScript* md : grid) {
            const float side = md->rect()->size().x * md->rect()->lossyScale().x;
            EXPECT_GE(side, 139.9f);
            EXPECT_GE(md->Text->fontSize() * md->rect()->lossyScale().x, side / 2);
            const engine::Vec2 c = md->rect()->worldCenter();
            EXPECT_LE(c.y + side / 2, dishBottom);
            EXPECT_GE(c.y - side / 2, badgeTop);
            EXPECT_LE(std::abs(c.x) + side / 2, engine::kCanvasWidth / 2);
            // Tapped near its edge, far outside a dish-sized tile, it is still this tile.
            engine::GameObject* hit = engine::EventSystem::Raycast(c + engine::Vec2{0, side / 2 - 4});
            EXPECT_TRUE(hit && hit->GetComponentInParent<MiniDishScript>() == md);
            for (MiniDishScript* other : grid) {
                if (other != md) {
                    EXPECT_GE(engine::Vec2::Distance(c, other->rect()->worldCenter()), side - 0.5f);
                }
            }
        }
    }
    MiniDishScript* tile = gm().MiniDishsOnGrid.front();
    ASSERT_TRUE(Autoplay::TapNow(driver(), tile->Char()));
    driver().Step(12);
    EXPECT_FLOAT_EQ(tile->rect()->size().x * tile->rect()->lossyScale().x, DishGeometry::kTileDiameter);
}
