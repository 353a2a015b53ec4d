/*
 * Loads JSON settings from files and strings into one static store and checks merging, typed
 * lookup by dotted path, error texts and masking. The fixture clears the store after each test.
 * Failed loads are made on top of settings already held, to show that these survive. The last test
 * reads the settings file in the source tree and checks the form of its values.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include "platform/TempDir.h"

using engine::Settings;
using engine::SettingsError;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::Clear(); }
    TempDir dir;
};

// Returns the error text, or an empty string after a successful load, which leaves the new
// settings in place.
std::string LoadError(const std::filesystem::path& p) {
    try {
        Settings::Load(p);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(SettingsTest, ParseErrorNamesFileAndPositionButNoContent) {
    const auto file = dir / "bad.json";
    WriteFile(file, "{\n  \"cipher\": {\"text\": \"secretphrase\" \"file\": 1}\n}\n");
    Settings::LoadFromString(R"({"kept": true})");
    const std::string err = LoadError(file);
    EXPECT_EQ(err.rfind(file.string() + ": ", 0), 0u) << err;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_EQ(err.find("secretphrase"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
    EXPECT_TRUE(Settings::GetBool("kept")) << "a failed load keeps the settings held before";
}

TEST_F(SettingsTest, FilesThatAreNotSettings) {
    // Each case is written to its own file and must give an error that starts with the path and
    // contains the expected text. The largest double is about 1.8e308, so 1e400 and -2e308 are
    // both out of range.
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* expected;
    } cases[] = {
        {"missing", nullptr, "cannot read"},
        {"empty", "", "parse error"},
        {"array", "[1, 2]", "not a JSON object"},
        {"truncated", "{\"a\": {\"b\": ", "parse error"},
        {"number beyond a double", "{\"gameService\": {\"timeout\": 1e400}}", "the number 1e400 is too large"},
        {"negative number beyond a double", "{\"a\": [-2e308]}", "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".json");
        if (c.text) WriteFile(file, c.text);
        const std::string err = LoadError(file);
        EXPECT_EQ(err.rfind(file.string() + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
    // The folder itself is passed as the path, which has its own message.
    EXPECT_NE(LoadError(dir.path()).find("is a folder"), std::string::npos);
}

TEST_F(SettingsTest, OverrideMergesKeyByKey) {
    const auto base = dir / "base.json";
    const auto over = dir / "over.json";
    WriteFile(base, R"({"gameService": {"baseUrl": "http://a/", "timeoutSeconds": 16},
                        "probeUrls": ["x", "y"], "webSite": "http://w/"})");
    // Overrides one key of "gameService", so "timeoutSeconds" must keep the 16 from the base file.
    WriteFile(over, R"({"gameService": {"baseUrl": "http://b/"}, "probeUrls": ["z"], "extra": 1})");
    Settings::LoadWithOverride(base, over);
    EXPECT_EQ(Settings::GetString("gameService.baseUrl"), "http://b/");
    EXPECT_EQ(Settings::GetInt("gameService.timeoutSeconds"), 16);
    EXPECT_EQ(Settings::Get()["probeUrls"], nlohmann::json::array({"z"}));  // arrays replace
    EXPECT_EQ(Settings::GetString("webSite"), "http://w/");
    EXPECT_EQ(Settings::GetInt("extra"), 1);
    EXPECT_EQ(Settings::Sources().size(), 2u);

    // A bad override leaves the settings as they were.
    WriteFile(over, "{oops");
    EXPECT_THROW(Settings::LoadWithOverride(base, over), SettingsError);
    EXPECT_EQ(Settings::GetString("gameService.baseUrl"), "http://b/");
}

TEST_F(SettingsTest, TypedLookups) {
    Settings::LoadFromString(R"({"a": {"s": "t", "n": 3, "d": 0.5, "b": true, "big": 99999999999}})");
    EXPECT_EQ(Settings::GetString("a.s"), "t");
    EXPECT_EQ(Settings::GetString("a.missing", "def"), "def");
    EXPECT_EQ(Settings::GetString("nothing.here.at.all", "def"), "def");
    EXPECT_EQ(Settings::GetInt("a.n"), 3);
    // An integer can be read as a double, but 0.5 read as an integer throws below instead of being
    // cut to 0.
    EXPECT_DOUBLE_EQ(Settings::GetDouble("a.n"), 3.0);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("a.d"), 0.5);
    EXPECT_TRUE(Settings::GetBool("a.b"));
    // "a.s" is a string, so the path cannot go deeper; this counts as absent, not as an error.
    EXPECT_FALSE(Settings::Has("a.s.deeper"));
    // A default stands in only for a missing key; a value of the wrong type throws.
    EXPECT_THROW(Settings::GetString("a.n"), SettingsError);
    EXPECT_THROW(Settings::GetInt("a.d"), SettingsError);
    // 99999999999 is valid JSON but exceeds the 32-bit maximum of 2147483647.
    EXPECT_THROW(Settings::GetInt("a.big"), SettingsError);
    EXPECT_THROW(Settings::GetBool("a.s"), SettingsError);
    // Above the signed 64-bit range: must not wrap round to a small negative number.
    Settings::LoadFromString(R"({"u": 18446744073709551615})");
    EXPECT_THROW(Settings::GetInt("u"), SettingsError);
}

TEST_F(SettingsTest, DescribeMasksCipherValues) {
    // Secrets sit directly under "cipher", in a nested object and in an array, so masking has to
    // reach every depth.
    Settings::LoadFromString(R"({"cipher": {"text": "p1", "nested": {"file": "p2"}, "list": ["p3"]},
                                 "webSite": "http://w/"})");
    const std::string text = Settings::Describe();
    for (const char* secret : {"p1", "p2", "p3"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("http://w/"), std::string::npos);
    EXPECT_EQ(Settings::GetString("cipher.text"), "p1");  // masking works on a copy
}

TEST_F(SettingsTest, ShippedSettingsHaveTheCipherShape) {
    Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
    // Accepts bytes 0x21 to 0x7e, which leaves out spaces, control characters and anything beyond
    // ASCII. An empty string passes, so the length is checked separately.
    const auto printableNoBlank = [](const std::string& s) {
        for (unsigned char c : s)
            if (c <= 0x20 || c >= 0x7f) return false;
        return true;
    };
    // Lists keys and lengths only, and a failed check prints the key and size but not the value.
    struct Field {
        const char* key;
        size_t length;
    } fields[] = {{"cipher.text", 125}, {"cipher.file", 126}, {"cipher.securePrefs", 63}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.key);
        const std::string v = Settings::GetString(f.key);
        EXPECT_EQ(v.size(), f.length);
        EXPECT_TRUE(printableNoBlank(v));
    }
    const std::string salt = Settings::GetString("cipher.textSalt");
    // Exactly 16 hexadecimal digits, in either case.
    EXPECT_EQ(salt.size(), 16u);
    EXPECT_EQ(salt.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
    const std::string base = Settings::GetString("gameService.baseUrl");
    EXPECT_EQ(base.back(), '/');
}
