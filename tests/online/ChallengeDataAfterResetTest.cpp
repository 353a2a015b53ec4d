// A reset of all settings or a restored cloud save replaces the store and the level
// profile; in challenge mode the challenge levels' one-time set-up must run again on
// what is there now, and in level mode nothing of it may appear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "online/AccountFixture.h"
#include "online/CloudSave.h"
#include "persistence/Cryptography.h"
#include "persistence/ZipClass.h"
#include "persistence/LevelProfileStore.h"
#include "scenes/MenuScenes.h"
#include "shell/StartUpHooks.h"

namespace {

using LPK = Enums::LevelPropertyKey;

enum class Replaced { Reset, Restore };

struct Case {
    const char* name;
    Replaced how;
    bool challengeMode;
};

class ChallengeDataAfterReset : public AccountTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        PreLoader::InstallChallengeSetUp();  // as the game does before its first scene
        // The built-in profile a reset starts from: this test's own two seasons.
        const std::filesystem::path assets = env.store.dir / "assets";
        std::filesystem::create_directories(assets / "LevelConfig");
        const auto bytes =
            Cryptography::EncryptResourceFile(ZipClass::Gzip(LevelProfile::MakeDefault({2, 2}).ToJson()));
        std::ofstream(assets / "LevelConfig" / "dfp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        engine::Resources::SetRoot(assets);
    }
    void TearDown() override {
        GameServiceClient::InitChallengeLevels = nullptr;
        StartUpHooks::Reset();
        AccountTest::TearDown();
    }
    // Whether level 1 holds its first-visit flag as a stored property (the set-up's mark).
    static bool LevelOneMarked() {
        const LevelProfileLevel* level = LevelProfileStore::FindLevel(LevelProfile::LevelName(1));
        return level && level->bools.count(Enums::Name(LPK::isFirstLoading)) > 0;
    }
};

TEST_P(ChallengeDataAfterReset, SetsTheChallengeLevelsUpAgainOnlyInChallengeMode) {
    const Case c = GetParam();
    std::string save;
    if (c.how == Replaced::Restore) {
        // Another device's copy, made before challenge mode was ever set up there.
        SecurePlayerPrefs::SetInt(K::Coins, 2500);
        SecurePlayerPrefs::SetInt(K::UserID, 44);
        SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
        save = *CloudSave::EncryptedExport();
    }
    // This device had challenge mode set up already; the reset or the restore drops that.
    SecurePlayerPrefs::DeleteAll();
    StoreProfile();
    LevelProfileStore::Unload();
    SecurePlayerPrefs::SetBool(K::ChallengeLevelsIsInitilized, true);
    RemoteConfigFields fields;
    fields.GamePlayBaseType = c.challengeMode ? GamePlayType::ChallangeBase : GamePlayType::LevelBase;
    RemoteConfig::loadedData = fields;

    if (c.how == Replaced::Reset) {
        // An account active on another device with no moves left: a new account here.
        ScriptAccountElsewhereWithNoMovesLeft();
        Start();
        Press("yes");
        Press("ok");
    } else {
        ScriptSavedAccount(save);
        Start();
        Press("yes");
    }
    ASSERT_TRUE(WaitForFollowUp());
    if (c.how == Replaced::Restore) ASSERT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 2500) << "the copy was applied";
    else ASSERT_EQ(SecurePlayerPrefs::GetInt(K::UserID), 77) << "the settings were reset";

    if (c.challengeMode) {
        EXPECT_TRUE(SecurePlayerPrefs::GetBool(K::ChallengeLevelsIsInitilized, false));
        EXPECT_TRUE(LevelOneMarked());
        EXPECT_TRUE(LevelProfileStore::GetBool(LevelProfile::LevelName(1), LPK::isFirstLoading, false));
    } else {
        EXPECT_FALSE(SecurePlayerPrefs::HasKey(K::ChallengeLevelsIsInitilized));
        EXPECT_FALSE(LevelOneMarked());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChallengeDataAfterReset,
                         ::testing::Values(Case{"ResetInChallengeMode", Replaced::Reset, true},
                                           Case{"ResetInLevelMode", Replaced::Reset, false},
                                           Case{"RestoreInChallengeMode", Replaced::Restore, true},
                                           Case{"RestoreInLevelMode", Replaced::Restore, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
