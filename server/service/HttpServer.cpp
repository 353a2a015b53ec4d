/*
 * Turns HTTP requests into calls on the game service, the ad source and the analytics collector,
 * and writes their replies back as JSON. The constructor configures the httplib server and
 * registers the routes; Start then binds the port and runs the accept loop on its own thread, Stop
 * ends that loop, and Wait or the destructor joins the thread. A fault hook runs ahead of routing
 * and can delay a request or answer it in place of its route. Fault settings are shared between
 * request threads and SetFaults, so they are read and replaced under one mutex.
 */
#include "service/HttpServer.h"

#include <httplib.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "service/Util.h"

namespace zsvc {
namespace {

constexpr const char* kServicePrefix = "/Services/ZerafinService.svc/";
constexpr const char* kJson = "application/json; charset=utf-8";

// The body is already JSON text and goes out unchanged; Retry-After appears only when the reply
// carries a positive wait.
void Send(httplib::Response& res, const Reply& r) {
    res.status = r.status;
    if (r.retryAfter > 0) res.set_header("Retry-After", std::to_string(r.retryAfter));
    res.set_content(r.body, kJson);
}

std::string ClientAddress(const httplib::Request& req, bool trustForwarded) {
    if (trustForwarded && req.has_header("X-Forwarded-For")) {
        std::string v = req.get_header_value("X-Forwarded-For");
        // Without a comma, find gives npos and substr keeps the whole value. "a, b" yields "a"; a
        // blank first entry falls through to the socket's own address.
        auto comma = v.find(',');
        v = v.substr(0, comma);
        auto b = v.find_first_not_of(' ');
        auto e = v.find_last_not_of(' ');
        if (b != std::string::npos) return v.substr(b, e - b + 1);
    }
    return req.remote_addr;
}

// The text and the optional Unix seconds come from one clock reading, so they cannot disagree
// across a second boundary.
std::string UtcNowIso(std::int64_t* unixOut) {
    auto now = std::chrono::system_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::int64_t secs = us / 1000000;
    if (unixOut) *unixOut = secs;
    std::string base = IsoUtc(secs);  // "...Z"
    char frac[16];
    // Zero padding keeps the fraction correct: 5000042 microseconds give 5 seconds and ".000042",
    // where unpadded digits would read as ".42".
    std::snprintf(frac, sizeof frac, ".%06lld", static_cast<long long>(us % 1000000));
    return base.substr(0, base.size() - 1) + frac + "+00:00";
}

// A content name is a relative path of plain components; nothing may climb out of
// the content folder or reach a hidden file.
bool SafeContentName(const std::string& name) {
    // A leading slash must be refused here because joining an absolute path to the content folder
    // would discard the folder.
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    std::stringstream ss(name);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // The leading-dot test covers "." and ".." as well as hidden names; an empty part comes
        // from a doubled slash, as in "a//b".
        if (part.empty() || part.front() == '.') return false;
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // refused as control characters.
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
    }
    // getline yields no empty last part for "a/", so a trailing slash passes the loop and has to
    // be caught here.
    return name.back() != '/';
}

}  // namespace

// Analytics takes its time from the game service's clock, through a lambda holding a reference, so
// the service must outlive this object.
HttpServer::HttpServer(const ServiceConfig& config, GameService& service)
    : config_(config),
      service_(service),
      ads_(config),
      analytics_(service.storage(), config, [&service] { return service.NowSeconds(); }),
      http_(std::make_unique<httplib::Server>()),
      faults_(config.faults) {
    int threads = config.threads;
    // The library calls this factory when it starts listening and takes ownership of the pool it
    // returns.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_keep_alive_timeout(config.keepAliveSeconds);
    http_->set_keep_alive_max_count(static_cast<size_t>(config.keepAliveMaxRequests));
    http_->set_payload_max_length(config.maxBodyBytes);
    http_->set_read_timeout(10, 0);
    // Replies are small and go out in pieces (headers, body): without this, Nagle and
    // the peer's delayed ACK add 40 ms to a keep-alive request.
    http_->set_tcp_nodelay(true);
    // The library listens with a backlog of 5: a burst of players connecting at once
    // would see dropped SYNs and a one-second retry. The socket is remembered here and
    // listen() is called again with a real backlog once it is bound.
    http_->set_socket_options([this](int sock) {
        // Installing this callback replaces the library's default one, so address reuse has to be
        // set here. It lets a restart bind the port while old connections are still in TIME_WAIT.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    http_->set_write_timeout(10, 0);
    if (config.accessLog) {
        // Query values (device ids, addresses, codes) and tokens never reach the log.
        http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // The path excludes the query string. The line is built whole and written with one
            // call, so lines from parallel requests do not mix.
            std::string line = UtcNowIso(nullptr) + " " + req.remote_addr + " " + req.method + " " + req.path + " " +
                               std::to_string(res.status) + " " + std::to_string(res.body.size()) + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
        });
    }
    Routes();
}

// Stop has to come before the join, which would otherwise wait on a loop that is still running.
// Destroying a thread that is still joinable would terminate the process.
HttpServer::~HttpServer() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

void HttpServer::SetFaults(const FaultConfig& f) {
    std::lock_guard lock(faultMutex_);
    faults_ = f;
    // Restarting the count makes "every" count from the first matching request after the change.
    faultCounter_ = 0;
}

// Returns true when the response is already filled in and routing must be skipped. The untyped
// pointer must refer to an httplib::Response.
bool HttpServer::ApplyFault(const std::string& path, void* resp) {
    auto& res = *static_cast<httplib::Response*>(resp);
    FaultConfig f;
    {
        // Copying under the lock gives the request one consistent set of settings and frees the
        // mutex before a delay sleeps.
        std::lock_guard lock(faultMutex_);
        f = faults_;
    }
    // The control path is exempt, so an active fault can still be switched off through it.
    if (f.mode == FaultMode::None || path == "/_fault") return false;
    if (!f.pathPrefix.empty() && path.rfind(f.pathPrefix, 0) != 0) return false;
    // Only requests that pass the path filter advance the counter. With every = 3, matching
    // requests 3, 6 and 9 are hit; the lower bound of 1 prevents a division by zero.
    if (++faultCounter_ % static_cast<unsigned long>(std::max(1, f.every)) != 0) return false;
    switch (f.mode) {
        case FaultMode::None: return false;
        case FaultMode::Delay:
            std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));
            return false;  // then answered normally
        case FaultMode::Status500:
        case FaultMode::Status404:
            res.status = f.mode == FaultMode::Status500 ? 500 : 404;
            res.set_content(JsonString("injected-fault"), kJson);
            return true;
        case FaultMode::Garbage: {
            // Seeding from the counter varies the junk between hits, yet repeats the same series
            // after a reset when requests come one at a time.
            std::minstd_rand rng(static_cast<unsigned>(faultCounter_.load()));
            std::string junk(512, '\0');
            for (char& c : junk) c = static_cast<char>(0x80 | (rng() & 0x7f));  // never valid JSON
            res.status = 200;
            res.set_content(junk, kJson);
            return true;
        }
        case FaultMode::Truncated: {
            // The headers announce 4096 bytes. The first call, at offset 0, sends 2048; the next
            // arrives at offset 2048 and fails, leaving the client with half the promised body.
            const std::size_t announced = 4096;
            res.status = 200;
            res.set_content_provider(announced, kJson, [announced](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= announced / 2) return false;  // closes the connection
                std::string half(announced / 2, '"');
                sink.write(half.data(), half.size());
                return true;
            });
            return true;
        }
        case FaultMode::Huge: {
            std::size_t total = f.hugeBytes;
            res.status = 200;
            res.set_content_provider(total, "application/octet-stream",
                                     [total](size_t offset, size_t, httplib::DataSink& sink) {
                                         // One shared 64 KiB block is sent repeatedly, so memory
                                         // use does not grow with the total. A total of 100000
                                         // goes out as 65536 and then 34464 bytes.
                                         static const std::string chunk(64 * 1024, 'x');
                                         size_t n = std::min(chunk.size(), total - offset);
                                         sink.write(chunk.data(), n);
                                         return true;
                                     });
            return true;
        }
        case FaultMode::Close:
            res.status = 200;
            // The provider fails on its first call, so the client gets headers promising 1024
            // bytes and then no body.
            res.set_content_provider(1024, kJson, [](size_t, size_t, httplib::DataSink&) { return false; });
            return true;
    }
    return false;
}

void HttpServer::Routes() {
    auto& s = *http_;
    // Runs before a route is chosen, so a fault can also hit paths that have no route.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return ApplyFault(req.path, &res) ? httplib::Server::HandlerResponse::Handled
                                          : httplib::Server::HandlerResponse::Unhandled;
    });

    // Shared by the GET and POST routes. They capture it by copy, because this local is gone by
    // the time requests arrive.
    auto operation = [this](const httplib::Request& req, httplib::Response& res, const std::string& op) {
        Call call;
        call.op = op;
        for (const auto& [k, v] : req.params) call.query.emplace(k, v);  // first value wins
        call.token = req.get_header_value("X-Zerafin-Account-Token");
        call.client = ClientAddress(req, config_.trustForwardedFor);
        call.body = req.body;
        Send(res, service_.Handle(call));
    };
    // The whole path must match, so a name containing a digit or another slash reaches no
    // operation.
    const std::string opPattern = std::string(kServicePrefix) + "([A-Za-z]+)";
    s.Get(opPattern, [this, operation](const httplib::Request& req, httplib::Response& res) {
        std::string op = req.matches[1];
        // This operation is accepted only by POST. Other names, known or not, go on to Handle,
        // which decides the reply.
        if (op == "InsertUpdateUserData" && GameService::IsOperation(op)) {
            Send(res, StringReply("method-not-allowed: use POST", 405));
            return;
        }
        operation(req, res, op);
    });
    s.Post(opPattern, [operation](const httplib::Request& req, httplib::Response& res) {
        std::string op = req.matches[1];
        if (op != "InsertUpdateUserData") {
            // A known operation sent by the wrong method gets 405; an unknown name gets 404.
            Send(res, StringReply(GameService::IsOperation(op) ? "method-not-allowed: use GET" : "not-found",
                                  GameService::IsOperation(op) ? 405 : 404));
            return;
        }
        operation(req, res, op);
    });

    s.Get("/content/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        auto notFound = [&] { Send(res, StringReply("not-found", 404)); };
        if (!SafeContentName(name)) return notFound();
        std::filesystem::path root = config_.ContentDir();
        std::filesystem::path file = root / name;
        std::error_code ec;
        // symlink_status does not follow the last component, so a name that is itself a link is
        // not a regular file and gets 404.
        auto st = std::filesystem::symlink_status(file, ec);
        if (ec || !std::filesystem::is_regular_file(st)) return notFound();
        // A linked folder inside the content folder must not lead out of it either.
        auto realRoot = std::filesystem::canonical(root, ec);
        auto realFile = std::filesystem::canonical(file, ec);
        // The added slash makes this a whole-folder comparison: with root "/x/content", a file
        // under "/x/content2" does not match.
        if (ec || realFile.string().rfind(realRoot.string() + "/", 0) != 0) return notFound();
        std::ifstream in(file, std::ios::binary);
        if (!in) return notFound();
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool json = file.extension() == ".json";
        res.status = 200;
        res.set_content(std::move(data), json ? kJson : "application/octet-stream");
    });

    s.Get("/ads/request", [this](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> q;
        for (const auto& [k, v] : req.params) q.emplace(k, v);
        Reply r = ads_.Request(q);
        res.status = r.status;
        // A 204 reply must not carry a body, so only its status is set.
        if (r.status != 204) res.set_content(r.body, kJson);
    });
    s.Post("/analytics/events", [this](const httplib::Request& req, httplib::Response& res) {
        try {
            Send(res, analytics_.Collect(req.body, ClientAddress(req, config_.trustForwardedFor)));
        } catch (const std::exception& e) {
            std::cerr << "zerafin-service: analytics: " << e.what() << "\n";
            Send(res, StringReply("internal-error", 500));
        }
    });

    auto timePage = [](const httplib::Request&, httplib::Response& res) {
        nlohmann::json j{{"datetime", UtcNowIso(nullptr)}};
        res.set_content(j.dump(), kJson);
    };
    s.Get("/Time.aspx", timePage);
    auto worldTime = [](const httplib::Request&, httplib::Response& res) {
        std::int64_t unix = 0;
        std::string dt = UtcNowIso(&unix);
        nlohmann::json j{{"abbreviation", "UTC"},
                         {"datetime", dt},
                         {"timezone", "Etc/UTC"},
                         {"unixtime", unix},
                         {"utc_offset", "+00:00"}};
        res.set_content(j.dump(), kJson);
    };
    s.Get("/worldtime/api/timezone/etc/utc", worldTime);
    s.Get("/api/timezone/etc/utc", worldTime);
    for (const char* probe : {"/time-site/", "/store-site/", "/ad-site/"}) {
        s.Get(probe, [](const httplib::Request&, httplib::Response& res) {
            res.set_content("zerafin-service", "text/plain; charset=utf-8");
        });
    }

    // The control route is registered only when the configuration enables it; otherwise its path
    // is an ordinary 404.
    if (config_.faults.control) {
        s.Get("/_fault", [this](const httplib::Request& req, httplib::Response& res) {
            // Starts from the configured faults, not the active ones: an omitted delay_ms, every
            // or huge_bytes returns to its configured value, while an omitted mode means "none"
            // and an omitted path clears the prefix.
            FaultConfig f = config_.faults;
            f.control = true;
            try {
                f.mode = ParseFaultMode(req.has_param("mode") ? req.get_param_value("mode") : "none");
                if (req.has_param("path"))
                    f.pathPrefix = req.get_param_value("path");
                else
                    f.pathPrefix.clear();
                if (req.has_param("delay_ms")) f.delayMs = std::stoi(req.get_param_value("delay_ms"));
                if (req.has_param("every")) f.every = std::max(1, std::stoi(req.get_param_value("every")));
                if (req.has_param("huge_bytes"))
                    f.hugeBytes = static_cast<std::size_t>(std::stoll(req.get_param_value("huge_bytes")));
            } catch (const std::exception& e) {
                // A value that fails to parse ends here, before SetFaults, so the faults already
                // active stay in force.
                Send(res, StringReply(std::string("bad-request: ") + e.what(), 400));
                return;
            }
            SetFaults(f);
            Send(res, StringReply(FaultModeName(f.mode)));
        });
    }

    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for error statuses set by a route, so a body that is already
        // there must be kept.
        if (!res.body.empty()) return;
        const char* word = res.status == 404   ? "not-found"
                           : res.status == 413 ? "body-too-large"
                           : res.status == 414 ? "uri-too-long"
                           : res.status == 400 ? "bad-request"
                                               : "error";
        res.set_content(JsonString(word), kJson);
    });
    // Exception details go to the log only. Anything not derived from std::exception is not logged
    // but still produces a 500.
    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            std::cerr << "zerafin-service: " << req.path << ": " << e.what() << "\n";
        } catch (...) {}
        res.status = 500;
        res.set_content(JsonString("internal-error"), kJson);
    });
}

// Returns the port actually bound, which matters when the configured port is 0 and the system
// picks a free one. A bind failure throws before the thread is created.
int HttpServer::Start() {
    int port = config_.port;
    if (port == 0) {
        port = http_->bind_to_any_port(config_.host);
        if (port < 0) throw std::runtime_error("cannot bind " + config_.host);
    } else if (!http_->bind_to_port(config_.host, port)) {
        throw std::runtime_error("cannot bind " + config_.host + ":" + std::to_string(port));
    }
    // Binding has already run the socket callback, so the descriptor is known by now; a second
    // listen() on it replaces the backlog.
    if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    // Shared ownership keeps the flag valid for the thread, which writes it long after Start has
    // returned.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        http_->listen_after_bind();
        *ended = true;
    });
    // stop() only acts on a server that runs: a SIGTERM right after start-up would
    // otherwise be lost and the process would never end.
    while (!http_->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The finished thread is still joinable at this point; the destructor joins it.
    if (*ended) throw std::runtime_error("the HTTP server ended at start-up");
    return port;
}

// Only asks the accept loop to end; it does not join the thread.
void HttpServer::Stop() {
    if (http_) http_->stop();
}

// Blocks until the accept loop ends. Afterwards the thread is no longer joinable, so the
// destructor skips its own join.
void HttpServer::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace zsvc
