/*
 * Loads files by name from a small assets folder built for each test and checks the errors for
 * names that are refused, missing or not files. The root is static, so the fixture sets it before
 * each test and clears it afterwards.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include "platform/TempDir.h"

using engine::ResourceError;
using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The explicit length keeps the leading NUL, which would otherwise end the string at once.
        WriteFile(dir / "assets/LevelConfig/dfp", std::string("\x00\x01\xff", 3));
        WriteFile(dir / "assets/hello.txt", "سلام\n");
        // Really exists beside the root, so a name that climbed out would find it; the error must
        // say refused, not missing.
        WriteFile(dir / "secret.txt", "outside");
        std::filesystem::create_directories(dir / "assets/folder");
        Resources::SetRoot(dir / "assets");
    }
    void TearDown() override { Resources::SetRoot({}); }
    TempDir dir;
};

std::string ErrorOf(std::string_view name) {
    try {
        Resources::LoadBytes(name);
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(ResourcesTest, LoadsByRelativeName) {
    EXPECT_EQ(Resources::LoadBytes("LevelConfig/dfp"), (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
    EXPECT_EQ(Resources::LoadText("hello.txt"), "سلام\n");
    EXPECT_TRUE(Resources::Exists("LevelConfig/dfp"));
    EXPECT_EQ(Resources::PathOf("hello.txt"), dir / "assets/hello.txt");
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    // "a/.." would end up inside the root, but a ".." component is refused wherever it leads.
    const char* refused[] = {"../secret.txt", "LevelConfig/../../secret.txt", "/etc/passwd", "..", "a/..", ""};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::IsSafeName(name));
        EXPECT_FALSE(Resources::Exists(name));
        EXPECT_NE(ErrorOf(name).find("refused"), std::string::npos);
        EXPECT_THROW(Resources::PathOf(name), ResourceError);
    }
    // Length 11 covers the NUL and the "x"; a C file call would stop at the NUL and open
    // "hello.txt".
    EXPECT_FALSE(Resources::IsSafeName(std::string_view("hello.txt\0x", 11)));
    // Dots inside a name are just characters.
    EXPECT_TRUE(Resources::IsSafeName("a..b/..c/d.."));
    EXPECT_TRUE(Resources::IsSafeName("./hello.txt"));
}

TEST_F(ResourcesTest, MissingOrNotAFileNamesTheResource) {
    EXPECT_FALSE(Resources::Exists("nope.png"));
    const std::string err = ErrorOf("fonts/nope.ttf");
    EXPECT_NE(err.find("\"fonts/nope.ttf\""), std::string::npos) << err;
    EXPECT_NE(err.find("not found"), std::string::npos) << err;
    EXPECT_FALSE(Resources::Exists("folder"));
    EXPECT_NE(ErrorOf("folder").find("not a file"), std::string::npos);
    Resources::SetRoot({});
    EXPECT_NE(ErrorOf("hello.txt").find("no assets folder"), std::string::npos);
}
