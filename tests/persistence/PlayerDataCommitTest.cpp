// One outcome, one save: the level profile's changes wait for the open commit and
// reach the store together; loading mends the lock state an older build left.
#include "PersistenceTestSupport.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "persistence/LevelProfile.h"
#include "persistence/PlayerDataCommit.h"

namespace {

using P = Enums::LevelPropertyKey;
using Store = LevelProfileStore;
using testsupport::PersistenceTest;

class PlayerDataCommitTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // Two seasons of two levels make Level 1 and Level 2 neighbours in one season, so the
        // second can be unlocked without opening another season.
        Store::SetConfiguration(LevelProfile::MakeDefault({2, 2}));
    }
    // Reads the profile back from its prefs entry, past the copy held in memory, so a check on it
    // shows what was written and not just what was changed.
    static LevelProfile StoredProfile() {
        return LevelProfile::FromJson(SecurePlayerPrefs::GetString(Store::ProfileKey(), ""));
    }
};

TEST_F(PlayerDataCommitTest, ChangesWaitForTheOutermostCommitAndAreSavedOnce) {
    Store::Profile();  // loaded before counting
    const auto saves = PlayerDataCommit::Saves();
    {
        PlayerDataCommit outcome;
        Store::SetCompleted("Level 1", true);
        {
            PlayerDataCommit inner;  // joins the outer one
            Store::Unlock("Level 2");
            Store::SetInt("Level 1", P::StarsCount, 2);
            // Committing the joined scope must not save: the count checked below is still the
            // starting one, although three profile changes are waiting.
            inner.Commit();
        }
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 104);
        EXPECT_EQ(PlayerDataCommit::Saves(), saves);
        EXPECT_FALSE(SecurePlayerPrefs::HasKey(Store::ProfileKey())) << "the text waits for the commit";
        EXPECT_TRUE(Store::FindLevel("Level 1")->completed) << "the profile in memory has the change";
        outcome.Commit();
    }
    // Three profile changes, one coin write and two commits add up to a single save.
    EXPECT_EQ(PlayerDataCommit::Saves(), saves + 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    const LevelProfile stored = StoredProfile();
    EXPECT_TRUE(stored.Find("Level 1")->completed);
    EXPECT_FALSE(stored.Find("Level 2")->locked);
    EXPECT_EQ(stored.Find("Level 1")->GetInt(P::StarsCount), 2);
    EXPECT_EQ(SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins), 104);
}

TEST_F(PlayerDataCommitTest, WithoutACommitEveryChangeIsSavedAtOnce) {
    const auto saves = PlayerDataCommit::Saves();
    Store::SetCompleted("Level 1", true);
    EXPECT_EQ(PlayerDataCommit::Saves(), saves + 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(StoredProfile().Find("Level 1")->completed);
}

// No Commit() is called here, so the save has to come from the end of the scope. Leaving a scope
// early keeps the changes; it does not roll them back.
TEST_F(PlayerDataCommitTest, ACommitLeftToItsScopeStillSaves) {
    {
        PlayerDataCommit outcome;
        Store::SetCompleted("Level 1", true);
    }
    EXPECT_FALSE(PlayerDataCommit::IsOpen());
    EXPECT_TRUE(StoredProfile().Find("Level 1")->completed);
}

// ---- lock repair ----

struct RepairCase {
    const char* what;
    std::vector<std::pair<bool, bool>> levels;  // (locked, completed), seasons of 2
    std::vector<bool> lockedAfter;
    bool seasonTwoUnlocked;
};

// A level ends up open if it is the first, is completed itself or follows a completed one. In
// "completed but locked", level 2 is completed and so opens; that opens level 3, the first of
// season two, and sets the season's flag, while level 4 stays locked because level 3 is not
// completed.
TEST(LevelProfileRepair, LevelsOpenOneAfterAnother) {
    const RepairCase cases[] = {
        {"sound profile",
         {{false, true}, {false, false}, {true, false}, {true, false}},
         {false, false, true, true},
         false},
        {"killed between the win and the unlock",
         {{false, true}, {true, false}, {true, false}, {true, false}},
         {false, false, true, true},
         false},
        {"the next level opens the next season",
         {{false, true}, {false, true}, {true, false}, {true, false}},
         {false, false, false, true},
         true},
        {"first level locked",
         {{true, false}, {true, false}, {true, false}, {true, false}},
         {false, true, true, true},
         false},
        {"completed but locked",
         {{false, true}, {true, true}, {true, false}, {true, false}},
         {false, false, false, true},
         true},
        {"a level open past one not completed",
         {{false, false}, {true, false}, {false, false}, {true, false}},
         {false, true, true, true},
         false},
    };
    for (const RepairCase& c : cases) {
        LevelProfile p = LevelProfile::MakeDefault({2, 2});
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            // Just the lock and completed flags are overwritten. The season flag keeps its
            // default, so a repair that opens level 3 has to set that flag itself.
            p.levels[i].locked = c.levels[i].first;
            p.levels[i].completed = c.levels[i].second;
        }
        const LevelProfile before = p;
        const auto repairs = p.RepairLocks();
        for (std::size_t i = 0; i < c.lockedAfter.size(); ++i)
            EXPECT_EQ(p.levels[i].locked, c.lockedAfter[i]) << c.what << ": level " << i + 1;
        EXPECT_EQ(p.GetProfileBool(LevelProfile::UnlockedKey("2"), false), c.seasonTwoUnlocked) << c.what;
        // The list of repairs is empty exactly when nothing changed, so no change goes unreported
        // and no repair is reported without one.
        EXPECT_EQ(repairs.empty(), p == before) << c.what;
        EXPECT_TRUE(p.RepairLocks().empty()) << c.what << ": a repaired profile is sound";
    }
}

TEST_F(PlayerDataCommitTest, LoadingMendsAStoredProfileAndSaysWhatItDid) {
    LevelProfile left = LevelProfile::MakeDefault({2, 2});
    left.levels[0].completed = true;  // the win was saved, the unlock was not
    SecurePlayerPrefs::SetString(Enums::DeviceUniqueIdentifier() + LevelProfileStore::kProfileKeySuffix, left.ToJson());
    SecurePlayerPrefs::Save();
    const auto log = scratch_.path() / "repair.log";
    engine::Log::SetQuiet(true);
    engine::Log::SetFile(log);
    // Drops the copy in memory, so the FindLevel call below has to load the stored text, which is
    // when the repair runs.
    Store::Unload();
    EXPECT_FALSE(Store::FindLevel("Level 2")->locked);
    // An empty path takes the log off the file before the file is read.
    engine::Log::SetFile({});
    EXPECT_FALSE(StoredProfile().Find("Level 2")->locked) << "the repair is saved";
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("repaired: \"Level 2\" unlocked"), std::string::npos) << text.str();
}

}  // namespace
