#pragma once
// House advertisements from the content folder, and the analytics event collector.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "service/Config.h"
#include "service/GameService.h"
#include "service/Storage.h"

namespace zsvc {

// A creative listed in "<content>/ads/creatives.json":
//   {"creatives": [{"id": "season2", "picture": "ads/season2.png", "title": "...",
//                   "text": "...", "seconds": 15}]}
struct Creative {
    std::string id, picture, title, text;
    int seconds = 0;
};

// Reads the list; entries that are not sound (missing picture file, empty title, length
// outside 1..120 s) are left out and named in *problems. Throws std::runtime_error
// when the file exists but is not the JSON described above.
std::vector<Creative> LoadCreatives(const std::filesystem::path& contentDir, std::vector<std::string>* problems);

class HouseAds {
public:
    HouseAds(const ServiceConfig& config, std::function<double()> uniform01 = {});
    // GET /ads/request?network=Admob|Tapsell&format=rewarded|native: waits the network's
    // load delay, then fills with the network's fill rate: 200 with the creative as JSON
    // (picture as a path under /content/), or 204 when there is no advertisement.
    Reply Request(const std::map<std::string, std::string>& query);

private:
    const ServiceConfig& config_;
    std::function<double()> uniform01_;
};

class AnalyticsCollector {
public:
    AnalyticsCollector(Storage& storage, const ServiceConfig& config, std::function<std::int64_t()> nowSeconds = {});
    // POST /analytics/events: the game's event lines (one JSON object per line, as in its
    // analytics.jsonl) or one JSON array of them. All or nothing; replies the count stored.
    Reply Collect(const std::string& body, const std::string& client);

    struct Count {
        std::string service, event;
        std::int64_t count = 0;
    };
    // Events per service and name received since `since` (seconds), most frequent first.
    std::vector<Count> Report(std::int64_t since);

private:
    Storage& storage_;
    const ServiceConfig& config_;
    std::function<std::int64_t()> now_;
};

}  // namespace zsvc
