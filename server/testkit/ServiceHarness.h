#pragma once
#include <functional>
// Test fixtures for the game service: a throwaway PostgreSQL cluster, a service on an
// ephemeral loopback port with its own clock, and a small HTTP client.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "service/Config.h"
#include "service/GameService.h"
#include "service/HttpServer.h"
#include "service/Mailer.h"
#include "service/Storage.h"

namespace zsvc::test {

// One PostgreSQL server per test process, started as an unprivileged user from a
// cluster template made once per machine; each test gets a database of its own.
class PgCluster {
public:
    // nullptr (with the reason in *why) when PostgreSQL cannot be used here.
    static PgCluster* Get(std::string* why);
    std::string FreshDatabase();  // libpq conninfo of an empty database
    // Stops the server (dropping every connection) and starts it again.
    bool Restart();
    ~PgCluster();

private:
    PgCluster() = default;
    bool Start(std::string* why);
    static void SweepOrphans(const std::string& runAs, const std::string& pgctl);
    std::filesystem::path bin_, data_;
    std::string user_, runAs_, startCmd_;
    int dbCounter_ = 0;
    bool running_ = false;
};

std::filesystem::path MakeTempDir(const std::string& tag);

struct Account {
    std::int64_t id = 0;
    std::string referral, restore, token;
};

struct Answer {
    int status = 0;  // 0 = no reply
    std::string body;
};

// A service (storage + logic + HTTP) with a clock the test moves.
class TestService {
public:
    // conninfo empty = SQLite in dir.
    TestService(const std::filesystem::path& dir, const std::string& pgConninfo,
                std::function<void(ServiceConfig&)> tune = {});
    ~TestService();

    Answer Get(const std::string& op, const httplib::Params& query = {}, const std::string& token = "");
    Answer Post(const std::string& op, const std::string& body, const std::string& token = "");
    Answer Raw(const std::string& path);

    Account Register(const std::string& imei);
    // The last verification code mailed to the address (from the outbox).
    std::optional<std::string> MailedCode(const std::string& email) const;

    void Advance(std::int64_t seconds) { nowUs_ += seconds * 1000000; }
    std::int64_t NowSeconds() const { return nowUs_ / 1000000; }
    GameService& service() { return *service_; }
    ServiceConfig& config() { return config_; }
    int port() const { return port_; }

private:
    ServiceConfig config_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Mailer> mailer_;
    std::unique_ptr<GameService> service_;
    std::unique_ptr<HttpServer> http_;
    std::atomic<std::int64_t> nowUs_;
    int port_ = 0;
};

// A 40-hex-digit device identifier, distinct per n.
std::string Imei(int n);

}  // namespace zsvc::test
