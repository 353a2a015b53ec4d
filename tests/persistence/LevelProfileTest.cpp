/*
 * Tests the level profile twice over: first as a plain value that is built, written as JSON,
 * queried and merged, then through LevelProfileStore, which keeps one profile in memory and its
 * enciphered text in the settings store. Store tests change something, call Unload to drop the
 * copy in memory and read again, which stands in for a restart of the game. The store's entry is
 * named after the profile name, by default the device identifier, so a change of machine id also
 * changes which entry is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PersistenceTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/LevelProfile.h"
#include "persistence/LevelProfileStore.h"

namespace {

using P = Enums::LevelPropertyKey;
using Store = LevelProfileStore;
using testsupport::PersistenceTest;

// The list gives the number of levels per group: {3, 2} makes levels 1 to 3 in group "1" and 4 to
// 5 in group "2". Names and arguments keep counting across groups instead of starting again at 1.
TEST(LevelProfile, DefaultProfileNamesLevelsAcrossSeasonsAndUnlocksOnlyTheFirst) {
    const LevelProfile p = LevelProfile::MakeDefault({3, 2});
    // The loop below indexes five levels, so a wrong size must end the test here.
    ASSERT_EQ(p.levels.size(), 5u);
    const char* groups[] = {"1", "1", "1", "2", "2"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.levels[i].name, "Level " + std::to_string(i + 1));
        EXPECT_EQ(p.levels[i].argument, std::to_string(i + 1));
        EXPECT_EQ(p.levels[i].group, groups[i]);
        EXPECT_EQ(p.levels[i].locked, i != 0);
        EXPECT_FALSE(p.levels[i].completed);
        EXPECT_EQ(p.levels[i].scene, "MainScene");
    }
    EXPECT_EQ(p.Groups(), (std::vector<std::string>{"1", "2"}));
    // A negative count is an error, while an empty list is valid and gives a profile without
    // levels.
    EXPECT_THROW(LevelProfile::MakeDefault({3, -1}), LevelProfileError);
    EXPECT_TRUE(LevelProfile::MakeDefault({}).levels.empty());
}

// Changes flags, typed and free-form properties, a scene and a profile-wide flag, so that a field
// left out by the writer or the reader makes the profiles unequal.
TEST(LevelProfile, JsonRoundTripKeepsEveryField) {
    LevelProfile p = LevelProfile::MakeDefault({2, 2});
    p.levels[0].completed = true;
    p.levels[0].SetInt(P::StarsCount, 3);
    p.levels[0].SetBool(P::isFirstLoading, false);
    p.levels[1].locked = false;
    p.levels[1].SetInt(P::LossCount, 2);
    p.levels[1].SetInt("custom", -7);
    p.levels[3].scene = "OtherScene";
    p.SetProfileBool(LevelProfile::UnlockedKey("2"), true);
    // Runs with two indent settings, since the layout of the text must not affect what is read
    // back.
    for (int indent : {-1, 2}) EXPECT_EQ(LevelProfile::FromJson(p.ToJson(indent)), p);

    // The round trip would still pass if writer and reader both renamed a field. These checks pin
    // the names in the text itself, on which saved profiles depend.
    const nlohmann::json doc = nlohmann::json::parse(p.ToJson());
    EXPECT_EQ(doc["format"], "zerafin-level-profile");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["booleans"]["Unlocked: 2"], true);
    EXPECT_EQ(doc["levels"][0]["ints"]["StarsCount"], 3);
}

// Each case makes one change to a valid two-level profile, and the error must contain the given
// fragment, so a failure for some other reason does not pass.
TEST(LevelProfile, DamagedTextRaisesAnErrorNamingTheFault) {
    const std::string good = LevelProfile::MakeDefault({2}).ToJson();
    // Parses the good text anew on each call, so one case's damage cannot reach the next.
    auto edit = [&](auto change) {
        nlohmann::json d = nlohmann::json::parse(good);
        change(d);
        return d.dump();
    };
    // Numbers the JSON library cannot hold, spliced in as raw text.
    auto withVersion = [&](const char* number) {
        // Sets the version to the string "@" and then replaces its three characters, quotes
        // included, with the raw number: "version":"@" becomes "version":1e400.
        std::string t = edit([](auto& d) { d["version"] = "@"; });
        return t.replace(t.find("\"@\""), 3, number);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": ", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[]", "JSON object"},
        {"foreign format", edit([](auto& d) { d["format"] = "other"; }), "\"format\""},
        {"no version", edit([](auto& d) { d.erase("version"); }), "\"version\" is missing"},
        {"newer version", edit([](auto& d) { d["version"] = 2; }), "version 2"},
        {"no levels", edit([](auto& d) { d.erase("levels"); }), "\"levels\" is missing"},
        {"level without locked", edit([](auto& d) { d["levels"][1].erase("locked"); }),
         "levels[1] (\"Level 2\"): field \"locked\" is missing"},
        {"level without name", edit([](auto& d) { d["levels"][0].erase("name"); }), "\"name\" is missing"},
        {"group not text", edit([](auto& d) { d["levels"][0]["group"] = 1; }), "\"group\" must be a string"},
        {"completed not bool", edit([](auto& d) { d["levels"][0]["completed"] = "no"; }), "\"completed\""},
        {"duplicate name", edit([](auto& d) { d["levels"][1]["name"] = "Level 1"; }), "same name"},
        {"int too large", edit([](auto& d) {
             // 4294967296 is 2 to the power of 32, one more than 32 bits can hold; it must be
             // refused, not cut down to 0.
             d["levels"][0]["ints"] = {{"StarsCount", 4294967296LL}};
         }),
         "StarsCount"},
        {"bool property not bool", edit([](auto& d) {
             // The number 1 does not count as true; a flag has to be a JSON boolean.
             d["levels"][0]["bools"] = {{"IsPlayedAD", 1}};
         }),
         "IsPlayedAD"},
        {"booleans not object", edit([](auto& d) { d["booleans"] = 3; }), "\"booleans\""},
        // The JSON library raises its own kind of error for these; it must not escape.
        {"number beyond a double", withVersion("1e400"), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LevelProfile::FromJson(c.text);
            ADD_FAILURE() << "no error";
        } catch (const LevelProfileError& e) {
            // Only LevelProfileError is caught, so an exception of another type leaves the loop
            // and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(LevelProfile, QueriesFollowThePlayOrder) {
    LevelProfile p = LevelProfile::MakeDefault({2, 3});
    EXPECT_EQ(p.LevelsOfGroup("2").size(), 3u);
    EXPECT_EQ(p.LevelsOfGroup("2")[0]->name, "Level 3");
    EXPECT_TRUE(p.LevelsOfGroup("9").empty());
    EXPECT_EQ(p.NextLevel("Level 2")->name, "Level 3");
    // The last level and an unknown name both give null, so a caller cannot tell the two apart
    // from this result.
    EXPECT_EQ(p.NextLevel("Level 5"), nullptr);
    EXPECT_EQ(p.NextLevel("Level 99"), nullptr);
    // The second argument is the running number, not the position within the group: "4" is the
    // second level of group "2" and is not found in group "1".
    EXPECT_EQ(p.Find("2", "4")->name, "Level 4");
    EXPECT_EQ(p.Find("1", "4"), nullptr);
    EXPECT_EQ(p.LastUnlockedLevel()->name, "Level 1");
    p.levels[3].locked = false;
    // Level 3 is still locked, yet Level 4 is returned: the search takes the last unlocked entry
    // in list order and does not stop at a gap.
    EXPECT_EQ(p.LastUnlockedLevel()->name, "Level 4");

    const LevelProfileLevel& l = p.levels[0];
    EXPECT_EQ(l.GetInt(P::StarsCount), 0);
    // Nothing is stored for these properties. Without a default from the caller each key falls
    // back to its own, true for isFirstLoading and false for IsPlayedAD.
    EXPECT_TRUE(l.GetBool(P::isFirstLoading));
    EXPECT_FALSE(l.GetBool(P::IsPlayedAD));
    EXPECT_FALSE(l.GetBool(P::isFirstLoading, false));  // the caller's default wins
    EXPECT_FALSE(p.GetProfileBool("Unlocked: 2", false));
}

// The save knows three levels and one extra, the configuration five. The result holds the five
// configured levels followed by the extra one, six in all.
TEST(LevelProfile, OverlayTakesLevelsFromTheConfigurationAndStateFromTheSave) {
    LevelProfile saved = LevelProfile::MakeDefault({3});
    saved.levels[0].completed = true;
    saved.levels[0].SetInt(P::StarsCount, 2);
    saved.levels[1].locked = false;
    LevelProfileLevel orphan;
    orphan.name = "Bonus";
    orphan.group = "9";
    orphan.argument = "1";
    orphan.completed = true;
    saved.levels.push_back(orphan);
    saved.SetProfileBool("Unlocked: 1", true);

    const LevelProfile configuration = LevelProfile::MakeDefault({3, 2});
    const LevelProfile merged = LevelProfile::Overlay(configuration, saved);
    ASSERT_EQ(merged.levels.size(), 6u);
    EXPECT_TRUE(merged.levels[0].completed);
    EXPECT_EQ(merged.levels[0].GetInt(P::StarsCount), 2);
    EXPECT_FALSE(merged.levels[1].locked);
    EXPECT_TRUE(merged.levels[3].locked);  // new level of a newer catalogue
    EXPECT_EQ(merged.levels[3].group, "2");
    EXPECT_EQ(merged.levels[5].name, "Bonus");  // nothing the save knew is dropped
    EXPECT_TRUE(merged.GetProfileBool("Unlocked: 1", false));
}

// The configuration is set after the base SetUp, which clears it; in the other order the store
// would start without one.
class LevelProfileStoreTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        Store::SetConfiguration(LevelProfile::MakeDefault({3, 2}));
    }
    // Built on each call, because the identifier changes when a test switches the machine id.
    std::string ProfileEntry() { return Enums::DeviceUniqueIdentifier() + "__obinpq"; }
};

TEST_F(LevelProfileStoreTest, FreshInstallStartsFromTheConfigurationAndSavesEveryChange) {
    EXPECT_EQ(Store::ProfileName(), Enums::DeviceUniqueIdentifier());
    EXPECT_EQ(Store::ProfileKey(), ProfileEntry());
    EXPECT_EQ(Store::CurrentLevelName(), "Level 1");
    EXPECT_EQ(Store::CurrentGroupName(), "1");
    // Reading the current level and group has loaded a profile but must not write one.
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(ProfileEntry()));

    Store::SetCompleted("Level 1", true);
    Store::Unlock("Level 2");
    Store::SetInt("Level 1", P::StarsCount, 3);
    Store::SetBool("Level 1", P::isFirstLoading, false);
    Store::SetProfileBool("Unlocked: 2", true);
    // Setters write through: no separate save call is needed to get the changes out.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());

    // Parses the stored entry directly, so the comparison does not rely on the store's own
    // loading.
    const LevelProfile stored = LevelProfile::FromJson(SecurePlayerPrefs::GetString(ProfileEntry(), ""));
    EXPECT_EQ(stored, Store::Profile());
    EXPECT_TRUE(stored.Find("Level 1")->completed);
    EXPECT_FALSE(stored.Find("Level 2")->locked);
    EXPECT_EQ(stored.Find("Level 1")->GetInt(P::StarsCount), 3);

    // Drops the copy in memory, so the values below have to come from the stored text.
    Store::Unload();
    EXPECT_EQ(Store::GetInt("Level 1", P::StarsCount, 0), 3);
    EXPECT_FALSE(Store::GetBool("Level 1", P::isFirstLoading, true));
    EXPECT_TRUE(Store::GetProfileBool("Unlocked: 2", false));
    // Level 2 has no value for this key, so the default passed in comes back.
    EXPECT_TRUE(Store::GetBool("Level 2", P::isFirstLoading, true));
}

TEST_F(LevelProfileStoreTest, LoadLevelRecordsTheSelectionAndCallsTheSceneHook) {
    // A hook must be set before a level can be loaded; without one the call throws even for a
    // known level.
    EXPECT_THROW(Store::LoadLevel("Level 2"), LevelProfileError);  // no hook yet
    std::vector<std::string> loaded;
    Store::SetLoadSceneHook([&](const LevelProfileLevel& l) { loaded.push_back(l.name + "@" + l.scene); });
    Store::LoadLevel("Level 4");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level 4@MainScene"}));
    EXPECT_EQ(Store::CurrentLevelName(), "Level 4");
    EXPECT_EQ(Store::CurrentGroupName(), "2");
    EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::DeviceUniqueIdentifier() + "_recent_level_selected", ""), "Level 4");
    // Without an argument, NextLevel counts from the current selection, so it moves on after each
    // LoadLevel.
    EXPECT_EQ(Store::NextLevel()->name, "Level 5");
    Store::LoadLevel("Level 5");
    EXPECT_EQ(Store::NextLevel(), nullptr);
    // An unknown name throws and leaves the selection alone, as the check after Unload shows.
    EXPECT_THROW(Store::LoadLevel("Level 77"), LevelProfileError);

    Store::Unload();  // a restart remembers the selection
    EXPECT_EQ(Store::CurrentLevelName(), "Level 5");
}

// A value under "profile_current" takes the place of the device identifier in the entry name,
// giving "family__obinpq".
TEST_F(LevelProfileStoreTest, ProfileNameComesFromProfileCurrent) {
    SecurePlayerPrefs::SetString("profile_current", "family");
    Store::SetCompleted("Level 1", true);
    EXPECT_EQ(Store::ProfileKey(), "family__obinpq");
    EXPECT_TRUE(SecurePlayerPrefs::HasKey("family__obinpq"));
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(ProfileEntry()));
}

TEST_F(LevelProfileStoreTest, DamagedStoredTextRaisesAndChangesNothing) {
    Store::SetCompleted("Level 1", true);
    const LevelProfile before = Store::Profile();
    nlohmann::json doc = nlohmann::json::parse(before.ToJson());
    // The text stays valid JSON and lacks just one field of the third level, so it is the profile
    // check that has to refuse it.
    doc["levels"][2].erase("completed");
    SecurePlayerPrefs::SetString(ProfileEntry(), doc.dump());
    // Compares the enciphered value itself, which would reveal any rewrite of the entry.
    const std::string raw = RawStored(ProfileEntry());

    EXPECT_THROW(Store::Load(), LevelProfileError);
    EXPECT_EQ(RawStored(ProfileEntry()), raw);
    EXPECT_EQ(Store::Profile(), before);  // what was held before stays

    Store::Unload();
    // With nothing in memory the store has to read the damaged entry. It throws instead of
    // starting from the configuration, which a later change would then write over the player's
    // save.
    EXPECT_THROW(Store::Profile(), LevelProfileError);
    EXPECT_EQ(RawStored(ProfileEntry()), raw);
}

// The entry name contains the identifier, so a new machine id leads to an entry that does not
// exist and the store starts from the configuration again. Unload is needed because the old
// profile is still in memory.
TEST_F(LevelProfileStoreTest, AnotherDeviceGetsAFreshProfile) {
    Store::SetCompleted("Level 1", true);
    scratch_.Write("machine-id", "fedcba9876543210fedcba9876543210\n");
    Enums::ResetDeviceIdentifier(machineId_);
    Store::Unload();
    EXPECT_FALSE(Store::FindLevel("Level 1")->completed);
}

TEST_F(LevelProfileStoreTest, NewerCatalogueAddsLockedLevelsAndResetWritesTheDefault) {
    Store::SetCompleted("Level 1", true);
    Store::SetConfiguration(LevelProfile::MakeDefault({3, 4}));
    // The next access loads the save again and lays it over the new configuration: five saved
    // levels become 3 + 4 = 7, and the two added ones start locked.
    Store::Unload();
    EXPECT_EQ(Store::Profile().levels.size(), 7u);
    EXPECT_TRUE(Store::FindLevel("Level 1")->completed);
    ASSERT_NE(Store::FindLevel("2", "7"), nullptr);
    EXPECT_TRUE(Store::FindLevel("2", "7")->locked);

    // Reset: everything deleted, the default text loaded and written out.
    SecurePlayerPrefs::DeleteAll();
    Store::LoadFromText(LevelProfile::MakeDefault({3, 4}).ToJson());
    EXPECT_FALSE(Store::FindLevel("Level 1")->completed);
    EXPECT_TRUE(SecurePlayerPrefs::HasKey(ProfileEntry()));
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Text that cannot be parsed must leave the profile in memory as it was.
    EXPECT_THROW(Store::LoadFromText("{broken"), LevelProfileError);
    EXPECT_FALSE(Store::FindLevel("Level 1")->completed);
}

// Setters and getters throw on an unknown name, while FindLevel returns null and so serves to ask
// whether a level exists.
TEST_F(LevelProfileStoreTest, UnknownLevelsAreRefused) {
    EXPECT_THROW(Store::SetCompleted("Level 0", true), LevelProfileError);
    EXPECT_THROW(Store::SetInt("nope", P::StarsCount, 1), LevelProfileError);
    EXPECT_THROW(Store::GetBool("nope", P::IsPlayedAD, false), LevelProfileError);
    EXPECT_EQ(Store::FindLevel("nope"), nullptr);
}

}  // namespace
