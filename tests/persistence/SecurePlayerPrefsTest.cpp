/*
 * Checks the enciphered preferences from the typed getters and setters down to the bytes in the
 * store. A value becomes a text form, is enciphered and is stored under a name that is enciphered
 * as well; reading goes the opposite way and can fail at the Base64, padding or parsing step. The
 * fixture tests share static state, namely the open store, the pass phrase, the key cache and the
 * settings, so a test that changes the settings or switches off the cache puts that back before it
 * ends. The last two tests need no store and check the text forms alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "PersistenceTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

using SPP = SecurePlayerPrefs;
using Key = Enums::SPPKey;
using testsupport::PersistenceTest;

class SecurePlayerPrefsTest : public PersistenceTest {};

TEST_F(SecurePlayerPrefsTest, FreshInstallationGivesEachReadsDefault) {
    EXPECT_EQ(SPP::GetInt(Key::Coins), std::numeric_limits<int>::min());
    // The long long literal is needed because 2147483648 does not fit an int before the minus sign
    // is applied.
    EXPECT_EQ(SPP::GetInt(Key::Coins), -2147483648LL);
    EXPECT_EQ(SPP::GetInt(Key::UserID, 0), 0);
    // A text as second argument is a postfix to the key name, not a default: this reads
    // StarsConut_7 and falls back to the smallest int.
    EXPECT_EQ(SPP::GetInt(Key::StarsConut_, "7"), std::numeric_limits<int>::min());
    EXPECT_TRUE(SPP::GetBool(Key::MusicSoundState, true));
    EXPECT_FALSE(SPP::GetBool(Key::UserRated, false));
    EXPECT_EQ(SPP::GetString(Key::Email), "");
    EXPECT_EQ(SPP::GetString("TempEmail", "none"), "none");
    EXPECT_EQ(SPP::GetFloat(Key::Coins), -3.4028235e38f);
    EXPECT_FALSE(SPP::HasKey(Key::Coins));
}

TEST_F(SecurePlayerPrefsTest, ValuesAreStoredAsEncipheredTextForms) {
    SPP::SetBool(Key::UserRated, true);
    SPP::SetBool(Key::IsHelpShow1, false);
    SPP::SetInt(Key::Coins, -42);
    SPP::SetFloat(Key::Coins, 0.1f);  // same entry, replaced
    SPP::SetInt(Key::UserID, 123456);
    SPP::SetString(Key::Email, "نام@example.com");

    EXPECT_EQ(StoredText("UserRated"), "True");
    EXPECT_EQ(StoredText("IsHelpShow1"), "False");
    // The entry holds no kind, so writing a float over the int -42 leaves just the text 0.1.
    EXPECT_EQ(StoredText("Coins"), "0.1");
    EXPECT_EQ(StoredText("UserID"), "123456");
    EXPECT_EQ(StoredText("Email"), "نام@example.com");
    EXPECT_TRUE(SPP::GetBool(Key::UserRated, false));
    EXPECT_FALSE(SPP::GetBool(Key::IsHelpShow1, true));
    EXPECT_EQ(SPP::GetFloat(Key::Coins), 0.1f);
    EXPECT_EQ(SPP::GetInt(Key::UserID), 123456);
    EXPECT_EQ(SPP::GetString(Key::Email), "نام@example.com");

    // Neither the name nor the value shows in the store.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserRated"));
    EXPECT_NE(RawStored("UserRated"), "True");
    // The entry name is the text cipher of the key name.
    EXPECT_EQ(SPP::EntryName("Coins"), *Cryptography::EncryptText(std::string("Coins"), testsupport::SecurePhrase()));
}

TEST_F(SecurePlayerPrefsTest, BothKeyFormsAndPostfixesShareOneNameSpace) {
    SPP::SetString("SavedLuckySpineTimeout", "2024-03-01 12:00:00");
    EXPECT_EQ(SPP::GetString(Key::SavedLuckySpineTimeout), "2024-03-01 12:00:00");
    SPP::SetInt(Key::GameVersion, 3);
    EXPECT_EQ(SPP::GetInt("GameVersion", 0), 3);
    EXPECT_TRUE(SPP::HasKey("GameVersion"));
    SPP::SetInt(Key::StarsConut_, "12", 3);
    // The postfix is appended to the enum's name, so StarsConut_ with "12" and the free string
    // StarsConut_12 are one entry.
    EXPECT_EQ(SPP::GetInt("StarsConut_12", 0), 3);
    EXPECT_EQ(SPP::GetInt(Key::StarsConut_, "12"), 3);
    SPP::SetBool("", true);  // a null free-string key is the empty name
    EXPECT_TRUE(SPP::GetBool(std::string_view(), false));

    // Writing twice replaces the one entry: deleting it once leaves nothing.
    SPP::SetInt(Key::Coins, 1);
    const std::string name = SPP::EntryName("Coins");
    SPP::SetInt(Key::Coins, 2);
    // Enciphering a name has to give the same result each time. With a random part in it, a second
    // write would make a second entry and a read would not find the first.
    EXPECT_EQ(SPP::EntryName("Coins"), name);
    EXPECT_EQ(SPP::GetInt(Key::Coins), 2);
    SPP::DeleteKey("Coins");
    EXPECT_FALSE(SPP::HasKey(Key::Coins));
    EXPECT_EQ(SPP::GetInt(Key::Coins), std::numeric_limits<int>::min());
}

// An empty string set through SecurePlayerPrefs is stored as cipher text that is not itself empty,
// so it counts as present and overrides the default. An empty text put straight into the store
// counts as no entry at all.
TEST_F(SecurePlayerPrefsTest, StoreLevelEmptyStringCountsAsAbsentButAnEncipheredOneDoesNot) {
    SPP::SetString(Key::Email, "");
    EXPECT_TRUE(SPP::HasKey(Key::Email));
    EXPECT_EQ(SPP::GetString("Email", "default"), "");
    engine::PlayerPrefs::SetString(SPP::EntryName("Coins"), "");
    EXPECT_EQ(SPP::GetInt(Key::Coins), std::numeric_limits<int>::min());
}

TEST_F(SecurePlayerPrefsTest, DeleteAllAlsoClearsPlainEntriesAndKeepsTheDeviceIdentity) {
    const std::string device = Enums::DeviceUniqueIdentifier();
    engine::PlayerPrefs::SetInt("activeURL", 2);
    engine::PlayerPrefs::SetInt("messageItem_1_2_IsFisrtLoaded", 0);
    SPP::SetInt(Key::Coins, 500);
    SPP::DeleteAll();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("activeURL", 0), 0);
    // The default 1 differs from the stored 0, so a result of 1 shows that the entry is gone.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("messageItem_1_2_IsFisrtLoaded", 1), 1);
    EXPECT_FALSE(SPP::HasKey(Key::Coins));
    // The installation id came back, so the identifier survives a restart.
    Enums::ResetDeviceIdentifier(machineId_);
    // The profile entry's name begins with this identifier, so a new one after DeleteAll would
    // lead to a different entry.
    EXPECT_EQ(Enums::DeviceUniqueIdentifier(), device);
}

// Each stored text fails at one step of reading: Format when it is not Base64, Padding when the
// key does not match, Kind when the deciphered text does not parse as the requested type. A failed
// read must throw, not return the default, and must leave the entry as it was.
TEST_F(SecurePlayerPrefsTest, HandEditedEntriesRaiseAndStayUnchanged) {
    struct Case {
        const char* name;
        std::string stored;
        Key key;
        enum { Format, Padding, Kind } error;
    };
    const std::string otherPhrase = *Cryptography::EncryptText(std::string("100"), "another pass phrase");
    const std::string notAnInt = *Cryptography::EncryptText(std::string("a hundred"), testsupport::SecurePhrase());
    // "1" would do as an int, so this case fails purely because the key is read as a bool.
    const std::string notABool = *Cryptography::EncryptText(std::string("1"), testsupport::SecurePhrase());
    // "100" is made of Base64 characters, but three of them do not fill a group of four, so a
    // plain number fails as a format error.
    const Case cases[] = {
        {"not Base64", "100 coins!", Key::Coins, Case::Format},
        {"plain number", "100", Key::Coins, Case::Format},
        {"other pass phrase", otherPhrase, Key::Coins, Case::Padding},
        {"not an int", notAnInt, Key::Coins, Case::Kind},
        {"not a bool", notABool, Key::UserRated, Case::Kind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string keyName(Enums::Name(c.key));
        const std::string entry = SPP::EntryName(keyName);
        engine::PlayerPrefs::SetString(entry, c.stored);
        try {
            // The getter has to match the kind of the key, because the Kind error comes from
            // parsing the deciphered text.
            if (c.key == Key::UserRated)
                SPP::GetBool(c.key, false);
            else
                SPP::GetInt(c.key);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const CryptoFormatError& e) {
            EXPECT_EQ(c.error, Case::Format) << e.what();
            EXPECT_NE(std::string(e.what()).find(keyName), std::string::npos);
        } catch (const CryptoPaddingError& e) {
            EXPECT_EQ(c.error, Case::Padding) << e.what();
        } catch (const SecurePrefsError& e) {
            EXPECT_EQ(c.error, Case::Kind) << e.what();
            EXPECT_NE(std::string(e.what()).find(keyName), std::string::npos);
        }
        EXPECT_EQ(engine::PlayerPrefs::GetString(entry, ""), c.stored);
        // A damaged entry still counts as present; otherwise it would look like a new player's
        // missing value.
        EXPECT_TRUE(SPP::HasKey(c.key));
    }
    // A value that deciphers still reads as a string.
    EXPECT_EQ(SPP::GetString("UserRated", ""), "1");
}

// The cache may save time but must not change a byte, since the entry name is what a later read
// looks up. The first write derives its keys without the cache; after the delete, the same value
// is written twice with the cache on, so that cached keys can be used too.
TEST_F(SecurePlayerPrefsTest, CachedAndUncachedDerivationWriteTheSameBytes) {
    Cryptography::SetKeyCacheEnabled(false);
    SPP::SetInt(Key::Coins, 77);
    const std::string name = SPP::EntryName("Coins");
    const std::string value = RawStored("Coins");
    Cryptography::SetKeyCacheEnabled(true);
    SPP::DeleteKey(Key::Coins);
    SPP::SetInt(Key::Coins, 77);
    SPP::SetInt(Key::Coins, 77);
    EXPECT_EQ(SPP::EntryName("Coins"), name);
    EXPECT_EQ(RawStored("Coins"), value);
}

TEST_F(SecurePlayerPrefsTest, SavedEntriesSurviveReopeningTheStoreFile) {
    const auto file = scratch_.path() / "prefs.sqlite";
    engine::PlayerPrefs::Open(file);
    SPP::SetInt(Key::Coins, 250);
    SPP::SetBool(Key::VFXSoundState, false);
    SPP::Save();
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Closing and opening again makes the values come from the file and not from memory.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(file);
    EXPECT_EQ(SPP::GetInt(Key::Coins), 250);
    EXPECT_FALSE(SPP::GetBool(Key::VFXSoundState, true));
}

TEST_F(SecurePlayerPrefsTest, PassPhraseComesFromTheSettingsAndIsChecked) {
    // Forgets the phrase set by the fixture, so the next access has to take it from the settings.
    SPP::ResetConfiguration();
    engine::Settings::LoadFromString(nlohmann::json{{"cipher", {{"securePrefs", testsupport::SecurePhrase()}}}}.dump());
    SPP::SetInt(Key::Coins, 9);
    EXPECT_EQ(StoredText("Coins"), "9");
    SPP::ResetConfiguration();
    engine::Settings::LoadFromString(nlohmann::json{{"cipher", {{"securePrefs", "short"}}}}.dump());
    // A phrase that is too short is noticed at first use: loading the settings succeeds and the
    // read throws.
    EXPECT_THROW(SPP::GetInt(Key::Coins), SecurePrefsError);
    EXPECT_THROW(SPP::Configure(std::string(62, 'x')), SecurePrefsError);
    // Puts back the cipher setup for whatever runs next, since settings and phrase are static.
    engine::Settings::Clear();
    testsupport::ConfigureCiphers();
}

// The store of another pass phrase is refused before anything is written beside it;
// what the configured one can read at least in part, or a store with only plain
// entries, is accepted.
TEST_F(SecurePlayerPrefsTest, StoreWrittenUnderAnotherPassPhraseIsRefusedUnchanged) {
    const auto file = scratch_.path() / "prefs.sqlite";
    engine::PlayerPrefs::Open(file);
    SPP::RequireReadableStore();  // new player: nothing enciphered yet
    engine::PlayerPrefs::SetInt("activeURL", 2);
    engine::PlayerPrefs::SetString("zerafin.android_id", "0011223344556677");
    SPP::RequireReadableStore();  // plain entries only
    SPP::SetInt(Key::Coins, 340);
    SPP::SetString("someone__obinpq", "{}");
    // No Save() comes before this, yet the message checked below counts two player entries after
    // reopening, so closing writes them out.
    engine::PlayerPrefs::Close();
    // The whole file is kept, so the comparison after the refusal would also show a change that no
    // getter reveals.
    const std::string before = testsupport::ReadBytes(file);

    SPP::Configure(testsupport::Phrase(63, 40));
    engine::PlayerPrefs::Open(file);
    try {
        SPP::RequireReadableStore();
        ADD_FAILURE() << "no error";
    } catch (const SecurePrefsError& e) {
        const std::string what = e.what();
        // rfind with position 0 tests for a prefix: the message has to begin with the file's path.
        // The count is 2 because the plain entries are left out of it.
        EXPECT_EQ(what.rfind(file.string() + ": none of its 2 player entries", 0), 0u) << what;
        EXPECT_NE(what.find("cipher.securePrefs"), std::string::npos) << what;
        // The message names the setting to look at but must not reveal the phrase itself.
        EXPECT_EQ(what.find(testsupport::Phrase(63, 40)), std::string::npos);
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    engine::PlayerPrefs::Close();
    EXPECT_EQ(testsupport::ReadBytes(file), before);

    // One entry of the configured pass phrase among foreign ones: this is our store.
    engine::PlayerPrefs::Open(file);
    // Coins and the profile entry stay unreadable under the new phrase; one readable entry is
    // enough for the store to be accepted.
    SPP::SetBool(Key::UserRated, true);
    EXPECT_NO_THROW(SPP::RequireReadableStore());
}

TEST(SecurePrefsTextForms, FloatUsesTheShortestRoundTripGeneralForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain digits are used from 0.0001 up to nine digits before the point; 1e-5 and 1e9 switch to
    // an exponent of at least two digits. 123456789 is held as 123456792 in a float, and the
    // shortest digits that read back to it are 12345679, which gives 123456790.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-60.f, "-60"},
        {100.f, "100"},
        {0.3f, "0.3"},
        {0.0001f, "0.0001"},
        {0.00025f, "0.00025"},
        {1e-5f, "1E-05"},
        {16777216.f, "16777216"},
        {100000000.f, "100000000"},
        {123456789.f, "123456790"},
        {1e9f, "1E+09"},
        {1e20f, "1E+20"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::lowest(), "-3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.f, "0"},
        {-0.f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SPP::FloatToText(c.value), c.text);
        const auto back = SPP::ParseFloat(c.text);
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(back) << c.text;
        // Compares bits because == treats 0 and -0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    }
    // NaN stands outside the table because its bits need not survive the trip through text; isnan
    // is what counts.
    EXPECT_EQ(SPP::FloatToText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_TRUE(std::isnan(*SPP::ParseFloat("NaN")));

    // Every finite float reads back to itself.
    std::mt19937 rng(12345);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach all exponents, very small values included, where random
        // numbers from a range would cluster near its top. The fixed seed repeats the same floats
        // in each run.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(f)) continue;
        const auto back = SPP::ParseFloat(SPP::FloatToText(f));
        ASSERT_TRUE(back) << SPP::FloatToText(f);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(f)) << SPP::FloatToText(f);
    }
}

TEST(SecurePrefsTextForms, ParsersAcceptThePlatformFormsAndRejectTheRest) {
    // Written as a subtraction because 2147483648 alone is no int literal.
    EXPECT_EQ(SPP::IntToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(SPP::BoolToText(true), "True");
    EXPECT_EQ(SPP::BoolToText(false), "False");
    // Case and surrounding blanks do not matter, but numbers and longer words are rejected below.
    for (const char* t : {"true", "TRUE", " False ", "True"}) EXPECT_TRUE(SPP::ParseBool(t).has_value()) << t;
    for (const char* t : {"yes", "1", "", "Truee"}) EXPECT_FALSE(SPP::ParseBool(t).has_value()) << t;
    EXPECT_EQ(SPP::ParseInt("+5"), 5);
    EXPECT_EQ(SPP::ParseInt(" 7 "), 7);
    EXPECT_EQ(SPP::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    for (const char* t : {"2147483648", "5x", "", "1.0", "--1", "+-1"}) EXPECT_FALSE(SPP::ParseInt(t).has_value()) << t;
    EXPECT_EQ(SPP::ParseFloat("1e3"), 1000.f);
    EXPECT_EQ(SPP::ParseFloat("-2.5"), -2.5f);
    // 1e99 is a valid number but too large for a float, and a decimal comma is not accepted. The
    // word for infinity is "Infinity", so "inf" fails.
    for (const char* t : {"abc", "", "1e99", "1,5", "--1", "inf"}) EXPECT_FALSE(SPP::ParseFloat(t).has_value()) << t;
}

}  // namespace
