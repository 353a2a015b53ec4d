/*
 * Sends real HTTP requests over loopback and checks how each one ends: its result, status, text
 * and error. A peer on its own thread answers them, while the test thread drives the engine frame
 * by frame through PumpUntil, so a request moves on only as frames run. Raw peers and a closed
 * port supply the broken replies that a proper server would not give. The later tests cover the
 * request loop itself: frames that do not block, tasks that wait for a reply, aborts and URL
 * escaping.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Task.h"
#include "net/TestPeer.h"

namespace {

using engine::WebRequest;
using Result = WebRequest::Result;

// Googletest builds a new fixture for each test, so each one gets its own peer and port, and no
// route or pending reply is carried over.
class WebRequestTest : public ::testing::Test {
protected:
    // The peer is already listening when this runs, since its constructor starts the thread. The
    // routes still come in time, because no request is sent before SetUp returns.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Engine::Reset();
        peer.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\"123\"", "application/json");
        });
        // Joins two headers and the body with "|", so that one comparison in the test covers all
        // three.
        peer.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" + req.body,
                "text/plain");
        });
        peer.server.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("v"), "text/plain");
        });
        // The number in the path becomes the reply's status, so /status/404 answers 404. The body
        // is deliberately not empty, which is why the fault test does not expect empty text for
        // these replies.
        peer.server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("failure page", "text/plain");
        });
        // The 2.5 seconds must stay above the 1 second timeout of the "slow" fault case and below
        // the 10 seconds that the frame test allows.
        peer.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        // 65536 bytes, far above the limit of 1024 that the "huge" case sets.
        peer.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        peer.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    }
    // Ends what is still in flight before the engine is reset. The peer is a member, so it is
    // destroyed only after this.
    void TearDown() override {
        engine::WebRequestLoop::AbortAll();
        engine::Engine::Reset();
    }

    // Sends the request and runs frames until it is done, for at most PumpUntil's default of 10
    // seconds. The check is not fatal: after a time-out the same request comes back unfinished and
    // the caller's own checks run on it.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> r) {
        r->SendWebRequest();
        EXPECT_TRUE(PumpUntil([&] { return r->isDone(); }));
        return r;
    }

    TestPeer peer;
};

TEST_F(WebRequestTest, GetAndPostCarryBodiesAndHeaders) {
    auto get = Run(WebRequest::Get(peer.base() + "hello"));
    EXPECT_EQ(get->result(), Result::Success);
    EXPECT_EQ(get->responseCode(), 200);
    EXPECT_EQ(get->text(), "\"123\"");
    EXPECT_EQ(get->error(), "");

    auto post = WebRequest::Post(peer.base() + "echo", "{\"a\":\"زرافین\"}", "application/json");
    post->SetRequestHeader("X-Token", "t1");
    Run(post);
    EXPECT_EQ(post->result(), Result::Success);
    EXPECT_EQ(post->text(), "application/json|t1|{\"a\":\"زرافین\"}");

    // The peer answers with a redirect to /hello, so getting that route's body proves that the
    // redirect was followed.
    auto moved = Run(WebRequest::Get(peer.base() + "moved"));
    EXPECT_EQ(moved->result(), Result::Success);
    EXPECT_EQ(moved->text(), "\"123\"");
}

TEST_F(WebRequestTest, FaultsEndAsErrorsWithTheirText) {
    // Promises 100 bytes but sends 9 and closes, so the reply has a valid head and an incomplete
    // body. The three raw peers must live until the last case has run.
    RawPeer truncated("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part");
    RawPeer garbage("this is not http at all\r\n\r\n");
    RawPeer silentClose("");
    struct Case {
        std::string name;
        std::string url;
        int timeout;
        std::size_t maxBody;
        Result result;
        std::string error;  // exact text, or "" to check only that one is given
    };
    const std::vector<Case> cases = {
        {"404", peer.base() + "status/404", 5, WebRequest::kDefaultMaxBodyBytes, Result::ProtocolError,
         "HTTP/1.1 404 Not Found"},
        {"500", peer.base() + "status/500", 5, WebRequest::kDefaultMaxBodyBytes, Result::ProtocolError,
         "HTTP/1.1 500 Internal Server Error"},
        {"refused", ClosedBase() + "x", 5, WebRequest::kDefaultMaxBodyBytes, Result::ConnectionError,
         "Cannot connect to destination host"},
        {"slow", peer.base() + "slow", 1, WebRequest::kDefaultMaxBodyBytes, Result::ConnectionError, "Request timeout"},
        {"huge", peer.base() + "huge", 5, 1024, Result::DataProcessingError, "Response body exceeds 1024 bytes"},
        {"truncated", truncated.base() + "x", 5, WebRequest::kDefaultMaxBodyBytes, Result::ConnectionError, ""},
        {"garbage", garbage.base() + "x", 5, WebRequest::kDefaultMaxBodyBytes, Result::ConnectionError, ""},
        {"closed", silentClose.base() + "x", 5, WebRequest::kDefaultMaxBodyBytes, Result::ConnectionError, ""},
    };
    // One request at a time, with the limits set before it is sent. The trace adds the case name
    // to any failure, including one inside Run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = WebRequest::Get(c.url);
        r->timeout = c.timeout;
        r->maxBodyBytes = c.maxBody;
        Run(r);
        EXPECT_EQ(r->result(), c.result);
        if (c.error.empty()) {
            EXPECT_FALSE(r->error().empty());
        } else {
            EXPECT_EQ(r->error(), c.error);
        }
        // Failures other than a status error must leave no partial text behind, not even the 9
        // bytes that the truncated peer did send.
        if (c.result != Result::ProtocolError) {
            EXPECT_EQ(r->text(), "");
        }
    }
}

// Calls RunFrame directly, without PumpUntil's pauses, so the five frames take far less time than
// the peer's 2.5 second sleep. A frame that waited for the reply would find the request done.
TEST_F(WebRequestTest, AFrameNeverWaitsForTheReply) {
    auto r = WebRequest::Get(peer.base() + "slow");
    r->timeout = 10;
    r->SendWebRequest();
    for (int i = 0; i < 5; ++i) engine::Engine::RunFrame();
    // Five frames ran while the peer sleeps; the request is still on its way.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(engine::WebRequestLoop::InFlight(), 1);
    EXPECT_TRUE(PumpUntil([&] { return r->isDone(); }));
    EXPECT_EQ(r->text(), "late");
}

// Records one entry before the wait and one after it, the second with the phase in which the task
// resumed. The request is taken by value so that it lives across the suspension; `seen` is a plain
// pointer and must outlive the task.
engine::Task AwaitInTask(std::shared_ptr<WebRequest> r, std::vector<std::string>* seen) {
    seen->push_back("sent");
    co_await r->SendWebRequest();
    seen->push_back(std::string(engine::Engine::phase() == engine::FramePhase::Network ? "network:" : "other:") +
                    r->text());
}

TEST_F(WebRequestTest, AnAwaitingTaskResumesInTheNetworkPhaseAndTheLoopKeepsTheRequest) {
    std::vector<std::string> seen;
    engine::RunTask(AwaitInTask(WebRequest::Get(peer.base() + "hello"), &seen));
    // The caller kept no reference: the loop holds the request until it ends.
    EXPECT_EQ(engine::WebRequestLoop::InFlight(), 1);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], "network:\"123\"");
    EXPECT_EQ(engine::WebRequestLoop::InFlight(), 0);
}

TEST_F(WebRequestTest, KeepBodyFalseDropsTheBodyAndAbortEndsAtOnce) {
    auto probe = WebRequest::Get(peer.base() + "hello");
    probe->keepBody = false;
    Run(probe);
    EXPECT_EQ(probe->result(), Result::Success);
    EXPECT_EQ(probe->text(), "");

    auto slow = WebRequest::Get(peer.base() + "slow");
    bool completed = false;
    // The callback must run inside Abort itself: no frame runs between the abort and the check of
    // `completed`.
    slow->SendWebRequest().OnCompleted([&] { completed = true; });
    slow->Abort();
    EXPECT_TRUE(completed);
    EXPECT_EQ(slow->result(), Result::ConnectionError);
    EXPECT_EQ(slow->error(), "Request aborted");
    EXPECT_EQ(engine::WebRequestLoop::InFlight(), 0);
}

// Escaping works on UTF-8 bytes, not letters: the four Persian letters are two bytes each and give
// eight escapes. A space becomes %20 and a literal plus becomes %2B, so the two cannot be confused
// when decoded.
TEST_F(WebRequestTest, EscapeURLKeepsOnlyUnreservedCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc-_.~XYZ09", "abc-_.~XYZ09"},
        {"a&b+c d=e", "a%26b%2Bc%20d%3De"},
        {"x@y.com?#/", "x%40y.com%3F%23%2F"},
        {"سلام", "%D8%B3%D9%84%D8%A7%D9%85"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(engine::WebRequestLoop::EscapeURL(in), out) << in;
    // What the peer decodes is what was meant.
    auto r = Run(WebRequest::Get(peer.base() + "query?v=" + engine::WebRequestLoop::EscapeURL("a&b+c d")));
    EXPECT_EQ(r->text(), "a&b+c d");
}

}  // namespace
