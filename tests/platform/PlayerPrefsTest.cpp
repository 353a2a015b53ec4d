/*
 * Checks the static key-value store against real SQLite files: values are set, saved or closed,
 * and then read after a reopen so that they come from disk. Child processes cover what survives a
 * clean exit and a kill. Damaged, foreign and locked files are prepared with raw bytes or a
 * separate SQLite connection, and a refused file is compared byte for byte. One store is open per
 * process, so tests close it before forking and the fixture closes it before its folder goes away.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "engine/platform/Log.h"
#include "platform/TempDir.h"

using engine::PlayerPrefs;
using engine::PlayerPrefsError;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        // GoogleTest reports an exception from TearDown as a failure of the test, so one raised by
        // this cleanup is swallowed.
        try {
            PlayerPrefs::Close();
        } catch (...) {}
    }
    std::filesystem::path Store() const { return dir / "prefs.sqlite"; }
    TempDir dir;
};

// Runs body in a child process; returns its exit status (0 = all checks held).
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 99;
        try {
            rc = body();
        } catch (...) {
            rc = 98;
        }
        // Skips exit handlers and static destructors, so the child neither continues the test run
        // nor saves on the way out. What it leaves on disk must have been written by the body
        // itself.
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 means the child was ended by a signal; exit codes are 0 to 255 and cannot be mistaken for
    // it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the error text, or an empty string if the open succeeded, in which case the store stays
// open. Every expected fragment is non-empty, so searching an empty result fails the check.
std::string OpenError(const std::filesystem::path& p) {
    try {
        PlayerPrefs::Open(p);
    } catch (const PlayerPrefsError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(PlayerPrefsTest, KindsStayDistinct) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("n", 42);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "سلام");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "سلام");
    // Read under another kind: the default, like the engine's store.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    // "n" holds the integer 42, yet a string read gives the default instead of a converted "42".
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("s", 7.f), 7.f);
    // Rewriting under another kind replaces the value.
    PlayerPrefs::SetString("n", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("n"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, HasDeleteAndDeleteAll) {
    PlayerPrefs::Open(Store());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is not an error.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Save();
    PlayerPrefs::Open(Store());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);  // written after DeleteAll: survives it
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // No Save() comes before this, so closing alone has to write both the clearing and the later
    // value, in that order.
    PlayerPrefs::Close();
    PlayerPrefs::Open(Store());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactly) {
    // The length is given because construction from a plain literal would stop at the NUL and keep
    // only "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::Open(Store());
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("tiny", 1.17549435e-38f);
    PlayerPrefs::SetFloat("third", 1.f / 3.f);
    // SQLite turns a NaN bound as a double into NULL, so this value tells whether the store keeps
    // NaN by other means.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("empty", "");
    // The apostrophe and quotes would break a statement built by pasting the key into SQL text.
    PlayerPrefs::SetString("it's \"quoted\"; DROP TABLE prefs;--", "x");
    PlayerPrefs::Close();
    PlayerPrefs::Open(Store());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    // Compared exactly, not with EXPECT_FLOAT_EQ, since a round trip must not change the value at
    // all.
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.f / 3.f);
    // The default is 1, so a NaN here can only have come from the store.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    // Asks for the key because GetString() also returns an empty string for a missing one.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("it's \"quoted\"; DROP TABLE prefs;--"), "x");
}

TEST_F(PlayerPrefsTest, NothingOpenIsAnError) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_THROW(PlayerPrefs::SetInt("a", 1), PlayerPrefsError);
    EXPECT_THROW(PlayerPrefs::GetInt("a"), PlayerPrefsError);
    EXPECT_NO_THROW(PlayerPrefs::Close());
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveANewProcess) {
    PlayerPrefs::Open(Store());
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("name", "زرافین");
    PlayerPrefs::Save();
    // A SQLite connection must not be carried across fork(), so the parent closes its store before
    // the child opens its own.
    PlayerPrefs::Close();

    const int rc = InChild([&] {
        PlayerPrefs::Open(Store());
        if (PlayerPrefs::GetInt("coins") != 120 || PlayerPrefs::GetString("name") != "زرافین") return 1;
        PlayerPrefs::SetFloat("volume", 0.75f);
        PlayerPrefs::Close();  // closing saves
        return 0;
    });
    ASSERT_EQ(rc, 0);
    PlayerPrefs::Open(Store());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    PlayerPrefs::Close();

    // A normal exit without Close() still saves.
    const pid_t pid = fork();
    // InChild() is not used here: it ends in _exit(), which skips the exit handlers and static
    // destructors that std::exit() runs. std::exit() does not destroy the fixture object, so the
    // child leaves the temporary folder in place for the parent.
    if (pid == 0) {
        PlayerPrefs::Open(Store());
        PlayerPrefs::SetInt("atExit", 5);
        std::exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    PlayerPrefs::Open(Store());
    EXPECT_EQ(PlayerPrefs::GetInt("atExit"), 5);
}

TEST_F(PlayerPrefsTest, KilledRightAfterSaveLosesNothingSaved) {
    // The pipe orders the two processes: the parent kills only after the child reports that Save()
    // has returned.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        PlayerPrefs::Open(Store());
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
        PlayerPrefs::Save();
        // These two changes exist only in the child's memory when it is killed; the second would
        // replace the saved 0 of "k0".
        PlayerPrefs::SetInt("unsaved", 1);  // never saved
        PlayerPrefs::SetInt("k0", -1);
        (void)!write(ready[1], "x", 1);
        // Keeps the child alive, with its changes pending, until the signal arrives.
        pause();
        _exit(0);
    }
    // Without closing its own write end, the parent would wait forever in read() if the child died
    // before writing. With it closed, read() returns 0 and the assertion fails.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no handler or destructor gets a chance to save.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayerPrefs::Open(Store());
    // The default of -5 tells a lost key from a stored one, and "k0" must read 0, not the unsaved
    // -1.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(i), -5), i);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, FailedOpenKeepsNothingOpen) {
    WriteFile(Store(), std::string(4096, 'x'));
    // A working store is opened first to show that the failed open drops it instead of falling
    // back to it.
    PlayerPrefs::OpenInMemory();
    EXPECT_THROW(PlayerPrefs::Open(Store()), PlayerPrefsError);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
}

// A damaged or foreign file is reported with its name and left byte for byte as it was.
TEST_F(PlayerPrefsTest, DamagedStoreIsReportedAndNeverTouched) {
    // A real store with some rows to cut short.
    PlayerPrefs::Open(Store());
    // At least 30000 bytes of values, so the file spans several pages and can be cut or
    // overwritten beyond the first.
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Close();
    const std::string good = ReadFile(Store());
    ASSERT_GT(good.size(), 3 * 4096u);

    std::string badPageSize = good;
    // Bytes 16 and 17 of a SQLite header hold the page size, high byte first: 0x0300 is 768, not a
    // power of two.
    badPageSize[16] = 0x03;
    badPageSize[17] = 0x00;  // 768 is no page size
    // The size is no longer a whole number of pages, though the header is intact.
    std::string shortLastPage = good.substr(0, good.size() - 100);
    // The first page, with header and schema, stays good, so looking at the header alone would not
    // reveal this damage.
    std::string trashedPages = good.substr(0, 4096) + std::string(good.size() - 4096, '\x5a');

    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"garbage", std::string(5000, '\x7f'), "not a SQLite database"},
        {"text file", "{\"coins\": 10}\n", "not a SQLite database"},
        {"header only, cut inside", good.substr(0, 60), "damaged SQLite database"},
        {"whole pages missing", good.substr(0, 2 * 4096), "damaged SQLite database"},
        {"last page cut short", shortLastPage, "damaged SQLite database"},
        {"bad page size", badPageSize, "damaged SQLite database"},
        {"pages overwritten", trashedPages, "damaged SQLite database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference points into the array, so the subtraction gives the case's index:
        // "case-0.sqlite", "case-1.sqlite" and so on.
        const auto file = dir / (std::string("case-") + std::to_string(&c - cases) + ".sqlite");
        WriteFile(file, c.bytes);
        const std::string err = OpenError(file);
        EXPECT_NE(err.find(file.string() + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        EXPECT_EQ(ReadFile(file), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
    }
}

// Another program's database is refused with its name, and neither it nor its folder
// changes: no table is added, no journal or WAL file appears.
TEST_F(PlayerPrefsTest, ForeignDatabaseIsRefusedUnchanged) {
    struct Case {
        const char* name;
        const char* sql;
        const char* expected;
    } cases[] = {
        {"prefs table of other columns", "CREATE TABLE prefs (a, b)", "table prefs has other columns"},
        {"tables of its own", "CREATE TABLE scores (who TEXT, points INT); INSERT INTO scores VALUES ('x', 3)",
         "no prefs table"},
        {"a view only", "CREATE VIEW v AS SELECT 1", "no prefs table"},
        {"no tables, a version stamp", "PRAGMA user_version = 7", "no prefs table"},
        {"WAL mode", "PRAGMA journal_mode = WAL; CREATE TABLE t (x)", "WAL mode"},
    };
    // Returns a sorted set because directory iteration has no defined order.
    auto listing = [](const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the listing shows just this database and whatever the
        // open might add.
        TempDir folder;
        const auto other = folder / "other.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closing the last connection folds the WAL back into the database and removes its side
        // files, so the snapshots below start from a single file. The WAL mode itself stays
        // recorded in the header.
        sqlite3_close(db);
        const std::string before = ReadFile(other);
        const auto filesBefore = listing(folder.path());
        ASSERT_EQ(filesBefore, std::set<std::string>{"other.sqlite"});

        const std::string err = OpenError(other);
        // rfind() with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(err.rfind(other.string() + ": not a settings store", 0), 0u) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        EXPECT_EQ(ReadFile(other), before);
        EXPECT_EQ(listing(folder.path()), filesBefore);
    }
}

TEST_F(PlayerPrefsTest, EmptyFileBecomesANewStore) {
    // A file of zero bytes counts as a store not yet created, unlike the databases without tables
    // that are refused above.
    WriteFile(Store(), "");
    PlayerPrefs::Open(Store());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Close();
    PlayerPrefs::Open(Store());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, FolderInPlaceOfTheFile) {
    std::filesystem::create_directories(Store());
    EXPECT_NE(OpenError(Store()).find("not a regular file"), std::string::npos);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesPending) {
    PlayerPrefs::Open(Store());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    // Another connection holds the write lock: the save fails and nothing is lost.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps the store's connection from writing until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("a", 2);
    EXPECT_THROW(PlayerPrefs::Save(), PlayerPrefsError);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Succeeds with no new SetInt(), so the 2 written here is the change kept from the failed
    // save.
    PlayerPrefs::Save();
    // Reopening makes the check below read the file and not the values held in memory.
    PlayerPrefs::Open(Store());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}
