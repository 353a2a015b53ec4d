/*
 * Checks where the application keeps its data, which addresses it hands to an outside program, and
 * its version, quit flag and platform name. Application keeps its state in statics, so the fixture
 * resets the data path, the opener and the quit flag after each test. Setting a data folder does
 * not check it; the first persistentDataPath() call creates the folder or throws. Folders, files
 * and the opener script live in a temporary directory, apart from /proc, which stands in for an
 * unwritable folder when running as root.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/Log.h"
#include "platform/TempDir.h"

using engine::Application;
using engine::ApplicationError;

namespace {

// Sets an environment variable for one scope.
class EnvVar {
public:
    // Remembers the old value before changing it; a null value unsets the variable for the scope.
    // The name is kept as a pointer, so it has to outlive the object, as the literals used here
    // do.
    EnvVar(const char* name, const char* value) : name_(name) {
        // had_ tells a variable that was unset from one that was empty, so the destructor can
        // restore either. The text is copied because setenv may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        Application::SetPersistentDataPath({});
        Application::SetURLOpener("");
        Application::ResetQuit();
    }
    TempDir dir;
};

}  // namespace

TEST_F(ApplicationTest, DataFolderFollowsXdgThenHome) {
    {
        EnvVar xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(Application::DefaultPersistentDataPath(), dir / "xdg" / "zerafin");
        // An empty path drops the folder found earlier, so the default is worked out again from
        // the environment.
        Application::SetPersistentDataPath({});
        EXPECT_EQ(Application::persistentDataPath(), dir / "xdg" / "zerafin");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "zerafin"));
    }
    EnvVar relative("XDG_DATA_HOME", "relative/path");  // ignored, as XDG says
    EnvVar home("HOME", dir.path().c_str());
    // The relative XDG path is passed over, so the folder comes from HOME with .local/share added.
    EXPECT_EQ(Application::DefaultPersistentDataPath(), dir / ".local/share/zerafin");
}

TEST_F(ApplicationTest, ExplicitDataFolderIsCreatedAndChecked) {
    Application::SetPersistentDataPath(dir / "a" / "b");
    // This call creates the folder and its missing parents, so it has to come before the check
    // that they exist.
    EXPECT_EQ(Application::persistentDataPath(), dir / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));

    WriteFile(dir / "file", "x");
    struct Case {
        std::filesystem::path path;
        const char* expected;
    } cases[] = {
        {dir / "file", "not a folder"},
        {dir / "file" / "sub", "cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Setting a bad path raises nothing; the error comes from the call inside the try block.
        Application::SetPersistentDataPath(c.path);
        try {
            Application::persistentDataPath();
            ADD_FAILURE() << "no error";
        } catch (const ApplicationError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.path.string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
    EXPECT_EQ(ReadFile(dir / "file"), "x");
}

TEST_F(ApplicationTest, UnwritableDataFolderIsAnError) {
    // Modes do not bind root, but no one may create files in /proc.
    const bool root = geteuid() == 0;
    const std::filesystem::path folder = root ? std::filesystem::path("/proc") : dir / "ro";
    if (!root) {
        std::filesystem::create_directories(folder);
        // 0500 lets the owner read and enter the folder but not create files in it.
        chmod(folder.c_str(), 0500);
    }
    Application::SetPersistentDataPath(folder);
    try {
        Application::persistentDataPath();
        ADD_FAILURE() << "no error for " << folder;
    } catch (const ApplicationError& e) {
        EXPECT_NE(std::string(e.what()).find("not"), std::string::npos) << e.what();
    }
    // Gives the write permission back before the temporary directory is cleaned up.
    if (!root) chmod(folder.c_str(), 0700);
}

TEST_F(ApplicationTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://www.example.com/page?a=1&b=2", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tg://resolve?domain=x", false},
        {"https://", false},
        {"https:///path", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--x", false},
        {"mailto:", false},
        {"--help", false},
        {"", false},
    };
    // The scheme may be in capitals, but a web address needs a host and a mail address a
    // recipient. Blanks and line breaks are refused, and so is "--help", which an opener could
    // take for an option.
    for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableURL(c.url), c.ok) << c.url;
}

TEST_F(ApplicationTest, OpenURLPassesTheAddressAsOneArgument) {
    const auto script = dir / "opener.sh";
    const auto out = dir / "args.txt";
    // The script writes the number of its arguments and then the arguments, each followed by a
    // bar. It writes to a second name and renames that at the end, so the waiting loop below
    // cannot see a half-written file.
    WriteFile(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + out.string() + ".tmp'\nmv '" + out.string() +
                          ".tmp' '" + out.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Application::SetURLOpener(script.string());
    // A shell would run the $(...) part, creating a file named pwned, and would split the text at
    // ; and &. The expected output has one argument with all of it unchanged.
    const std::string url = "https://example.com/x?q=$(touch%20pwned);rm&y='z'";
    ASSERT_TRUE(Application::OpenURL(url));
    // OpenURL does not wait for the opener to finish, so the test polls for the result for up to
    // 500 * 10 ms, or five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(out), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    Application::SetURLOpener((dir / "no-such-program").string());
    // A program that cannot be started has to show in the return value, even though the address
    // itself is fine.
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
}

TEST_F(ApplicationTest, VersionQuitAndPlatform) {
    Application::SetVersion("1.2.3");
    EXPECT_EQ(Application::version(), "1.2.3");
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::platform(), "linux");
}
