/*
 * Checks the cloud copy of a player's settings and levels in both directions. Export turns the
 * store into an XML document that is then encrypted as text; Parse turns such text back into rows,
 * and Apply writes the rows into the store. The tests follow a copy from one device to another by
 * emptying the store in between. They also hold Parse to refusing a bad copy without touching the
 * store.
 */
#include "online/CloudSave.h"

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "online/RestClientHandler.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/TestStore.h"

namespace {

using K = Enums::SPPKey;

// TestStore is a member, so the store is in place before SetUp runs and is released after the test
// body.
class CloudSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Enums::ResetDeviceIdentifier();
        profile = LevelProfile::MakeDefault({3, 2}).ToJson();
    }
    // Computed on each call from the current device identifier, so it always names this device's
    // level profile.
    std::string ProfileKey() const { return Enums::DeviceUniqueIdentifier() + "__obinpq"; }
    // Mixes rows that belong in a copy with two that do not, so a test can tell what the export
    // leaves out.
    void FillStore() {
        SecurePlayerPrefs::SetInt(K::Coins, 740);
        SecurePlayerPrefs::SetInt(K::UserID, 31);
        SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
        SecurePlayerPrefs::SetBool(K::MusicSoundState, false);
        SecurePlayerPrefs::SetString(K::ReagentID, "K7P2M9QX");
        SecurePlayerPrefs::SetString(K::GameVersion, "1.4.2");
        SecurePlayerPrefs::SetString(ProfileKey(), profile);
        // Not exported:
        SecurePlayerPrefs::SetInt(K::UnreadInAppMessagesCount, 4);
        SecurePlayerPrefs::SetInt(K::VerifyCode, 123456);
    }

    TestStore store{"cloudsave"};
    std::string profile;
};

TEST_F(CloudSaveTest, ExportWritesThePresentRowsInTheFixedOrder) {
    FillStore();
    const std::string doc = CloudSave::ExportSettings();
    // Ends at the opening quote of the level row's value, so the long profile text need not be
    // spelled out. The rows follow the export's own order: IsServerConfig, a bool, stands between
    // UserID and ReagentID.
    const std::string expected =
        "<Prefs>\n"
        "  <pref Type=\"Int\" Key=\"Coins\" Value=\"740\" />\n"
        "  <pref Type=\"Int\" Key=\"UserID\" Value=\"31\" />\n"
        "  <pref Type=\"Bool\" Key=\"IsServerConfig\" Value=\"True\" />\n"
        "  <pref Type=\"String\" Key=\"ReagentID\" Value=\"K7P2M9QX\" />\n"
        "  <pref Type=\"String\" Key=\"GameVersion\" Value=\"1.4.2\" />\n"
        "  <pref Type=\"GameData\" Key=\"" +
        ProfileKey() + "\" Value=\"";
    // If the document is shorter than expected, substr returns what there is and the comparison
    // fails in the normal way.
    ASSERT_EQ(doc.substr(0, expected.size()), expected);
    EXPECT_NE(doc.find("<pref Type=\"Bool\" Key=\"MusicSoundState\" Value=\"False\" />\n</Prefs>"), std::string::npos);
    // Email is absent because FillStore never sets it; the unread count and the verify code are
    // set, yet must not appear.
    for (const char* absent : {"Email", "UnreadInAppMessagesCount", "VerifyCode", "StarsConut_"})
        EXPECT_EQ(doc.find(std::string("Key=\"") + absent + "\""), std::string::npos) << absent;
}

TEST_F(CloudSaveTest, ARestoreOnAnotherDeviceGivesEqualCoinsProgressAndSettings) {
    FillStore();
    const std::string uploaded = *CloudSave::EncryptedExport();

    // The other device: an empty store with its own progress and token.
    SecurePlayerPrefs::DeleteAll();
    // A different value, so that reading 740 later proves that Apply overwrote what the device
    // had.
    SecurePlayerPrefs::SetInt(K::Coins, 5);
    RestClientHandler::SetAccountToken("this-device-token");
    CloudSave::Apply(CloudSave::Parse(uploaded));

    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 740);
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::UserID), 31);
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(K::IsServerConfig, false));
    // The default is the opposite of the expected value, so a missing row would fail here. The
    // same holds for the IsServerConfig check.
    EXPECT_FALSE(SecurePlayerPrefs::GetBool(K::MusicSoundState, true));
    EXPECT_EQ(SecurePlayerPrefs::GetString(K::ReagentID), "K7P2M9QX");
    EXPECT_EQ(SecurePlayerPrefs::GetString(ProfileKey(), ""), profile);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(K::UnreadInAppMessagesCount));
    // The account token is not part of the copy, so a restore must leave the device's own token
    // alone.
    EXPECT_EQ(RestClientHandler::AccountToken(), "this-device-token");
    // Apply has to save what it wrote, as nothing in this test saves after it.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
}

TEST_F(CloudSaveTest, TheLevelRowLandsUnderThisDevicesKey) {
    SecurePlayerPrefs::SetString(ProfileKey(), profile);
    std::vector<CloudSave::Row> rows = CloudSave::ParseDocument(CloudSave::ExportSettings());
    // Gives the level row a foreign key, as a copy from another device would have. Apply must
    // store the row under this device's key and create no entry under the foreign one.
    for (auto& r : rows)
        if (r.Type == "GameData") r.Key = "other-device__obinpq";  // written on the old device
    SecurePlayerPrefs::DeleteAll();
    CloudSave::Apply(rows);
    EXPECT_EQ(SecurePlayerPrefs::GetString(ProfileKey(), ""), profile);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("other-device__obinpq"));
}

TEST_F(CloudSaveTest, EveryKindOfBadCopyIsRefusedBeforeAnythingChanges) {
    FillStore();
    // Saving first gives a clean start, so the last check would reveal any write made during the
    // refusals.
    SecurePlayerPrefs::Save();
    const std::string before = CloudSave::ExportSettings();
    // Encrypts the text properly, so that these cases get past decryption and fail on their
    // content.
    auto enc = [](const std::string& xml) { return *Cryptography::EncryptText(xml); };
    // Together the cases fail at each stage: the text, the cipher, the XML, the rows and the
    // values. In "cut short" and "damaged levels" a good Coins row comes before the fault, and the
    // whole copy must still be refused.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"empty", ""},
        {"not base64", "%%%not base64%%%"},
        {"other cipher", *Cryptography::EncryptText(std::string("<Prefs/>"), std::string(125, 'x'))},
        {"not xml", enc("this is not xml")},
        {"cut short", enc("<Prefs><pref Type=\"Int\" Key=\"Coins\" Value=\"5\" /><pref Ty")},
        {"no Prefs", enc("<Other><pref Type=\"Int\" Key=\"Coins\" Value=\"5\" /></Other>")},
        {"no rows", enc("<Prefs></Prefs>")},
        {"missing Value", enc("<Prefs><pref Type=\"Int\" Key=\"Coins\" /></Prefs>")},
        {"bad int", enc("<Prefs><pref Type=\"Int\" Key=\"Coins\" Value=\"lots\" /></Prefs>")},
        {"bad bool", enc("<Prefs><pref Type=\"Bool\" Key=\"IsServerConfig\" Value=\"maybe\" /></Prefs>")},
        {"damaged levels", enc("<Prefs><pref Type=\"Int\" Key=\"Coins\" Value=\"5\" /><pref Type=\"GameData\" "
                               "Key=\"x__obinpq\" Value=\"{broken\" /></Prefs>")},
    };
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        EXPECT_THROW(CloudSave::Parse(text), CloudSaveError);
        EXPECT_EQ(CloudSave::ExportSettings(), before);
    }
    // Still 740, not the 5 that several of the bad copies carry.
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::Coins), 740);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
}

}  // namespace
