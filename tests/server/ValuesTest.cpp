// Published values and versions, the lucky wheel, the content host and the time pages.
#include <nlohmann/json.hpp>

#include <fstream>

#include "ServiceFixture.h"

namespace zsvc::test {
namespace {

TEST_P(ServiceTest, PublishedValuesPreferTheirVersionAndVersionsCompareAsNumbers) {
    TestService& s = Start();
    EXPECT_EQ(s.Get("GetLaststVersion").body, "\"\"");
    EXPECT_EQ(s.Get("GetString", {{"version", ""}, {"key", "LaststVersionCafeBazaar"}}).body, "\"\"");
    // Published out of order on purpose. Compared as text, 1.9.7 would be the highest; compared
    // part by part as numbers, 1.10 wins because 10 is greater than 9.
    for (const char* v : {"1.2", "1.10", "1.9.7"}) s.service().PublishVersion(v);
    EXPECT_EQ(s.Get("GetLaststVersion").body, Str("1.10"));
    // Unset, the latest-version key follows the published versions.
    EXPECT_EQ(s.Get("GetString", {{"version", ""}, {"key", "LaststVersionCafeBazaar"}}).body, Str("1.10"));
    // A value published under this key takes precedence over the computed one, even though 1.9.7
    // is lower than 1.10.
    s.service().Publish("", "LaststVersionCafeBazaar", "1.9.7");
    EXPECT_EQ(s.Get("GetString", {{"version", ""}, {"key", "LaststVersionCafeBazaar"}}).body, Str("1.9.7"));

    s.service().Publish("", "Banner", "all \"versions\"");
    s.service().Publish("1.2", "Banner", "only 1.2");
    s.service().Publish("1.2", "Extra", "x=y");
    // Version 1.2 has a Banner of its own and gets it; 1.3 has none and falls back to the general
    // one.
    EXPECT_EQ(s.Get("GetString", {{"version", "1.2"}, {"key", "Banner"}}).body, Str("only 1.2"));
    EXPECT_EQ(s.Get("GetString", {{"version", "1.3"}, {"key", "Banner"}}).body, Str("all \"versions\""));
    EXPECT_EQ(s.Get("GetString", {{"version", "1.3"}, {"key", "Missing"}}).body, "\"\"");
    // The listing merges both kinds of value, with the version's own Banner replacing the general
    // one. A value may contain an equals sign, so a reader has to split each entry at the first
    // one: Extra=x=y means x=y.
    EXPECT_EQ(s.Get("GetAllKeyInVersion", {{"version", "1.2"}}).body,
              Str("Banner=only 1.2%@%Extra=x=y%@%LaststVersionCafeBazaar=1.9.7"));
    // The separator of that listing is refused inside a value, where it would make one entry look
    // like two.
    EXPECT_THROW(s.service().Publish("", "Bad", "a%@%b"), std::invalid_argument);
}

// The service follows a clock that the test moves with Advance, so half a day passes without
// waiting. The spin itself checks the interval, so a client that skips the question first gains
// nothing.
TEST_P(ServiceTest, LuckyWheelIsDueEveryTwelveHours) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    const httplib::Params id = {{"userID", std::to_string(a.id)}};
    EXPECT_EQ(s.Get("GetLuckySpineTime", id, a.token).body, "\"\"");
    EXPECT_EQ(s.Get("IsUserAllowToGetLuckySpine", id, a.token).body, "true");
    EXPECT_EQ(s.Get("InsertLuckySpineUserID", id, a.token).body, "true");
    EXPECT_EQ(s.Get("GetLuckySpineTime", id, a.token).body, Str("2026-12-30T00:00:00Z"));
    EXPECT_EQ(s.Get("IsUserAllowToGetLuckySpine", id, a.token).body, "false");
    // 43199 seconds after the spin is one second short. The refused attempt must not restart the
    // interval, which the success one second later shows.
    s.Advance(12 * 3600 - 1);
    EXPECT_EQ(s.Get("InsertLuckySpineUserID", id, a.token).body, "false");
    s.Advance(1);
    EXPECT_EQ(s.Get("IsUserAllowToGetLuckySpine", id, a.token).body, "true");
    EXPECT_EQ(s.Get("InsertLuckySpineUserID", id, a.token).body, "true");
    EXPECT_EQ(s.Get("GetLuckySpineTime", id, a.token).body, Str("2026-12-30T12:00:00Z"));
}

// Fills a content folder before the service starts, with files it should serve and with entries it
// should refuse. It needs no database choice, so it is not run per backend.
class ContentTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("content");
        auto content = dir_ / "data" / "content";
        std::filesystem::create_directories(content / "bundles");
        std::ofstream(content / "RemoteConfigData(1).json") << R"({"GamePlayBaseType":1})";
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        std::ofstream(content / "bundles" / "msg1.bundle", std::ios::binary) << std::string("\x00\x01\x02", 3);
        std::ofstream(content / ".secret") << "hidden";
        std::ofstream(dir_ / "outside.txt") << "outside";
        // Both links lie inside the content folder but lead out of it, one to a file and one to a
        // directory, so looking at the requested name alone would not reveal them.
        std::filesystem::create_symlink(dir_ / "outside.txt", content / "link.txt");
        std::filesystem::create_directory_symlink(dir_, content / "linkdir");
        svc_ = std::make_unique<TestService>(dir_ / "data", "");
    }
    void TearDown() override {
        // The service is stopped first, so its files are no longer in use when the folder goes.
        svc_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<TestService> svc_;
};

TEST_F(ContentTest, ServesFilesOfTheContentFolderOnly) {
    Answer cfg = svc_->Raw("/content/RemoteConfigData(1).json");
    EXPECT_EQ(cfg.status, 200);
    EXPECT_EQ(cfg.body, R"({"GamePlayBaseType":1})");
    // Percent-encoded parentheses must reach the same file as plain ones.
    EXPECT_EQ(svc_->Raw("/content/RemoteConfigData%281%29.json").body, R"({"GamePlayBaseType":1})");
    EXPECT_EQ(svc_->Raw("/content/bundles/msg1.bundle").body, std::string("\x00\x01\x02", 3));
    // Absent files, climbing paths, hidden files, links and directories all get the same 404, so
    // the answer does not tell which of them exist.
    for (const char* path : {"/content/MessagesItemList.json", "/content/../outside.txt", "/content/%2e%2e/outside.txt",
                             "/content/bundles/../../outside.txt", "/content/.secret", "/content/link.txt",
                             "/content/linkdir/outside.txt", "/content/bundles", "/content/bundles/"}) {
        EXPECT_EQ(svc_->Raw(path).status, 404) << path;
    }
}

// These pages are compared with the real system clock. It is read once before the requests, and
// the five seconds of tolerance leave room for the requests that follow.
TEST_F(ContentTest, TimePagesGiveTheCurrentUtcTime) {
    auto now = std::chrono::system_clock::now();
    for (const char* path : {"/Time.aspx", "/worldtime/api/timezone/etc/utc", "/api/timezone/etc/utc"}) {
        Answer a = svc_->Raw(path);
        ASSERT_EQ(a.status, 200) << path;
        auto j = nlohmann::json::parse(a.body);
        std::string dt = j.at("datetime");
        // The length is 19 for date and time, 7 for the point and six digits, and 6 for the
        // offset, which therefore starts at index 26.
        ASSERT_EQ(dt.size(), 32u) << dt;  // 2026-12-30T19:10:17.123456+00:00
        EXPECT_EQ(dt.substr(26), "+00:00");
        // Only the first 19 characters are parsed, so the fraction is dropped and the comparison
        // is in whole seconds.
        auto secs = ParseIsoUtc(dt.substr(0, 19));
        ASSERT_TRUE(secs) << dt;
        auto expect = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
        EXPECT_NEAR(static_cast<double>(*secs), static_cast<double>(expect), 5.0) << path;
    }
    EXPECT_EQ(svc_->Raw("/time-site/").status, 200);
}

}  // namespace
}  // namespace zsvc::test
