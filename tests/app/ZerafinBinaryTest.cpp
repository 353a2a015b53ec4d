// Runs the zerafin binary the way a player or a script does and checks exit
// status, what it prints and what it leaves in the data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/platform/PlayerPrefs.h"
#include "platform/TempDir.h"

extern char** environ;

namespace {

struct RunResult {
    int status = -1;  // exit status, or -1 if killed
    std::string out;
    std::string err;
};

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (v.rfind("ZERAFIN_SETTINGS=", 0) == 0 || v.rfind("XCOMPOSECACHE=", 0) == 0) continue;
        env.emplace_back(v);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

class Process {
public:
    Process(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
            const char* binary = ZERAFIN_BINARY) {
        std::vector<std::string> argvStore{binary};
        argvStore.insert(argvStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argvStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        envStore_ = Environment(env);
        std::vector<char*> envp;
        for (auto& e : envStore_) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_adddup2(&fa, err[1], 2);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addclose(&fa, err[0]);
        if (posix_spawn(&pid_, binary, &fa, nullptr, argv.data(), envp.data()) != 0) throw std::runtime_error("spawn");
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }

    void Signal(int sig) { kill(pid_, sig); }

    // Reads stderr until it contains text (or the process ends); false on timeout.
    bool WaitForErr(const std::string& text, int timeoutMs = 10000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (run_.err.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            pollfd p{err_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buf[4096];
                const ssize_t n = read(err_, buf, sizeof buf);
                if (n <= 0) return run_.err.find(text) != std::string::npos;
                run_.err.append(buf, static_cast<size_t>(n));
            }
        }
        return true;
    }

    RunResult Finish() {
        Drain(out_, run_.out);
        Drain(err_, run_.err);
        int status = 0;
        waitpid(pid_, &status, 0);
        run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run_;
    }

private:
    static void Drain(int fd, std::string& into) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<size_t>(n));
        close(fd);
    }
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::vector<std::string> envStore_;
    RunResult run_;
};

RunResult Zerafin(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return Process(args, env).Finish();
}

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

class ZerafinBinary : public ::testing::Test {
protected:
    std::string Data() const { return (dir / "data").string(); }
    TempDir dir;
};

}  // namespace

TEST_F(ZerafinBinary, BadFlagsExitWithStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "10x"},
        {"--frames="},
        {"--seconds", "nan"},
        {"--seconds", "-2"},
        {"--seed", "1.5"},
        {"--headless=yes"},
        {"stray"},
        {"--data-dir"},
        {"--frames", "99999999999999999999999"},
        {"--seed", "4294967296"},
        {"--levels", "1-3"},  // without the bot
        {"--levels", "3-1", "--autoplay", "win"},
        {"--levels", "0-2", "--autoplay", "win"},
        {"--levels", "7", "--autoplay", "win"},
        {"--levels", "1-2", "--level", "1", "--autoplay", "win"},
        {"--autoplay", "win,fly"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        const RunResult r = Zerafin(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("zerafin: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(ZerafinBinary, HelpAndVersion) {
    const RunResult help = Zerafin({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--settings", "--assets"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    const RunResult version = Zerafin({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("zerafin ", 0), 0u);
}

TEST_F(ZerafinBinary, HeadlessRunSavesTheStoreAndKeepsWhatWasThere) {
    std::filesystem::create_directories(Data());
    const auto store = std::filesystem::path(Data()) / "prefs.sqlite";
    engine::PlayerPrefs::Open(store);
    // A plain entry the game itself never writes ("activeURL" is the probe's own now).
    engine::PlayerPrefs::SetInt("test.keptEntry", 3);
    engine::PlayerPrefs::Close();

    const RunResult r = Zerafin({"--headless", "--verbose", "--frames", "10", "--seed", "7", "--data-dir", Data()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("stopped after 10 frames"), std::string::npos) << r.err;
    ASSERT_TRUE(std::filesystem::exists(store));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Data()) / "zerafin.log"));
    EXPECT_FALSE(std::filesystem::exists(store.string() + "-journal"));
    engine::PlayerPrefs::Open(store);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("test.keptEntry"), 3);
    engine::PlayerPrefs::Close();
}

TEST_F(ZerafinBinary, SecondsLimitCountsGameTime) {
    const RunResult r = Zerafin({"--headless", "--verbose", "--seconds", "0.5", "--data-dir", Data()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("stopped after 30 frames"), std::string::npos) << r.err;
}

TEST_F(ZerafinBinary, TerminateSignalEndsCleanly) {
    Process p({"--headless", "--verbose", "--data-dir", Data()});
    ASSERT_TRUE(p.WaitForErr("headless"));
    p.Signal(SIGTERM);
    const RunResult r = p.Finish();
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ZerafinBinary, BadSettingsFileIsOneLineAndStatus1) {
    const auto bad = dir / "bad.json";
    WriteFile(bad, "{\n \"gameService\": {\"baseUrl\": }\n}\n");
    const auto huge = dir / "huge.json";
    WriteFile(huge, "{\"gameService\": {\"timeoutSeconds\": 1e999}}\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string file;  // named in the message
    } cases[] = {
        {"flag", {"--headless", "--frames", "1", "--settings", bad.string(), "--data-dir", Data()}, {}, bad.string()},
        {"environment",
         {"--headless", "--frames", "1", "--data-dir", Data()},
         {"ZERAFIN_SETTINGS=" + bad.string()},
         bad.string()},
        {"number too large for a double",
         {"--headless", "--frames", "1", "--settings", huge.string(), "--data-dir", Data()},
         {},
         huge.string()},
        {"missing file",
         {"--headless", "--settings", (dir / "none.json").string(), "--data-dir", Data()},
         {},
         (dir / "none.json").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = Zerafin(c.args, c.env);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("zerafin: " + c.file + ": ", 0), 0u) << r.err;
        EXPECT_FALSE(std::filesystem::exists(Data())) << "nothing is created before the settings are good";
    }
    const RunResult r = Zerafin({"--headless", "--frames", "1", "--settings", bad.string()});
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST_F(ZerafinBinary, DamagedStoreIsOneLineStatus1AndUntouched) {
    const auto store = std::filesystem::path(Data()) / "prefs.sqlite";
    const std::string garbage(3000, '\x11');
    WriteFile(store, garbage);
    const RunResult r = Zerafin({"--headless", "--frames", "5", "--data-dir", Data()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err, "zerafin: " + store.string() + ": not a SQLite database\n");
    EXPECT_EQ(ReadFile(store), garbage);
}

TEST_F(ZerafinBinary, DataFolderThatCannotBeUsed) {
    WriteFile(dir / "plainfile", "keep");
    for (const auto& target : {dir / "plainfile", dir / "plainfile" / "sub"}) {
        SCOPED_TRACE(target);
        const RunResult r = Zerafin({"--headless", "--frames", "1", "--data-dir", target.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("zerafin: " + target.string() + ": ", 0), 0u) << r.err;
    }
    EXPECT_EQ(ReadFile(dir / "plainfile"), "keep");
}

// A settings override with another secure-store pass phrase must not start a new
// player beside the old one: the start stops with the store named and left as it was.
TEST_F(ZerafinBinary, StoreOfAnotherPassPhraseStopsTheStartUnchanged) {
    const RunResult first = Zerafin({"--headless", "--data-dir", Data(), "--level", "1", "--autoplay", "win"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto store = std::filesystem::path(Data()) / "prefs.sqlite";
    const std::string before = ReadFile(store);

    const auto other = dir / "other-phrase.json";
    std::string phrase;
    for (int i = 0; i < 63; ++i) phrase.push_back(static_cast<char>('A' + i % 26));
    WriteFile(other, "{\"cipher\": {\"securePrefs\": \"" + phrase + "\"}}");
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--frames", "5", "--settings", other.string(), "--data-dir", Data()},
        {"--headless", "--settings", other.string(), "--data-dir", Data(), "--level", "2", "--autoplay", "win"},
        {"prefs", "set", "Coins", "int", "5", "--settings", other.string(), "--data-dir", Data()},
        {"prefs", "list", "--settings", other.string(), "--data-dir", Data()},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const RunResult r = Zerafin(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("zerafin: " + store.string() + ": none of its ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find(phrase), std::string::npos);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(ReadFile(store), before);
        EXPECT_FALSE(std::filesystem::exists(store.string() + "-journal"));
    }
    // The right pass phrase still reads everything.
    const RunResult list = Zerafin({"prefs", "list", "--data-dir", Data()});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("Coins\tint\t"), std::string::npos) << list.out;
}

// Headless, and the window front on the offscreen driver (on a machine without a
// sound card too: the audio libraries' complaints belong in the log file).
TEST_F(ZerafinBinary, ANormalStartPrintsNothing) {
    const std::vector<std::vector<std::string>> cases = {{"--headless", "--frames", "5"}, {"--frames", "5"}};
    for (auto args : cases) {
        SCOPED_TRACE(args.front());
        std::filesystem::remove_all(Data());
        args.insert(args.end(), {"--data-dir", Data()});
        // Under the sanitizers the GL driver SDL loads for the offscreen renderer keeps
        // memory the leak checker cannot attribute (as for test_sdl): leaks off here only.
        const RunResult r = Zerafin(args, {"SDL_VIDEODRIVER=offscreen", "LSAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // The log file still has the whole story.
        EXPECT_NE(ReadFile(std::filesystem::path(Data()) / "zerafin.log").find("stopped after 5 frames"),
                  std::string::npos);
    }
}

// A level the game does not have is one clear line and status 1, whatever the mode.
TEST_F(ZerafinBinary, ALevelOutsideTheGameIsAnErrorInEveryMode) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--frames", "5", "--level", "999"},
        {"--headless", "--level", "0", "--frames", "5"},
        {"--headless", "--level", "999", "--autoplay", "win"},
        {"--headless", "--levels", "1-999", "--autoplay", "win"},
        {"--level", "999", "--frames", "1"},  // the window front, offscreen
    };
    for (const auto& args : cases) {
        std::string name;
        for (const auto& a : args) name += a + " ";
        SCOPED_TRACE(name);
        auto withData = args;
        withData.insert(withData.end(), {"--data-dir", Data()});
        const RunResult s = Zerafin(withData, {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_EQ(s.status, 1) << s.err;
        EXPECT_EQ(Lines(s.err), 1) << s.err;
        EXPECT_NE(s.err.find(" is not in the game: levels are 1 to "), std::string::npos) << s.err;
        EXPECT_TRUE(s.out.empty()) << s.out;
    }
}

TEST_F(ZerafinBinary, ARangeOfLevelsIsPlayedInOneProcessOneLineEach) {
    const RunResult r = Zerafin({"--headless", "--levels", "1-3", "--autoplay", "win", "--data-dir", Data()});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int expected = 1;
    while (std::getline(lines, line)) {
        EXPECT_NE(line.find("\"level\":" + std::to_string(expected) + ","), std::string::npos) << line;
        EXPECT_NE(line.find("\"aimReached\":true"), std::string::npos) << line;
        ++expected;
    }
    EXPECT_EQ(expected, 4) << r.out;
}

// The headless binary plays the same game and does not link the window front end
// (so no SDL, X11 or audio library is loaded); the full one does, as a control.
TEST_F(ZerafinBinary, TheHeadlessBinaryPlaysWithoutTheWindowLibraries) {
    const auto links = [](const char* binary) { return ReadFile(binary).find("libSDL2") != std::string::npos; };
    EXPECT_FALSE(links(ZERAFIN_HEADLESS_BINARY));
    if (std::string(ZERAFIN_BINARY) != ZERAFIN_HEADLESS_BINARY) {
        EXPECT_TRUE(links(ZERAFIN_BINARY));
    }

    const std::vector<std::string> args = {"--headless", "--level", "1", "--autoplay", "win", "--seed", "3"};
    auto run = [&](const char* binary, const std::string& data) {
        auto a = args;
        a.push_back("--data-dir");
        a.push_back(data);
        return Process(a, {}, binary).Finish();
    };
    const RunResult headless = run(ZERAFIN_HEADLESS_BINARY, (dir / "h").string());
    const RunResult full = run(ZERAFIN_BINARY, (dir / "f").string());
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.out, full.out);
    EXPECT_NE(headless.out.find("\"result\":\"Win\""), std::string::npos) << headless.out;

    const RunResult window = Process({"--frames", "1", "--data-dir", Data()}, {}, ZERAFIN_HEADLESS_BINARY).Finish();
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.err.find("--headless"), std::string::npos) << window.err;
}

// An entry whose value no longer deciphers stops the game with the store named, and
// the store is left byte for byte as it was.
TEST_F(ZerafinBinary, DamagedEntryStopsTheGameWithTheStoreNamedAndUntouched) {
    const RunResult first = Zerafin({"--headless", "--data-dir", Data(), "--level", "1", "--autoplay", "win"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto store = std::filesystem::path(Data()) / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // Every enciphered value replaced by one block that does not decipher.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'AAAAAAAAAAAAAAAAAAAAAA==' WHERE length(key) >= 24", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadFile(store);
    const RunResult r = Zerafin({"--headless", "--frames", "60", "--data-dir", Data()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("zerafin: " + store.string() + ": secure entry \"", 0), 0u) << r.err;
    EXPECT_EQ(ReadFile(store), before);
}

// The window's first frame never waits for the local game service: its address is
// taken when it comes, after the first frame, and a service that fails to start is
// one line in the log while the game plays on offline.
TEST_F(ZerafinBinary, TheFirstFrameDoesNotWaitForTheLocalService) {
    if (std::string(ZERAFIN_BINARY) == ZERAFIN_HEADLESS_BINARY) GTEST_SKIP() << "no window front in this build";
    struct Case {
        const char* what;
        const char* script;
        const char* line;  // what the log says of the service
    };
    const Case cases[] = {
        {"slow to answer", "sleep 1\necho 'zerafin-service listening on http://127.0.0.1:9/'\nexec sleep 30\n",
         "local game service at http://127.0.0.1:9/"},
        {"stops at once", "exit 3\n", "the local game service stopped at start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Data());
        const std::filesystem::path script = dir / "service.sh";
        { std::ofstream(script) << "#!/bin/sh\n" << c.script; }
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const std::filesystem::path settings = dir / "settings.json";
        std::ofstream(settings) << R"({"localService": {"autoStart": "always", "binary": ")" << script.string()
                                << R"("}})";
        const RunResult r =
            Zerafin({"--seconds", "2.5", "--verbose", "--data-dir", Data(), "--settings", settings.string()},
                    {"SDL_VIDEODRIVER=offscreen", "LSAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(r.status, 0) << r.err;
        const auto shown = r.err.find("first frame shown");
        const auto service = r.err.find(c.line);
        ASSERT_NE(shown, std::string::npos) << r.err;
        ASSERT_NE(service, std::string::npos) << r.err;
        EXPECT_LT(shown, service) << r.err;
    }
}

// With the real local service the online start-up still does all it did, only after
// the first frame: the remote configuration is fetched (not left at the built-in
// values) and the account is checked.
TEST_F(ZerafinBinary, TheOnlineStartUpRunsInFullAfterTheFirstFrame) {
    if (std::string(ZERAFIN_BINARY) == ZERAFIN_HEADLESS_BINARY) GTEST_SKIP() << "no window front in this build";
    const std::filesystem::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"localService": {"autoStart": "always"}})";
    const RunResult r = Zerafin({"--seconds", "5", "--verbose", "--data-dir", Data(), "--settings", settings.string()},
                                {"SDL_VIDEODRIVER=offscreen", "LSAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto shown = r.err.find("first frame shown");
    const auto service = r.err.find("local game service at");
    const auto config = r.err.find("Send Request - GetRemoteConfigDate()");
    const auto account = r.err.find("Server is Checking...");
    ASSERT_NE(shown, std::string::npos) << r.err;
    ASSERT_NE(service, std::string::npos) << r.err;
    ASSERT_NE(config, std::string::npos) << r.err;
    ASSERT_NE(account, std::string::npos) << r.err;
    EXPECT_LT(shown, service) << r.err;
    EXPECT_LT(service, config) << r.err;
}

namespace {

// An assets folder like the build's, with its own copy of the shipped pictures
// (the rest linked), so a test may spoil them.
std::filesystem::path AssetsWithOwnPictures(const std::filesystem::path& at, bool withPictures) {
    std::filesystem::create_directories(at);
    for (const auto& entry : std::filesystem::directory_iterator(ZERAFIN_TEST_ASSETS_DIR)) {
        if (entry.path().filename() == "pictures") {
            if (withPictures)
                std::filesystem::copy(entry.path(), at / "pictures", std::filesystem::copy_options::recursive);
        } else {
            std::filesystem::create_directory_symlink(entry.path(), at / entry.path().filename());
        }
    }
    return at;
}

std::filesystem::path ShippedPicture(const std::filesystem::path& assets, const std::string& name) {
    for (const auto& version : std::filesystem::directory_iterator(assets / "pictures"))
        if (version.is_directory())
            for (const auto& file : std::filesystem::directory_iterator(version.path()))
                if (file.path().filename().string().rfind(name + "@", 0) == 0) return file.path();
    return {};
}

}  // namespace

// A first start (no cache in the data folder) reads the pictures the build painted
// and paints none; a shipped picture that is damaged or of another painters' version
// is painted instead and never written back. The frame looks the same every way, as
// without any shipped pictures.
TEST_F(ZerafinBinary, AFirstStartReadsTheShippedPicturesAndPaintsOnlyFaultyOnes) {
    if (std::string(ZERAFIN_BINARY) == ZERAFIN_HEADLESS_BINARY) GTEST_SKIP() << "no window front in this build";
    struct Case {
        const char* what;
        bool shipped;
        std::function<void(const std::filesystem::path& file)> spoil;  // the dish's shipped picture
        const char* painted;                                           // the log's count of pictures painted
    };
    // A byte at `where` (a fraction of the file) or, below 1, at that many bytes in.
    auto flipAt = [](double where) {
        return [where](const std::filesystem::path& file) {
            std::string bytes = ReadFile(file);
            const std::size_t at = where < 1 ? static_cast<std::size_t>(static_cast<double>(bytes.size()) * where)
                                             : static_cast<std::size_t>(where);
            bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        };
    };
    const Case cases[] = {
        {"as built", true, nullptr, "(0 pictures painted"},
        {"a pixel byte damaged", true, flipAt(0.8), "(1 pictures painted"},
        {"another painters' version", true, flipAt(14), "(1 pictures painted"},  // a byte of the version text
        {"cut short", true, [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 100); },
         "(1 pictures painted"},
        {"none shipped", false, nullptr, nullptr},
    };
    std::string reference;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path run = dir / ("run" + std::to_string(n++));
        const std::filesystem::path assets = AssetsWithOwnPictures(run / "assets", c.shipped);
        std::string spoilt;
        if (c.spoil) {
            const std::filesystem::path dish = ShippedPicture(assets, "dish_still");
            ASSERT_FALSE(dish.empty()) << "the build ships the dish's picture";
            c.spoil(dish);
            spoilt = ReadFile(dish);
        }
        const std::string shot = (run / "shot.png").string();
        const std::string data = (run / "data").string();
        const RunResult r = Zerafin({"--level", "12", "--frames", "1", "--screenshot", shot, "--verbose", "--data-dir",
                                     data, "--assets", assets.string()},
                                    {"LSAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto line = r.err.find("first frame built and drawn");
        ASSERT_NE(line, std::string::npos) << r.err;
        const std::string drawn = r.err.substr(line, r.err.find('\n', line) - line);
        if (c.painted) {
            EXPECT_NE(drawn.find(c.painted), std::string::npos) << drawn;
        } else {
            EXPECT_EQ(drawn.find("(0 pictures painted"), std::string::npos) << drawn;
        }
        if (c.spoil) {
            EXPECT_EQ(ReadFile(ShippedPicture(assets, "dish_still")), spoilt) << "the shipped file is left alone";
        }
        const std::string png = ReadFile(shot);
        ASSERT_FALSE(png.empty());
        if (reference.empty()) reference = png;
        EXPECT_TRUE(png == reference) << "the first frame looks the same";
    }
}

// The window binary opens libcurl and libarchive when it first needs them (online,
// after the first frame), not at exec: a run of one frame never loads them. (A new
// curl_* or archive_* call without its stand-in in app/window would bring the library
// back to the start without any other sign.)
TEST_F(ZerafinBinary, TheFirstFrameLoadsNoNetworkOrArchiveLibrary) {
    if (std::string(ZERAFIN_BINARY) == ZERAFIN_HEADLESS_BINARY) GTEST_SKIP() << "no window front in this build";
    const std::filesystem::path report = dir / "loader";
    std::filesystem::create_directories(report);
    const RunResult r = Zerafin({"--frames", "1", "--data-dir", Data()},
                                {"SDL_VIDEODRIVER=offscreen", "LD_DEBUG=files",
                                 "LD_DEBUG_OUTPUT=" + (report / "ld").string(), "LSAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string loaded;  // one file per process (the game starts none with --frames)
    for (const auto& file : std::filesystem::directory_iterator(report)) loaded += ReadFile(file.path());
    ASSERT_NE(loaded.find("file=libSDL2"), std::string::npos) << "the loader reports what it loads";
    for (const char* library : {"file=libcurl", "file=libarchive"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
}

// A library by the name of libcurl that is not libcurl is never half used: the first
// frame is shown, then the game stops with one line naming the library.
TEST_F(ZerafinBinary, ANetworkLibraryThatCannotBeUsedIsNamedAfterTheFirstFrame) {
    if (std::string(ZERAFIN_BINARY) == ZERAFIN_HEADLESS_BINARY) GTEST_SKIP() << "no window front in this build";
    const std::filesystem::path libs = dir / "libs";
    std::filesystem::create_directories(libs);
    std::filesystem::copy_file(ZLIB_SHARED_LIBRARY, libs / "libcurl.so.4");  // a real library, not libcurl
    const RunResult r =
        Zerafin({"--seconds", "3", "--verbose", "--data-dir", Data()},
                {"SDL_VIDEODRIVER=offscreen", "LD_LIBRARY_PATH=" + libs.string(), "LSAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(r.status, 1) << r.err;
    const auto shown = r.err.find("first frame shown");
    const auto named = r.err.find("zerafin: libcurl could not be initialised");
    ASSERT_NE(shown, std::string::npos) << r.err;
    ASSERT_NE(named, std::string::npos) << r.err;
    EXPECT_LT(shown, named);
}

// Under X11 the window keeps Xlib's parsed compose table in the data folder (so the
// input method opens without parsing the locale's Compose file), unless the player
// named a place of their own.
TEST_F(ZerafinBinary, TheComposeTableIsKeptInTheDataFolderUnlessThePlayerChoseAPlace) {
    if (std::string(ZERAFIN_BINARY) == ZERAFIN_HEADLESS_BINARY) GTEST_SKIP() << "no window front in this build";
    struct Case {
        const char* what;
        bool own;  // XCOMPOSECACHE set by the player
    };
    for (const Case c : {Case{"no place chosen", false}, Case{"the player's own place", true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Data());
        std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "LSAN_OPTIONS=detect_leaks=0"};
        if (c.own) env.push_back("XCOMPOSECACHE=" + (dir / "mine").string());
        const RunResult r = Process({"--frames", "1", "--data-dir", Data()}, env).Finish();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(std::filesystem::is_directory(std::filesystem::path(Data()) / "compose-cache"), !c.own);
    }
}
