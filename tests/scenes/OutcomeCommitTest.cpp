// Each player-visible outcome reaches the store in one save, as the player plays it:
// a win with its gift, a paid word help, and a level whose preset entry names no
// letter of the answer (its grid keeps a point for every tile).
#include "SceneFixture.h"

#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "engine/core/RectTransform.h"
#include "persistence/GameData.h"
#include "persistence/PlayerDataCommit.h"
#include "progression/WinnerWindowManager.h"

using namespace scenetest;
using LPK = Enums::LevelPropertyKey;

class OutcomeCommitTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A store on disk, so "nothing unsaved" means "on disk".
        engine::PlayerPrefs::Open(dir_ / engine::PlayerPrefs::kFileName);
        QuietStore();
        SecurePlayerPrefs::Save();
    }
    static int StoredCoins() { return SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins); }
    static const LevelProfileLevel& Level(int n) { return *LevelProfileStore::FindLevel(LevelProfile::LevelName(n)); }
};

TEST_F(OutcomeCommitTest, AWinIsSavedWholeTheMomentTheWordIsComplete) {
    Step s = MakeStep(0, 0, kThree, 6.f);
    s.GiftPositions = {{90, 0}};
    UseCatalogue(WithLeadIn({s, MakeStep(0, 0, kFour)}));
    Open(3, /*first=*/true);
    LandAt(kThree, 0, 92);
    ASSERT_EQ(gm().GettedGiftByUser.size(), 1u);
    const auto saves = PlayerDataCommit::Saves();
    LandAt(kThree, 1, 210);
    LandAt(kThree, 2, 330);
    ASSERT_TRUE(driver().StepUntil([&] { return gm().GameStatus() == GameStatus::Win; }, 120));

    // Before the window opens: completion, the next level, the stars and the coins
    // of the stars and the gift are on disk, written by one save.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerDataCommit::Saves(), saves + 1);
    EXPECT_TRUE(Level(3).completed);
    EXPECT_FALSE(Level(4).locked);
    EXPECT_EQ(Level(3).GetInt(LPK::StarsCount), 3);
    const GameManager::WinCoins& coins = gm().StoredWinCoins();
    ASSERT_TRUE(coins.stored);
    ASSERT_EQ(coins.gifts.size(), 1u);
    EXPECT_GE(coins.gifts[0], GameData::MinGiftReward);
    EXPECT_LT(coins.gifts[0], GameData::MaxGiftReward);
    const int total = GameData::FistInstalCoin + 4 + coins.gifts[0];
    EXPECT_EQ(StoredCoins(), total);

    // The window pays the same coins out on the bar and stores nothing more.
    ASSERT_TRUE(driver().StepUntil(
        [] { return WinnerWindowManager::instance && WinnerWindowManager::instance->IsSequenceDone(); }, 2400));
    ASSERT_TRUE(driver().StepUntil([] { return CoinSymbolManager::IsStopd; }, 600));
    driver().StepSeconds(2);
    EXPECT_EQ(CoinManager::instance->Coin(), total);
    EXPECT_EQ(StoredCoins(), total);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
}

TEST_F(OutcomeCommitTest, APaidWordHelpSavesTheChargeAndTheHelpTogether) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 8.f)}));
    Open(3);
    const auto saves = PlayerDataCommit::Saves();
    ASSERT_TRUE(driver().Press(driver().Find("HelpWordButton")->path()));
    EXPECT_EQ(PlayerDataCommit::Saves(), saves + 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(StoredCoins(), GameData::FistInstalCoin - GameData::HelpCoin);
    EXPECT_EQ(Level(3).GetInt(LPK::SavedHelp), 1);
}

// A preset entry that names no letter of the answer used to size the grid wrongly and
// leave a tile pointing at a freed grid point; the catalogue now refuses such a record
// by name, so the level never opens and the game starts with a clear error instead.
TEST_F(OutcomeCommitTest, APresetEntryOutsideTheAnswerIsRefusedBeforeTheSceneSeesIt) {
    Step s = MakeStep(0, 0, kFour, 8.f);
    s.SettedMiniDishPosition = {{200, 9}};  // names no letter of the answer
    try {
        UseCatalogue(WithLeadIn({s}));
        FAIL() << "the catalogue took a preset outside the answer";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("season 1 level 3"), std::string::npos) << what;
        EXPECT_NE(what.find("outside the answer"), std::string::npos) << what;
    }
}
