// The event log's batches to the service's collector: each line delivered once, kept
// when the collector is down or failing, skipped when refused, a line still being
// written left for later, and a rotated log started over.
#include "ads_analytics/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "ads_analytics/AnalyticsEventLog.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "net/TestPeer.h"
#include "shell/TestStore.h"

namespace {

// Uses the real log file and a local HTTP server. The handler runs on the server's threads while
// the test drives the uploader's coroutine frame by frame, so posts is reached under the mutex.
class Uploader : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetFile(store.dir / "zerafin.log");
        peer.server.Post("/analytics/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m);
            // Recorded whatever status is returned, so failed and refused attempts count in Posts
            // too.
            posts.push_back(req.body);
            res.status = status;
            res.set_content(status == 200 ? "1" : "\"bad-request: event 1: event\"", "application/json");
        });
        AnalyticsUploader::Install(peer.base() + "analytics/events");
    }
    void TearDown() override { engine::Log::SetFile({}); }

    void Round() {
        auto* up = AnalyticsUploader::instance;
        bool done = false;
        // The lambda captures nothing: its object is gone after this statement while the coroutine
        // may still be suspended. Parameters are copied into the coroutine's frame and stay valid.
        engine::RunTask([](AnalyticsUploader* u, bool* d) -> engine::Task {
            auto t = u->SendOnce();
            co_await t;
            *d = true;
        }(up, &done));
        // Each pass steps one frame, to let the coroutine go on, and sleeps 1 ms of real time, to
        // let the server answer. A round therefore gets at least 3 s before it counts as stuck.
        for (int i = 0; i < 3000 && !done; ++i) {
            driver.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
    static void Event(const std::string& name) { AnalyticsEventLog::Write("Firebase", name, {{"k", "v"}}); }
    // Returns a copy, so the caller can read it after the lock is released.
    std::vector<std::string> Posts() {
        std::lock_guard lock(m);
        return posts;
    }
    // Counts newlines, so a line without its end is not counted.
    static int Lines(const std::string& body) { return static_cast<int>(std::count(body.begin(), body.end(), '\n')); }

    TestStore store{"uploader"};
    engine::HeadlessDriver driver;
    TestPeer peer;
    std::mutex m;
    std::vector<std::string> posts;
    int status = 200;
};

TEST_F(Uploader, EachLineGoesOnceAndFailuresKeepItForLater) {
    Event("a");
    Event("b");
    Round();
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Lines(Posts()[0]), 2);
    EXPECT_NE(Posts()[0].find("\"event\":\"a\""), std::string::npos);
    Round();
    EXPECT_EQ(Posts().size(), 1u) << "nothing new, nothing sent";

    Event("c");
    // A server error means try later: the line stays due and goes out again in the next round.
    status = 500;
    Round();
    status = 200;
    Round();
    ASSERT_EQ(Posts().size(), 3u);
    EXPECT_EQ(Posts()[1], Posts()[2]) << "the failed batch is sent again, whole";
    EXPECT_EQ(Lines(Posts()[2]), 1);

    Event("d");
    // 400 refuses the content, so sending it again would not help.
    status = 400;
    Round();
    status = 200;
    Event("e");
    Round();
    // The five posts are a with b, c failed, c again, d refused, and e, so index 4 is the batch
    // after the refusal.
    ASSERT_EQ(Posts().size(), 5u);
    EXPECT_EQ(Posts()[4].find("\"event\":\"d\""), std::string::npos) << "a refused batch is skipped";
    EXPECT_NE(Posts()[4].find("\"event\":\"e\""), std::string::npos);
}

TEST_F(Uploader, AHalfWrittenLineWaitsAndARotatedLogStartsOver) {
    Event("a");
    {
        // The inner block closes the stream, which puts the partial line in the file before the
        // round reads it.
        std::ofstream out(AnalyticsEventLog::Path(), std::ios::app);
        out << R"({"time":"x","service":"Firebase","event":"half")";  // no newline yet
    }
    Round();
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Lines(Posts()[0]), 1);
    EXPECT_EQ(Posts()[0].find("half"), std::string::npos);

    // Stands in for a rotation: the next event begins a new file, and the position reached in the
    // old one must not hide it.
    std::filesystem::remove(AnalyticsEventLog::Path());
    Event("z");
    Round();
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_NE(Posts()[1].find("\"event\":\"z\""), std::string::npos);
}

TEST_F(Uploader, AnUnreachableCollectorKeepsEverything) {
    const std::string base = peer.base();
    peer.server.stop();
    Event("a");
    Round();
    // Nothing was delivered, so the position stays at the start of the log and the line is still
    // due.
    EXPECT_EQ(AnalyticsUploader::SentOffset(), 0u);
}

}  // namespace
