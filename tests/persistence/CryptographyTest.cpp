/*
 * Checks the text cipher, the resource file cipher and the reading of their configuration. Known
 * answers made with openssl pin the formats from outside, round trips cover the sizes, and
 * hand-built or damaged input shows which error type each failure raises. Configuration and key
 * cache are static state of Cryptography: the fixture configures the ciphers before each of its
 * tests, and a test that changes them relies on that for the next one. The last test has no
 * fixture, so it puts the test ciphers back itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PersistenceTestSupport.h"
#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::FilePhrase;
using testsupport::TextPhrase;

// Reads two digits per byte; an odd digit at the end is dropped.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Lowest byte first whatever the machine's own order, so 21 gives 15 00 00 00 00 00 00 00 in hex.
// This is how the length and the tag stand in a resource record.
Bytes Le64(std::uint64_t v) {
    Bytes b;
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// A resource file around an inner record we build by hand.
Bytes ResourceWithInner(const Bytes& inner, const std::string& phrase) {
    // A fixed salt and IV make the file the same on each run, so a case that expects a padding
    // error cannot pass or fail by chance.
    const Bytes salt(16, 0x5a);
    std::array<std::uint8_t, 16> iv{};
    iv.fill(0x33);
    RijndaelCipher c = Cryptography::CreateRijndael(phrase, salt);
    c.SetIV(iv);
    Bytes body = c.Encrypt(inner);
    // The file is IV, salt, then encrypted body. Nothing checks the inner record here, which lets
    // tests wrap records that break the format.
    Bytes out(iv.begin(), iv.end());
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

class CryptographyTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ConfigureCiphers(); }
    void TearDown() override {
        // Tests switch the key cache on and off for the whole process, so it is put back on here.
        // The cipher configuration needs no such step, since SetUp sets it again.
        Cryptography::SetKeyCacheEnabled(true);
        engine::Settings::Clear();
    }
};

// Known answers computed outside this code with the openssl command line:
//   PWB=$(printf '%s' 'Zerafin-KAT-passphrase' | openssl dgst -sha256 -binary | xxd -p -c 64)
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:$PWB
//       -kdfopt hexsalt:a1b2c3d4e5f60718 -kdfopt iter:1000 PBKDF2      -> key (32) | iv (16)
//   printf '%s' "$TEXT" | openssl enc -aes-256-cbc -K $KEY -iv $IV | base64 -w0
TEST_F(CryptographyTest, TextCipherMatchesIndependentlyComputedAnswers) {
    struct Case {
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"سلام Coins=100", "/Er9rXMZOy3cjbqhZTVJNjOm4QFoi0Ecuckdb6YYtLU="},
        {"", "Bn1qTyHDsUAjyVfG7REpqw=="},
    };
    // The uncached pass runs first; both must give the same answers, as the cache may save time
    // but not change a result.
    for (bool cache : {false, true}) {
        Cryptography::SetKeyCacheEnabled(cache);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.plain) + (cache ? " cached" : " uncached"));
            // Twice: the second call is served from the cache when it is on.
            for (int round = 0; round < 2; ++round) {
                EXPECT_EQ(Cryptography::EncryptText(std::string(c.plain), "Zerafin-KAT-passphrase"), c.cipher);
                EXPECT_EQ(Cryptography::DecryptText(std::string(c.cipher), "Zerafin-KAT-passphrase"), c.plain);
            }
        }
    }
    // 24 base64 characters, two of them "=", stand for 16 bytes, which is one AES block.
    EXPECT_EQ(std::strlen("Bn1qTyHDsUAjyVfG7REpqw=="), 24u);
}

TEST_F(CryptographyTest, NullGivesNullAndOneArgumentFormsUseTheTextSetting) {
    EXPECT_EQ(Cryptography::EncryptText(std::nullopt), std::nullopt);
    EXPECT_EQ(Cryptography::DecryptText(std::nullopt), std::nullopt);
    EXPECT_EQ(Cryptography::EncryptText(std::nullopt, "x"), std::nullopt);
    EXPECT_EQ(Cryptography::DecryptText(std::nullopt, "x"), std::nullopt);

    const std::string plain = "<Prefs><pref Type=\"Int\" Key=\"Coins\" Value=\"5\"/></Prefs>";
    // The form without a phrase must use the configured text phrase, which the next check shows by
    // passing that phrase openly. Equal input gives equal output because key and IV both come from
    // the phrase and the salt, with nothing random added.
    const auto a = Cryptography::EncryptText(plain);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, Cryptography::EncryptText(plain, TextPhrase()));
    EXPECT_EQ(a, Cryptography::EncryptText(plain));  // deterministic
    EXPECT_NE(a, Cryptography::EncryptText(plain, TextPhrase() + "x"));
    EXPECT_EQ(Cryptography::DecryptText(a), plain);
}

TEST_F(CryptographyTest, ChangingTheSaltChangesTheCipherTextEvenWithACachedKey) {
    Cryptography::SetKeyCacheEnabled(true);
    // Puts the key for "p" under the first salt into the cache. If the cache went by the phrase
    // alone, the call after Configure would get that old key and return the same text.
    const auto before = Cryptography::EncryptText(std::string("abc"), "p");
    Cryptography::Configure(TextPhrase(), FilePhrase(), "0000000000000001");
    EXPECT_NE(Cryptography::EncryptText(std::string("abc"), "p"), before);
}

TEST_F(CryptographyTest, DecryptTextRaisesAnErrorOfItsKind) {
    const std::string good = *Cryptography::EncryptText(std::string("hello world, a longer text"), "right");
    std::string altered = good;
    // The 26 bytes of text become 32 bytes of cipher and 44 characters. Character 38 holds bits of
    // bytes 28 and 29, so the change falls in the last block and garbles its padding. Choosing
    // between A and B makes sure the character really changes. Key and IV are fixed, so the result
    // is the same on each run.
    altered[good.size() - 6] = altered[good.size() - 6] == 'A' ? 'B' : 'A';

    // The five format cases are a character outside the alphabet, a length that is no multiple of
    // 4, "=" at the front, data after "=", and too many "=". They must fail as base64, before any
    // decryption.
    EXPECT_THROW(Cryptography::DecryptText(std::string("abc!"), "right"), CryptoFormatError);
    EXPECT_THROW(Cryptography::DecryptText(std::string("abc"), "right"), CryptoFormatError);
    EXPECT_THROW(Cryptography::DecryptText(std::string("=abc"), "right"), CryptoFormatError);
    EXPECT_THROW(Cryptography::DecryptText(std::string("ab=c"), "right"), CryptoFormatError);
    EXPECT_THROW(Cryptography::DecryptText(std::string("A==="), "right"), CryptoFormatError);
    // A wrong phrase has no error of its own: it shows only as padding that does not fit after
    // decryption.
    EXPECT_THROW(Cryptography::DecryptText(good, "wrong"), CryptoPaddingError);
    EXPECT_THROW(Cryptography::DecryptText(altered, "right"), CryptoPaddingError);
    EXPECT_THROW(Cryptography::DecryptText(std::string("AAAAAAAAAAA="), "right"), CryptoPaddingError);  // 8 bytes
    EXPECT_THROW(Cryptography::DecryptText(std::string(""), "right"), CryptoPaddingError);

    // Blanks and line breaks between characters are accepted, like the platform's decoder.
    std::string wrapped = good.substr(0, 8) + "\r\n " + good.substr(8);
    EXPECT_EQ(Cryptography::DecryptText(wrapped, "right"), "hello world, a longer text");
}

TEST_F(CryptographyTest, TextThatIsNotUtf8IsRefusedBothWays) {
    EXPECT_THROW(Cryptography::EncryptText(std::string("\xff\xfe"), "p"), TextEncodingError);
    // Cipher text of bytes that are not UTF-8.
    const Bytes raw = {0xc3, 0x28};
    // EncryptText would refuse these bytes, so they are encrypted one level lower. The key
    // material must be the SHA-256 of the phrase, as the text functions use it, or DecryptText
    // would stop at the padding and not reach the UTF-8 check. Length 1 leaves out the terminating
    // zero. In raw, c3 opens a two-byte character but 28 cannot continue it.
    const auto pwb = Cryptography::Sha256(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("p"), 1));
    const std::string b64 = Cryptography::ToBase64(Cryptography::Encrypt(raw, pwb));
    EXPECT_THROW(Cryptography::DecryptText(b64, "p"), TextEncodingError);
}

TEST_F(CryptographyTest, ConfigurationIsCheckedAndNeverEchoesASecret) {
    // Each call breaks one rule: a short text phrase, a file phrase one character short, a blank
    // inside a phrase, a salt of 15 digits instead of 16, and a salt with a character that is not
    // hex.
    EXPECT_THROW(Cryptography::Configure("short", FilePhrase(), "a1b2c3d4e5f60718"), CryptoConfigError);
    EXPECT_THROW(Cryptography::Configure(TextPhrase(), FilePhrase().substr(1), "a1b2c3d4e5f60718"), CryptoConfigError);
    std::string blank = TextPhrase();
    blank[10] = ' ';
    EXPECT_THROW(Cryptography::Configure(blank, FilePhrase(), "a1b2c3d4e5f60718"), CryptoConfigError);
    EXPECT_THROW(Cryptography::Configure(TextPhrase(), FilePhrase(), "a1b2c3d4e5f6071"), CryptoConfigError);
    EXPECT_THROW(Cryptography::Configure(TextPhrase(), FilePhrase(), "a1b2c3d4e5f6071g"), CryptoConfigError);

    // From the settings file's "cipher" object.
    nlohmann::json settings = {{"cipher",
                                {{"text", TextPhrase()},
                                 {"file", FilePhrase()},
                                 {"textSalt", "0102030405060708"},
                                 {"securePrefs", testsupport::SecurePhrase()}}}};
    engine::Settings::LoadFromString(settings.dump());
    // Values set by Configure in SetUp would hide the settings. After the reset, the next access
    // reads them from the loaded document.
    Cryptography::ResetConfiguration();
    EXPECT_EQ(Cryptography::Text(), TextPhrase());
    EXPECT_EQ(Cryptography::File(), FilePhrase());
    EXPECT_EQ(Cryptography::TextSalt(), (Cryptography::Salt8{1, 2, 3, 4, 5, 6, 7, 8}));

    // Loads a document, makes the cipher read it, and returns the message of the configuration
    // error, or "no error" so that a missing throw shows up in the checks.
    auto failure = [&](const nlohmann::json& doc) {
        engine::Settings::LoadFromString(doc.dump());
        Cryptography::ResetConfiguration();
        try {
            Cryptography::EncryptText(std::string("x"));
        } catch (const CryptoConfigError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The call in failure encrypts text only, yet a missing file phrase must stop it: the cipher
    // object is checked as a whole.
    nlohmann::json noFile = settings;
    noFile["cipher"].erase("file");
    EXPECT_NE(failure(noFile).find("\"file\" is missing"), std::string::npos) << failure(noFile);
    nlohmann::json shortText = settings;
    shortText["cipher"]["text"] = "too-short-secret-value";
    // The message must name the field at fault but not repeat its value, since messages can end up
    // in logs.
    const std::string what = failure(shortText);
    EXPECT_NE(what.find("\"text\""), std::string::npos) << what;
    EXPECT_EQ(what.find("too-short-secret-value"), std::string::npos) << what;
    // With neither settings nor explicit values there is no default to fall back on, so File must
    // throw.
    engine::Settings::Clear();
    Cryptography::ResetConfiguration();
    EXPECT_THROW(Cryptography::File(), CryptoConfigError);
}

// Built outside this code with the openssl command line: IV 0f0e..00, salt 0011..ff,
// key = SHA-256 chained 1000 times from (file phrase | salt) (openssl dgst -sha256
// -binary in a loop), inner record = le64(21) | tag ef cd ab 89 67 45 23 01 |
// "payload-bytes-for-kat" | 32 bytes of 0xee, then openssl enc -aes-256-cbc -K -iv.
// The file phrase is testsupport::FilePhrase(). The tag and digest are arbitrary.
TEST_F(CryptographyTest, ResourceReaderMatchesIndependentlyBuiltFile) {
    const Bytes file = FromHex(
        "0f0e0d0c0b0a0908070605040302010000112233445566778899aabbccddeeff693a8bc9063c7e39cc0b4364c3ebed7cfb9c"
        "447377f0bc2c0834c7035be4881ae5c36efb0fc34b1ca2af3bd986548cf15188ef4513f22893cdd242860f8a5034cebf1bfe"
        "7b801f7798e357cf0b28fe20");
    // The inner record is 8 + 8 + 21 + 32 = 69 bytes, padded to 80, which with the 32 bytes of
    // header makes the 112 bytes above. The length field of 21 is what cuts the payload out.
    const Bytes payload = Cryptography::DecryptBytesFile(file);
    EXPECT_EQ(std::string(payload.begin(), payload.end()), "payload-bytes-for-kat");
    EXPECT_EQ(Cryptography::DecryptBytesFile(file, FilePhrase()), payload);
    EXPECT_THROW(Cryptography::DecryptBytesFile(file, FilePhrase() + "x"), CryptoPaddingError);
}

TEST_F(CryptographyTest, ResourceWriterRoundTripsEverySizeAcrossTheChunkBoundary) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{131071}, std::size_t{131072},
                             std::size_t{131073}, std::size_t{3 * 131072 + 5}}) {
        SCOPED_TRACE(size);
        Bytes payload(size);
        // The first term alone repeats every 256 bytes. The second one changes every 512, so data
        // moved by that distance does not compare equal.
        for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
        const Bytes file = Cryptography::EncryptResourceFile(payload, FilePhrase(), 0xfeedfacecafebeefULL);
        // A round trip alone would also pass if writer and reader shared the same mistake, so the
        // file is taken apart by hand below.
        EXPECT_EQ(Cryptography::DecryptBytesFile(file), payload);

        // Layout: header, body a multiple of 16; inner record = length, tag, payload, SHA-256.
        ASSERT_EQ((file.size() - 32) % 16, 0u);
        // The salt at bytes 16 to 31 gives the key, and the IV is the first 16 bytes of the file.
        RijndaelCipher c = Cryptography::CreateRijndael(FilePhrase(), std::span(file).subspan(16, 16));
        std::array<std::uint8_t, 16> iv{};
        std::memcpy(iv.data(), file.data(), 16);
        c.SetIV(iv);
        const Bytes inner = c.Decrypt(std::span(file).subspan(32));
        // For size 1 the record is 16 + 1 + 32 = 49 bytes, padded to 64, so the file has 96. This
        // is an ASSERT because the slices below need the full length.
        ASSERT_EQ(inner.size(), 16 + size + 32);
        EXPECT_EQ(Bytes(inner.begin(), inner.begin() + 8), Le64(size));
        EXPECT_EQ(Bytes(inner.begin() + 8, inner.begin() + 16), Le64(0xfeedfacecafebeefULL));
        const auto digest = Cryptography::Sha256(payload);
        EXPECT_TRUE(std::equal(digest.begin(), digest.end(), inner.end() - 32));
    }
    // Fresh IV and salt every time.
    const Bytes p = {1, 2, 3};
    // The same payload and phrase twice: the first 32 bytes, IV and salt, must differ between the
    // files.
    const Bytes a = Cryptography::EncryptResourceFile(p);
    const Bytes b = Cryptography::EncryptResourceFile(p);
    EXPECT_NE(Bytes(a.begin(), a.begin() + 32), Bytes(b.begin(), b.begin() + 32));
}

TEST_F(CryptographyTest, ResourceReaderIgnoresTagDigestAndTrailingBytesOfTheRecord) {
    const std::string text = "{\"Items\":[]}";
    Bytes inner = Le64(text.size());
    const Bytes tag = {0xde, 0xad, 0xbe, 0xef, 0x00, 0xff, 0x10, 0x20};
    inner.insert(inner.end(), tag.begin(), tag.end());
    inner.insert(inner.end(), text.begin(), text.end());
    // The reader needs these 32 bytes to be present but does not compare them with the payload.
    inner.insert(inner.end(), 32, 0x00);  // digest field of zeros, not a real digest
    inner.insert(inner.end(), {7, 7, 7});
    // The length field says 12, so bytes 16 to 27 of the record come back and the rest is left
    // out.
    const Bytes out = Cryptography::DecryptBytesFile(ResourceWithInner(inner, FilePhrase()));
    EXPECT_EQ(std::string(out.begin(), out.end()), text);
}

TEST_F(CryptographyTest, DamagedOrForeignResourcesRaiseTheirOwnError) {
    const Bytes good = Cryptography::EncryptResourceFile(Bytes(100, 0x41));
    // Builds a record whose length field need not match the payload bytes that follow, and whose
    // digest field can have any size. A length of -1 is stored as eight ff bytes.
    auto inner = [](std::int64_t length, std::size_t actual, std::size_t digest) {
        Bytes r = Le64(static_cast<std::uint64_t>(length));
        r.insert(r.end(), 8, 0);
        r.insert(r.end(), actual, 0x42);
        r.insert(r.end(), digest, 0);
        return r;
    };
    struct Case {
        const char* name;
        Bytes file;
        bool padding;  // CryptoPaddingError rather than ResourceFormatError
    };
    // The block before the last one altered: its change shows in the padding byte as
    // it is (a byte over 128), so the padding check fails on every run whatever the
    // random salt and IV were. Altering the last block itself would leave a valid
    // padding one run in about 256.
    Bytes altered = good;
    // In CBC a bit changed in one cipher block changes the same bit of the next plain block. The
    // record here is 16 + 100 + 32 = 148 bytes, padded to 160 with bytes of 12, so the last one
    // reads 12 + 128 = 140, more than a padding byte's limit of 16.
    altered[altered.size() - 17] ^= 0x80;
    // The format cases fail either on the file's size, before decryption, or on the record after
    // it. With the digest cut short the record has 57 bytes where its length of 10 calls for 58.
    // The other phrase keeps the right length and differs only in content.
    const Case cases[] = {
        {"empty", {}, false},
        {"shorter than the header", Bytes(31, 1), false},
        {"header only", Bytes(good.begin(), good.begin() + 32), false},
        {"body not a multiple of 16", Bytes(good.begin(), good.end() - 1), false},
        {"record shorter than length and tag", ResourceWithInner(Bytes(10, 0), FilePhrase()), false},
        {"negative length", ResourceWithInner(inner(-1, 10, 32), FilePhrase()), false},
        {"length beyond the record", ResourceWithInner(inner(1000, 10, 32), FilePhrase()), false},
        {"digest field cut short", ResourceWithInner(inner(10, 10, 31), FilePhrase()), false},
        {"altered padding", altered, true},
        {"another pass phrase", ResourceWithInner(inner(10, 10, 32), FilePhrase().substr(1) + "!"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.padding) {
            EXPECT_THROW(Cryptography::DecryptBytesFile(c.file), CryptoPaddingError);
        } else {
            // Written out instead of EXPECT_THROW because the message is checked as well. An error
            // of another type leaves the test body and is reported by GoogleTest as a failure.
            try {
                Cryptography::DecryptBytesFile(c.file);
                ADD_FAILURE() << "no error";
            } catch (const ResourceFormatError& e) {
                EXPECT_NE(std::string(e.what()).find("resource"), std::string::npos);
            }
        }
    }
}

}  // namespace

namespace {

// The settings file the game ships must carry cipher values of the required form.
TEST(ShippedSettings, CipherValuesAreAccepted) {
    // A source tree without the shipped settings skips the test rather than failing it.
    const std::filesystem::path file = std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content/settings.json";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no " << file;
    engine::Settings::Load(file);
    // Both resets are needed, or values left by earlier tests would be used in place of the
    // shipped ones.
    Cryptography::ResetConfiguration();
    SecurePlayerPrefs::ResetConfiguration();
    EXPECT_NO_THROW(Cryptography::ConfigureFromSettings());
    // The store must be open before SecurePlayerPrefs writes to it, and in memory it leaves no
    // file behind. The write and read back then use the shipped settings for the secure store too.
    engine::PlayerPrefs::OpenInMemory();
    EXPECT_NO_THROW(SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 1));
    EXPECT_EQ(SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins), 1);
    engine::PlayerPrefs::Close();
    engine::Settings::Clear();
    // Later tests in the same process get the test phrases back instead of an empty configuration.
    testsupport::ConfigureCiphers();
}

}  // namespace
