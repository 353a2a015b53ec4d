// The bot's view of the level: what it reports must be what stands on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/LevelView.h"
#include "scenes/SceneFixture.h"

namespace {

using namespace scenetest;

// Compares the snapshots the bot plays from with the state of the running scene. A level is
// opened, looked at, changed by a tap or by destroying its manager, and looked at again. Snapshots
// taken before and after are matched through the tile's id and the level handle.
class LevelViewTest : public SceneTest {};

// The grid does not have to hold the letters in reading order, so both sides are sorted before
// comparing.
std::u32string Sorted(std::u32string s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST_F(LevelViewTest, ShowsTheTilesWhereTheyStandAndFollowsATap) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour)}));
    Open(3);
    const LevelView before = LevelView::Look();
    ASSERT_TRUE(before.open);
    EXPECT_TRUE(before.dishReady && before.playing);
    EXPECT_FALSE(before.timerStarted);
    EXPECT_EQ(before.stars, 3);
    ASSERT_NE(before.record, nullptr);
    EXPECT_EQ(before.record->SecondWord, kFour);
    EXPECT_TRUE(before.dish.empty());
    std::u32string letters;
    for (const TileView& t : before.grid) {
        EXPECT_TRUE(t.ready);
        letters += t.letter;
    }
    EXPECT_EQ(Sorted(letters), Sorted(Utf8Text::ToCodePoints(kFour)));

    const char32_t first = LetterAt(kFour, 0);
    const TileView* tile = before.ReadyTile(first);
    ASSERT_NE(tile, nullptr);
    // The id is kept so that the very same tile can be recognised on the dish afterwards, even if
    // another one shows the same letter.
    const void* id = tile->id;
    ASSERT_TRUE(Autoplay::TapNow(driver(), first));
    // Gives the tile time to travel from the grid to the dish.
    driver().StepSeconds(2);
    const LevelView after = LevelView::Look();
    EXPECT_TRUE(after.OnDish(id));
    EXPECT_FALSE(after.OnGrid(id));
    EXPECT_EQ(after.grid.size(), before.grid.size() - 1);
    EXPECT_TRUE(after.timerStarted);
    EXPECT_EQ(after.level, before.level);  // the same level
}

TEST_F(LevelViewTest, ButtonsAndWindowsAreFoundByWhatIsOnScreen) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour)}));
    Open(3);
    const ButtonView undo = LevelView::Button("", "UndoButton");
    EXPECT_NE(undo.object, nullptr);
    // A missing button comes back as a view without an object, and one in a missing window as not
    // pressable.
    EXPECT_EQ(LevelView::Button("", "NoSuchButton").object, nullptr);
    EXPECT_FALSE(LevelView::Button("NoSuchWindow", "Close").pressable);
    EXPECT_TRUE(LevelView::Button("", "ReshuffleButton").pressable);
    for (const char* w : {"ChanceWindow", "LossWindow", "WinnerWindow", "StoreWindow", "MessageBox"})
        EXPECT_FALSE(LevelView::WindowOpen(w)) << w;

    // Once the level is gone its handle says so, and nothing is open.
    const auto level = LevelView::Look().level;
    // The handle itself must exist and point to true; after the destruction below it is still held
    // but reads false.
    ASSERT_TRUE(level && *level);
    engine::DestroyImmediate(gm().gameObject());
    EXPECT_FALSE(*level);
    EXPECT_FALSE(LevelView::Look().open);
}

}  // namespace
