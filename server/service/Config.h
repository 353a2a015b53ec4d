#pragma once
// The service's settings: defaults, then the settings file (JSON), then flags.
#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zsvc {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Limit {
    int count = 0;  // allowed within the window; 0 = no limit
    int windowSeconds = 3600;
};

enum class FaultMode { None, Delay, Status500, Status404, Garbage, Truncated, Huge, Close };

struct FaultConfig {
    FaultMode mode = FaultMode::None;
    std::string pathPrefix;  // empty = every path
    int delayMs = 2000;
    int every = 1;  // every n-th matching request
    std::size_t hugeBytes = 64u << 20;
    bool control = false;  // the /_fault switch is served
};

FaultMode ParseFaultMode(const std::string& text);  // throws ConfigError
std::string FaultModeName(FaultMode mode);

struct AdNetwork {
    double fillRate = 1.0;  // share of requests that get an advertisement
    int loadDelayMs = 0;    // how long a request waits before its answer
};

struct ServiceConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path dataDir = "zerafin-service-data";
    std::filesystem::path contentDir;  // empty = <dataDir>/content
    int threads = 256;                 // HTTP worker threads (one per open connection)
    int keepAliveSeconds = 5;
    int keepAliveMaxRequests = 1000;
    int dbPool = 16;

    std::string backend = "sqlite";             // or "postgresql"
    std::string sqliteFile = "zerafin.sqlite";  // relative to dataDir
    std::string postgresql;                     // libpq conninfo; a password belongs in PGPASSFILE

    int deviceMoves = 3;
    int luckyWheelHours = 12;
    int emailCodeMinutes = 10;
    int emailCodeAttempts = 5;
    std::size_t maxBodyBytes = 1u << 20;
    bool trustForwardedFor = false;  // behind a load balancer: client = first X-Forwarded-For

    std::string mailFrom = "no-reply@zerafin.example.com";
    std::string smtpUrl;  // empty = outbox folder <dataDir>/outbox
    std::string smtpUser;
    std::string smtpPasswordEnv = "ZERAFIN_SMTP_PASSWORD";  // the password is read from this variable
    bool smtpRequireTls = true;

    bool exitWithParent = false;
    bool accessLog = false;  // one stderr line per request (path without its query)     // stop when the process that
                             // started it ends (the game's child)

    std::map<std::string, AdNetwork> adNetworks = {{"Admob", {}}, {"Tapsell", {}}};

    std::map<std::string, Limit> limits = DefaultLimits();
    FaultConfig faults;

    static std::map<std::string, Limit> DefaultLimits();
    std::filesystem::path ContentDir() const;
    std::filesystem::path OutboxDir() const { return dataDir / "outbox"; }
    Limit LimitFor(const std::string& name) const;
};

// Reads "--flag value" pairs over the settings file (--settings FILE, or
// <data-dir>/service.json when present). Unknown flags throw ConfigError.
ServiceConfig ParseServiceArgs(const std::vector<std::string>& args);
void ApplySettingsFile(ServiceConfig& cfg, const std::filesystem::path& file);

std::string ServiceUsage();

}  // namespace zsvc
