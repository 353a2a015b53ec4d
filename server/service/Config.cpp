/*
 * Builds the running configuration in layers and refuses values it cannot use. ParseServiceArgs
 * starts from the defaults in ServiceConfig, applies the settings file through ApplySettingsFile,
 * then writes the command-line flags on top, so a flag beats the file and the file beats a
 * default. Problems such as an unknown flag or an unreadable file end in ConfigError. The finished
 * object also answers look-ups: LimitFor gives the rate limits that the account operations and the
 * analytics collector apply, and ContentDir gives the folder the house ads are read from.
 */
#include "service/Config.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zsvc {

// An entry holds the number of attempts allowed, then the window in seconds: {100, 3600} means 100
// within an hour. The names are the keys that callers pass to LimitFor, so a name changed here
// alone makes that look-up miss, and a miss gives a count of 0, which means no limit.
std::map<std::string, Limit> ServiceConfig::DefaultLimits() {
    return {
        {"register_per_client", {100, 3600}},
        {"token_per_client", {60, 3600}},
        {"token_per_imei", {20, 3600}},
        {"gift_fail_per_account", {10, 3600}},
        {"gift_fail_per_client", {30, 3600}},
        {"referral_fail_per_account", {10, 3600}},
        {"referral_fail_per_client", {30, 3600}},
        {"email_send_per_address", {5, 3600}},
        {"email_send_per_client", {20, 3600}},
        {"email_code_fail_per_address", {10, 3600}},
        {"email_code_fail_per_client", {30, 3600}},
        {"email_exists_per_client", {60, 3600}},
        {"analytics_per_client", {600, 3600}},
    };
}

std::filesystem::path ServiceConfig::ContentDir() const {
    return contentDir.empty() ? dataDir / "content" : contentDir;
}

Limit ServiceConfig::LimitFor(const std::string& name) const {
    auto it = limits.find(name);
    return it == limits.end() ? Limit{} : it->second;
}

// Matches the exact lower-case name, so "Delay" is refused. A new mode has to be added both here
// and in FaultModeName to be readable and printable.
FaultMode ParseFaultMode(const std::string& t) {
    static const std::map<std::string, FaultMode> modes = {
        {"none", FaultMode::None},           {"delay", FaultMode::Delay},     {"status500", FaultMode::Status500},
        {"status404", FaultMode::Status404}, {"garbage", FaultMode::Garbage}, {"truncated", FaultMode::Truncated},
        {"huge", FaultMode::Huge},           {"close", FaultMode::Close},
    };
    auto it = modes.find(t);
    if (it == modes.end()) throw ConfigError("unknown fault mode: " + t);
    return it->second;
}

std::string FaultModeName(FaultMode m) {
    switch (m) {
        case FaultMode::None: return "none";
        case FaultMode::Delay: return "delay";
        case FaultMode::Status500: return "status500";
        case FaultMode::Status404: return "status404";
        case FaultMode::Garbage: return "garbage";
        case FaultMode::Truncated: return "truncated";
        case FaultMode::Huge: return "huge";
        case FaultMode::Close: return "close";
    }
    return "none";
}

namespace {

// Accepts a whole decimal number from min to max, both included. from_chars skips no spaces and
// takes no plus sign, and it reports empty text or int overflow through ec.
int ToInt(const std::string& flag, const std::string& v, int min, int max) {
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The end pointer must reach the end of the text, otherwise "80x" would pass as 80. "-1" does
    // parse, but then fails a minimum of 0.
    if (ec != std::errc() || p != v.data() + v.size() || out < min || out > max)
        throw ConfigError(flag + ": expected a number from " + std::to_string(min) + " to " + std::to_string(max) +
                          ", got \"" + v + "\"");
    return out;
}

// Leaves out untouched when the key is absent, which lets the earlier layer show through. A value
// that cannot convert, such as null for a number, throws a json exception that ApplySettingsFile
// turns into ConfigError.
template <typename T>
void Take(const nlohmann::json& j, const char* key, T& out) {
    if (j.contains(key)) out = j.at(key).get<T>();
}

void ApplyFaults(FaultConfig& f, const nlohmann::json& j) {
    if (j.contains("mode")) f.mode = ParseFaultMode(j.at("mode").get<std::string>());
    Take(j, "path", f.pathPrefix);
    Take(j, "delay_ms", f.delayMs);
    Take(j, "every", f.every);
    Take(j, "huge_bytes", f.hugeBytes);
    Take(j, "control", f.control);
}

}  // namespace

// Changes c in place, key by key, so a throw part-way leaves the earlier keys applied.
// ParseServiceArgs does not notice, as its half-filled object is dropped with the exception.
void ApplySettingsFile(ServiceConfig& c, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ConfigError(file.string() + ": cannot read");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
        if (!j.is_object()) throw ConfigError(file.string() + ": expected a JSON object");
        Take(j, "host", c.host);
        Take(j, "port", c.port);
        if (j.contains("content_dir")) c.contentDir = j.at("content_dir").get<std::string>();
        Take(j, "threads", c.threads);
        Take(j, "keep_alive_seconds", c.keepAliveSeconds);
        Take(j, "keep_alive_max_requests", c.keepAliveMaxRequests);
        Take(j, "db_pool", c.dbPool);
        if (j.contains("storage")) {
            const auto& s = j.at("storage");
            Take(s, "backend", c.backend);
            Take(s, "sqlite_file", c.sqliteFile);
            Take(s, "postgresql", c.postgresql);
        }
        Take(j, "device_moves", c.deviceMoves);
        Take(j, "lucky_wheel_hours", c.luckyWheelHours);
        Take(j, "email_code_minutes", c.emailCodeMinutes);
        Take(j, "email_code_attempts", c.emailCodeAttempts);
        Take(j, "max_body_bytes", c.maxBodyBytes);
        Take(j, "trust_forwarded_for", c.trustForwardedFor);
        Take(j, "access_log", c.accessLog);
        if (j.contains("mail")) {
            const auto& m = j.at("mail");
            Take(m, "from", c.mailFrom);
            Take(m, "smtp_url", c.smtpUrl);
            Take(m, "smtp_user", c.smtpUser);
            Take(m, "smtp_password_env", c.smtpPasswordEnv);
            Take(m, "smtp_require_tls", c.smtpRequireTls);
        }
        if (j.contains("limits")) {
            for (auto& [name, v] : j.at("limits").items()) {
                // Starts from the limit already in force, so an entry may give just one field:
                // {"token_per_imei": {"count": 5}} keeps the window and becomes 5 per 3600
                // seconds. A new name starts from a count of 0.
                Limit l = c.LimitFor(name);
                Take(v, "count", l.count);
                Take(v, "window_seconds", l.windowSeconds);
                c.limits[name] = l;
            }
        }
        if (j.contains("faults")) ApplyFaults(c.faults, j.at("faults"));
        if (j.contains("ads")) {
            // "ads": {"Admob": {"fill_rate": 0.8, "load_delay_ms": 400}, "Tapsell": {...}}
            for (auto& [name, v] : j.at("ads").items()) {
                // Merged in the same way as the limits. A name not in the map yet starts with a
                // fill rate of 1.0 and no delay, and HouseAds::Request then accepts it as a
                // network.
                AdNetwork n = c.adNetworks.count(name) ? c.adNetworks[name] : AdNetwork{};
                Take(v, "fill_rate", n.fillRate);
                Take(v, "load_delay_ms", n.loadDelayMs);
                if (n.fillRate < 0 || n.fillRate > 1)
                    throw ConfigError(file.string() + ": ads." + name + ".fill_rate must be 0 to 1");
                if (n.loadDelayMs < 0 || n.loadDelayMs > 60000)
                    throw ConfigError(file.string() + ": ads." + name + ".load_delay_ms must be 0 to 60000");
                c.adNetworks[name] = n;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // Only json errors land here; a ConfigError thrown inside the block already carries its
        // own message and passes through unchanged.
        throw ConfigError(file.string() + ": " + e.what());
    }
}

// Works in passes: split the --flag=value arguments, collect the flags, read the file, then apply
// the flags over it. Collecting comes first because --data-dir and --settings decide which file is
// read.
ServiceConfig ParseServiceArgs(const std::vector<std::string>& args) {
    ServiceConfig c;
    std::map<std::string, std::string> flags;
    std::vector<std::string> order;
    static const std::vector<std::string> known = {
        "--host",       "--port",           "--data-dir",    "--settings",        "--content-dir",
        "--storage",    "--postgresql",     "--threads",     "--db-pool",         "--fault",
        "--fault-path", "--fault-delay-ms", "--fault-every", "--fault-huge-bytes"};
    bool faultControl = false;
    bool exitWithParent = false;
    bool accessLog = false;
    std::vector<std::string> split;
    for (const auto& a : args) {
        // "--port=8080" is the same as "--port 8080".
        auto eq = a.find('=');
        // Only the first equals sign splits, so --postgresql=host=db gives the value host=db. Text
        // without leading dashes stays whole, which keeps a connection string passed as its own
        // argument intact.
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            split.push_back(a.substr(0, eq));
            split.push_back(a.substr(eq + 1));
        } else {
            split.push_back(a);
        }
    }
    for (std::size_t i = 0; i < split.size(); ++i) {
        const std::string& a = split[i];
        // The three switches take no value and are tested before the list of known flags. Written
        // as --access-log=1, the 1 becomes an argument of its own and is refused as an unknown
        // flag.
        if (a == "--fault-control") {
            faultControl = true;
            continue;
        }
        if (a == "--exit-with-parent") {
            exitWithParent = true;
            continue;
        }
        if (a == "--access-log") {
            accessLog = true;
            continue;
        }
        if (std::find(known.begin(), known.end(), a) == known.end()) throw ConfigError("unknown flag: " + a);
        if (i + 1 >= split.size()) throw ConfigError(a + ": missing value");
        flags[a] = split[++i];
    }
    auto has = [&](const char* f) { return flags.count(f) != 0; };
    if (has("--data-dir")) c.dataDir = flags["--data-dir"];
    std::filesystem::path settings =
        has("--settings") ? std::filesystem::path(flags["--settings"]) : c.dataDir / "service.json";
    // A file named with --settings must be readable, as ApplySettingsFile throws otherwise; the
    // default one may be missing.
    if (has("--settings") || std::filesystem::exists(settings)) ApplySettingsFile(c, settings);
    if (has("--host")) c.host = flags["--host"];
    if (has("--port")) c.port = ToInt("--port", flags["--port"], 0, 65535);
    if (has("--content-dir")) c.contentDir = flags["--content-dir"];
    if (has("--storage")) c.backend = flags["--storage"];
    if (has("--postgresql")) c.postgresql = flags["--postgresql"];
    if (has("--threads")) c.threads = ToInt("--threads", flags["--threads"], 1, 4096);
    if (has("--db-pool")) c.dbPool = ToInt("--db-pool", flags["--db-pool"], 1, 1024);
    if (has("--fault")) c.faults.mode = ParseFaultMode(flags["--fault"]);
    if (has("--fault-path")) c.faults.pathPrefix = flags["--fault-path"];
    if (has("--fault-delay-ms")) c.faults.delayMs = ToInt("--fault-delay-ms", flags["--fault-delay-ms"], 0, 600000);
    if (has("--fault-every")) c.faults.every = ToInt("--fault-every", flags["--fault-every"], 1, 1000000);
    if (has("--fault-huge-bytes"))
        c.faults.hugeBytes =
            static_cast<std::size_t>(ToInt("--fault-huge-bytes", flags["--fault-huge-bytes"], 1, 1 << 30));
    // The switches can turn a setting on but not off, so a true from the file stays true without
    // the flag.
    if (faultControl) c.faults.control = true;
    if (exitWithParent) c.exitWithParent = true;
    if (accessLog) c.accessLog = true;
    // Checked last, on the merged result, so a flag can replace a bad backend from the file, and
    // the connection may come from either source.
    if (c.backend != "sqlite" && c.backend != "postgresql")
        throw ConfigError("storage backend must be sqlite or postgresql, not " + c.backend);
    if (c.backend == "postgresql" && c.postgresql.empty())
        throw ConfigError("the postgresql backend needs a connection (--postgresql or storage.postgresql)");
    return c;
}

std::string ServiceUsage() {
    return R"(usage: zerafin-service [flags]
       zerafin-service admin [--data-dir DIR] [--settings FILE] COMMAND ...
flags:
  --port N               listen port (default 8080; 0 = any free port)
  --host ADDR            listen address (default 127.0.0.1)
  --data-dir DIR         database, outbox and content folder (default ./zerafin-service-data)
  --settings FILE        settings file (default DIR/service.json when present)
  --content-dir DIR      files served under /content/ (default DIR/content)
  --storage sqlite|postgresql   --postgresql CONNINFO
  --threads N            HTTP worker threads (default 256)   --db-pool N (default 16)
  --fault MODE           delay|status500|status404|garbage|truncated|huge|close
  --fault-path PREFIX    --fault-delay-ms N   --fault-every N   --fault-huge-bytes N
  --fault-control        serve /_fault?mode=... to switch faults at run time
  --exit-with-parent     stop when the starting process ends (a game's own local service)
  --access-log           one line per request on stderr (no query values: they name players)
admin commands:
  add-gift CODE COINS [--max-uses N] [--expires 2027-01-31T00:00:00Z]
  publish KEY VALUE [--version V]
  publish-version V
  remote-config KEY VALUE  sets KEY in the content host's RemoteConfigData(1).json (VALUE is
                         read as JSON when it is a number, true/false or a quoted text),
                         e.g. remote-config GamePlayBaseType 1 turns challenge mode on
  list-accounts
  analytics-report [--since 2026-12-01T00:00:00Z]
  check-ads              lists the house-ad creatives and what is wrong with any
)";
}

}  // namespace zsvc
