// The bot plays challenge runs through the challenge list and the real scenes: a run
// won level by level to its window and the next challenge, and a loss that reopens
// the run, reported in its JSON line.
#include "scenes/SceneFixture.h"

#include "online/RemoteConfig.h"
#include "persistence/GameData.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"

using namespace scenetest;

namespace {

class AutoplayChallengeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ChallengeItem::CurrentActiveChallenge.reset();
        ChallengeLevelManager::ChallengeItems.clear();
        // Season 1: the tutorial of 5 and one of 3.
        std::vector<Step> steps;
        for (int i = 0; i < 8; ++i) steps.push_back(MakeStep(0, i, kThree, 6.f));
        UseCatalogue(steps);
    }
    void TearDown() override {
        ChallengeItem::CurrentActiveChallenge.reset();
        ChallengeLevelManager::ChallengeItems.clear();
        RemoteConfig::loadedData.reset();
        SceneTest::TearDown();
    }
    AutoplayResult Play(int level, const std::string& plan) {
        AutoplayOptions o;
        o.level = level;
        o.mode = plan;
        o.seed = 5;
        o.maxSeconds = 300;
        return Autoplay::Play(o);
    }
};

TEST_F(AutoplayChallengeTest, WinsARunToItsWindowAndGoesToTheNextChallenge) {
    const AutoplayResult r = Play(1, "challenge,win,win,win,win,win,next");
    ASSERT_TRUE(r.aimReached) << r.ToJson();
    EXPECT_EQ(r.window, "ChallengeWinnerWindowManager");
    EXPECT_EQ(r.result, "Win");
    EXPECT_EQ(r.runWins, 4);  // the run's last win opened the window instead
    EXPECT_EQ(r.challengeID, 2);
    EXPECT_EQ(r.level, 6);
    // 15 stars: trunc(1.5 x 15) coins on the first completion.
    EXPECT_EQ(r.coins, GameData::FistInstalCoin + 22);
    EXPECT_TRUE(LevelProfileStore::GetBool("Level 5", Enums::LevelPropertyKey::IsChallengeComplated, false));
    const std::string json = r.ToJson();
    EXPECT_NE(json.find("\"challenge\":2"), std::string::npos) << json;
}

TEST_F(AutoplayChallengeTest, ALossReopensTheRunAtItsFirstLevel) {
    LevelProfileStore::Unlock("Level 6");
    const AutoplayResult r = Play(6, "challenge,win,idle,win");
    ASSERT_TRUE(r.aimReached) << r.ToJson();
    EXPECT_EQ(r.runLosses, 1);
    EXPECT_EQ(r.runWins, 2);
    EXPECT_EQ(r.runIndex, 1);  // level 6 won again after the reopening: on level 7
    EXPECT_EQ(r.level, 7);
}

TEST_F(AutoplayChallengeTest, TryAgainOnTheChallengeWindowReopensTheRun) {
    const AutoplayResult r = Play(1, "challenge,win,win,win,win,win,retry");
    ASSERT_TRUE(r.aimReached) << r.ToJson();
    EXPECT_EQ(r.challengeID, 1);
    EXPECT_EQ(r.runIndex, 0);
    EXPECT_EQ(r.level, 1);
}

TEST_F(AutoplayChallengeTest, TheChallengeStepOnlyComesFirst) {
    EXPECT_THROW(Autoplay::ParsePlan("win,challenge"), std::invalid_argument);
    EXPECT_NO_THROW(Autoplay::ParsePlan("challenge,win"));
}

}  // namespace
