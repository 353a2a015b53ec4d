/*
 * Gives tests a real service to talk to over HTTP, on SQLite or on a throwaway PostgreSQL cluster.
 * PgCluster starts at most one cluster per test process by copying a prepared template, then
 * creates a new database for each caller that asks. TestService builds the whole stack on a given
 * folder: storage, tables, mailer, game service and HTTP server, with a clock the harness holds.
 * Its request helpers send plain HTTP calls to the port the server reported, and mailed codes are
 * read back from the outbox folder.
 */
#include "testkit/ServiceHarness.h"

#include "service/Runner.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace zsvc::test {
namespace fs = std::filesystem;

namespace {

// Returns the command's exit code, or -1 when it did not exit normally, for instance after a
// signal. Arguments that may hold special characters must go through Quote first.
int Shell(const std::string& cmd) {
    int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Inside single quotes the shell treats everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Takes the folder whose version name sorts last as text among those with all three tools, so "16"
// wins over "15". An empty path means either that the tools are on the PATH or that there are
// none; Start tells the two apart.
fs::path FindPgBin() {
    fs::path best;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        fs::path bin = e.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && fs::exists(bin / "psql"))
            if (best.empty() || e.path().filename().string() > best.parent_path().filename().string()) best = bin;
    }
    if (best.empty()) {
        // Other layouts: on the PATH.
        if (Shell("command -v initdb && command -v pg_ctl && command -v psql") == 0) return "";
    }
    return best;
}

}  // namespace

fs::path MakeTempDir(const std::string& tag) {
    std::string tmpl = (fs::temp_directory_path() / ("zerafin-" + tag + "-XXXXXX")).string();
    // mkdtemp creates the folder and writes the final name over the X's in place, so tmpl then
    // holds the real path. Removing the folder is left to the caller.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

// The first call does the work and its outcome is kept, so after a failure later calls get null
// and the same reason without trying again. The static pointer keeps ownership; its destructor
// stops the server when the process exits.
PgCluster* PgCluster::Get(std::string* why) {
    static std::unique_ptr<PgCluster> cluster;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!PostgresAvailable()) {
            failure = "zerafin-service was built without libpqxx";
        } else {
            cluster.reset(new PgCluster());
            if (!cluster->Start(&failure)) cluster.reset();
        }
    }
    if (!cluster && why) *why = failure;
    return cluster.get();
}

// A test process killed outright (a ctest time-out) leaves its cluster running; the next
// one stops clusters whose owner process is gone.
void PgCluster::SweepOrphans(const std::string& runAs, const std::string& pgctl) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        std::string name = e.path().filename().string();
        const std::string prefix = "zerafin-pg-";
        // The shared template has the same prefix and must survive the sweep. For
        // "zerafin-pg-4321-Ab12Cd" the rest is "4321-Ab12Cd" and the owner process 4321.
        if (name.rfind(prefix, 0) != 0 || name.find("template") != std::string::npos) continue;
        std::string rest = name.substr(prefix.size());
        auto dash = rest.find('-');
        if (dash == std::string::npos) continue;
        pid_t owner = 0;
        try {
            owner = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        } catch (...) {
            continue;
        }
        // Signal 0 delivers nothing and only tests whether the process exists. Just ESRCH proves
        // it gone; EPERM means that it lives under another user.
        if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH) continue;  // still alive
        // The server has to stop before its files are removed beneath it.
        if (fs::exists(e.path() / "postmaster.pid"))
            Shell(runAs + pgctl + " -D " + Quote(e.path().string()) + " -m immediate -w stop");
        fs::remove_all(e.path(), ec);
    }
}

// Finds the tools, makes or reuses the template, clears orphans, then copies the template and
// starts a server on the copy. On failure it fills why and returns false; the destructor removes
// whatever data folder exists by then.
bool PgCluster::Start(std::string* why) {
    bin_ = FindPgBin();
    // A bare name lets the shell look the tool up on the PATH.
    auto tool = [&](const char* name) { return bin_.empty() ? std::string(name) : (bin_ / name).string(); };
    if (bin_.empty() && Shell("command -v initdb") != 0) {
        *why = "PostgreSQL binaries (initdb, pg_ctl, psql) not found; install the postgresql package";
        return false;
    }
    // PostgreSQL refuses to run as root: the server runs as postgres (or nobody).
    std::string runAs;
    if (geteuid() == 0) {
        user_ = getpwnam("postgres") ? "postgres" : "nobody";
        runAs = "runuser -u " + user_ + " -- ";
    }
    // The cluster template is made once per machine (initdb is the slow part) under a lock.
    // Named by the server's major version too: a cluster made by another version will not start.
    std::string version = bin_.empty() ? "path" : bin_.parent_path().filename().string();
    fs::path tmpl = fs::temp_directory_path() / ("zerafin-pg-template-" + std::to_string(geteuid()) + "-" + version);
    {
        // The lock works between processes: test programs started together wait here, and all but
        // the first find the template ready. Closing the descriptor releases it.
        int lock = open((tmpl.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) {
            *why = "cannot lock the cluster template";
            return false;
        }
        if (!fs::exists(tmpl / "PG_VERSION")) {
            fs::remove_all(tmpl);
            // Built under another name and renamed when complete, so an interrupted initdb never
            // leaves a half-made template in place. The leftover is deleted by the next run.
            fs::path building = tmpl.string() + ".building";
            fs::remove_all(building);
            fs::create_directories(building);
            // initdb runs as this user and must be able to write to the folder.
            if (!user_.empty()) Shell("chown " + user_ + " " + Quote(building.string()));
            int rc = Shell(runAs + tool("initdb") + " -D " + Quote(building.string()) +
                           " -U zerafin -A trust -E UTF8 --locale=C --no-sync");
            if (rc != 0) {
                *why = "initdb failed (exit " + std::to_string(rc) + ")";
                close(lock);
                return false;
            }
            fs::rename(building, tmpl);
        }
        close(lock);
    }
    SweepOrphans(runAs, tool("pg_ctl"));
    // The process id in the name is what SweepOrphans reads back to find the owner.
    data_ = MakeTempDir("pg-" + std::to_string(getpid()));
    if (Shell("cp -a " + Quote(tmpl.string()) + "/. " + Quote(data_.string())) != 0) {
        *why = "cannot copy the cluster template";
        return false;
    }
    if (!user_.empty()) Shell("chown -R " + user_ + " " + Quote(data_.string()));
    // PostgreSQL refuses to start on a data folder that other users can access.
    Shell("chmod 700 " + Quote(data_.string()));
    // Unix socket in the data folder only: no TCP port to collide with other tests.
    std::string opts = "-k " + data_.string() +
                       " -c listen_addresses='' -p 5432 -c fsync=off -c synchronous_commit=off"
                       " -c full_page_writes=off -c max_connections=300";
    // Kept so that Restart runs the same command, with the same user and options.
    runAs_ = runAs;
    // The -w flag waits until the server accepts connections, for up to 60 seconds. The options
    // contain quotes of their own, so Quote wraps them into the single argument that -o expects.
    startCmd_ = tool("pg_ctl") + " -D " + Quote(data_.string()) + " -w -t 60 -l " +
                Quote((data_ / "server.log").string()) + " -o " + Quote(opts);
    int rc = Shell(runAs + startCmd_ + " start");
    if (rc != 0) {
        *why = "pg_ctl start failed; see " + (data_ / "server.log").string();
        return false;
    }
    // Set only after a successful start, so the destructor does not try to stop a server that
    // never ran.
    running_ = true;
    return true;
}

// Fast mode disconnects clients and shuts down cleanly: the databases survive, while connections
// opened before are broken.
bool PgCluster::Restart() { return Shell(runAs_ + startCmd_ + " -m fast restart") == 0; }

// Names combine process id and counter, such as t4321_1 and then t4321_2, so tests sharing the
// cluster do not see each other's tables. The connection string gives a folder as host, which
// libpq takes as the place of the Unix socket.
std::string PgCluster::FreshDatabase() {
    std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++dbCounter_);
    std::string psql = bin_.empty() ? "psql" : (bin_ / "psql").string();
    int rc = Shell(psql + " -h " + Quote(data_.string()) + " -p 5432 -U zerafin -d postgres -c " +
                   Quote("CREATE DATABASE " + name));
    if (rc != 0) throw std::runtime_error("CREATE DATABASE failed");
    return "host=" + data_.string() + " port=5432 user=zerafin dbname=" + name;
}

PgCluster::~PgCluster() {
    if (running_) {
        std::string runAs = user_.empty() ? "" : "runuser -u " + user_ + " -- ";
        std::string pgctl = bin_.empty() ? "pg_ctl" : (bin_ / "pg_ctl").string();
        // Immediate mode skips the orderly shutdown, as the data is deleted next; waiting for the
        // stop keeps the server from writing during the removal.
        Shell(runAs + pgctl + " -D " + Quote(data_.string()) + " -m immediate -w stop");
    }
    // The error_code overload reports failures without throwing, which a destructor must not do.
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
}

// ---- TestService ----

TestService::TestService(const fs::path& dir, const std::string& pgConninfo, std::function<void(ServiceConfig&)> tune)
    : nowUs_(std::int64_t{1798588800} * 1000000) {  // 2026-12-30T00:00:00Z
    config_.host = "127.0.0.1";
    // Port 0 lets the system pick a free port, so services can run side by side; Start returns the
    // one chosen.
    config_.port = 0;
    config_.dataDir = dir;
    config_.threads = 32;
    config_.dbPool = 8;
    if (!pgConninfo.empty()) {
        config_.backend = "postgresql";
        config_.postgresql = pgConninfo;
    }
    // Runs after the defaults and before anything is opened, so a test can override any of them,
    // even the backend.
    if (tune) tune(config_);
    // SQLite creates a missing file but not a missing folder.
    fs::create_directories(dir);
    storage_ = config_.backend == "postgresql" ? OpenPostgres(config_.postgresql, config_.dbPool)
                                               : OpenSqlite((dir / config_.sqliteFile).string(), config_.dbPool);
    Migrate(*storage_);
    mailer_ = OpenMailer(config_);
    // The service reads the time through this callback, in microseconds, so it follows nowUs_ and
    // not the system clock. The load is atomic because server threads call it.
    service_ = std::make_unique<GameService>(*storage_, config_, *mailer_, [this] { return nowUs_.load(); });
    http_ = std::make_unique<HttpServer>(config_, *service_);
    port_ = http_->Start();
}

TestService::~TestService() {
    // The server is stopped and destroyed first, while the service and storage its requests use
    // still exist.
    http_->Stop();
    http_.reset();
}

namespace {
Answer FromResult(const httplib::Result& r) {
    // Without any HTTP response, as on a refused connection or a time-out, the caller gets a
    // default Answer and no exception.
    if (!r) return {};
    return {r->status, r->body};
}
}  // namespace

// Opens a client of its own for each call, so calls from several threads share no connection. An
// empty token leaves the header out altogether.
Answer TestService::Get(const std::string& op, const httplib::Params& query, const std::string& token) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(10, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Zerafin-Account-Token", token);
    std::string path = "/Services/ZerafinService.svc/" + op;
    if (!query.empty()) path += "?" + httplib::detail::params_to_query_str(query);
    return FromResult(cli.Get(path, headers));
}

Answer TestService::Post(const std::string& op, const std::string& body, const std::string& token) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(10, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Zerafin-Account-Token", token);
    return FromResult(cli.Post("/Services/ZerafinService.svc/" + op, headers, body, "application/json"));
}

// Sends the path as given, without the service prefix or a token.
Answer TestService::Raw(const std::string& path) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(10, 0);
    return FromResult(cli.Get(path));
}

Account TestService::Register(const std::string& imei) {
    Answer a = Get("RegisterNewUser", {{"imei", imei}});
    if (a.status != 200 || a.body.size() < 2) throw std::runtime_error("register failed: " + a.body);
    // Drops the quotes around the JSON string; the size check above makes sure that both are there
    // to cut.
    std::string text = a.body.substr(1, a.body.size() - 2);
    std::vector<std::string> parts;
    std::size_t pos = 0;
    for (;;) {
        auto next = text.find("%@%", pos);
        // At the last field next is npos and the length becomes huge, which substr cuts to the end
        // of the text. A reply "7%@%a%@%b%@%c" yields the four parts 7, a, b and c.
        parts.push_back(text.substr(pos, next - pos));
        if (next == std::string::npos) break;
        pos = next + 3;
    }
    if (parts.size() != 4) throw std::runtime_error("register reply: " + a.body);
    return {std::stoll(parts[0]), parts[1], parts[2], parts[3]};
}

std::optional<std::string> TestService::MailedCode(const std::string& email) const {
    std::optional<std::string> code;
    fs::path latest;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(config_.OutboxDir(), ec))
        if (e.path().extension() == ".eml") files.push_back(e.path());
    // The last matching mail in name order wins, so the result is the newest code as long as file
    // names sort by time.
    std::sort(files.begin(), files.end());
    // The word boundaries keep six digits inside a longer number from matching.
    static const std::regex digits(R"(\b(\d{6})\b)");
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        if (text.find("To: " + email + "\r\n") == std::string::npos) continue;
        // Searches only past the blank line that ends the headers, since those can hold six-digit
        // numbers too.
        std::string body = text.substr(text.find("\r\n\r\n") + 4);
        std::smatch m;
        if (std::regex_search(body, m, digits)) code = m[1];
    }
    return code;
}

// Pads n with zeros to 40 hex digits, so 26 ends in "1a" and different numbers give different
// identifiers that IsValidImei accepts. The 41st byte holds the terminator.
std::string Imei(int n) {
    char buf[41];
    std::snprintf(buf, sizeof buf, "%040x", n);
    return buf;
}

}  // namespace zsvc::test
