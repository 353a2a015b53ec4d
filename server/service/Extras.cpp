/*
 * Picks house advertisements from a list in the content folder and stores analytics events sent by
 * the game. HouseAds::Request reads the list again through LoadCreatives once a request has passed
 * its checks, so an edit shows up without a restart. AnalyticsCollector::Collect parses a whole
 * upload first and only then opens one transaction for the rate limit and the inserts; Report
 * later counts the stored rows. Both classes keep a reference to the ServiceConfig, which must
 * outlive them, and both accept a replacement for their source of randomness or time.
 */
#include "service/Extras.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "service/Util.h"

namespace zsvc {
namespace {

bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 256 || name.front() == '/') return false;
    std::stringstream ss(name);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part.empty() || part.front() == '.') return false;
    return name.back() != '/';
}

bool IsIdent(const std::string& s, std::size_t max, const char* extra) {
    if (s.empty() || s.size() > max) return false;
    // isalnum needs the unsigned char cast because its behaviour is undefined for a negative char.
    // The zero byte is refused by hand, since strchr would find it as the terminator of extra.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && (c == '\0' || !std::strchr(extra, c))) return false;
    return true;
}

}  // namespace

// Names at most one problem for an entry, the first that the chain of checks meets, and goes on
// with the next entry, so an unsound one does not hide the sound ones.
std::vector<Creative> LoadCreatives(const std::filesystem::path& contentDir, std::vector<std::string>* problems) {
    std::vector<Creative> out;
    auto file = contentDir / "ads" / "creatives.json";
    std::ifstream in(file);
    if (!in) return out;  // no house ads
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    if (!j.is_object() || !j.contains("creatives") || !j["creatives"].is_array())
        throw std::runtime_error(file.string() + ": expected {\"creatives\": [...]}");
    int index = 0;
    for (const auto& c : j["creatives"]) {
        ++index;
        auto why = [&](const std::string& what) {
            if (problems) problems->push_back("creative " + std::to_string(index) + ": " + what);
        };
        if (!c.is_object()) {
            why("not an object");
            continue;
        }
        Creative cr;
        cr.id = c.value("id", "");
        cr.picture = c.value("picture", "");
        cr.title = c.value("title", "");
        cr.text = c.value("text", "");
        // A missing or non-integer length becomes 0, which the range check below then refuses.
        cr.seconds = c.contains("seconds") && c["seconds"].is_number_integer() ? c["seconds"].get<int>() : 0;
        // With ec, a missing file makes the test false instead of throwing. symlink_status does
        // not follow a link, so a picture that is itself a link is refused.
        std::error_code ec;
        if (!IsIdent(cr.id, 64, "_-"))
            why("id must be 1 to 64 of [A-Za-z0-9_-]");
        else if (!SafeName(cr.picture) ||
                 !std::filesystem::is_regular_file(std::filesystem::symlink_status(contentDir / cr.picture, ec)))
            why("picture \"" + cr.picture + "\" is not a file of the content folder");
        else if (cr.title.empty() || cr.title.size() > 200)
            why("title must be 1 to 200 bytes");
        else if (cr.text.size() > 1000)
            why("text longer than 1000 bytes");
        else if (cr.seconds < 1 || cr.seconds > 120)
            why("seconds must be 1 to 120");
        else
            out.push_back(std::move(cr));
    }
    return out;
}

HouseAds::HouseAds(const ServiceConfig& config, std::function<double()> uniform01)
    : config_(config), uniform01_(std::move(uniform01)) {
    if (!uniform01_) {
        uniform01_ = [] {
            // One generator per thread, so concurrent requests need no lock. The draws lie in [0,
            // 1).
            thread_local std::mt19937_64 rng(std::random_device{}());
            return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        };
    }
}

// Bad parameters are answered before the delay; the delay then holds the calling thread for
// loadDelayMs.
Reply HouseAds::Request(const std::map<std::string, std::string>& query) {
    auto get = [&](const char* k) {
        auto it = query.find(k);
        return it == query.end() ? std::string() : it->second;
    };
    std::string network = get("network");
    auto net = config_.adNetworks.find(network);
    if (net == config_.adNetworks.end()) return StringReply("bad-request: network", 400);
    std::string format = get("format");
    if (format != "rewarded" && format != "native") return StringReply("bad-request: format", 400);
    if (net->second.loadDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(net->second.loadDelayMs));
    std::vector<Creative> creatives;
    try {
        std::vector<std::string> problems;
        creatives = LoadCreatives(config_.ContentDir(), &problems);
        for (const auto& p : problems) std::cerr << "zerafin-service: ads/creatives.json: " << p << "\n";
    } catch (const std::exception& e) {
        std::cerr << "zerafin-service: " << e.what() << "\n";
        return StringReply("internal-error", 500);
    }
    // A draw below the fill rate fills: at a rate of 0.8, a draw of 0.79 gets an advertisement and
    // 0.8 gets 204. As the default draws stay below 1, a rate of 1.0 turns none away, and 0 fills
    // none.
    if (creatives.empty() || uniform01_() >= net->second.fillRate) return {204, "", 0};
    // A second draw picks the entry: 0.7 times 3 creatives is 2.1, so index 2. The min keeps a
    // supplied generator that returns 1.0 inside the list.
    const Creative& c =
        creatives[std::min(creatives.size() - 1, static_cast<std::size_t>(uniform01_() * creatives.size()))];
    nlohmann::json j{{"id", c.id},
                     {"title", c.title},
                     {"text", c.text},
                     {"seconds", c.seconds},
                     {"picture", "/content/" + c.picture},
                     {"network", network},
                     {"format", format}};
    return {200, j.dump(), 0};
}

AnalyticsCollector::AnalyticsCollector(Storage& storage, const ServiceConfig& config,
                                       std::function<std::int64_t()> nowSeconds)
    : storage_(storage), config_(config), now_(std::move(nowSeconds)) {
    if (!now_) now_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

Reply AnalyticsCollector::Collect(const std::string& body, const std::string& client) {
    struct Event {
        std::string service, event, time, params;
    };
    std::vector<Event> events;
    // Checks one event and queues it; returns the reason on failure and nothing on success. n
    // counts events from 1 and is used for the message.
    auto take = [&](const nlohmann::json& j, std::size_t n) -> std::optional<std::string> {
        std::string where = "event " + std::to_string(n);
        if (!j.is_object()) return where + " is not an object";
        // A missing or non-text field reads as empty, which the checks refuse for service and
        // event but let pass for time.
        auto text = [&](const char* k) {
            auto it = j.find(k);
            return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        Event e{text("service"), text("event"), text("time"), "{}"};
        if (!IsIdent(e.service, 32, "_-")) return where + ": service";
        if (!IsIdent(e.event, 100, "_.:-")) return where + ": event";
        if (e.time.size() > 40) return where + ": time";
        if (j.contains("params")) {
            const auto& p = j["params"];
            if (!p.is_object()) return where + ": params";
            e.params = p.dump();
            if (e.params.size() > 4096) return where + ": params larger than 4 KiB";
        }
        events.push_back(std::move(e));
        return std::nullopt;
    };
    try {
        // The first non-blank character chooses the format. An empty body takes the line branch,
        // yields no events and, within the rate limit, is answered with a count of 0.
        std::size_t first = body.find_first_not_of(" \t\r\n");
        if (first != std::string::npos && body[first] == '[') {
            auto arr = nlohmann::json::parse(body);
            std::size_t n = 0;
            for (const auto& j : arr)
                if (auto err = take(j, ++n)) return StringReply("bad-request: " + *err, 400);
        } else {
            std::stringstream ss(body);
            std::string line;
            std::size_t n = 0;
            while (std::getline(ss, line)) {
                if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
                ++n;
                if (auto err = take(nlohmann::json::parse(line), n)) return StringReply("bad-request: " + *err, 400);
            }
        }
    } catch (const nlohmann::json::exception&) {
        return StringReply("bad-request: not JSON", 400);
    }
    if (events.size() > 1000) return StringReply("bad-request: more than 1000 events", 400);
    Reply out;
    // The limit counts uploads, not events: by default 600 an hour, with up to 1000 events in one.
    // Its row and the events commit together, and a refused upload stores neither.
    storage_.Transact(TxMode::Write, [&](Tx& tx) {
        Limit l = config_.LimitFor("analytics_per_client");
        if (l.count > 0) {
            auto row = tx.One(
                "SELECT COUNT(*) FROM attempts WHERE scope = 'analytics_per_client' AND subject = ?1 AND at > ?2",
                {client, now_() - l.windowSeconds});
            if (row && row->Int(0) >= l.count) {
                out = StringReply("too-many-attempts", 429);
                out.retryAfter = l.windowSeconds;
                return;
            }
            tx.Exec("INSERT INTO attempts (scope, subject, at) VALUES ('analytics_per_client', ?1, ?2)",
                    {client, now_()});
        }
        for (const auto& e : events)
            tx.Exec(
                "INSERT INTO analytics_events (received_at, client, service, event, event_time, params) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                {now_(), client, e.service, e.event, e.time, e.params});
        out = IntReply(static_cast<std::int64_t>(events.size()));
    });
    return out;
}

std::vector<AnalyticsCollector::Count> AnalyticsCollector::Report(std::int64_t since) {
    std::vector<Count> out;
    storage_.Transact(TxMode::Read, [&](Tx& tx) {
        // Emptied inside the body, so that a body run again would not append to an earlier result.
        out.clear();
        for (const Row& r :
             tx.Query("SELECT service, event, COUNT(*) AS n FROM analytics_events WHERE received_at >= ?1 "
                      "GROUP BY service, event ORDER BY n DESC, service, event",
                      {since}))
            out.push_back({r.Text(0), r.Text(1), r.Int(2)});
    });
    return out;
}

}  // namespace zsvc
