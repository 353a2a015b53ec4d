// Challenge mode switched on by the fetched remote configuration, from the game's
// first frame: the preloader sets the mode up, the season wheel's enter button opens
// the season's challenge list instead of its map, and a row starts the run.
#include "MenuFixture.h"

#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"

using namespace scenetest;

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

    ASSERT_TRUE(driver().Press("Canvas/ChallengeLevelWindow/Window/Panel/Content/Row1"));
    ASSERT_TRUE(InLevel());
    ASSERT_NE(ChallengeItem::CurrentActiveChallenge, nullptr);
    EXPECT_EQ(ChallengeItem::CurrentActiveChallenge->ChallengeID, 1);
    EXPECT_TRUE(GameManager::instance->IsChallengeMode());
    EXPECT_EQ(GameManager::instance->currentLevelName, "Level 1");
}

}  // namespace
