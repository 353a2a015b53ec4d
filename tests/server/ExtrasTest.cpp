// House advertisements from the content folder and the analytics collector.
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServiceFixture.h"
#include "service/Extras.h"

namespace zsvc::test {
namespace {

// Checks the advertisement answers and the event collector against a running service. The fixture
// builds a content folder in a temporary directory, writes a creative list with one usable entry
// and three faulty ones, and starts a service on it when a test asks. Tests can rewrite or delete
// the list afterwards to see how the running service reacts. The analytics test uses the shared
// service fixture instead: it posts events over HTTP and then reads the totals straight from the
// service's storage.
class HouseAdsTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("ads");
        ads_ = dir_ / "data" / "content" / "ads";
        std::filesystem::create_directories(ads_);
        std::ofstream(ads_ / "a.png", std::ios::binary) << "PNGDATA";
        // Each of the last three entries breaks one rule: the picture file is missing, the display
        // time is 0, or the path leaves the content folder. The text of the good entry is Persian,
        // which also checks that UTF-8 arrives unchanged.
        WriteCreatives(R"({"creatives": [
            {"id": "season2", "picture": "ads/a.png", "title": "فصل دوم", "text": "بیا بازی کن", "seconds": 15},
            {"id": "nopicture", "picture": "ads/missing.png", "title": "x", "text": "", "seconds": 5},
            {"id": "tooshort", "picture": "ads/a.png", "title": "x", "text": "", "seconds": 0},
            {"id": "escape", "picture": "../outside.png", "title": "x", "text": "", "seconds": 5}
        ]})");
    }
    void TearDown() override {
        // The service is stopped first, so it is not running on the folder while that is deleted.
        svc_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before the next request. Opening it replaces the earlier list.
    void WriteCreatives(const std::string& text) { std::ofstream(ads_ / "creatives.json") << text; }
    TestService& Start() {
        svc_ = std::make_unique<TestService>(dir_ / "data", "", [](ServiceConfig& c) {
            // The pair is fill rate and delay in milliseconds: 1.0 fills the request, 0.0 leaves
            // it empty, and Slow waits 250 ms before it answers.
            c.adNetworks["Admob"] = {1.0, 0};
            c.adNetworks["Tapsell"] = {0.0, 0};
            c.adNetworks["Slow"] = {1.0, 250};
        });
        return *svc_;
    }
    std::filesystem::path dir_, ads_;
    std::unique_ptr<TestService> svc_;
};

TEST_F(HouseAdsTest, RequestsAreFilledWithASoundCreativeByTheNetworksFillRate) {
    TestService& s = Start();
    Answer filled = s.Raw("/ads/request?network=Admob&format=rewarded");
    ASSERT_EQ(filled.status, 200) << filled.body;
    auto j = nlohmann::json::parse(filled.body);
    EXPECT_EQ(j["id"], "season2");  // the only sound one
    EXPECT_EQ(j["title"], "فصل دوم");
    EXPECT_EQ(j["seconds"], 15);
    // The picture in the answer is a path on this same server, so it can be requested as it
    // stands.
    EXPECT_EQ(s.Raw(j["picture"].get<std::string>()).body, "PNGDATA");

    // An unfilled request is a normal result, 204 without content. It is repeated because a single
    // one could also come from a low rate by chance.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Raw("/ads/request?network=Tapsell&format=native").status, 204);

    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(s.Raw("/ads/request?network=Slow&format=native").status, 200);
    // Only the lower bound is checked, so a busy machine cannot make this fail.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));

    EXPECT_EQ(s.Raw("/ads/request?network=Nobody&format=rewarded").status, 400);
    EXPECT_EQ(s.Raw("/ads/request?network=Admob&format=interstitial").status, 400);
}

TEST_F(HouseAdsTest, UnsoundCreativesAreNamedAndABrokenListIsAnError) {
    std::vector<std::string> problems;
    // Picture paths start with "ads/", so the loader is given the content folder, the parent of
    // ads_. The problems come in the order of the list.
    auto creatives = LoadCreatives(ads_.parent_path(), &problems);
    ASSERT_EQ(creatives.size(), 1u);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("ads/missing.png"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("seconds"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("../outside.png"), std::string::npos) << problems[2];

    TestService& s = Start();
    // The list is cut off in the middle while the service runs. That the next request fails shows
    // that the file is read again after the start.
    WriteCreatives(R"({"creatives": [)");
    EXPECT_EQ(s.Raw("/ads/request?network=Admob&format=rewarded").status, 500);
    EXPECT_THROW(LoadCreatives(ads_.parent_path(), nullptr), std::runtime_error);
    // A missing list is not an error, unlike a broken one: there is simply nothing to show.
    std::filesystem::remove(ads_ / "creatives.json");
    EXPECT_EQ(s.Raw("/ads/request?network=Admob&format=rewarded").status, 204);  // no house ads
}

Answer PostEvents(TestService& s, const std::string& body) {
    // Posts with the content type for one JSON object per line. If no response arrives, the result
    // is a default Answer, which then fails the caller's comparison.
    httplib::Client cli("127.0.0.1", s.port());
    auto r = cli.Post("/analytics/events", body, "application/x-ndjson");
    return r ? Answer{r->status, r->body} : Answer{};
}

TEST_P(ServiceTest, AnalyticsEventsAreCollectedAllOrNothingAndReported) {
    TestService& s = Start([](ServiceConfig& c) { c.limits["analytics_per_client"] = {3, 3600}; });
    // The game's own log lines, as written to analytics.jsonl.
    const std::string lines =
        R"({"time":"2026-12-30T12:00:00.123Z","service":"Firebase","event":"level_start_OpenNewLevel","params":{"level_name":"1:Level 3"}})"
        "\n"
        R"({"time":"2026-12-30T12:00:05.000Z","service":"Metrix","event":"OpenFreeCoin","params":{"location":"FreeCoinButton"}})"
        "\n\n"
        R"({"time":"2026-12-30T12:01:00.000Z","service":"Firebase","event":"level_start_OpenNewLevel","params":{}})"
        "\n";
    // The blank line between the events is skipped, so four lines give three events.
    EXPECT_EQ(PostEvents(s, lines).body, "3");
    // A JSON array is accepted as well, and time and params may be left out.
    EXPECT_EQ(PostEvents(s, R"([{"service":"Firebase","event":"level_start_OpenNewLevel"}])").body, "1");

    // One bad event refuses the whole post.
    Answer bad = PostEvents(s, lines + R"({"service":"Firebase","event":"bad name!"})"
                                       "\n");
    EXPECT_EQ(bad.status, 400);
    // Events are counted from 1: the three good lines come first, so the bad one is number 4, and
    // the last word names its faulty field.
    EXPECT_EQ(bad.body, Str("bad-request: event 4: event"));
    EXPECT_EQ(PostEvents(s, "not json\n").status, 400);

    AnalyticsCollector report(s.service().storage(), s.config());
    auto counts = report.Report(0);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].event, "level_start_OpenNewLevel");
    // Two from the first post and one from the array make 3. Had the refused post stored its good
    // lines, this would be 5.
    EXPECT_EQ(counts[0].count, 3);
    EXPECT_EQ(counts[1].service, "Metrix");
    EXPECT_EQ(counts[1].count, 1);
    EXPECT_TRUE(report.Report(s.NowSeconds() + 1).empty());

    // The two refused posts did not count against the limit of 3, so this one is still accepted
    // and the next is the first over it.
    EXPECT_EQ(PostEvents(s, lines).body, "3");  // the third post of this client
    EXPECT_EQ(PostEvents(s, lines).status, 429);
}

}  // namespace
}  // namespace zsvc::test
