/*
 * Runs HTTP requests through one libcurl multi handle without blocking the frame. SendWebRequest
 * sets up an easy handle and adds it to the multi; Poll, hooked into the Network phase, moves the
 * transfers on, during which libcurl calls OnHeader and OnBody. When a transfer ends, Poll picks
 * the result and finish completes the operation. The live map holds a shared_ptr to each running
 * request, so a request survives even if its caller drops it.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct Multi {
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<WebRequest>> live;
    HookId hook = 0;
    bool hooked = false;

    // The share handle gives all requests common cookies and DNS results. It has no lock
    // callbacks, so requests must be used from a single thread.
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        if (!multi || !share) throw std::runtime_error("libcurl could not be initialised");
    }
};

Multi& M() {
    static Multi m;
    return m;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

struct WebRequestCurl {
    // Returning n tells libcurl the data was taken, even when keepBody is off and it is dropped.
    // With a limit of 10 bytes and 8 held, a chunk of 4 sets overflow_ and stops the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        if (!r->keepBody) return n;
        if (r->body_.size() + n > r->maxBodyBytes) {
            r->overflow_ = true;
            return 0;  // makes libcurl stop with a write error
        }
        r->body_.append(data, n);
        return n;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        // Each reply in a redirect chain begins with its own status line, so the last one wins:
        // after a 302 and then a 200, statusLine_ holds the 200 line.
        if (line.starts_with("HTTP/")) {
            r->statusLine_ = Trim(std::string(line));
            r->body_.clear();  // a redirect's body is not the reply
        }
        return n;
    }
};

WebRequest::WebRequest(std::string u) : url(std::move(u)) {}

// The easy handle must leave the multi before it is cleaned up, and the header list is freed last
// because libcurl uses it without copying.
WebRequest::~WebRequest() {
    if (easy_) {
        curl_multi_remove_handle(M().multi, static_cast<CURL*>(easy_));
        curl_easy_cleanup(static_cast<CURL*>(easy_));
    }
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

// Requests are made inside a shared_ptr because SendWebRequest and Abort call shared_from_this.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
    auto r = Get(std::move(url));
    r->method = "POST";
    r->uploadBody = std::move(body);
    r->SetRequestHeader("Content-Type", std::string(contentType));
    return r;
}

// Replaces the value when the name matches exactly, letter case included; otherwise adds a header.
// Setting Content-Type after Post therefore overrides the one Post chose.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    for (auto& h : headers_)
        if (h.first == name) {
            h.second = std::move(value);
            return;
        }
    headers_.emplace_back(std::move(name), std::move(value));
}

// Sends once; later calls return the same operation. Failures to start are reported through that
// operation too, not thrown.
AsyncOperation<void> WebRequest::SendWebRequest() {
    if (started_) return op_;
    started_ = true;
    auto& m = M();
    WebRequestLoop::EnsureFrameHook();

    CURL* easy = curl_easy_init();
    if (!easy) {
        finish(Result::ConnectionError, "Cannot create the request");
        return op_;
    }
    easy_ = easy;
    // libcurl writes its message here during the transfer, so the buffer belongs to the request
    // and must not be resized while it runs.
    errorBuffer_.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Both the first URL and redirects are limited to HTTP and HTTPS, so a reply cannot lead to
    // another protocol such as file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(redirectLimit));
    curl_easy_setopt(easy, CURLOPT_SHARE, m.share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestCurl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestCurl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Seconds to milliseconds: 5 becomes 5000. Zero or less sets no overall limit.
    if (timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout) * 1000L);
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data, so
        // uploadBody must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(uploadBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, uploadBody.data());
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    curl_slist* list = nullptr;
    // curl_slist_append copies the text, so the temporary string may go away.
    for (auto& [name, value] : headers_) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (method == "POST") list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
    headerList_ = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    if (curl_multi_add_handle(m.multi, easy) != CURLM_OK) {
        finish(Result::ConnectionError, "Cannot start the request");
        return op_;
    }
    m.live.emplace(easy, shared_from_this());
    return op_;
}

// Before sending there is no handle, and the request is just finished. After completion this does
// nothing.
void WebRequest::Abort() {
    if (isDone()) return;
    auto& m = M();
    // Erasing the live entry may drop the last other reference, so this one keeps the object alive
    // until finish returns.
    auto keep = shared_from_this();
    if (easy_) {
        curl_multi_remove_handle(m.multi, static_cast<CURL*>(easy_));
        m.live.erase(static_cast<CURL*>(easy_));
    }
    finish(Result::ConnectionError, "Request aborted");
}

// The first result stands; later calls are ignored. The body is kept for HTTP errors, since
// servers often explain them there, but dropped for other failures because it may be partial.
// Complete comes last so that code resumed by it sees the final fields.
void WebRequest::finish(Result result, std::string error) {
    if (isDone()) return;
    result_ = result;
    error_ = std::move(error);
    if (result != Result::Success && result != Result::ProtocolError) body_.clear();
    op_.Complete();
}

namespace {

std::string TransportError(CURLcode code, const char* buffer) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
        default: break;
    }
    // The buffer holds libcurl's detailed message, when there is one; otherwise the general text
    // for the code is used.
    std::string text = buffer && *buffer ? buffer : curl_easy_strerror(code);
    return Trim(text);
}

}  // namespace

void WebRequestLoop::Poll() {
    auto& m = M();
    if (m.live.empty()) return;
    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied out now, because msg is no longer valid once its handle is removed from the
        // multi.
        const CURLcode code = msg->data.result;
        auto it = m.live.find(easy);
        if (it == m.live.end()) continue;
        // The request leaves the live map before finish runs, so code resumed by the completion no
        // longer counts it in InFlight and can start new requests. The local pointer keeps it
        // alive meanwhile.
        std::shared_ptr<WebRequest> r = std::move(it->second);
        m.live.erase(it);
        curl_multi_remove_handle(m.multi, easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r->responseCode_ = status;
        if (code == CURLE_OK) {
            // For libcurl a 404 is a successful transfer, so HTTP errors are told apart by status,
            // with the status line as the error text.
            if (status >= 400) {
                std::string line = r->statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : r->statusLine_;
                r->finish(WebRequest::Result::ProtocolError, line);
            } else {
                r->finish(WebRequest::Result::Success, "");
            }
        } else if (r->overflow_) {
            // Tested before the general case because libcurl reports only a write error here,
            // which would hide the real cause.
            r->finish(WebRequest::Result::DataProcessingError,
                      "Response body exceeds " + std::to_string(r->maxBodyBytes) + " bytes");
        } else {
            r->finish(WebRequest::Result::ConnectionError, TransportError(code, r->errorBuffer_.data()));
        }
    }
}

void WebRequestLoop::EnsureFrameHook() {
    auto& m = M();
    // Adds the hook again if the engine no longer has it, and otherwise avoids polling twice a
    // frame.
    if (m.hooked && Engine::HasHook(m.hook)) return;
    m.hook = Engine::AddHook(FramePhase::Network, [] { Poll(); });
    m.hooked = true;
}

int WebRequestLoop::InFlight() { return static_cast<int>(M().live.size()); }

void WebRequestLoop::AbortAll() {
    auto& m = M();
    // Abort erases from the live map, so the requests are copied out before any is aborted.
    std::vector<std::shared_ptr<WebRequest>> all;
    for (auto& [easy, r] : m.live) all.push_back(r);
    for (auto& r : all) r->Abort();
}

// Cookies belong to the share, so a short-lived handle attached to it can clear them for all
// requests.
void WebRequestLoop::ClearCookieCache() {
    auto& m = M();
    CURL* easy = curl_easy_init();
    if (!easy) return;
    curl_easy_setopt(easy, CURLOPT_SHARE, m.share);
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(easy);
}

// Keeps letters, digits and - _ . ~ and writes each other byte as % and two hex digits. A space
// becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
std::string WebRequestLoop::EscapeURL(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Read as unsigned, so that bytes above 127 give an index from 0 to 15 after the shift.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace engine
