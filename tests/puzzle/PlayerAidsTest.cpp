// The player aids of the level scene, pressed as a player presses them: undo, word
// help (also across a retry), reshuffle, the timer reset, and both second chances
// with their charges, the store window and the advertisement that is not there.
#include "scenes/SceneFixture.h"

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/FirebaseManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "economy/StoreWindows.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"
#include "progression/ChanceWindowManager.h"
#include "progression/LossWindowManager.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/GameUIButtonAllert.h"
#include "shell/MessageBox.h"

using namespace scenetest;

namespace {

bool Contains(const std::vector<MiniDishScript*>& list, MiniDishScript* md) {
    return std::find(list.begin(), list.end(), md) != list.end();
}

}  // namespace

class PlayerAidsTest : public SceneTest {
protected:
    // The base fixture is set up first, then the flag goes on. Several tests below read the log
    // back to see whether continue_level_with_chance was written, so they depend on it.
    void SetUp() override {
        SceneTest::SetUp();
        FirebaseManager::FirebaseManagerInitialized = true;  // events reach the local log
    }

    int Coins() { return CoinManager::instance->AvailableCoin(); }

    // Presses a button once its window (if any) has settled; false when the click did
    // not reach it.
    bool PressWhenReady(engine::GameObject* button, int maxFrames = 120) {
        // The result of the wait is ignored on purpose. If the button never gets ready within
        // maxFrames, the press is still tried and its own result is the answer, which is how a
        // hidden button comes back as false.
        driver().StepUntil(
            [&] {
                if (!button->activeInHierarchy()) return false;
                // The climb starts at the button itself and stops at the first WindowManger, whose
                // IsShown decides. A button with no window above it is ready as soon as it is
                // active.
                for (engine::GameObject* g = button; g; g = g->parent())
                    if (auto* w = g->GetComponent<WindowManger>()) return w->IsShown();
                return true;
            },
            maxFrames);
        return driver().Press(button->path());
    }
    // The button is looked up by name on each call, so the helper also works after a retry has
    // loaded the scene again.
    bool PressAid(const char* name) { return PressWhenReady(driver().Find(name)); }

    // Steps until the level is back in play and no grid tile moves.
    bool WaitPlay(int frames = 300) {
        // Both conditions are needed: the status tells that play is open, the loop that the tiles
        // in MiniDishsOnGrid have come to rest. Tests that go through a scene load pass a larger
        // limit than the default 300 frames.
        return driver().StepUntil(
            [&] {
                if (gm().GameStatus() != GameStatus::Curently) return false;
                for (MiniDishScript* md : gm().MiniDishsOnGrid)
                    if (md->IsMoving()) return false;
                return true;
            },
            frames);
    }

    // Six letters, four landed well apart, then one on top of the first: five on the
    // dish, more than 6 div 2 + 1, so the collision is offered a second chance.
    void BreakQualifying() {
        UseCatalogue(WithLeadIn({MakeStep(0, 0, kSix, 12.f)}));
        Open(3);
        // Letters 0 to 3 land at 0, 60, 120 and 180 degrees. Letter 4 then lands at 2 degrees,
        // close enough to letter 0 to collide, while the other three stay whole, hence exactly two
        // broken tiles. The limit for six letters is 6 div 2 + 1 = 4, and five tiles are on the
        // dish.
        for (int i = 0; i < 4; ++i) LandAt(kSix, i, 60.f * static_cast<float>(i));
        LandAt(kSix, 4, 2.f);
        ASSERT_EQ(gm().BrokenMiniDishes.size(), 2u);
        auto w = WaitForWindow(2);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->window, "ChanceWindowManager");
        // The loss type separates this offer from the one after a time-out, which opens the same
        // window.
        ASSERT_EQ(w->lossType, LossType::BrokingMD);
    }
};

// Follows one tile through the undo: off the dish at the press, in flight, then back on its old
// grid point. A second press, with just the preset tile left, must change neither tiles nor coins.
TEST_F(PlayerAidsTest, UndoTakesBackTheNewestTileOnceAndNeverAPresetTile) {
    Step s = MakeStep(0, 0, kFour, 9.f);
    s.SettedMiniDishPosition = {{90, 0}};  // letter 0 preset at 90 degrees
    UseCatalogue(WithLeadIn({s}));
    Open(3);
    ASSERT_EQ(gm().MiniDishsOnDish.size(), 1u);
    LandAt(kFour, 1, 180);  // starts the timer, which grows the undo button
    driver().StepSeconds(0.4);
    // The newest tile is the last in the list. Its pointer and grid index are taken before the
    // undo, because the press removes it from MiniDishsOnDish.
    MiniDishScript* landed = gm().MiniDishsOnDish.back();
    const int grid = landed->gridPointIndex;

    ASSERT_TRUE(PressAid("UndoButton"));
    EXPECT_EQ(gm().GameStatus(), GameStatus::MinidishIsGoingBackFromDish);
    EXPECT_FALSE(Contains(gm().MiniDishsOnDish, landed));
    EXPECT_EQ(gm().board.CheckPlaces(), "") << "in flight back";
    ASSERT_TRUE(WaitPlay());
    // A returned tile goes to the front of the grid list, not to the end.
    EXPECT_EQ(gm().MiniDishsOnGrid.front(), landed);
    EXPECT_EQ(gm().board.CheckPlaces(), "");
    EXPECT_EQ(landed->gridPointIndex, grid);
    // Compared for equality, without a tolerance: the flight has to end on the grid point itself.
    EXPECT_EQ(landed->rect()->position().xy().x, gm().GridPoints[static_cast<size_t>(grid)]->position().xy().x);
    driver().Step(2);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - GameData::UndoCoin);

    // Only the preset tile is left: a press does nothing and costs nothing.
    ASSERT_TRUE(PressAid("UndoButton"));
    driver().Step(3);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
    EXPECT_EQ(gm().MiniDishsOnDish.size(), 1u);
    EXPECT_TRUE(gm().MiniDishsOnDish.front()->IsPressetedMD);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - GameData::UndoCoin);
}

TEST_F(PlayerAidsTest, WordHelpBoughtTwiceStaysBoughtAcrossARetry) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    ASSERT_TRUE(PressAid("HelpWordButton"));
    ASSERT_TRUE(PressAid("HelpWordButton"));
    EXPECT_EQ(gm().HelpCount, 2);
    // Looks the tile up by its letter's place in the word, since list order need not follow the
    // word. It asks gm() on each call, so the same lambda serves the scene loaded after the retry.
    // An order that no tile has counts as not shown.
    auto badgeShown = [&](int order) {
        for (MiniDishScript* md : gm().AllActiveMiniDishsOnGame)
            if (md->orderCharInWord == order) return md->HellpImage->gameObject()->activeSelf();
        return false;
    };
    EXPECT_TRUE(badgeShown(0));
    EXPECT_TRUE(badgeShown(1));
    EXPECT_FALSE(badgeShown(2));
    driver().Step(2);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - 2 * GameData::HelpCoin);
    // The count is also stored under the level's name, which is what lets the help survive the
    // retry below.
    EXPECT_EQ(LevelProfileStore::GetInt("Level 3", Enums::LevelPropertyKey::SavedHelp, 0), 2);

    // Lose (two tiles meet: too few on the dish for a second chance) and try again.
    LandAt(kFour, 0, 0);
    LandAt(kFour, 1, 8);
    auto w = WaitForWindow(2);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "LossWindowManager");
    // The reference reads as null once the old GameManager is gone, which proves that the scene
    // was really replaced. A plain pointer could not show that.
    engine::ObjectRef<GameManager> old(&gm());
    PressWhenReady(LossWindowManager::instance->TryAgainButton->gameObject());
    ASSERT_FALSE(old.get());  // the level's scene was loaded again
    ASSERT_TRUE(WaitPlay(1200));
    EXPECT_EQ(gm().HelpCount, 2);
    EXPECT_TRUE(badgeShown(0));
    EXPECT_TRUE(badgeShown(1));
    EXPECT_FALSE(badgeShown(2));

    // The next purchase carries on from the restored count: it uncovers the third letter and
    // stores 3, instead of starting again at the first.
    ASSERT_TRUE(PressAid("HelpWordButton"));
    EXPECT_TRUE(badgeShown(2));
    EXPECT_EQ(gm().HelpCount, 3);
    EXPECT_EQ(LevelProfileStore::GetInt("Level 3", Enums::LevelPropertyKey::SavedHelp, 0), 3);
}

TEST_F(PlayerAidsTest, WordHelpForEveryLetterHidesTheButtonAlsoOnTheNextOpening) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    // One press for each of the four letters. After the last one the button shrinks away, and the
    // 0.4 seconds let that finish before its scale is read.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(PressAid("HelpWordButton")) << i;
    driver().StepSeconds(0.4);
    EXPECT_FLOAT_EQ(gm().HelpWordButton->localScale().x, 0.f);
    EXPECT_FALSE(PressAid("HelpWordButton"));  // nothing left to press
    driver().Step(2);
    // Four charges, not five: the failed press above cost nothing.
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - 4 * GameData::HelpCoin);

    // Opened with false this time, and the help bought in the first opening is still there, so the
    // button has to start at scale 0 without a press.
    Open(3, false);
    EXPECT_EQ(gm().HelpCount, 4);
    EXPECT_FLOAT_EQ(gm().HelpWordButton->localScale().x, 0.f);
}

// With two tiles the one arrangement that differs from the present one is the swap. A shuffle that
// could also leave them in place would pass all four rounds just once in sixteen runs, so the loop
// makes such a change visible.
TEST_F(PlayerAidsTest, ReshuffleOfTwoGridTilesAlwaysSwapsThemForFree) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 9.f)}));
    Open(3);
    LandAt(kThree, 0, 0);
    ASSERT_EQ(gm().MiniDishsOnGrid.size(), 2u);
    for (int round = 0; round < 4; ++round) {
        // Tiles and their points are read anew in each round, because the round before has
        // exchanged them.
        MiniDishScript* a = gm().MiniDishsOnGrid[0];
        MiniDishScript* b = gm().MiniDishsOnGrid[1];
        const int pa = a->gridPointIndex, pb = b->gridPointIndex;
        ASSERT_TRUE(PressAid("ReshuffleButton"));
        EXPECT_EQ(gm().GameStatus(), GameStatus::ReplacingLocation);
        ASSERT_TRUE(WaitPlay());
        EXPECT_EQ(a->gridPointIndex, pb) << round;
        EXPECT_EQ(b->gridPointIndex, pa) << round;
        EXPECT_NEAR(a->rect()->position().xy().x, gm().GridPoints[static_cast<size_t>(pb)]->position().xy().x, 0.01f);
    }
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin);

    // One tile left on the grid: nothing to reshuffle.
    LandAt(kThree, 1, 120);
    // The press arrives but has no effect: the status stays at open play instead of going to
    // ReplacingLocation.
    ASSERT_TRUE(PressAid("ReshuffleButton"));
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
}

TEST_F(PlayerAidsTest, TimerResetWithOneStarLeftRestoresThreeStarsAndTheFullBudget) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 3.f)}));
    Open(3);
    // A landed tile starts the clock. Without it no star would run out and the wait below would
    // end at its frame limit.
    LandAt(kFour, 0, 0);
    ASSERT_TRUE(driver().StepUntil([&] { return gm().starCountUntilNow == 1; }, 60 * 60));
    EXPECT_TRUE(gm().ResetTimerAllert->AllertIsShow);
    ASSERT_TRUE(PressAid("ResetTimerButton"));
    EXPECT_EQ(gm().starCountUntilNow, 3);
    // The margin of 10 leaves room for the frames that may pass between the reset and this check.
    EXPECT_GT(gm().totalRemainedTimeValue, gm().totalTimeValue - 10.f);
    // The next star must fall due one third into the budget again. For a budget of 1080 that mark
    // is 1080 - 360 = 720.
    EXPECT_FLOAT_EQ(gm().amountOfTimeForDeletNextStar, gm().totalTimeValue - gm().amountOfTimeOfEachStar);
    EXPECT_FALSE(gm().ResetTimerAllert->AllertIsShow);
    driver().Step(2);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - GameData::ResetTimerCoin);
    // The stars run down again from the top.
    driver().StepSeconds(1);
    EXPECT_EQ(gm().starCountUntilNow, 3);
}

TEST_F(PlayerAidsTest, AnAidThatCannotBePaidWaitsForTheStoreAndChangesNothing) {
    // One coin less than the price, stored before the scene opens so that the level starts with
    // this balance.
    SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, GameData::HelpCoin - 1);
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    ASSERT_TRUE(PressAid("HelpWordButton"));
    // The instance is tested first because the store window may not exist until it is asked for.
    ASSERT_TRUE(driver().StepUntil([] { return StoreWindows::instance && StoreWindows::instance->IsShown(); }, 120));
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
    EXPECT_EQ(gm().HelpCount, 0);
    // Closing the store without buying brings play back, but the help that was asked for is
    // dropped: no count, no charge and nothing saved.
    ASSERT_TRUE(PressWhenReady(StoreWindows::instance->CloseButton->gameObject()));
    ASSERT_TRUE(WaitPlay());
    driver().Step(2);
    EXPECT_EQ(gm().HelpCount, 0);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::HelpCoin - 1);
    EXPECT_EQ(LevelProfileStore::GetInt("Level 3", Enums::LevelPropertyKey::SavedHelp, 0), 0);
}

TEST_F(PlayerAidsTest, PaidSecondChanceAfterBrokenTilesRepairsThemAndSendsThePlacedTileBack) {
    BreakQualifying();
    // A copy is needed, since accepting the offer empties the manager's own list. The tile placed
    // last is at the back of it, and that is the one sent back to the grid.
    std::vector<MiniDishScript*> broken = gm().BrokenMiniDishes;
    MiniDishScript* placed = broken.back();
    ASSERT_TRUE(PressWhenReady(ChanceWindowManager::instance->ResumeButton->gameObject()));
    EXPECT_TRUE(gm().BrokenMiniDishes.empty());
    for (MiniDishScript* md : broken) {
        // A repair swaps the two pictures of each tile, so both are checked: the whole one on and
        // the broken one off.
        EXPECT_TRUE(md->MiniDishImage->gameObject()->activeSelf());
        EXPECT_FALSE(md->BrokenMiniDishImage->gameObject()->activeSelf());
    }
    EXPECT_FALSE(gm().isStopGameTimer);
    EXPECT_EQ(gm().starCountUntilNow, 3);
    EXPECT_GT(gm().totalRemainedTimeValue, gm().totalTimeValue - 10.f);
    ASSERT_TRUE(WaitPlay());
    EXPECT_TRUE(Contains(gm().MiniDishsOnGrid, placed));
    EXPECT_FALSE(Contains(gm().MiniDishsOnDish, placed));
    // Five tiles were on the dish. The one that caused the collision leaves, the one it hit stays,
    // which makes four.
    EXPECT_EQ(gm().MiniDishsOnDish.size(), 4u);
    EXPECT_EQ(gm().board.CheckPlaces(), "");
    driver().Step(2);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - GameData::ChanceResumeCoin);
    EXPECT_TRUE(driver().StepUntil([&] { return gm().dishScript->isAllowedRotate; }, 10));
    bool continued = false;
    for (const auto& line : AnalyticsLines())
        continued = continued || line.value("event", "") == "continue_level_with_chance";
    EXPECT_TRUE(continued);

    // And the level can still be won: the two letters left go to their places.
    LandAt(kSix, 4, 240);
    LandAt(kSix, 5, 300);
    auto w = WaitForWindow(2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->window, "WinnerWindowManager");
}

TEST_F(PlayerAidsTest, SecondChanceThatCannotBePaidEndsLikeADeclinedOffer) {
    SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, GameData::ChanceResumeCoin - 1);
    BreakQualifying();
    // The request log already holds the chance window, so the test waits for it to grow past this
    // mark rather than for it to be non-empty.
    const size_t mark = GameWindows::Requests().size();
    ASSERT_TRUE(PressWhenReady(ChanceWindowManager::instance->ResumeButton->gameObject()));
    ASSERT_TRUE(driver().StepUntil([] { return StoreWindows::instance->IsShown(); }, 120));
    ASSERT_TRUE(PressWhenReady(StoreWindows::instance->CloseButton->gameObject()));
    ASSERT_TRUE(driver().StepUntil([&] { return GameWindows::Requests().size() > mark; }, 120));
    EXPECT_EQ(GameWindows::Requests().back().window, "LossWindowManager");
    // The original cause of the loss is handed on to the loss window, even though the store came
    // in between.
    EXPECT_EQ(GameWindows::Requests().back().lossType, LossType::BrokingMD);
    driver().Step(2);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::ChanceResumeCoin - 1);
    // With the offer not taken the clock has to stay stopped. In the paid case it runs again.
    EXPECT_TRUE(gm().isStopGameTimer);
    for (const auto& line : AnalyticsLines()) EXPECT_NE(line.value("event", ""), "continue_level_with_chance");
}

TEST_F(PlayerAidsTest, SecondChanceByVideoWithoutAnAdvertisementSaysSoAndEndsTheLevel) {
    BreakQualifying();
    const size_t mark = GameWindows::Requests().size();
    ASSERT_TRUE(PressWhenReady(ChanceWindowManager::instance->VideoButton->gameObject()));
    ASSERT_TRUE(driver().StepUntil([] { return MessageBox::IsShowing(); }, 60));
    // The text says that the advertisement provider had no content. With nothing to try again, the
    // box offers OK alone.
    EXPECT_EQ(MessageBox::instance->Text->text(),
              "محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد.");
    EXPECT_EQ(MessageBox::instance->buttons, MessageBox::MsgButtons::OK);
    EXPECT_EQ(GameWindows::Requests().size(), mark);  // nothing until the box is answered
    ASSERT_TRUE(PressWhenReady(MessageBox::instance->OK));
    ASSERT_TRUE(driver().StepUntil([&] { return GameWindows::Requests().size() > mark; }, 120));
    EXPECT_EQ(GameWindows::Requests().back().window, "LossWindowManager");
    driver().Step(2);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin);
}

TEST_F(PlayerAidsTest, PaidSecondChanceAfterATimeOutRunsTheFullBudgetAgain) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kSix, 8.f)}));
    Open(3);
    // Five of six letters, 60 degrees apart, so none collide and the word stays unfinished. Five
    // is above the limit of 4, which makes the time-out qualify for a second chance.
    for (int i = 0; i < 5; ++i) LandAt(kSix, i, 60.f * static_cast<float>(i));
    auto w = WaitForWindow(60);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "ChanceWindowManager");
    ASSERT_EQ(w->lossType, LossType::TimeOut);
    ASSERT_TRUE(PressWhenReady(ChanceWindowManager::instance->ResumeButton->gameObject()));
    // No tile has to fly back after a time-out, so play is open right after the press, without
    // WaitPlay.
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
    EXPECT_FALSE(gm().isStopGameTimer);
    EXPECT_EQ(gm().starCountUntilNow, 3);
    EXPECT_GT(gm().totalRemainedTimeValue, gm().totalTimeValue - 10.f);
    // Just after the press less than 10 of the budget was used, and half a second later more than
    // 20. The two checks together show a full budget that is running down.
    driver().StepSeconds(0.5);
    EXPECT_LT(gm().totalRemainedTimeValue, gm().totalTimeValue - 20.f);  // the clock runs again
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - GameData::ChanceResumeCoin);
    LandAt(kSix, 5, 300);
    auto win = WaitForWindow(2);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->window, "WinnerWindowManager");
}

class AdvertisementPathsTest : public PlayerAidsTest {
protected:
    // The message box button showing `caption`, or nullptr.
    engine::GameObject* BoxButton(const std::string& caption) {
        MessageBox* box = MessageBox::instance;
        // The box may lack some of these buttons or keep them inactive, so both cases are skipped.
        // The caption has to match exactly, invisible characters included.
        for (engine::GameObject* b : {box->OK, box->TryAgine, box->Cancel, box->YesEx, box->NoEx, box->Yes, box->No}) {
            if (!b || !b->activeInHierarchy()) continue;
            auto* text = b->Find("Caption")->GetComponent<engine::Text>();
            if (text && text->text() == caption) return b;
        }
        return nullptr;
    }
    bool WaitBox(const std::string& text) {
        // The text is compared only while a box is showing, which also keeps the instance from
        // being used too early. The text tells the expected box from one shown before it.
        return driver().StepUntil([&] { return MessageBox::IsShowing() && MessageBox::instance->Text->text() == text; },
                                  120);
    }
};

TEST_F(AdvertisementPathsTest, KeepLevelAdvertisementsAfterTheFourthLossAskFirstThenFindNoContent) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 9.f)}));
    // Three losses are stored beforehand, so the collision below is the fourth. With three letters
    // the limit is 3 div 2 + 1 = 2, and two tiles do not exceed it, so no second chance comes
    // first.
    LevelProfileStore::SetInt("Level 3", Enums::LevelPropertyKey::LossCount, 3);
    Open(3);
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 8);
    ASSERT_TRUE(WaitForWindow(2));
    LossWindowManager* loss = LossWindowManager::instance;
    ASSERT_TRUE(PressWhenReady(loss->VideoButton->gameObject()));
    // The box says that 3 advertisements must be watched to open the next level. Its two buttons
    // are Cancel and Show advertisements.
    ASSERT_TRUE(
        WaitBox("برای باز کردن مرحله‌ی بعدی 3 تبلیغ باید مشاهده شود."));
    ASSERT_TRUE(BoxButton("انصراف"));
    // The escape is a zero-width non-joiner inside the word. Without it the caption would look
    // much the same but not compare equal.
    engine::GameObject* show = BoxButton("نمایش تبلیغ\u200Cها");
    ASSERT_TRUE(show);
    ASSERT_TRUE(PressWhenReady(show));
    ASSERT_TRUE(WaitBox("محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد."));
    EXPECT_EQ(gm().ShowADCountForKeepLevel, 3);  // nothing watched
    EXPECT_EQ(LevelProfileStore::GetInt("Level 3", Enums::LevelPropertyKey::LossCount, 0), 3);
    EXPECT_FALSE(LevelProfileStore::FindLevel("Level 3")->completed);
}

TEST_F(AdvertisementPathsTest, WinWindowVideoWithoutAnAdvertisementGoesOnToTheNextLevel) {
    // Two steps are given so that level 3 has a level 4 to go on to.
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 9.f), MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 120);
    LandAt(kThree, 2, 240);
    auto w = WaitForWindow(3);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "WinnerWindowManager");
    ASSERT_TRUE(driver().StepUntil([] { return WinnerWindowManager::instance->IsSequenceDone(); }, 60 * 20));
    // The coin animation should have stopped before the balance is noted, so that the win's own
    // coins are not taken for a reward.
    driver().StepUntil([] { return CoinSymbolManager::IsStopd; }, 60 * 10);
    const int coins = CoinManager::instance->Coin();
    engine::ObjectRef<GameManager> old(&gm());
    ASSERT_TRUE(PressWhenReady(WinnerWindowManager::instance->PlayAD->gameObject()));
    ASSERT_TRUE(WaitBox("محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد."));
    PressWhenReady(MessageBox::instance->OK);
    // Waits for the old manager to be gone and a new one to exist, because gm() is used right
    // after.
    ASSERT_TRUE(driver().StepUntil([&] { return !old.get() && GameManager::instance; }, 120));
    ASSERT_TRUE(WaitPlay(1200));
    EXPECT_EQ(gm().currentLevelName, "Level 4");
    EXPECT_EQ(SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, 0), coins);  // nothing granted
    EXPECT_FALSE(LevelProfileStore::GetBool("Level 3", Enums::LevelPropertyKey::IsPlayedAD, false));
}

// A scripted ad network: each request takes the next answer of the script.
class ScriptedVideoTest : public AdvertisementPathsTest {
protected:
    // An answer of true is a video watched to the end, false one broken off, and an empty optional
    // means no advertisement. Once the script is used up, further requests get the empty answer
    // but are still counted in asked_.
    void Script(std::vector<std::optional<bool>> answers) {
        answers_ = std::move(answers);
        AdvertiseManager::SetRewardServer([this](AdvertiseManager::RewardAdResultCallback done) {
            ++asked_;
            std::optional<bool> answer;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.erase(answers_.begin());
            }
            done(answer, ADPublisher::Tapsell);
        });
    }
    void TearDown() override {
        // The installed function holds a pointer to this fixture, so it must be removed before the
        // fixture is destroyed, or a later request would call into a dead object.
        AdvertiseManager::SetRewardServer({});
        AdvertisementPathsTest::TearDown();
    }
    std::vector<std::optional<bool>> answers_;
    int asked_ = 0;
};

TEST_F(ScriptedVideoTest, AnUnfinishedVideoMayBeTriedAgainAndAWatchedOneRepairsTheBrokenTiles) {
    // The first request is answered with an unfinished video, the retry with a watched one.
    Script({false, true});
    BreakQualifying();
    ASSERT_TRUE(PressWhenReady(ChanceWindowManager::instance->VideoButton->gameObject()));
    ASSERT_TRUE(WaitBox("مشاهده‌ی کامل تبلیغ موفقیت‌آمیز نبود."));
    EXPECT_EQ(MessageBox::instance->buttons, MessageBox::MsgButtons::TryCancel);
    ASSERT_TRUE(PressWhenReady(MessageBox::instance->TryAgine));
    ASSERT_TRUE(WaitPlay(600));
    EXPECT_EQ(asked_, 2);
    EXPECT_TRUE(gm().BrokenMiniDishes.empty());
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin) << "a watched video costs nothing";
    int continued = 0;
    for (const nlohmann::json& line : AnalyticsLines())
        if (line.at("event") == "continue_level_with_chance") ++continued;
    // Two requests were made, but just the successful one may log the continuation.
    EXPECT_EQ(continued, 1);
}

TEST_F(ScriptedVideoTest, GivingUpAnUnfinishedVideoEndsTheLevel) {
    Script({false});
    BreakQualifying();
    const size_t mark = GameWindows::Requests().size();
    ASSERT_TRUE(PressWhenReady(ChanceWindowManager::instance->VideoButton->gameObject()));
    ASSERT_TRUE(WaitBox("مشاهده‌ی کامل تبلیغ موفقیت‌آمیز نبود."));
    // Cancel refuses the retry, so the offer counts as declined and the loss window follows.
    ASSERT_TRUE(PressWhenReady(MessageBox::instance->Cancel));
    ASSERT_TRUE(driver().StepUntil([&] { return GameWindows::Requests().size() > mark; }, 120));
    EXPECT_EQ(GameWindows::Requests().back().window, "LossWindowManager");
}

TEST_F(ScriptedVideoTest, AWatchedVideoOnTheWinWindowPaysItsRewardOnceThenGoesOn) {
    Script({true});
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 9.f), MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 120);
    LandAt(kThree, 2, 240);
    ASSERT_TRUE(WaitForWindow(3));
    ASSERT_TRUE(driver().StepUntil([] { return WinnerWindowManager::instance->IsSequenceDone(); }, 60 * 20));
    driver().StepUntil([] { return CoinSymbolManager::IsStopd; }, 60 * 10);
    const int coins = CoinManager::instance->Coin();
    ASSERT_TRUE(PressWhenReady(WinnerWindowManager::instance->PlayAD->gameObject()));
    // Three stars on a first video: 50 and 3 for each star past the first.
    const int reward = GameData::PlayADRewardedCoin + 2 * GameData::PlayADEndLevelRewardedCoin;
    // Waits for the exact sum in the stored coins, so a reward that is too small or paid twice in
    // one go ends in a time-out.
    ASSERT_TRUE(driver().StepUntil([&] { return SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, 0) == coins + reward; },
                                   60 * 10));
    EXPECT_TRUE(LevelProfileStore::GetBool("Level 3", Enums::LevelPropertyKey::IsPlayedAD, false));
    EXPECT_EQ(asked_, 1);
}

TEST_F(PlayerAidsTest, AidButtonsCarryTheirPrices) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    const std::pair<const char*, int> badges[] = {{"HelpWordButton", GameData::HelpCoin},
                                                  {"UndoButton", GameData::UndoCoin},
                                                  {"ResetTimerButton", GameData::ResetTimerCoin}};
    for (const auto& [button, price] : badges) {
        // The badge is found by its path below the button, and its text is the price with a minus
        // sign in front.
        engine::GameObject* number = driver().Find(button)->Find("PriceBadge/Number");
        ASSERT_TRUE(number) << button;
        EXPECT_EQ(number->GetComponent<engine::Text>()->text(), "-" + std::to_string(price)) << button;
    }
    EXPECT_FALSE(driver().Find("ReshuffleButton")->Find("PriceBadge"));  // free
}

TEST_F(PlayerAidsTest, ADoublePressOfTheTimerResetPaysOnce) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    LandAt(kFour, 0, 0);
    // Gives the button time to grow in after the landing, so that the point taken next lies on it
    // at full size.
    driver().StepSeconds(0.4);
    const engine::Vec2 at = driver().Find("ResetTimerButton")->rect().worldCenter();
    // Both clicks are queued before the driver steps again, so the second is already waiting when
    // the first is handled. Pressing through the driver twice would not test this.
    for (int i = 0; i < 2; ++i) {
        engine::EventSystem::QueuePointerDown(at);
        engine::EventSystem::QueuePointerUp(at);
    }
    driver().Step(3);
    EXPECT_EQ(CoinManager::instance->Coin(), GameData::FistInstalCoin - GameData::ResetTimerCoin);
}
