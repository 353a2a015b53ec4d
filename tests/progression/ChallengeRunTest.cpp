// A season played as challenges through the headless driver: the list opens on the
// first menu, a row starts its run, the run goes from level to level without the
// menu, a loss reopens it from its first level, its last win opens the challenge
// window, which pays and leads to the next challenge; the first menu ends the run.
#include "WindowsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RenderList.h"
#include "online/RemoteConfig.h"
#include "persistence/GameData.h"
#include "persistence/PlayerDataCommit.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/ChallengeProgressbarManager.h"
#include "progression/ChallengeRules.h"
#include "progression/ChallengeRun.h"
#include "progression/ChallengeWinnerWindowManager.h"
#include "progression/RateUsWindowManager.h"

using namespace scenetest;
using LPK = Enums::LevelPropertyKey;

namespace {

constexpr const char* kRows = "Canvas/ChallengeLevelWindow/Window/Panel/Rows/Content/";

class ChallengeRunTest : public windowstest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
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
        });
        // Season 1: one level; season 2: five (a challenge of 4 and one of 1). A
        // gift on the second level of season 2.
        std::vector<Step> steps = {MakeStep(0, 0, kThree)};
        for (int i = 0; i < 5; ++i) steps.push_back(MakeStep(1, i, kThree, 6.f));
        steps[2].GiftPositions = {{90, 0}};
        UseCatalogue(steps);
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 100);
        LevelProfileStore::SetCompleted("Level 1", true);
        LevelProfileStore::Unlock("Level 2");
        OnBackEventListener::Install();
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
        WindowsTest::TearDown();
    }

    // The list of season 2, open and still.
    ChallengeLevelManager& OpenList() {
        driver().LoadScene("FirstMenu");
        driver().Step(2);
        ChallengeLevelManager* list = ChallengeLevelManager::instance;
        EXPECT_NE(list, nullptr);
        list->ShowLevelWindow(2, false);
        driver().StepSeconds(1.5);
        EXPECT_TRUE(list->IsOpen());
        return *list;
    }

    bool Playing(const std::string& level) {
        return driver().StepUntil(
            [&] {
                return GameManager::instance && GameManager::instance->currentLevelName == level &&
                       GameManager::instance->GameStatus() == GameStatus::Curently;
            },
            1800);
    }

    void Win() {
        LandAt(kThree, 0, 90);
        LandAt(kThree, 1, 210);
        LandAt(kThree, 2, 330);
        ASSERT_TRUE(driver().StepUntil([] { return GameManager::instance->GameStatus() == GameStatus::Win; }, 120));
    }

    static ChallengeItem& Run() { return *ChallengeItem::CurrentActiveChallenge; }
    static const LevelProfileLevel& Level(int n) { return *LevelProfileStore::FindLevel(LevelProfile::LevelName(n)); }
    bool Active(const std::string& path) {
        engine::GameObject* go = driver().Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(ChallengeRunTest, ARunIsWonLevelByLevelAndItsWindowPaysAndLeadsOn) {
    ChallengeLevelManager& list = OpenList();
    ASSERT_EQ(ChallengeLevelManager::ChallengeItems.size(), 2u);
    const std::string row1 = std::string(kRows) + "Row1/", row2 = std::string(kRows) + "Row2/";
    EXPECT_TRUE(Active(row1 + "Icon/Avatar"));
    EXPECT_FALSE(Active(row1 + "Icon/Lock"));
    EXPECT_TRUE(Active(row2 + "Icon/Lock"));
    EXPECT_TRUE(Active(row1 + "Gift"));  // the gift level has not been opened
    EXPECT_EQ(driver().Get<engine::RtlText>(row1 + "Info")->text(), ChallengeRules::InfoText(1, 2));
    EXPECT_EQ(driver().Get<engine::RtlText>(row1 + "Bar/Score")->text(), "12 امتیاز / 0 امتیاز");
    (void)list;

    ASSERT_TRUE(driver().Press(std::string(kRows) + "Row1"));
    ASSERT_TRUE(Playing("Level 2"));
    ASSERT_NE(ChallengeItem::CurrentActiveChallenge, nullptr);
    EXPECT_EQ(Run().ChallengeID, 1);
    EXPECT_EQ(Run().LastOpendLevelIndex, 0);
    EXPECT_TRUE(gm().IsChallengeMode());
    ChallengeProgressbarManager* bar = ChallengeProgressbarManager::instance;
    ASSERT_NE(bar, nullptr);
    engine::ObjectRef<ChallengeProgressbarManager> barRef(bar);

    for (int level = 2; level <= 4; ++level) {
        Win();
        ASSERT_TRUE(Playing("Level " + std::to_string(level + 1))) << "after level " << level;
        // The same bar goes along, moved on by one level.
        ASSERT_TRUE(barRef);
        EXPECT_EQ(ChallengeProgressbarManager::instance, bar);
        EXPECT_FLOAT_EQ(bar->TargetInset(), ChallengeRules::FillRightInset(ChallengeProgressbarManager::kBarSize.x,
                                                                           bar->margin, 4, level - 1));
        EXPECT_EQ(Run().LastOpendLevelIndex, level - 1);
    }
    EXPECT_EQ(Run().StarCatchedInGame, 9);
    // Level 3's gift was placed (its first opening) and counted for the run's window.
    EXPECT_FALSE(Level(3).GetBool(LPK::isFirstLoading, true));
    EXPECT_EQ(GameManager::GettedGiftByUserCount, 1);

    const auto saves = PlayerDataCommit::Saves();
    Win();
    ASSERT_TRUE(driver().StepUntil(
        [] { return ChallengeWinnerWindowManager::instance && ChallengeWinnerWindowManager::instance->IsShown(); },
        600));
    ChallengeWinnerWindowManager& window = *ChallengeWinnerWindowManager::instance;
    // The level's win and the run's win: two commits, and nothing left unsaved.
    EXPECT_EQ(PlayerDataCommit::Saves(), saves + 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(Run().StarCatchedInGame, 12);
    EXPECT_EQ(window.NewStars, 12);
    EXPECT_EQ(window.StarCount, 3);
    EXPECT_EQ(window.StarCoins(), 18);
    EXPECT_TRUE(Level(5).GetBool(LPK::IsChallengeComplated, false));
    EXPECT_EQ(window.ChallangeIndex->text(), "1/2");
    EXPECT_FALSE(Level(6).locked);
    // The gift of level 3 lay where the first letter landed: caught, and paid here.
    ASSERT_EQ(window.GiftRewards().size(), 1u);
    EXPECT_GE(window.GiftRewards()[0], GameData::MinGiftReward);
    EXPECT_LT(window.GiftRewards()[0], GameData::MaxGiftReward);
    EXPECT_EQ(Stored(), 100 + 18 + window.GiftRewards()[0]);
    EXPECT_EQ(driver().Get<engine::RtlText>("Canvas/ChallengeWinnerWindow/Panel/Buttons/PlayAD/CoinText")->text(),
              "+56");

    ASSERT_TRUE(driver().StepUntil([&] { return window.IsSequenceDone(); }, 1200));
    // The press loads the next challenge's scene in its own frame (the button is gone
    // by the time the press is checked), so the level that opens is the check.
    driver().Press("Canvas/ChallengeWinnerWindow/Panel/Buttons/NextChallange");
    ASSERT_TRUE(Playing("Level 6"));
    EXPECT_EQ(Run().ChallengeID, 2);
    EXPECT_EQ(Run().LastOpendLevelIndex, 0);

    // The first menu ends the run and takes the bar away.
    driver().LoadScene("FirstMenu");
    driver().Step(2);
    EXPECT_EQ(ChallengeItem::CurrentActiveChallenge, nullptr);
    EXPECT_EQ(ChallengeProgressbarManager::instance, nullptr);
    EXPECT_FALSE(barRef);
}

TEST_F(ChallengeRunTest, ALossReopensTheRunFromItsFirstLevel) {
    OpenList();
    ASSERT_TRUE(driver().Press(std::string(kRows) + "Row1"));
    ASSERT_TRUE(Playing("Level 2"));
    Win();
    ASSERT_TRUE(Playing("Level 3"));
    ASSERT_EQ(Run().StarCatchedInGame, 3);

    // The timer runs out on the run's second level (too early for a second chance).
    ASSERT_TRUE(Autoplay::TapNow(driver(), LetterAt(kThree, 0)));
    ASSERT_TRUE(
        driver().StepUntil([] { return GameManager::instance->GameStatus() == GameStatus::GameOver; }, 60 * 120));
    EXPECT_TRUE(GameWindows::Requests().empty() || GameWindows::Requests().back().window != "ChanceWindowManager");
    ASSERT_TRUE(Playing("Level 2"));
    EXPECT_EQ(Run().LastOpendLevelIndex, 0);
    EXPECT_EQ(Run().StarCatchedInGame, 0);
    EXPECT_EQ(Run().StarCountInOpening, 3);          // level 2's stars, kept from before
    EXPECT_FALSE(GameManager::LastChallangeIsLoss);  // taken by the reopened level

    // The run goes on from there as before.
    Win();
    ASSERT_TRUE(Playing("Level 3"));
    EXPECT_EQ(Run().StarCatchedInGame, 3);
}

TEST_F(ChallengeRunTest, TheRunsLastFifthGetsASecondChanceAndTheRatingComesAfterThreeChallenges) {
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, false);
    SecurePlayerPrefs::SetInt(Enums::SPPKey::ChallengeComplateCountForRate, 3);
    OpenList();
    ASSERT_TRUE(driver().Press(std::string(kRows) + "Row1"));
    ASSERT_TRUE(Playing("Level 2"));
    // The challenge rating rule runs at the level's start: offered, and the count starts over.
    bool rated = false;
    for (const WindowRequest& r : GameWindows::Requests()) rated = rated || r.window == "RateUsWindowManager";
    EXPECT_TRUE(rated);
    EXPECT_EQ(SecurePlayerPrefs::GetInt(Enums::SPPKey::ChallengeComplateCountForRate, 0), 0);
    // "Later" closes the prompt and the level goes on.
    if (RateUsWindowManager* rate = RateUsWindowManager::instance) {
        ASSERT_TRUE(driver().StepUntil([rate] { return rate->IsShown(); }, 240));
        ASSERT_TRUE(driver().Press("Canvas/RateWindow/Panel/Later"));
        ASSERT_TRUE(
            driver().StepUntil([] { return GameManager::instance->GameStatus() == GameStatus::Curently; }, 240));
    }
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);

    for (int level = 2; level <= 4; ++level) {
        Win();
        ASSERT_TRUE(Playing("Level " + std::to_string(level + 1)));
    }
    // Index 3 of 4 (>= floor(0.8 x 4)): a time-out offers the second chance.
    GameWindows::ClearRequests();
    ASSERT_TRUE(Autoplay::TapNow(driver(), LetterAt(kThree, 0)));
    const auto offer = WaitForWindow(120);
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->window, "ChanceWindowManager");
}

TEST_F(ChallengeRunTest, ACompletedRowShowsItsStarsAndAReplayPaysOnlyNewStars) {
    for (int n = 2; n <= 5; ++n) {
        LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
        LevelProfileStore::Unlock(LevelProfile::LevelName(n));
        LevelProfileStore::SetInt(LevelProfile::LevelName(n), LPK::StarsCount, n == 2 ? 1 : 3);
        LevelProfileStore::SetBool(LevelProfile::LevelName(n), LPK::isFirstLoading, false);
    }
    LevelProfileStore::SetBool("Level 5", LPK::IsChallengeComplated, true);
    LevelProfileStore::Unlock("Level 6");
    OpenList();
    const std::string row1 = std::string(kRows) + "Row1/";
    EXPECT_TRUE(Active(row1 + "Icon/GreenTick"));
    EXPECT_FALSE(Active(row1 + "Icon/Avatar"));
    EXPECT_FALSE(Active(row1 + "Gift"));  // its gift level was opened before
    EXPECT_EQ(driver().Get<engine::RtlText>(row1 + "Bar/Score")->text(), "12 امتیاز / 10 امتیاز");
    EXPECT_NEAR(driver().Get<engine::Image>(row1 + "Bar/Cover")->fillAmount, 2.f / 12, 1e-5);
    EXPECT_FLOAT_EQ(driver().Get<engine::CanvasGroup>(row1 + "Stars/Star1")->alpha, 1.f);
    EXPECT_FLOAT_EQ(driver().Get<engine::CanvasGroup>(row1 + "Stars/Star2")->alpha,
                    ChallengeLevelManager::ChallengeItems[1]->StarOffValue);
    EXPECT_TRUE(Active(std::string(kRows) + "Row2/Icon/Avatar"));

    ASSERT_TRUE(driver().Press(std::string(kRows) + "Row1"));
    ASSERT_TRUE(Playing("Level 2"));
    EXPECT_EQ(Run().StarCountInOpening, 10);
    for (int level = 2; level <= 5; ++level) {
        Win();
        if (level < 5) {
            ASSERT_TRUE(Playing("Level " + std::to_string(level + 1)));
        }
    }
    ASSERT_TRUE(driver().StepUntil(
        [] { return ChallengeWinnerWindowManager::instance && ChallengeWinnerWindowManager::instance->IsShown(); },
        600));
    // 12 caught, 10 held when opened: 2 new stars, 3 coins.
    EXPECT_EQ(ChallengeWinnerWindowManager::instance->NewStars, 2);
    EXPECT_EQ(ChallengeWinnerWindowManager::instance->StarCoins(), 3);
    EXPECT_EQ(Stored(), 103);
}

}  // namespace

namespace {

// A season longer than the screen: the list scrolls with a drag that starts on a row
// (the drag does not open it) and with the mouse wheel, and stops at both ends.
TEST_F(ChallengeRunTest, ALongListScrollsWithADragOnARowAndWithTheWheel) {
    std::vector<Step> steps = {MakeStep(0, 0, kThree)};
    for (int i = 0; i < 40; ++i) steps.push_back(MakeStep(1, i, kThree, 6.f));
    UseCatalogue(steps);
    ChallengeLevelManager& list = OpenList();
    ASSERT_FLOAT_EQ(list.ScrollOffset(), 0.f);
    const engine::Vec2 row1 = driver().Find(std::string(kRows) + "Row1")->rect().worldCenter();

    driver().Drag(row1, row1 + engine::Vec2{0, 300});
    driver().Step(2);
    EXPECT_GT(list.ScrollOffset(), 200.f) << "dragged up from the first row";
    EXPECT_FALSE(GameManager::instance) << "a drag is not a press";

    const float dragged = list.ScrollOffset();
    driver().Scroll({0, 0}, {0, -1});
    EXPECT_FLOAT_EQ(list.ScrollOffset() - dragged, list.row_height_unit) << "one row per wheel step";
    for (int i = 0; i < 10; ++i) driver().Scroll({0, 0}, {0, 3});
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.f) << "stops at the top";
    for (int i = 0; i < 10; ++i) driver().Scroll({0, 0}, {0, -3});
    const float bottom = list.ScrollOffset();
    const float lastRowY = driver().Find(std::string(kRows) + "Row10")->rect().worldCenter().y;
    EXPECT_GT(lastRowY - 118.f, -engine::kCanvasHeight / 2) << "the last row is wholly on screen";
    // Rows scrolled up are cut off at the header's middle, so none shows above its frame;
    // the last row is drawn whole.
    const float headerY = driver().Find("Canvas/ChallengeLevelWindow/Window/Panel/Header")->rect().worldCenter().y;
    bool lastDrawn = false;
    for (const engine::RenderItem& item : engine::CollectRenderItems()) {
        if (!item.object || !item.object->IsChildOf(list.challengeItemsContent->gameObject())) continue;
        ASSERT_TRUE(item.clipped) << item.object->name();
        EXPECT_LE(item.clip.yMax(), headerY + 0.5f);
        if (item.object->name() == "Row10") lastDrawn = item.clip.yMin() <= lastRowY - 118.f;
    }
    EXPECT_TRUE(lastDrawn);
    driver().Scroll({0, 0}, {0, -3});
    EXPECT_FLOAT_EQ(list.ScrollOffset(), bottom) << "stops at the bottom";
}

}  // namespace
