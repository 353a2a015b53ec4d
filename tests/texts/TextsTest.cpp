// The game's texts live in one table (src/texts). Elsewhere in src/ and app/ a Persian
// string is either data the code works on, listed below with its reason, or a text that
// belongs in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "texts/TextScan.h"

namespace fs = std::filesystem;

namespace {

struct Allowed {
    const char* path;
    std::vector<std::string> texts;  // literals as written between their quotes
    const char* reason;
};

// Persian strings that are data, not texts a player reads. (The levels, the level
// tool and the service are outside src/ and app/ and are not scanned.)
const std::vector<Allowed> kAllowed = {
    {"src/art/LevelArt.cpp",
     {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"},
     "the glyphs of the Persian digits the badges are drawn with"},
    {"src/ads_analytics/GameAnalytics.cpp",
     {"بنر", "پیشنهاد ویژه", "نحوه کلیک"},
     "an analytics event's key and values: the dashboards group by them as they are"},
    {"src/online/ProfileWindowsManager.cpp",
     {"ارسال ایمیل تائیدیه از سمت سرور به مشکل برخورده است"},
     "an error report sent to analytics, never shown"},
};

std::string Describe(const std::string& path, const PersianText& t) {
    return path + ":" + std::to_string(t.line) + ": " + (t.stray ? "Persian outside a string: " : "") + t.text;
}

TEST(Texts, PersianTextOutsideTheTableIsOnlyTheListedData) {
    const fs::path root = ZERAFIN_TEST_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "src/texts")) << root;
    std::set<std::pair<std::string, std::string>> allowed, used;
    for (const Allowed& a : kAllowed)
        for (const std::string& t : a.texts) allowed.insert({a.path, t});
    for (const PersianFile& file : ScanForPersianText(root, {"src", "app"}, "src/texts")) {
        for (const PersianText& t : file.texts) {
            if (!t.stray && allowed.count({file.path, t.text})) {
                used.insert({file.path, t.text});
                continue;
            }
            ADD_FAILURE() << Describe(file.path, t) << "\n  a text the player reads goes into src/texts/GameTexts.h";
        }
    }
    // A listed string that is gone is taken off the list, so the list cannot hide a new text later.
    for (const auto& entry : allowed)
        EXPECT_TRUE(used.count(entry)) << entry.first << ": no longer holds \"" << entry.second
                                       << "\"; take it off the list";
}

// A short vowel mark right after a Persian yeh (an ezafe on "سینیِ") makes the text
// renderer draw the word's last yeh in its dotted medial form. The table writes such words
// without the mark.
TEST(Texts, NoYehCarriesAVowelMark) {
    const fs::path table = fs::path(ZERAFIN_TEST_SOURCE_DIR) / "src/texts/GameTexts.h";
    std::ifstream in(table);
    ASSERT_TRUE(in) << table;
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        for (std::size_t at = text.find("\xDB\x8C"); at != std::string::npos; at = text.find("\xDB\x8C", at + 2))
            if (at + 3 < text.size() && static_cast<unsigned char>(text[at + 2]) == 0xD9 &&
                static_cast<unsigned char>(text[at + 3]) >= 0x8B && static_cast<unsigned char>(text[at + 3]) <= 0x92)
                ADD_FAILURE() << "GameTexts.h:" << line << ": a vowel mark after yeh: " << text;
    }
}

// The scanner on a source of its own: each trap a C++ file can set for it.
TEST(Texts, TheScannerFindsLiteralsAndSkipsComments) {
    const std::string fa = "\xD9\x85\xD8\xAA\xD8\xB1\xD8\xA7\xD8\xAF\xD9\x81";  // a Persian word
    const std::string source = "// " + fa +
                               " in a line comment\n"
                               "/* " +
                               fa +
                               "\n   across lines */ int a = 1'000'000;\n"
                               "const char* url = \"http://x/*\"; const char* b = \"" +
                               fa +
                               "\";\n"
                               "char q = '\"'; char e = '\\''; const char* c = \"say \\\"" +
                               fa +
                               "\\\"\";\n"
                               "const char* r = R\"x(a \")\" " +
                               fa +
                               ")x\";\n"
                               "int " +
                               fa +
                               " = 0;  // a name, not a literal\n"
                               "const char* d = u8\"" +
                               fa + "\" /* " + fa + " */;\n";
    const std::vector<PersianText> found = FindPersianText(source);
    std::vector<std::pair<int, std::string>> got;
    std::vector<int> strays;
    for (const PersianText& t : found) (t.stray ? strays.push_back(t.line) : got.push_back({t.line, t.text}));
    const std::vector<std::pair<int, std::string>> want = {
        {4, fa}, {5, "say \\\"" + fa + "\\\""}, {6, "a \")\" " + fa}, {8, fa}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(strays, std::vector<int>{7});
}

TEST(Texts, TheScannerReadsAFolderAndSkipsTheTable) {
    const fs::path root = fs::temp_directory_path() /
                          ("zerafin-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    const std::string fa = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("src/texts/Table.h", "inline constexpr const char* kHello = \"" + fa + "\";\n");
    write("src/game/Window.cpp", "void F() { Show(\"" + fa + "\"); }\n");
    write("src/game/Notes.txt", "\"" + fa + "\"\n");
    write("app/Main.cpp", "// " + fa + "\nint main() {}\n");
    const std::vector<PersianFile> files = ScanForPersianText(root, {"src", "app"}, "src/texts");
    fs::remove_all(root);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "src/game/Window.cpp");
    ASSERT_EQ(files[0].texts.size(), 1u);
    EXPECT_EQ(files[0].texts[0].text, fa);
}

}  // namespace
