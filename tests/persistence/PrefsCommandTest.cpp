/*
 * Runs the prefs command inside the test process with argument lists and string streams, and
 * checks its exit status, its output and what it leaves in the store. Entries are prepared through
 * SecurePlayerPrefs, or one layer below it through engine::PlayerPrefs when a damaged value is
 * needed; the command works on that same open store. Status 0 means done, 1 means the request was
 * understood but an entry is absent, damaged or refused or the store failed, and 2 means the
 * arguments themselves were wrong.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PersistenceTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/LevelProfile.h"
#include "persistence/PrefsCommand.h"

namespace {

using Key = Enums::SPPKey;
using SPP = SecurePlayerPrefs;

class PrefsCommandTest : public testsupport::PersistenceTest {
protected:
    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    // Fresh streams for each run keep the text of one command out of the checks on the next.
    Result Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int status = RunPrefsCommand(args, out, err);
        return {status, out.str(), err.str()};
    }
    // The entry behind the @level-profile name of the command. Its suffix is spelled out here, so
    // a change of the stored name makes these tests fail.
    std::string ProfileEntry() { return Enums::DeviceUniqueIdentifier() + "__obinpq"; }
};

TEST_F(PrefsCommandTest, ListShowsPresentEntriesDecipheredAndFlagsDamagedOnes) {
    SPP::SetInt(Key::Coins, 120);
    SPP::SetBool(Key::MusicSoundState, false);
    SPP::SetString(Key::Email, "a\"b@example.com");
    SPP::SetString(ProfileEntry(), LevelProfile::MakeDefault({3}).ToJson());
    // The entry name is enciphered properly but the value is plain text, so list can tell which
    // key it is and still cannot decipher it.
    engine::PlayerPrefs::SetString(SPP::EntryName("UserID"), "edited by hand");

    const Result r = Run({"list"});
    EXPECT_EQ(r.status, 1);  // one entry is damaged
    EXPECT_NE(r.out.find("Coins\tint\t120\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MusicSoundState\tbool\tFalse\n"), std::string::npos) << r.out;
    // list quotes strings and escapes a quote inside them, while get prints the bare text, as the
    // next test shows.
    EXPECT_NE(r.out.find("Email\tstring\t\"a\\\"b@example.com\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("UserID\tint\tdamaged: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(ProfileEntry() + "\tstring\tlevel profile: 3 levels, 0 completed, last unlocked Level 1"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("VFXSoundState"), std::string::npos);  // absent entries are not listed
    EXPECT_NE(r.err.find("1 damaged entry"), std::string::npos);

    engine::PlayerPrefs::DeleteKey(SPP::EntryName("UserID"));
    // The leading word prefs is optional before a command; on its own it is a usage error.
    EXPECT_EQ(Run({"prefs", "list"}).status, 0);
}

TEST_F(PrefsCommandTest, GetPrintsOneValueOrSaysWhyNot) {
    SPP::SetInt(Key::Coins, 75);
    SPP::SetString("TempEmail", "x@y.z");
    // This value deciphers without trouble to "maybe" and is damaged only because that is not a
    // bool.
    engine::PlayerPrefs::SetString(SPP::EntryName("UserRated"),
                                   *Cryptography::EncryptText(std::string("maybe"), testsupport::SecurePhrase()));

    EXPECT_EQ(Run({"get", "Coins"}).out, "75\n");
    EXPECT_EQ(Run({"get", "TempEmail"}).out, "x@y.z\n");
    const Result absent = Run({"get", "Email"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.err, "Email: not set\n");
    const Result damaged = Run({"get", "UserRated"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("UserRated: damaged:"), std::string::npos) << damaged.err;

    const std::string profile = LevelProfile::MakeDefault({2}).ToJson();
    SPP::SetString(ProfileEntry(), profile);
    EXPECT_EQ(Run({"get", "@level-profile"}).out, profile + "\n");
}

TEST_F(PrefsCommandTest, SetChecksKindAndValueThenWritesAndSaves) {
    EXPECT_EQ(Run({"set", "Coins", "int", "300"}).status, 0);
    EXPECT_EQ(SPP::GetInt(Key::Coins), 300);
    // The command saves by itself; a caller need not do it afterwards.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(Run({"set", "MusicSoundState", "bool", "false"}).status, 0);
    EXPECT_FALSE(SPP::GetBool(Key::MusicSoundState, true));
    EXPECT_EQ(Run({"set", "speed", "float", "2.5"}).status, 0);
    EXPECT_EQ(SPP::GetFloat("speed", 0.f), 2.5f);
    EXPECT_EQ(Run({"set", "note", "string", "سلام"}).status, 0);
    EXPECT_EQ(SPP::GetString("note", ""), "سلام");

    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    // These fail on the arguments alone, hence status 2. 2147483648 is one more than the largest
    // 32-bit int, and Coins has a fixed kind that the caller cannot change.
    const Bad bad[] = {
        {{"set", "Coins", "string", "300"}, "Coins holds an int"},
        {{"set", "Coins", "int", "many"}, "not a 32-bit integer"},
        {{"set", "Coins", "int", "2147483648"}, "not a 32-bit integer"},
        {{"set", "UserRated", "bool", "yes"}, "not True or False"},
        {{"set", "x", "double", "1"}, "unknown kind"},
        {{"set", "@level-profile", "int", "1"}, "level profile"},
    };
    for (const Bad& b : bad) {
        const Result r = Run(b.args);
        EXPECT_EQ(r.status, 2) << b.mentions;
        EXPECT_NE(r.err.find(b.mentions), std::string::npos) << r.err;
    }
    EXPECT_EQ(SPP::GetInt(Key::Coins), 300);

    // A profile text is checked before it is written.
    const std::string good = LevelProfile::MakeDefault({2}).ToJson();
    EXPECT_EQ(Run({"set", "@level-profile", "string", good}).status, 0);
    const Result refused = Run({"set", "@level-profile", "string", "{\"format\":\"zerafin-level-profile\"}"});
    // The arguments are well formed and the profile text is what gets refused, so the status is 1
    // and not 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("refused"), std::string::npos);
    EXPECT_EQ(SPP::GetString(ProfileEntry(), ""), good);
    // A number the JSON library cannot hold is refused in the tool's own words too.
    std::string huge = good;
    // Turns the version number 1 into 1e400, which is beyond the range of a double (about
    // 1.8e308). The search for the digit starts at the "version" key, so a 1 earlier in the text
    // is not hit.
    huge.replace(huge.find('1', huge.find("\"version\"")), 1, "1e400");
    const Result tooLarge = Run({"set", "@level-profile", "string", huge});
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.err.find("refused: level profile holds a number too large to read"), std::string::npos)
        << tooLarge.err;
    EXPECT_EQ(SPP::GetString(ProfileEntry(), ""), good);
}

TEST_F(PrefsCommandTest, DeleteRemovesOneEntryAndUsageErrorsAreReported) {
    SPP::SetInt(Key::Coins, 1);
    SPP::SetInt(Key::UserID, 2);
    EXPECT_EQ(Run({"delete", "Coins"}).status, 0);
    EXPECT_FALSE(SPP::HasKey(Key::Coins));
    EXPECT_TRUE(SPP::HasKey(Key::UserID));
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Deleting an entry that is already gone is reported with status 1, not passed over.
    EXPECT_EQ(Run({"delete", "Coins"}).status, 1);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"prefs"}, {"frobnicate"}, {"get"}, {"set", "Coins", "int"}, {"list", "x"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: prefs list"), std::string::npos);
    }
}

TEST_F(PrefsCommandTest, StoreFailuresAreReportedNotThrown) {
    engine::PlayerPrefs::Close();
    const Result r = Run({"get", "Coins"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no store is open"), std::string::npos) << r.err;
    // A store is open again when the test ends, as it was when it began.
    engine::PlayerPrefs::OpenInMemory();
}

}  // namespace
