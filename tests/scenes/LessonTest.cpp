// The lessons of the first levels through real presses: when they open, what they
// point at, the tap passed to the real tile, free aids, Back, and that each lesson
// shows once.
#include "MenuFixture.h"

#include "economy/CoinManager.h"
#include "puzzle/HelpSimulatorManager.h"

using namespace scenetest;
using SPPKey = Enums::SPPKey;

namespace {

// An element's box on screen, and whether two boxes overlap.
engine::Rect box(const engine::RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const engine::Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
}

}  // namespace

class LessonTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (SPPKey k : {SPPKey::IsHelpShow1, SPPKey::IsHelpShow2, SPPKey::IsHelpShow3, SPPKey::IsHelpShow5,
                         SPPKey::IsHelpShowGift})
            SecurePlayerPrefs::DeleteKey(k);
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = true;
    }
    void OpenLevel(int n, std::vector<Step> steps = Seasons({6})) {
        UseCatalogue(steps);
        for (int k = 1; k <= n; ++k) LevelProfileStore::Unlock(LevelProfile::LevelName(k));
        Open(n);
        OnBackEventListener::Install();
    }
    static HelpSimulatorManager* help() { return HelpSimulatorManager::instance; }
    // Steps until the lesson shows a step that is ready for the player.
    bool StepShown() {
        return driver().StepUntil(
            [] {
                auto* h = HelpSimulatorManager::instance;
                UIHelpItem* item = h ? h->currentItem() : nullptr;
                if (!item || !item->IsShown()) return false;
                if (item->isMiniDish || item->clickItem) return true;
                return h->NextHelpButtonCG->gameObject()->activeInHierarchy() && h->NextHelpButtonCG->alpha >= 1.f;
            },
            600);
    }
    bool PressNext() { return driver().Press("Canvas/HelpSimulator/Content/Front/HelpAvatar/ShowNextHelp"); }
    int Coins() const { return CoinManager::instance ? CoinManager::instance->AvailableCoin() : -1; }
};

TEST_F(LessonTest, LevelOneOpensAfterASecondAndPassesTheTapToTheHighlightedTile) {
    UseCatalogue(Seasons({6}));
    driver_ = std::make_unique<engine::HeadlessDriver>();
    engine::HeadlessDriver* d = driver_.get();
    LevelProfileStore::SetLoadSceneHook([d](const LevelProfileLevel& l) { d->LoadScene(l.scene); });
    LevelProfileStore::LoadLevel("Level 1");
    ASSERT_TRUE(driver().StepUntil([] { return GameManager::instance && GameManager::instance->started(); }, 10));
    const double started = driver().time();
    ASSERT_TRUE(help());
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(SPPKey::IsHelpShow1, false)) << "recorded when chosen";
    EXPECT_TRUE(GameWindows::IsHelpEnabeled());
    EXPECT_FALSE(OnBackEventListener::AllowToBack);
    ASSERT_TRUE(
        driver().StepUntil([] { return HelpSimulatorManager::instance->backgroundCanvasGroup->alpha > 0; }, 200));
    EXPECT_NEAR(driver().time() - started, 1.0, 0.05);
    // The first step's message is in the guide while the guide is still faded out
    // (laid out ahead of its show).
    const std::string first = help()->TextMessage->text();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(help()->HelpAvatar->alpha, 0.f);
    // The first step explains the word and waits for the next-step button.
    ASSERT_TRUE(StepShown());
    EXPECT_FALSE(help()->currentItem()->isMiniDish);
    EXPECT_EQ(help()->TextMessage->text(), help()->currentItem()->MSG);
    EXPECT_EQ(help()->TextMessage->text(), first);
    ASSERT_TRUE(PressNext());
    // The second points at the answer's first letter; a tap on it sends the real tile.
    ASSERT_TRUE(StepShown());
    UIHelpItem* step = help()->currentItem();
    ASSERT_TRUE(step->isMiniDish);
    MiniDishScript* tile = step->Tile();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->orderCharInWord, 0);
    // Another tile is under the dimming: a tap there does nothing.
    MiniDishScript* other = nullptr;
    for (MiniDishScript* md : gm().MiniDishsOnGrid)
        if (md != tile) other = md;
    ASSERT_TRUE(other);
    driver().TapAt(other->rect()->worldCenter());
    driver().Step(5);
    EXPECT_EQ(gm().MiniDishsOnDish.size(), 0u);
    driver().TapAt(tile->rect()->worldCenter());
    ASSERT_TRUE(driver().StepUntil(
        [this, tile] { return !gm().MiniDishsOnDish.empty() && gm().MiniDishsOnDish.back() == tile; }, 120));
    // On to the next letter, shown while the dish stands still.
    ASSERT_TRUE(StepShown());
    EXPECT_TRUE(help()->currentItem()->isMiniDish);
    EXPECT_EQ(help()->currentItem()->miniDishOrderWordIntex, 1);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
    driver().TapAt(help()->currentItem()->Tile()->rect()->worldCenter());
    ASSERT_TRUE(StepShown());
    ASSERT_TRUE(PressNext());
    ASSERT_TRUE(driver().StepUntil([] { return !HelpSimulatorManager::instance->IsRunning(); }, 300));
    EXPECT_FALSE(GameWindows::IsHelpEnabeled());
    EXPECT_TRUE(OnBackEventListener::AllowToBack);
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
    EXPECT_EQ(gm().MiniDishsOnDish.size(), 2u);
}

TEST_F(LessonTest, BackDuringALessonIsIgnored) {
    OpenLevel(2);
    ASSERT_TRUE(StepShown());
    driver().PressBack();
    driver().Step(30);
    EXPECT_FALSE(MessageBox::IsShowing());
    ASSERT_TRUE(PressNext());
    ASSERT_TRUE(StepShown());
    ASSERT_TRUE(PressNext());
    ASSERT_TRUE(driver().StepUntil([] { return !HelpSimulatorManager::instance->IsRunning(); }, 300));
    driver().PressBack();
    driver().Step(30);
    EXPECT_TRUE(MessageBox::IsShowing()) << "the level's own question once the lesson is over";
}

TEST_F(LessonTest, AidsInALessonCostNothing) {
    struct Case {
        int level;
        const char* aid;
    };
    for (const Case c : {Case{5, "word help"}, Case{3, "timer reset"}}) {
        SCOPED_TRACE(c.aid);
        for (SPPKey k : {SPPKey::IsHelpShow3, SPPKey::IsHelpShow5}) SecurePlayerPrefs::DeleteKey(k);
        OpenLevel(c.level);
        if (c.level == 3) {
            // Level 3 opens its lesson with the first tap, when the timer starts.
            ASSERT_TRUE(Autoplay::TapNow(driver()));
        }
        const int before = Coins();
        ASSERT_TRUE(StepShown());
        UIHelpItem* step = help()->currentItem();
        if (c.level == 3) {
            ASSERT_TRUE(PressNext());
            ASSERT_TRUE(StepShown());
            step = help()->currentItem();
        }
        ASSERT_TRUE(step->clickItem) << "the step waits for the aid's own button";
        driver().TapAt(step->ownButton->rect()->worldCenter());
        driver().StepSeconds(1);
        EXPECT_EQ(Coins(), before);
        if (c.level == 5) {
            int badges = 0;
            for (MiniDishScript* md : gm().AllActiveMiniDishsOnGame)
                badges += md->HellpImage && md->HellpImage->gameObject()->activeSelf();
            EXPECT_EQ(badges, 1) << "the hint was given";
        }
    }
}

TEST_F(LessonTest, TheGiftLessonPointsAtTheFirstGiftOnTheRim) {
    std::vector<Step> steps = Seasons({6});
    PreSettedMD gift;
    gift.angle = 135;
    steps[3].GiftPositions = {gift};
    GameManager::CurentLevelIsFirst = true;
    OpenLevel(4, steps);
    ASSERT_FALSE(gm().dishScript->SettedGifts.empty());
    ASSERT_TRUE(StepShown());
    EXPECT_EQ(help()->currentLesson(), HelpSimulatorManager::kGiftLesson);
    EXPECT_EQ(help()->currentItem()->rectTransformItem, gm().dishScript->SettedGifts.front()->transform());
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause) << "the gift lesson holds the dish";
}

TEST_F(LessonTest, EachLessonShowsOnceAndNotAfterTheTutorialIsDone) {
    struct Case {
        int level;
        bool lesson;
    };
    // Level 1 again, level 6 (none), level 2 with its key already set.
    SecurePlayerPrefs::SetBool(SPPKey::IsHelpShow1, true);
    SecurePlayerPrefs::SetBool(SPPKey::IsHelpShow2, true);
    for (const Case c : {Case{1, false}, Case{6, false}, Case{2, false}, Case{5, true}}) {
        SCOPED_TRACE(c.level);
        OpenLevel(c.level);
        driver().StepSeconds(2);
        EXPECT_EQ(help() != nullptr && help()->IsRunning(), c.lesson);
    }
}

// Lesson one on a six-letter word: at every step the guide's bubble (and its next-step
// button) stays off the tile the step points at and, while a step explains, off the
// tiles still waiting on the grid; it keeps clear of the screen's sides.
TEST_F(LessonTest, TheBubbleStaysOffTheTilesThePlayerTapsNext) {
    OpenLevel(1);
    const std::string avatar = "Canvas/HelpSimulator/Content/Front/HelpAvatar/";
    int explained = 0, pointed = 0;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(StepShown());
        UIHelpItem* item = help()->currentItem();
        const engine::Rect bubble = box(driver().Require(avatar + "Bubble").rect());
        EXPECT_GE(bubble.xMin(), -engine::kCanvasWidth / 2 + 60) << "a margin from the left edge";
        const engine::Rect guide = box(driver().Require(avatar + "Guide").rect());
        EXPECT_LE(guide.xMax(), engine::kCanvasWidth / 2 - 40) << "a margin from the right edge";
        std::vector<engine::Rect> covering = {bubble};
        if (!item->isMiniDish) covering.push_back(box(help()->ShowNextHelp->gameObject()->rect()));
        std::vector<MiniDishScript*> next;
        if (item->isMiniDish) {
            next.push_back(item->Tile());
            ++pointed;
        } else {
            next = gm().MiniDishsOnGrid;
            if (!next.empty()) ++explained;
        }
        for (MiniDishScript* md : next)
            for (const engine::Rect& r : covering)
                EXPECT_FALSE(overlap(r, box(*md->rect()))) << "tile " << md->orderCharInWord;
        if (item->isMiniDish)
            driver().TapAt(item->Tile()->rect()->worldCenter());
        else
            ASSERT_TRUE(PressNext());
    }
    EXPECT_EQ(pointed, 2);
    EXPECT_EQ(explained, 2) << "both explaining steps had tiles waiting";
}

// The lessons of levels 1, 2, 3 and 5 on three-letter words (the grid right under the
// dish, the aids at the screen's bottom): wherever the hand points, at a tile, the dish or
// an aid button, it is wholly on screen and covers none of the other tiles on the grid.
TEST_F(LessonTest, ThePointingHandIsOnScreenAndHidesNoTile) {
    const std::string hand = "Canvas/HelpSimulator/Content/Front/HandsPointerPool/Hand";
    struct Case {
        int level;
        int steps;
    };
    for (const Case c : {Case{1, 4}, Case{2, 2}, Case{3, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.level);
        OpenLevel(c.level);
        if (c.level == 3) {
            ASSERT_TRUE(Autoplay::TapNow(driver()));  // its lesson starts with the timer
        }
        int checked = 0;
        for (int step = 0; step < c.steps; ++step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(StepShown());
            UIHelpItem* item = help()->currentItem();
            engine::GameObject& h = driver().Require(hand);
            if (h.activeInHierarchy()) {
                ++checked;
                for (int bob = 0; bob < 3; ++bob) {  // as it taps
                    const engine::Rect handBox = box(h.rect());
                    EXPECT_GE(handBox.yMin(), -engine::kCanvasHeight / 2) << "on screen";
                    EXPECT_LE(handBox.yMax(), engine::kCanvasHeight / 2) << "on screen";
                    for (MiniDishScript* md : gm().MiniDishsOnGrid)
                        if (!item->isMiniDish || md != item->Tile()) {
                            EXPECT_FALSE(overlap(handBox, box(*md->rect()))) << "tile " << md->orderCharInWord;
                        }
                    driver().StepSeconds(0.25);
                }
            }
            if (item->isMiniDish)
                driver().TapAt(item->Tile()->rect()->worldCenter());
            else if (item->clickItem)
                driver().TapAt(item->ownButton->rect()->worldCenter());
            else
                ASSERT_TRUE(PressNext());
        }
        EXPECT_GE(checked, c.steps - 1) << "the hand showed";
    }
}
