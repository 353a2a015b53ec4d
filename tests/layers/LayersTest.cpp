/*
 * Runs the layer check on the project's own tree and then on small trees made for the purpose. The
 * fixture's Check writes a table and some source files into a temporary folder, reads the table
 * back from disk and returns the problems found, so parsing and checking are tested together. Each
 * case pairs such a tree with the message it must produce, or with none when the table is true.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "layers/LayerCheck.h"

namespace fs = std::filesystem;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(Layers, TheTableTellsTheTruthAboutTheCode) {
    const fs::path root = ZERAFIN_TEST_SOURCE_DIR;
    const LayerTable table = ReadLayerTable(root / "cmake/layers.txt");
    // Without rows no folder would be walked and no problem found, so an empty table would pass
    // the check below.
    ASSERT_FALSE(table.rows.empty());
    const std::vector<std::string> problems = CheckLayers(root, table);
    EXPECT_TRUE(problems.empty()) << "cmake/layers.txt does not match the includes:\n" << Joined(problems);
}

// A small tree of its own for each lie the table could tell.
class LayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path so that tests running side by side do not share a
        // folder. The same path can come up again in a later run, so leftovers are removed before
        // use.
        root = fs::temp_directory_path() /
               ("zerafin-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts from an empty folder on each call, because one test calls it many times. A file left
    // from the case before could belong to no row of the new table, or supply a folder that should
    // be missing.
    std::vector<std::string> Check(const std::string& tableText, const std::map<std::string, std::string>& files) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [path, text] : files) {
            fs::create_directories((root / path).parent_path());
            // The stream is a temporary and closes at the end of the statement, so the text is on
            // disk before the check reads it. It does not create folders, hence the line before.
            std::ofstream(root / path) << text;
        }
        std::ofstream(root / "layers.txt") << tableText;
        return CheckLayers(root, ReadLayerTable(root / "layers.txt"));
    }

    fs::path root;
};

// Put in front of a case's rows to make zlib.h a known package header; without it, that include
// would be passed over like a standard header.
const char* kPackages = "package | zlib | ZLIB::ZLIB | ZLIB | zlib.h\n";

TEST_F(LayerFixture, EachKindOfMismatchIsNamed) {
    struct Case {
        const char* name;
        std::string table;
        std::map<std::string, std::string> files;
        std::string problem;  // "" = the table is true
    };
    const std::map<std::string, std::string> aUsesB = {{"src/b/B.h", "#pragma once\n"},
                                                       {"src/a/A.cpp", "#include <vector>\n#include \"b/B.h\"\n"}};
    // Rows that are built on come first, except in the circle case. There a is read before b, so
    // a's dependency is the one reported, while b building on a is in order. In the engine case
    // the game row does stand above engine_core, so the order is right and only the rule for the
    // engine can object.
    const std::vector<Case> cases = {
        {"true table", "b | src/b |\na | src/a | b\n", aUsesB, ""},
        {"dependency no include uses",
         "b | src/b |\na | src/a | b\n",
         {{"src/b/B.h", ""}, {"src/a/A.cpp", ""}},
         "a builds on b, which no include of it uses"},
        {"include without the dependency", "b | src/b |\na | src/a |\n", aUsesB,
         "a uses b (src/a/A.cpp:2) but does not build on it"},
        {"circle: a row built on a row below it",
         "a | src/a | b\nb | src/b | a\n",
         {{"src/a/A.h", ""},
          {"src/b/B.h", ""},
          {"src/a/A.cpp", "#include \"b/B.h\"\n"},
          {"src/b/B.cpp", "#include \"a/A.h\"\n"}},
         "a builds on b, which is not above it"},
        {"folder of no row",
         "b | src/b |\n",
         {{"src/b/B.h", ""}, {"src/c/C.cpp", ""}},
         "src/c/C.cpp belongs to no row"},
        {"row naming no folder",
         "b | src/b |\nz | src/z | b\n",
         {{"src/b/B.h", ""}},
         "z names src/z, which is no folder"},
        {"unknown dependency",
         "b | src/b | nothing\n",
         {{"src/b/B.h", ""}},
         "b builds on nothing, which is no row and no package"},
        {"package header without the package",
         std::string(kPackages) + "b | src/b |\n",
         {{"src/b/B.cpp", "#include <zlib.h>\n"}},
         "b uses zlib (src/b/B.cpp:1) but does not build on it"},
        {"package named and used",
         std::string(kPackages) + "b | src/b | zlib\n",
         {{"src/b/B.cpp", "  #  include <zlib.h>\n"}},
         ""},
        {"engine built on the game",
         "game | src/game |\nengine_core | src/engine | game\n",
         {{"src/game/G.h", ""}, {"src/engine/E.cpp", "#include \"game/G.h\"\n"}},
         "engine_core builds on game: the engine knows nothing of the game"},
        // The deepest folder owns a file: a's includes of its subfolder are another row's.
        {"subfolder of its own row",
         "sub | src/a/sub |\na | src/a | sub\n",
         {{"src/a/sub/S.h", ""}, {"src/a/A.cpp", "#include \"a/sub/S.h\"\n"}},
         ""},
        // A part with its own build and its own include folder is held to its line too.
        {"check line true",
         "b | src/b |\ncheck | tool | tools/tool | b\n",
         {{"src/b/B.h", ""},
          {"tools/tool/T.h", ""},
          {"tools/tool/main.cpp", "#include \"tool/T.h\"\n#include \"b/B.h\"\n"}},
         ""},
        {"check line missing a dependency",
         "b | src/b |\ncheck | tool | tools/tool |\n",
         {{"src/b/B.h", ""}, {"tools/tool/main.cpp", "#include \"b/B.h\"\n"}},
         "tool uses b (tools/tool/main.cpp:1) but does not build on it"},
        {"subfolder used without its row",
         "sub | src/a/sub |\na | src/a |\n",
         {{"src/a/sub/S.h", ""}, {"src/a/A.cpp", "#include \"sub/S.h\"\n"}},
         "a uses sub (src/a/A.cpp:1) but does not build on it"},
    };
    for (const Case& c : cases) {
        // All cases share one loop and one assertion, so a failure needs the case's name to be
        // told apart.
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = Check(c.table, c.files);
        // A true table must give no problem at all. For the others the wanted message has to match
        // a whole line of the result, but further problems may stand beside it.
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        } else {
            EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
                << "wanted: " << c.problem << "\ngot:\n"
                << Joined(problems);
        }
    }
}

TEST_F(LayerFixture, AnUnreadableRowNamesItsLine) {
    std::ofstream(root / "layers.txt") << "# comment\n\nb | src/b\n";
    try {
        ReadLayerTable(root / "layers.txt");
        // Reached only if nothing was thrown; without it, a reader that accepted the row would
        // pass the test.
        FAIL() << "a row of two columns was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("layers.txt:3"), std::string::npos) << e.what();
    }
}

}  // namespace
