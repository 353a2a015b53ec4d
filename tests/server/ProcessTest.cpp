// The zerafin-service binary as the game and the studio run it: flags, start-up line,
// admin commands, fault injection and a clean stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>

#include "testkit/ServiceHarness.h"

namespace zsvc::test {
namespace {

// An exitCode of -1 stands for a program that was ended by a signal and so returned no code.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs the binary to its end (admin commands, bad flags).
Outcome RunBinary(const std::vector<std::string>& args) {
    // One pipe for each stream, so that tests can tell normal output from error messages.
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        // execv wants an array of mutable char pointers, hence the casts. The pointers borrow from
        // args, which stays alive until the exec replaces the process image.
        std::vector<char*> argv{const_cast<char*>(ZERAFIN_SERVICE_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stdio flushing of the
        // copied test process, which would otherwise run a second time in the child.
        _exit(127);
    }
    // The parent must give up its write ends, or the reads below would never see end of file once
    // the child is gone.
    close(outPipe[1]);
    close(errPipe[1]);
    Outcome r;
    auto drain = [](int fd, std::string& into) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) into.append(buf, n);
        close(fd);
    };
    // Output is read to the end before waitpid, because a child blocked on a full pipe would never
    // exit.
    drain(outPipe[0], r.out);
    drain(errPipe[0], r.err);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A running service process; stopped with SIGTERM when it goes out of scope.
class ServiceProcess {
public:
    // Starts the binary and waits up to 20 seconds for its first line of output. It does not throw
    // when the program fails to start: port_ then stays 0, which callers must check before using
    // Client. Only stdout is redirected, so stderr goes wherever the test's own stderr points at
    // that moment.
    explicit ServiceProcess(const std::vector<std::string>& args) {
        int outPipe[2];
        if (pipe(outPipe) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(outPipe[1], 1);
            close(outPipe[0]);
            std::vector<char*> argv{const_cast<char*>(ZERAFIN_SERVICE_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(outPipe[1]);
        out_ = outPipe[0];
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            // Waiting in slices of 200 ms lets the loop look at the deadline again even when the
            // child prints nothing.
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char c;
            // Reads one byte at a time to stop exactly after the newline. Any other result than 1
            // means the child closed its output, usually by exiting, so waiting longer is
            // pointless.
            if (read(out_, &c, 1) != 1) break;
            line += c;
        }
        line_ = line;
        std::smatch m;
        // The pattern covers the whole line with its newline, so extra text or a line cut off by
        // the deadline leaves port_ at 0. For a line ending in ":40123/" the port becomes 40123.
        if (std::regex_search(line, m, std::regex(R"(^zerafin-service listening on http://127\.0\.0\.1:(\d+)/\n$)")))
            port_ = std::stoi(m[1]);
    }
    ~ServiceProcess() {
        // After Stop or Kill the pid has been reaped and may belong to another process, so a set
        // exit_ prevents a second signal.
        if (pid_ > 0 && exit_ < 0) Stop();
        if (out_ >= 0) close(out_);
    }
    // Ends the process without giving it a chance to clean up. The wait status is not examined;
    // the result is fixed at 128 + 9 = 137, the shell's convention for a process killed by
    // SIGKILL.
    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        exit_ = 128 + SIGKILL;
        return exit_;
    }
    // Waits without a time limit, so a service that ignores SIGTERM hangs the test. A process that
    // dies from the signal instead of handling it gives 128 + 15 = 143, which is how a check for 0
    // proves an orderly exit.
    int Stop() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }
    int port() const { return port_; }
    const std::string& line() const { return line_; }
    // Builds a new client on each call. Tests that send several requests keep one in a variable.
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(10, 0);
        return c;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    // Negative until the process has been waited for; the destructor relies on this.
    int exit_ = -1;
    std::string line_;
};

// Gives each test a fresh directory. A ServiceProcess is a local of the test body, so it has ended
// by the time TearDown removes the files under it.
class ProcessTest : public testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir("process"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Names the folder without creating it. Tests that need files in there beforehand must create
    // it themselves.
    std::string Data() const { return (dir_ / "data").string(); }
    std::filesystem::path dir_;
};

constexpr const char* kSvc = "/Services/ZerafinService.svc/";

TEST_F(ProcessTest, StartsOnAFreePortPrintsItAndStopsCleanlyOnSigterm) {
    ServiceProcess p({"--port", "0", "--data-dir", Data()});
    ASSERT_GT(p.port(), 0) << "start-up line: " << p.line();
    auto r = p.Client().Get(std::string(kSvc) + "TestConnection");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "true");
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "zerafin.sqlite"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "data" / "content"));
    // The first process must be gone before the next one starts on the same data folder, which
    // also makes the second start one with an existing database.
    EXPECT_EQ(p.Stop(), 0);

    // Stopped the moment it says it listens: the stop is not lost in start-up.
    ServiceProcess quick({"--port", "0", "--data-dir", Data()});
    ASSERT_GT(quick.port(), 0);
    EXPECT_EQ(quick.Stop(), 0);
}

// The settings file in the data folder is read: allowances, limits and ad fill, and the
// access log, which never shows query values.
TEST_F(ProcessTest, SettingsFileInTheDataFolderTakesEffect) {
    std::filesystem::create_directories(dir_ / "data");
    // Each value is set so low that one or two requests show its effect: a single device move, one
    // token request per minute and an ad network that never fills.
    std::ofstream(dir_ / "data" / "service.json") << R"({
        "device_moves": 1,
        "limits": {"token_per_imei": {"count": 1, "window_seconds": 60}},
        "ads": {"Admob": {"fill_rate": 0.0}},
        "access_log": true
    })";
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    // Descriptor 2 of the test process is swapped for the pipe just long enough for the fork to
    // copy it, then put back so that the test's own messages stay visible.
    int savedErr = dup(2);
    dup2(errPipe[1], 2);  // the child inherits it as its stderr
    auto p = std::make_unique<ServiceProcess>(std::vector<std::string>{"--port", "0", "--data-dir", Data()});
    dup2(savedErr, 2);
    close(savedErr);
    // Together with restoring descriptor 2, this leaves the service as the only holder of the
    // write end, so the log reading below can reach end of file.
    close(errPipe[1]);
    ASSERT_GT(p->port(), 0);
    auto cli = p->Client();
    auto reg = cli.Get(std::string(kSvc) + "RegisterNewUser?imei=" + Imei(7));
    ASSERT_TRUE(reg);
    // The reply is a JSON string with fields separated by percent signs. After the quotes are cut,
    // the id is the part before the first sign and the token the part after the last: "12%x%abc"
    // would give 12 and abc.
    std::string text = reg->body.substr(1, reg->body.size() - 2);
    std::string id = text.substr(0, text.find('%'));
    httplib::Headers h{{"X-Zerafin-Account-Token", text.substr(text.rfind('%') + 1)}};
    // With one move allowed, this call uses it up and the next one reports that none is left.
    EXPECT_EQ(cli.Get(std::string(kSvc) + "ReductAllowSwitch?userID=" + id, h)->body, "true");
    EXPECT_EQ(cli.Get(std::string(kSvc) + "IsAllowSwitch?userID=" + id, h)->body, "false");
    // The limit is one request per device in 60 seconds, so the first passes and the second gets
    // 429. The registration with the same device id did not count towards it.
    EXPECT_EQ(cli.Get(std::string(kSvc) + "GetAccountTokenByIMEI?imei=" + Imei(7))->status, 200);
    EXPECT_EQ(cli.Get(std::string(kSvc) + "GetAccountTokenByIMEI?imei=" + Imei(7))->status, 429);
    EXPECT_EQ(cli.Get("/ads/request?network=Admob&format=rewarded")->status, 204);
    // The service has to end before the log is read; while it runs, the read loop would wait for
    // more.
    EXPECT_EQ(p->Stop(), 0);
    p.reset();
    std::string log;
    char buf[4096];
    ssize_t n;
    while ((n = read(errPipe[0], buf, sizeof buf)) > 0) log.append(buf, n);
    close(errPipe[0]);
    // The path is followed directly by the status, so this also shows that the query part was
    // dropped.
    EXPECT_NE(log.find(" GET /Services/ZerafinService.svc/RegisterNewUser 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find(Imei(7)), std::string::npos) << log;  // no device id in the log
}

// What the service answered as stored is there after the process is killed outright.
TEST_F(ProcessTest, AnsweredWritesSurviveAKilledProcess) {
    std::string id, token;
    std::vector<std::string> saves;
    {
        ServiceProcess p({"--port", "0", "--data-dir", Data()});
        ASSERT_GT(p.port(), 0);
        auto cli = p.Client();
        auto reg = cli.Get(std::string(kSvc) + "RegisterNewUser?imei=" + Imei(3));
        ASSERT_TRUE(reg);
        std::string text = reg->body.substr(1, reg->body.size() - 2);
        id = text.substr(0, text.find('%'));
        token = text.substr(text.rfind('%') + 1);
        httplib::Headers h{{"X-Zerafin-Account-Token", token}};
        for (int i = 0; i < 50; ++i) {
            // Every save differs, so an older one turning up after the restart would be noticed.
            std::string save = "U0FWRS" + std::to_string(i) + "==";
            auto r = cli.Post(std::string(kSvc) + "InsertUpdateUserData", h,
                              nlohmann::json{{"userID", std::stoll(id)}, {"encryptedString", save}}.dump(),
                              "application/json");
            ASSERT_TRUE(r);
            ASSERT_EQ(r->body, "true");
            // Recorded only after the service answered true, so the last entry is the newest write
            // it confirmed.
            saves.push_back(save);
        }
        // SIGKILL cannot be caught, so nothing can be flushed on the way out and only what was
        // already stored can survive.
        p.Kill();
    }
    ServiceProcess again({"--port", "0", "--data-dir", Data()});
    ASSERT_GT(again.port(), 0);
    auto r = again.Client().Get(std::string(kSvc) + "GetUserData?userID=" + id, {{"X-Zerafin-Account-Token", token}});
    ASSERT_TRUE(r);
    // The saves consist of letters, digits and equals signs, which JSON does not escape, so adding
    // the quotes by hand is enough.
    EXPECT_EQ(r->body, "\"" + saves.back() + "\"");
}

// A damaged database stops the start with the reason, and is left as it was for repair.
TEST_F(ProcessTest, DamagedDatabaseIsReportedAndLeftAlone) {
    std::filesystem::create_directories(dir_ / "data");
    // Two 4096-byte blocks of the letter Z, which lack the header an SQLite file begins with.
    const std::string junk(8192, '\x5a');
    std::ofstream(dir_ / "data" / "zerafin.sqlite", std::ios::binary) << junk;
    Outcome r = RunBinary({"--port", "0", "--data-dir", Data()});
    EXPECT_EQ(r.exitCode, 1);
    // This is SQLite's own wording for such a file, passed through to stderr.
    EXPECT_NE(r.err.find("file is not a database"), std::string::npos) << r.err;
    std::ifstream in(dir_ / "data" / "zerafin.sqlite", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, junk);
}

TEST_F(ProcessTest, BadSettingsStopTheStartWithAClearMessage) {
    std::ofstream(dir_ / "broken.json") << "{ not json";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 70000 is a number but above 65535, the highest port, and gets the same message as text. The
    // two settings cases differ: one file exists but does not parse, the other is absent.
    const std::vector<Case> cases = {
        {{"--port", "http"}, "--port: expected a number"},
        {{"--port", "70000"}, "--port: expected a number"},
        {{"--bogus", "1"}, "unknown flag: --bogus"},
        {{"--storage", "mysql"}, "storage backend must be sqlite or postgresql"},
        {{"--storage", "postgresql"}, "the postgresql backend needs a connection"},
        {{"--fault", "explode"}, "unknown fault mode: explode"},
        {{"--settings", (dir_ / "broken.json").string()}, "broken.json"},
        {{"--settings", (dir_ / "missing.json").string()}, "missing.json: cannot read"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Every case ends with a complete flag and value, so the appended folder is not taken as
        // the value of the flag under test.
        args.insert(args.end(), {"--data-dir", Data()});
        Outcome r = RunBinary(args);
        // An exact 1 also rules out 127, which RunBinary's child returns when the binary could not
        // be run.
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Each admin command is a process of its own working on the data folder the service has open. The
// service is not restarted in between, so its answers must come from the current data.
TEST_F(ProcessTest, AdminCommandsChangeWhatTheRunningServiceAnswers) {
    ServiceProcess p({"--port", "0", "--data-dir", Data()});
    ASSERT_GT(p.port(), 0);
    auto cli = p.Client();
    // The code is typed in lower case and comes back in upper case, the form the player redeems
    // below.
    Outcome gift = RunBinary({"admin", "--data-dir", Data(), "add-gift", "yalda2026", "120", "--max-uses", "1"});
    ASSERT_EQ(gift.exitCode, 0) << gift.err;
    EXPECT_EQ(gift.out, "gift code YALDA2026: 120 coins, 1 uses\n");
    ASSERT_EQ(RunBinary({"admin", "--data-dir", Data(), "publish-version", "1.4.2"}).exitCode, 0);
    ASSERT_EQ(RunBinary({"admin", "--data-dir", Data(), "publish", "Motd", "hello", "--version", "1.4.2"}).exitCode, 0);

    auto reg = cli.Get(std::string(kSvc) + "RegisterNewUser?imei=" + Imei(5));
    ASSERT_TRUE(reg);
    std::string text = reg->body.substr(1, reg->body.size() - 2);
    std::string id = text.substr(0, text.find('%'));
    std::string token = text.substr(text.rfind('%') + 1);
    auto redeem = cli.Get(std::string(kSvc) + "CosumingGiftCode?giftCode=YALDA2026&UserID=" + id,
                          {{"X-Zerafin-Account-Token", token}});
    ASSERT_TRUE(redeem);
    EXPECT_EQ(redeem->body, "120");
    EXPECT_EQ(cli.Get(std::string(kSvc) + "GetLaststVersion")->body, "\"1.4.2\"");
    EXPECT_EQ(cli.Get(std::string(kSvc) + "GetString?version=1.4.2&key=Motd")->body, "\"hello\"");

    Outcome list = RunBinary({"admin", "--data-dir", Data(), "list-accounts"});
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find(id + "\t" + Imei(5) + "\t"), std::string::npos) << list.out;
    ASSERT_EQ(cli.Post("/analytics/events", R"({"service":"Firebase","event":"OpenFreeCoin","params":{}})",
                       "application/json")
                  ->body,
              "1");
    Outcome report = RunBinary({"admin", "--data-dir", Data(), "analytics-report", "--since", "2020-01-01T00:00:00Z"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    // The total row leaves its event column empty, hence the two tabs in a row.
    EXPECT_EQ(report.out, "service\tevent\tcount\nFirebase\tOpenFreeCoin\t1\ntotal\t\t1\n");
    // A known command that fails exits with 1, while an unknown command exits with 2.
    EXPECT_EQ(RunBinary({"admin", "--data-dir", Data(), "add-gift", "AB", "5"}).exitCode, 1);
    EXPECT_EQ(RunBinary({"admin", "--data-dir", Data(), "frobnicate"}).exitCode, 2);

    // Challenge mode is one command away: the content host serves the switch at once.
    Outcome remote = RunBinary({"admin", "--data-dir", Data(), "remote-config", "GamePlayBaseType", "1"});
    ASSERT_EQ(remote.exitCode, 0) << remote.err;
    EXPECT_EQ(remote.out, "remote configuration: GamePlayBaseType = 1\n");
    // A value that does not parse as JSON is kept as a string, whereas the 1 above is served as a
    // number. Both keys end up in the same served object.
    ASSERT_EQ(RunBinary({"admin", "--data-dir", Data(), "remote-config", "Note", "not json"}).exitCode, 0);
    auto fetched = cli.Get("/content/RemoteConfigData(1).json");
    ASSERT_TRUE(fetched);
    ASSERT_EQ(fetched->status, 200);
    const auto served = nlohmann::json::parse(fetched->body);
    EXPECT_EQ(served["GamePlayBaseType"], 1);
    EXPECT_EQ(served["Note"], "not json");
    EXPECT_EQ(RunBinary({"admin", "--data-dir", Data(), "remote-config", "", "1"}).exitCode, 1);
}

// The faults the game's own tests ask for, switched at run time.
TEST_F(ProcessTest, InjectedFaultsHitTheChosenPathOnly) {
    // This flag makes the /_fault address available; the test after this one shows the 404 without
    // it.
    ServiceProcess p({"--port", "0", "--data-dir", Data(), "--fault-control"});
    ASSERT_GT(p.port(), 0);
    auto cli = p.Client();
    const std::string target = std::string(kSvc) + "TestConnection";
    // ASSERT macros return from the enclosing function, so inside this lambda a failure leaves
    // only the lambda and the test body carries on. The target path is encoded because it travels
    // as a query value.
    auto setFault = [&](const std::string& query) {
        auto r = cli.Get("/_fault?" + query + "&path=" + httplib::detail::encode_query_param(target));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    };
    // The checks take the whole Result, since some faults give no response at all and can only be
    // seen as a Result that is false.
    struct Case {
        std::string query;
        std::function<void(const httplib::Result&)> check;
    };
    const std::vector<Case> cases = {
        {"mode=status500",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 500);
         }},
        {"mode=status404",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 404);
         }},
        {"mode=garbage",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 200);
             // accept reports whether the text is valid JSON without throwing, so the garbage body
             // can be tested directly.
             EXPECT_FALSE(nlohmann::json::accept(r->body));
         }},
        {"mode=truncated", [](const httplib::Result& r) { EXPECT_FALSE(r); }},
        {"mode=close", [](const httplib::Result& r) { EXPECT_FALSE(r); }},
        {"mode=huge&huge_bytes=3000000",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->body.size(), 3000000u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        setFault(c.query);
        c.check(cli.Get(target));
        // Other paths are not touched.
        auto other = cli.Get("/Time.aspx");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 200);
    }

    setFault("mode=delay&delay_ms=300");
    // The clock starts after the fault is set, so the control request is not measured. Only a
    // lower bound is checked, because a busy machine may take longer.
    auto start = std::chrono::steady_clock::now();
    auto slow = cli.Get(target);
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "true");
    EXPECT_GE(took, std::chrono::milliseconds(300));

    // With every=2 the first request passes, the second fails and the third passes again.
    setFault("mode=status500&every=2");
    EXPECT_EQ(cli.Get(target)->status, 200);
    EXPECT_EQ(cli.Get(target)->status, 500);
    EXPECT_EQ(cli.Get(target)->status, 200);

    ASSERT_TRUE(cli.Get("/_fault?mode=none"));
    EXPECT_EQ(cli.Get(target)->body, "true");
}

TEST_F(ProcessTest, FaultFromFlagsAndNoSwitchWithoutFaultControl) {
    ServiceProcess p({"--port", "0", "--data-dir", Data(), "--fault", "status500", "--fault-path", "/Time.aspx"});
    ASSERT_GT(p.port(), 0);
    auto cli = p.Client();
    EXPECT_EQ(cli.Get("/Time.aspx")->status, 500);
    EXPECT_EQ(cli.Get(std::string(kSvc) + "TestConnection")->body, "true");
    // The control address does not exist here, and the next line but one confirms that the attempt
    // did not switch off the fault given by flag.
    EXPECT_EQ(cli.Get("/_fault?mode=none")->status, 404);
    EXPECT_EQ(cli.Get("/Time.aspx")->status, 500);
}

// Reads the process state from Linux's /proc. The name in parentheses may itself contain spaces or
// brackets, so the search is for the last one: in "12 (a) b) Z 1" the state is two characters
// after it. A zombie counts as gone, since it has exited and merely waits to be reaped.
bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// The game starts its own local service; when the game dies, even by SIGKILL, the
// service must not linger holding the port and the data folder.
TEST_F(ProcessTest, ExitWithParentEndsTheServiceWhenItsStarterIsKilled) {
    // The service is a grandchild here, which the test cannot wait for with waitpid. The starter
    // therefore sends its pid through this pipe, and Gone is used to watch it.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t starter = fork();
    if (starter == 0) {
        pid_t svc = fork();
        if (svc == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            // The service's messages go to a file, so they can be shown if it fails to exit.
            int log = open((dir_ / "svc.log").c_str(), O_WRONLY | O_CREAT, 0600);
            dup2(devnull, 1);
            dup2(log, 2);
            std::string data = Data();
            // execl takes a variable argument list, so the terminator needs the cast to be passed
            // as a pointer.
            execl(ZERAFIN_SERVICE_BINARY, ZERAFIN_SERVICE_BINARY, "--port", "0", "--data-dir", data.c_str(),
                  "--exit-with-parent", static_cast<char*>(nullptr));
            _exit(127);
        }
        (void)!write(fds[1], &svc, sizeof svc);
        // Keeps the starter alive until it is killed; if it returned early, the service would lose
        // its parent before the check begins.
        pause();
        _exit(0);
    }
    pid_t svc = 0;
    ASSERT_EQ(read(fds[0], &svc, sizeof svc), static_cast<ssize_t>(sizeof svc));
    close(fds[0]);
    close(fds[1]);
    // Give it time to start, so the kill does not race the flag being read.
    for (int i = 0; i < 100 && !std::filesystem::exists(dir_ / "data" / "zerafin.sqlite"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Without this, a service that had failed to start would look like one that ended correctly.
    ASSERT_FALSE(Gone(svc));
    kill(starter, SIGKILL);
    // Reaps the starter, so it does not remain as a zombie of the test process.
    waitpid(starter, nullptr, 0);
    bool gone = false;
    // Allows up to 100 waits of 50 ms, about five seconds, and stops as soon as the service is
    // gone.
    for (int i = 0; i < 100 && !gone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gone = Gone(svc);
    }
    EXPECT_TRUE(gone) << "service " << svc << " still runs after its starter was killed";
    // On failure, prints the signal masks and the current parent, then kills the service so that
    // it does not outlive the test, and finally shows its log.
    if (!gone) {
        std::ifstream st("/proc/" + std::to_string(svc) + "/status");
        std::string l;
        while (std::getline(st, l))
            if (l.rfind("Sig", 0) == 0 || l.rfind("PPid", 0) == 0 || l.rfind("Shd", 0) == 0) std::cerr << l << "\n";
        kill(svc, SIGKILL);
        std::ifstream lf(dir_ / "svc.log");
        std::cerr << lf.rdbuf();
        std::cerr << "starter " << starter << "\n";
    }
}

}  // namespace
}  // namespace zsvc::test
