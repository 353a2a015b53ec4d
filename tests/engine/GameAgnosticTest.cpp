// The engine knows nothing of the game: no file under src/engine includes a header
// of a game folder, and none holds Persian text (captions, words, letters belong to
// the game's art and content).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kSource = std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "src";

// Folders of src/ that are the engine's own; every other folder is the game.
bool IsEngineInclude(const std::string& path) { return path.rfind("engine/", 0) == 0; }

// True when the UTF-8 text holds a letter of the Arabic script (U+0600..U+06FF,
// U+0750..U+077F, the presentation forms U+FB50..U+FDFF and U+FE70..U+FEFF).
bool HasArabicScript(const std::string& text, std::size_t& at) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        unsigned cp = 0;
        if ((b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80) {
            cp = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
        } else if ((b0 & 0xF0) == 0xE0 && i + 2 < text.size()) {
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        } else {
            continue;
        }
        if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
            (cp >= 0xFE70 && cp <= 0xFEFF)) {
            at = i;
            return true;
        }
    }
    return false;
}

TEST(GameAgnostic, TheArabicScriptCheckFindsPersianAndOnlyIt) {
    std::size_t at = 0;
    EXPECT_TRUE(HasArabicScript("caption \"\xD9\x85\xD8\xAA\xD8\xB1\xD8\xA7\xD8\xAF\xD9\x81\"", at));  // a Persian word
    EXPECT_EQ(at, 9u);
    EXPECT_TRUE(HasArabicScript("\xEF\xBB\xBB", at));  // a presentation form (U+FEFB)
    EXPECT_FALSE(HasArabicScript("plain ASCII, \xC3\xA9t\xC3\xA9 and \xE2\x80\x8C (ZWNJ)", at));
}

TEST(GameAgnostic, EngineSourcesIncludeNoGameCodeAndHoldNoPersianText) {
    ASSERT_TRUE(std::filesystem::is_directory(kSource / "engine")) << kSource;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "engine")) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        const std::string name = std::filesystem::relative(entry.path(), kSource).string();
        std::size_t at = 0;
        EXPECT_FALSE(HasArabicScript(text, at)) << name << " holds Persian text near byte " << at;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_search(line, m, include) && !IsEngineInclude(m[1].str()))
                ADD_FAILURE() << name << " includes game code: " << m[1].str();
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
