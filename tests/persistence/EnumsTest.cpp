/*
 * Checks the names and numbers of the persistence enums, the fixed coin amounts, the device
 * identifier, the loading of the packed profile text and the log level set by Awake. The
 * identifier and resource tests build on PersistenceTest, which gives them a scratch folder, a
 * fixed machine id and a fresh in-memory store. The identifier, the resource root and the log
 * level outlive a single test, so the code here resets them before use or puts them back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <regex>

#include "PersistenceTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/ProjectAllSetting.h"
#include "persistence/ZipClass.h"

namespace {

using testsupport::PersistenceTest;

// Goes from number to name and from name back to number, so a member that is inserted, moved or
// respelled fails here. Names are compared letter for letter, odd spellings included.
TEST(Enums, KeyNamesAreTheDeclaredMembersInOrder) {
    const char* spp[] = {"Coins",
                         "StarsConut_",
                         "UniqueIdentifier",
                         "IsServerConfig",
                         "UserID",
                         "ReagentID",
                         "RestoreCode",
                         "MusicSoundState",
                         "VFXSoundState",
                         "UsagePresentCode",
                         "Email",
                         "VerifyCode",
                         "FisrtOpenedLuckyWheel",
                         "IsHelpShow1",
                         "DBv2ComplateAllLevel",
                         "LaststLevelInfo",
                         "GameVersion",
                         "IsHelpShow2",
                         "IsHelpShow3",
                         "IsHelpShow5",
                         "IsHelpShowGift",
                         "SavedLuckySpineTimeout",
                         "UserRated",
                         "MainSceneOpenCountForRate",
                         "ChallengeLevelsIsInitilized",
                         "ChallengeComplateCountForRate",
                         "LastLoadedInAppMessageDataIdFromServer",
                         "UnreadInAppMessagesCount"};
    // ASSERT rather than EXPECT: the loop indexes spp up to the key count and would read past the
    // end of a shorter array.
    ASSERT_EQ(std::size(spp), static_cast<std::size_t>(Enums::kSPPKeyCount));
    for (int i = 0; i < Enums::kSPPKeyCount; ++i) {
        const auto key = static_cast<Enums::SPPKey>(i);
        EXPECT_EQ(Enums::Name(key), spp[i]);
        EXPECT_EQ(Enums::ParseSPPKey(spp[i]), key);
        EXPECT_EQ(Enums::AllSPPKeys()[static_cast<std::size_t>(i)], key);
    }
    // The 28 names are numbered from 0, which puts the last one at 27.
    EXPECT_EQ(static_cast<int>(Enums::SPPKey::UnreadInAppMessagesCount), 27);
    // Parsing is case-sensitive: "Coins" is a member, "coins" gives a result that tests false.
    EXPECT_FALSE(Enums::ParseSPPKey("coins"));

    const char* props[] = {"StarsCount", "FirstMenu", "PreLoader", "MainScene",           "isFirstLoading",
                           "IsPlayedAD", "LossCount", "SavedHelp", "IsChallengeComplated"};
    for (int i = 0; i < Enums::kLevelPropertyKeyCount; ++i) {
        EXPECT_EQ(Enums::Name(static_cast<Enums::LevelPropertyKey>(i)), props[i]);
        EXPECT_EQ(Enums::ParseLevelPropertyKey(props[i]), static_cast<Enums::LevelPropertyKey>(i));
    }
    EXPECT_EQ(Enums::KindOf(Enums::SPPKey::Coins), Enums::ValueKind::Int);
    EXPECT_EQ(Enums::KindOf(Enums::SPPKey::MusicSoundState), Enums::ValueKind::Bool);
    EXPECT_EQ(Enums::KindOf(Enums::SPPKey::SavedLuckySpineTimeout), Enums::ValueKind::String);
}

TEST(GameData, PricesAndRewards) {
    EXPECT_EQ(GameData::PresenterCoinUnit, 300);
    EXPECT_EQ(GameData::PlayADRewardedCoin, 50);
    EXPECT_EQ(GameData::PlayADEndLevelRewardedCoin, 3);
    EXPECT_EQ(GameData::IgnoreSpineTimeCoin, 100);
    EXPECT_EQ(GameData::ChanceResumeCoin, 85);
    // 1.5 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(GameData::RewardLevelCoinPerStar, 1.5f);
    EXPECT_EQ(GameData::ResetTimerCoin, 30);
    EXPECT_EQ(GameData::UndoCoin, 30);
    EXPECT_EQ(GameData::HelpCoin, 20);
    EXPECT_EQ(GameData::MinGiftReward, 20);
    EXPECT_EQ(GameData::MaxGiftReward, 30);
    EXPECT_EQ(GameData::GameUpdateReward, 300);
    EXPECT_EQ(GameData::EmailRegisteringReward, 200);
    EXPECT_EQ(GameData::FistInstalCoin, 100);
}

class DeviceIdentifierTest : public PersistenceTest {};

// The expected shape is 16 hex digits of installation id, the five characters A%-%M and 40 hex
// digits for the machine, 61 characters in all.
TEST_F(DeviceIdentifierTest, IsInstallationIdSeparatorAndHashedMachineId) {
    const std::string id = Enums::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}A%-%M[0-9a-f]{40}"))) << id;
    EXPECT_EQ(id.substr(0, 16), Enums::deviceId);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Enums::kInstallationIdKey, ""), Enums::deviceId);
    EXPECT_EQ(id.find("0123456789abcdef0123456789abcdef"), std::string::npos);  // machine id not disclosed

    // Kept for the process: a changed machine id shows only after a reset.
    scratch_.Write("machine-id", "ffffffffffffffffffffffffffffffff\n");
    // The file has changed but no reset was made, so the value computed earlier is still returned.
    EXPECT_EQ(Enums::DeviceUniqueIdentifier(), id);
    Enums::ResetDeviceIdentifier(machineId_);
    const std::string other = Enums::DeviceUniqueIdentifier();
    // 21 is 16 digits plus the 5-character separator; what follows is the machine part, the one
    // piece that may differ.
    EXPECT_EQ(other.substr(0, 21), id.substr(0, 21));  // same installation
    EXPECT_NE(other, id);                              // another machine

    // Same machine id, same identifier after a restart.
    scratch_.Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    // Restoring the old machine id brings back the old identifier, which shows that the machine
    // part is derived from the file's content and is not drawn at random.
    Enums::ResetDeviceIdentifier(machineId_);
    EXPECT_EQ(Enums::DeviceUniqueIdentifier(), id);
}

TEST_F(DeviceIdentifierTest, UnreadableMachineIdFallsBackToAStoredRandomId) {
    Enums::ResetDeviceIdentifier(scratch_.path() / "no-such-file");
    const std::string id = Enums::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}A%-%M[0-9a-f]{40}"))) << id;
    // Skipping 16 + 5 characters leaves the 40-digit machine part, which without a readable file
    // must equal the stored fallback.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Enums::kDeviceIdFallbackKey, ""), id.substr(21));
    // The reset drops the value held in memory, so an equal identifier afterwards has to come from
    // the store.
    Enums::ResetDeviceIdentifier(scratch_.path() / "no-such-file");
    EXPECT_EQ(Enums::DeviceUniqueIdentifier(), id);
    // A store that was emptied keeps both identifiers.
    SecurePlayerPrefs::DeleteAll();
    Enums::ResetDeviceIdentifier(scratch_.path() / "no-such-file");
    EXPECT_EQ(Enums::DeviceUniqueIdentifier(), id);
}

// Points the resource root at a folder inside the scratch directory, so that a test decides
// whether the resource exists and what it holds.
class LoadDPFTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(scratch_.path() / "assets");
    }
    void TearDown() override {
        // The root is shared by the whole process and the scratch folder is removed with the
        // fixture; without this line later tests would look for resources in a deleted folder.
        engine::Resources::SetRoot(previousRoot_);
        PersistenceTest::TearDown();
    }
    // Building the string from iterators keeps zero bytes, which encrypted data may contain. Write
    // creates the missing parent folders.
    void WriteDfp(const std::vector<std::uint8_t>& bytes) {
        scratch_.Write("assets/LevelConfig/dfp", std::string(bytes.begin(), bytes.end()));
    }
    std::filesystem::path previousRoot_;
};

TEST_F(LoadDPFTest, ReadsTheEncryptedGzippedProfileText) {
    const std::string text = LevelProfile::MakeDefault({3, 2}).ToJson(2);
    // Compression comes first and encryption second, so LoadDPF has to decrypt before it can
    // unzip. The result is compared as text, indentation included.
    WriteDfp(Cryptography::EncryptResourceFile(ZipClass::Gzip(text)));
    EXPECT_EQ(Enums::LoadDPF(), text);
}

TEST_F(LoadDPFTest, MissingOrDamagedResourceRaisesItsOwnError) {
    // Has to run before the first WriteDfp, while the resource does not exist yet.
    EXPECT_THROW(Enums::LoadDPF(), engine::ResourceError);
    WriteDfp(std::vector<std::uint8_t>(20, 1));
    EXPECT_THROW(Enums::LoadDPF(), ResourceFormatError);
    const std::string plain = "{\"not\":\"gzip\"}";
    // Encrypted with the right phrase but never compressed: decryption succeeds and the failure
    // moves on to the gzip stage.
    WriteDfp(Cryptography::EncryptResourceFile(std::vector<std::uint8_t>(plain.begin(), plain.end())));
    EXPECT_THROW(Enums::LoadDPF(), GzipError);
    // Another pass phrase: the padding is almost always wrong, but now and then the
    // garbage ends in valid padding and a later stage (the inner record, gzip) refuses
    // it. Either way a codec error comes out, never garbage taken for a profile.
    for (int round = 0; round < 8; ++round) {
        // Phrase(126, 5) has the length of the configured file phrase but starts at another
        // character, "&" instead of "!", so the content of the phrase is wrong and not its size.
        WriteDfp(Cryptography::EncryptResourceFile(ZipClass::Gzip("x"), testsupport::Phrase(126, 5)));
        try {
            Enums::LoadDPF();
            ADD_FAILURE() << "a resource of another pass phrase was read";
        } catch (const CodecError&) {}
    }
}

TEST(ProjectAllSetting, AwakeDropsDebugLinesButKeepsWarnings) {
    // The level belongs to the process, so it is remembered here and restored at the end for the
    // tests that follow.
    const engine::LogLevel before = engine::Log::Level();
    // Starting from Info makes sure that the Warning seen below was set by Awake and was not
    // already in force.
    engine::Log::SetLevel(engine::LogLevel::Info);
    ProjectAllSetting setting;
    setting.Awake();
    EXPECT_EQ(engine::Log::Level(), engine::LogLevel::Warning);
    engine::Log::SetLevel(before);
}

}  // namespace
