#pragma once
// HTTP requests driven from the frame loop. Transfers run on libcurl's multi
// interface: WebRequestLoop::Poll() (the network phase of every frame) moves every
// transfer on without blocking and completes the finished ones, so a frame never
// waits on the network and no thread of ours is involved.
//
//   auto req = engine::WebRequest::Get("http://127.0.0.1:9000/TestConnection");
//   req->timeout = 5;
//   co_await req->SendWebRequest();          // resumes in a later network phase
//   if (req->result() == engine::WebRequest::Result::Success) use(req->text());
//
// A request in flight is kept alive by the loop until it completes; dropping the
// caller's reference does not cancel it (Abort() does).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/AsyncOperation.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // no answer: refused, unreachable, timed out, cut off mid-reply
        ProtocolError,        // the peer answered with an HTTP error status (>= 400)
        DataProcessingError,  // the reply could not be taken (too large)
    };

    static constexpr std::size_t kDefaultMaxBodyBytes = 8u * 1024 * 1024;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST whose body is sent as given, with the header Content-Type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    std::string method = "GET";
    std::string url;
    std::string uploadBody;
    int timeout = 0;       // whole-request limit in seconds; 0 = none
    bool keepBody = true;  // false: the body is read and dropped (probes)
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    int redirectLimit = 32;

    void SetRequestHeader(std::string name, std::string value);

    // Starts the transfer (once; later calls return the same operation). The
    // operation completes in the network phase of a later frame, whatever the outcome.
    AsyncOperation<void> SendWebRequest();
    // Ends the transfer now as a connection error "Request aborted".
    void Abort();

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    long responseCode() const { return responseCode_; }
    // Empty on success; otherwise what went wrong ("Request timeout", "HTTP/1.1 404 Not Found", ...).
    const std::string& error() const { return error_; }
    const std::string& text() const { return body_; }
    const std::string& statusLine() const { return statusLine_; }

private:
    friend class WebRequestLoop;
    friend struct WebRequestCurl;
    explicit WebRequest(std::string url);

    void finish(Result result, std::string error);

    std::vector<std::pair<std::string, std::string>> headers_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::string statusLine_;
    bool started_ = false;
    bool overflow_ = false;
    void* easy_ = nullptr;        // CURL*
    void* headerList_ = nullptr;  // curl_slist*
    std::vector<char> errorBuffer_;
    AsyncOperation<void> op_;
};

class WebRequestLoop {
public:
    // Moves every transfer on and completes the finished ones. Never blocks.
    static void Poll();
    // Registers Poll() in the engine's network phase (again after Engine::Reset).
    static void EnsureFrameHook();
    static int InFlight();
    // Aborts every transfer (they complete as connection errors).
    static void AbortAll();
    // Forgets the cookies the transfers have received.
    static void ClearCookieCache();

    // Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - _ . ~
    static std::string EscapeURL(std::string_view text);
};

}  // namespace engine
