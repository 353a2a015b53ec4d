// Challenge mode switched on by the fetched remote configuration, from the game's
// first frame: the preloader sets the mode up, the season wheel's enter button opens
// the season's challenge list instead of its map, and a row starts the run.
#include "MenuFixture.h"

#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/ChallengeProgressbarManager.h"
#include "puzzle/HelpSimulatorManager.h"
#include "puzzle/MiniDishScript.h"

using namespace scenetest;
using SPPKey = Enums::SPPKey;

namespace {

// Online, and the content host's configuration says ChallangeBase.
class ChallengeSwitch : public RemoteConfigSource {
public:
    void Probe(std::function<void(bool)> report) override { report(true); }
    void Fetch(int, FetchDone done) override {
        RemoteConfigFields fields;
        fields.GamePlayBaseType = GamePlayType::ChallangeBase;
        done(FetchResult::Fetched, fields);
    }
    void SubscribeConnected(const void*, std::function<void()>) override {}
    void UnsubscribeConnected(const void*) override {}
};

class ChallengeMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RemoteConfig::loadedData.reset();
        RemoteConfig::SetSource(&source_);
        ChallengeItem::CurrentActiveChallenge.reset();
        ChallengeLevelManager::ChallengeItems.clear();
    }
    void TearDown() override {
        driver_.reset();
        RemoteConfig::SetSource(nullptr);
        ChallengeItem::CurrentActiveChallenge.reset();
        ChallengeLevelManager::ChallengeItems.clear();
        ChallengeLevelManager::LastUnlockedSeasonIndex = {};
        MenuTest::TearDown();
    }
    // The tutorial challenge's run at its third level, whose lesson is still to come.
    void OpenLessonThree() {
        UseCatalogue(Seasons({8, 8, 8, 8}));
        // The lessons still to come (the fixture marks them seen).
        for (SPPKey k : {SPPKey::IsHelpShow1, SPPKey::IsHelpShow2, SPPKey::IsHelpShow3, SPPKey::IsHelpShow5,
                         SPPKey::IsHelpShowGift})
            SecurePlayerPrefs::DeleteKey(k);
        RemoteConfigFields fields;
        fields.GamePlayBaseType = GamePlayType::ChallangeBase;
        RemoteConfig::loadedData = fields;
        NewDriver();
        for (int n = 1; n <= 3; ++n) LevelProfileStore::Unlock(LevelProfile::LevelName(n));
        for (const auto& item : ChallengeLevelManager::MakeChallenges(0))
            ChallengeLevelManager::ChallengeItems[item->ChallengeID] = item;
        ChallengeItem::CurrentActiveChallenge = ChallengeLevelManager::ChallengeItems[1];
        ChallengeItem::InstallRun();
        ChallengeItem::CurrentActiveChallenge->LoadLevel(2);
    }
    ChallengeSwitch source_;
};

TEST_F(ChallengeMenuTest, TheWheelOpensTheChallengeListAndARowStartsTheRun) {
    UseCatalogue(Seasons({8, 8, 8, 8}));
    StartGame();
    ASSERT_TRUE(RemoteConfig::loadedData && RemoteConfig::loadedData->IsChallengeBased());
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(Enums::SPPKey::ChallengeLevelsIsInitilized, false));

    OpenWheel();
    ASSERT_TRUE(PressEnter());
    ChallengeLevelManager* list = ChallengeLevelManager::instance;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(driver().StepUntil([list] { return list->IsOpen() && !list->IsBusy(); }, 300));
    EXPECT_FALSE(map().IsOpen());
    EXPECT_EQ(list->CurrentSeassonIndex, 0);
    ASSERT_GE(ChallengeLevelManager::ChallengeItems.size(), 2u);
    EXPECT_EQ(ChallengeLevelManager::ChallengeItems[1]->levels.size(), 5u);  // the tutorial
    EXPECT_EQ(ChallengeLevelManager::ChallengeItems[1]->levels.front(), "Level 1");

    ASSERT_TRUE(driver().Press("Canvas/ChallengeLevelWindow/Window/Panel/Rows/Content/Row1"));
    ASSERT_TRUE(InLevel());
    ASSERT_NE(ChallengeItem::CurrentActiveChallenge, nullptr);
    EXPECT_EQ(ChallengeItem::CurrentActiveChallenge->ChallengeID, 1);
    EXPECT_TRUE(GameManager::instance->IsChallengeMode());
    EXPECT_EQ(GameManager::instance->currentLevelName, "Level 1");
}

// The tutorial challenge's run at its third level, whose lesson is still to come.
TEST_F(ChallengeMenuTest, LessonThreeOfARunStartsWithTheChallengeBar) {
    OpenLessonThree();
    ASSERT_TRUE(driver().StepUntil(
        [] {
            auto* h = HelpSimulatorManager::instance;
            return h && h->currentItem() && h->currentItem()->IsShown();
        },
        900));
    EXPECT_EQ(HelpSimulatorManager::instance->currentLesson(), 3);
    ASSERT_NE(HelpSimulatorManager::instance->currentItem()->rectTransformItem, nullptr);
    EXPECT_EQ(HelpSimulatorManager::instance->currentItem()->rectTransformItem->gameObject()->name(),
              "ChallengeBarPlace");
    // The bar it points at shows for the lesson, though the tutorial is not done.
    ASSERT_NE(ChallengeProgressbarManager::instance, nullptr);
    EXPECT_TRUE(driver().StepUntil([] { return ChallengeProgressbarManager::instance->IsShow(); }, 120));
}

TEST_F(ChallengeMenuTest, TheBarStepHasItsOwnButtonAndHandsTheLevelOverUntilTheTimerRuns) {
    OpenLessonThree();
    static constexpr const char* kAvatar = "Canvas/HelpSimulator/Content/Front/HelpAvatar/";
    auto h = [] { return HelpSimulatorManager::instance; };
    auto nextShown = [h] {
        return h() && h()->currentItem() && h()->currentItem()->IsShown() && h()->NextHelpButtonCG &&
               h()->NextHelpButtonCG->gameObject()->activeInHierarchy() && h()->NextHelpButtonCG->alpha >= 1.f;
    };
    ASSERT_TRUE(driver().StepUntil(nextShown, 900));
    engine::Button* barButton = h()->ShowNextHelpInChallengeBarDecsription;
    ASSERT_NE(barButton, nullptr);
    // The bar step waits for its own button; the normal one stays away.
    EXPECT_EQ(h()->NextHelpButtonCG->gameObject(), barButton->gameObject());
    EXPECT_FALSE(h()->ShowNextHelp->gameObject()->activeInHierarchy());
    ASSERT_TRUE(driver().Press(std::string(kAvatar) + "ShowNextHelpInChallengeBarDecsription"));

    // Both dimming layers go while the player starts the level; the lesson waits.
    ASSERT_TRUE(driver().StepUntil([h] { return h()->IsWaitingForTimer(); }, 120));
    EXPECT_FALSE(h()->backgroundCanvasGroup->gameObject()->activeInHierarchy());
    EXPECT_FALSE(h()->fadeBGCanvasGroup->gameObject()->activeInHierarchy());
    driver().StepSeconds(2.0);
    EXPECT_TRUE(h()->IsWaitingForTimer());
    EXPECT_EQ(h()->currentItem(), nullptr);
    EXPECT_FALSE(GameManager::instance->IsTimerStarted);
    // A tap on any tile reaches it (nothing dims the grid) and starts the timer.
    ASSERT_FALSE(GameManager::instance->MiniDishsOnGrid.empty());
    MiniDishScript* tile = GameManager::instance->MiniDishsOnGrid.back();
    driver().TapAt(tile->rect()->worldCenter());
    ASSERT_TRUE(driver().StepUntil([] { return GameManager::instance->IsTimerStarted; }, 30));
    ASSERT_TRUE(driver().StepUntil([h] { return !h()->IsWaitingForTimer(); }, 5));
    const double resumedAt = driver().time();
    EXPECT_TRUE(h()->backgroundCanvasGroup->gameObject()->activeInHierarchy());
    EXPECT_TRUE(h()->fadeBGCanvasGroup->gameObject()->activeInHierarchy());

    // The next step's message is already there, the guide still faded out (laid out
    // ahead); the dimming comes back (0.1 s), then the guide waits half a second.
    EXPECT_EQ(h()->HelpAvatar->alpha, 0.f);
    EXPECT_FALSE(h()->TextMessage->text().empty());
    ASSERT_TRUE(driver().StepUntil([h] { return h()->HelpAvatar->alpha > 0.f; }, 120));
    EXPECT_NEAR(driver().time() - resumedAt, 0.6, 0.05);
    // ... and it waits for the normal next-step button again.
    ASSERT_TRUE(driver().StepUntil(nextShown, 300));
    EXPECT_EQ(h()->NextHelpButtonCG->gameObject(), h()->ShowNextHelp->gameObject());
    EXPECT_FALSE(barButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(driver().Press(std::string(kAvatar) + "ShowNextHelp"));
}

}  // namespace
