/*
 * Holds the two entry points of the program: the long-running service and the one-shot admin
 * commands. Both parse the settings, open and migrate the storage, and build a GameService on top
 * of it. RunService then starts the HTTP server and sleeps until a stop signal arrives, while
 * RunAdmin runs a single command and writes its result to the given streams. Exceptions end in one
 * error line and exit code 1.
 */
#include "service/Runner.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <sys/prctl.h>
#include <unistd.h>

#include "service/Extras.h"
#include "service/GameService.h"
#include "service/HttpServer.h"
#include "service/Util.h"

#include <nlohmann/json.hpp>

namespace zsvc {

// Any backend name other than "postgresql" selects SQLite. The data folder is created for both,
// and must exist before SQLite opens its file there. Migrate runs before anyone gets the storage,
// so admin commands also work on a database that no service has opened yet.
std::unique_ptr<Storage> OpenStorage(const ServiceConfig& c) {
    std::filesystem::create_directories(c.dataDir);
    std::unique_ptr<Storage> s;
    if (c.backend == "postgresql")
        s = OpenPostgres(c.postgresql, c.dbPool);
    else
        s = OpenSqlite((c.dataDir / c.sqliteFile).string(), c.dbPool);
    Migrate(*s);
    return s;
}

std::unique_ptr<Mailer> OpenMailer(const ServiceConfig& c) {
    if (c.smtpUrl.empty()) return MakeOutboxMailer(c.OutboxDir());
    // The settings hold only the name of an environment variable, not the password. An unset
    // variable gives an empty password.
    const char* pw = c.smtpPasswordEnv.empty() ? nullptr : std::getenv(c.smtpPasswordEnv.c_str());
    return MakeSmtpMailer(c.smtpUrl, c.smtpUser, pw ? pw : "", c.smtpRequireTls);
}

int RunService(const std::vector<std::string>& args) {
    // Looked for before parsing, so help is shown even when another argument is invalid.
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << ServiceUsage();
            return 0;
        }
    }
    try {
        ServiceConfig config = ParseServiceArgs(args);
        // A starter may hand us SIGTERM ignored (ignoring is inherited across exec); an
        // ignored signal is dropped even for sigwait, and the service could not be stopped.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        if (config.exitWithParent) {
            // The game starts us as its child: SIGTERM arrives when it ends, even when it
            // is killed. A parent gone before this line leaves us with another one.
            pid_t parent = getppid();
            // The signal is sent only for a parent that ends after this call. If it ended between
            // the two getppid calls, the process has been given a new parent and the numbers
            // differ, so it leaves at once instead of running on alone.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) return 0;
        }
        // SIGINT/SIGTERM are taken by this thread only, so workers never see them.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Threads inherit the mask of the thread that creates them, so this must come before
        // anything below that may start one. sigwait also needs the signals blocked, or their
        // default action would end the process without a clean stop.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        // Writing to a connection the client has closed then returns an error instead of killing
        // the process.
        std::signal(SIGPIPE, SIG_IGN);

        // The order of these objects matters: each later one holds references to earlier ones, and
        // destruction runs backwards, so the HTTP server goes first and the storage last.
        auto storage = OpenStorage(config);
        auto mailer = OpenMailer(config);
        std::filesystem::create_directories(config.ContentDir());
        GameService service(*storage, config, *mailer);
        HttpServer http(config, service);
        int port = http.Start();
        // Prints the port really bound, which differs from the configured one when that is 0. The
        // endl flushes, so a starter reading through a pipe gets the line at once.
        std::cout << "zerafin-service listening on http://" << config.host << ":" << port << "/" << std::endl;
        std::cerr << "zerafin-service: storage " << storage->Dialect() << ", data " << config.dataDir.string()
                  << ", content " << config.ContentDir().string() << ", mail "
                  << (config.smtpUrl.empty() ? "outbox" : "smtp")
                  << (config.faults.mode != FaultMode::None ? ", fault " + FaultModeName(config.faults.mode) : "")
                  << std::endl;
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::cerr << "zerafin-service: stopping" << std::endl;
        // Stop comes first because Wait blocks until it has been called.
        http.Stop();
        http.Wait();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "zerafin-service: " << e.what() << "\n";
        return 1;
    }
}

// Returns 0 on success, 1 when a command fails or check-ads finds problems, and 2 for a missing or
// unknown command.
int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Service flags (--data-dir, --settings, --storage, --postgresql) come first.
    std::vector<std::string> serviceArgs, rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Service flags count only before the first other word. In "--data-dir d publish a b" the
        // first two words go to the settings parser and the rest form the command. A flag without
        // a value falls through and is taken as the command.
        if ((a == "--data-dir" || a == "--settings" || a == "--storage" || a == "--postgresql" ||
             a == "--content-dir") &&
            i + 1 < args.size() && rest.empty()) {
            serviceArgs.push_back(a);
            serviceArgs.push_back(args[++i]);
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) {
        err << ServiceUsage();
        return 2;
    }
    // The first match wins. A name in last place has no value and counts as absent.
    auto option = [&](const std::string& name) -> std::optional<std::string> {
        for (std::size_t i = 0; i + 1 < rest.size(); ++i)
            if (rest[i] == name) return rest[i + 1];
        return std::nullopt;
    };
    // Returns the n-th plain argument after the command, counted from 0. Each word starting with
    // "--" is skipped together with the next one, so every option must take a value. For "add-gift
    // --max-uses 5 CODE 100", positional(0) is CODE and positional(1) is 100.
    auto positional = [&](std::size_t n) -> std::string {
        std::size_t seen = 0;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (rest[i].rfind("--", 0) == 0) {
                ++i;
                continue;
            }
            if (seen++ == n) return rest[i];
        }
        throw std::invalid_argument("missing argument " + std::to_string(n + 1) + " of " + rest[0]);
    };
    try {
        ServiceConfig config = ParseServiceArgs(serviceArgs);
        auto storage = OpenStorage(config);
        // Admin commands get the outbox even when SMTP is configured.
        auto mailer = MakeOutboxMailer(config.OutboxDir());
        GameService service(*storage, config, *mailer);
        const std::string& cmd = rest[0];
        if (cmd == "add-gift") {
            std::string code = positional(0);
            std::int64_t coins = std::stoll(positional(1));
            // 0 stands for no limit, as the message below prints it.
            std::int64_t maxUses = option("--max-uses") ? std::stoll(*option("--max-uses")) : 0;
            std::optional<std::int64_t> expires;
            if (auto e = option("--expires")) {
                expires = ParseIsoUtc(*e);
                // A date that cannot be read is refused; otherwise the code would silently be
                // created without an expiry.
                if (!expires) throw std::invalid_argument("--expires: expected 2027-01-31T00:00:00Z");
            }
            service.AddGiftCode(code, coins, maxUses, expires);
            out << "gift code " << *NormaliseCode(code, 5, 15) << ": " << coins << " coins, "
                << (maxUses ? std::to_string(maxUses) + " uses" : std::string("unlimited uses"))
                << (expires ? ", expires " + IsoUtc(*expires) : std::string()) << "\n";
        } else if (cmd == "publish") {
            std::string version = option("--version").value_or("");
            service.Publish(version, positional(0), positional(1));
            out << "published " << positional(0) << (version.empty() ? "" : " for " + version) << "\n";
        } else if (cmd == "publish-version") {
            service.PublishVersion(positional(0));
            out << "published version " << positional(0) << "\n";
        } else if (cmd == "remote-config") {
            // The remote switches the game fetches from the content host; written whole to a
            // temporary file and renamed, so a game never reads half a file.
            const std::string key = positional(0), raw = positional(1);
            if (key.empty() || key.size() > 64)
                throw std::invalid_argument("remote-config: a key of 1 to 64 characters");
            const std::filesystem::path file = config.ContentDir() / "RemoteConfigData(1).json";
            // The ordered type keeps existing keys in their place, so changing one switch leaves
            // the order of the others alone.
            nlohmann::ordered_json doc = nlohmann::ordered_json::object();
            if (std::filesystem::exists(file)) {
                std::ifstream in(file);
                std::stringstream text;
                text << in.rdbuf();
                // With exceptions turned off, bad JSON gives a discarded value, which is not an
                // object. The check below therefore also catches a damaged file before it is
                // replaced.
                doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
                if (!doc.is_object()) throw std::invalid_argument(file.string() + ": not a JSON object; left as it is");
            }
            nlohmann::ordered_json value = nlohmann::ordered_json::parse(raw, nullptr, false);
            // Simple JSON values keep their type, and everything else is stored as the text typed:
            // true becomes a boolean, 12 a number, hello a string, and {"a":1} a string holding
            // those seven characters. To store the digits 12 as a string, pass them with JSON
            // quotes.
            if (value.is_discarded() || value.is_object() || value.is_array()) value = raw;
            doc[key] = value;
            std::filesystem::create_directories(file.parent_path());
            const std::filesystem::path tmp = file.string() + ".tmp";
            {
                std::ofstream outFile(tmp, std::ios::trunc);
                outFile << doc.dump(2) << "\n";
                if (!outFile) throw std::runtime_error(tmp.string() + ": cannot be written");
            }
            std::filesystem::rename(tmp, file);
            out << "remote configuration: " << key << " = " << value.dump() << "\n";
        } else if (cmd == "list-accounts") {
            // Columns are separated by tabs; an empty email is printed as "-" so that no column
            // looks missing.
            out << "id\timei\treferral\temail\tsave\tmoves\tcreated\n";
            for (const auto& a : service.ListAccounts())
                out << a.id << "\t" << a.imei << "\t" << a.referralCode << "\t" << (a.email.empty() ? "-" : a.email)
                    << "\t" << (a.hasSave ? "yes" : "no") << "\t" << a.movesLeft << "\t" << IsoUtc(a.createdAt) << "\n";
        } else if (cmd == "analytics-report") {
            std::int64_t since = 0;
            if (auto v = option("--since")) {
                auto t = ParseIsoUtc(*v);
                if (!t) throw std::invalid_argument("--since: expected 2026-12-01T00:00:00Z");
                since = *t;
            }
            // Reads through the storage opened above, so no running service is needed for the
            // report.
            AnalyticsCollector collector(*storage, config);
            std::int64_t total = 0;
            out << "service\tevent\tcount\n";
            for (const auto& c : collector.Report(since)) {
                out << c.service << "\t" << c.event << "\t" << c.count << "\n";
                total += c.count;
            }
            // Two tabs leave the event column empty and put the sum under the counts.
            out << "total\t\t" << total << "\n";
        } else if (cmd == "check-ads") {
            std::vector<std::string> problems;
            auto creatives = LoadCreatives(config.ContentDir(), &problems);
            for (const auto& c : creatives)
                out << c.id << "\t" << c.seconds << " s\t" << c.picture << "\t" << c.title << "\n";
            for (const auto& p : problems) err << p << "\n";
            // Usable creatives are listed even when others have problems; the exit code tells a
            // script whether any were found.
            return problems.empty() ? 0 : 1;
        } else {
            err << "unknown admin command: " << cmd << "\n" << ServiceUsage();
            return 2;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "zerafin-service admin: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zsvc
