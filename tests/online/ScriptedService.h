/*
 * Answers each GET and POST that reaches a TestPeer from a table keyed by path, and records the
 * request before replying. The test fills the table and reads the record while the peer's server
 * handles requests, so one mutex guards both. The handler keeps a pointer to this object, which
 * must therefore live as long as the peer serves.
 */
#pragma once
// Scripted replies for a TestPeer: a reply per path (status and body), and a record
// of every request the peer received (path, raw query target, account header, body).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "net/TestPeer.h"

class ScriptedService {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };
    struct Seen {
        std::string path;
        std::string target;
        std::string token;
        std::string contentType;
        std::string body;
    };

    explicit ScriptedService(TestPeer& peer) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            bool found = false;
            {
                // The reply is copied out under the lock so that the delay below runs without it:
                // a slow reply holds up neither Set nor seen.
                std::lock_guard lock(m_);
                seen_.push_back({req.path, req.target, req.get_header_value("X-Zerafin-Account-Token"),
                                 req.get_header_value("Content-Type"), req.body});
                auto it = replies_.find(req.path);
                if (it != replies_.end()) {
                    reply = it->second;
                    found = true;
                }
            }
            if (reply.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            // A path without an entry gets 404 and a JSON string, and is in the record all the
            // same.
            res.status = found ? reply.status : 404;
            res.set_content(found ? reply.body : "\"not-found\"", "application/json");
        };
        peer.server.Get(".*", handler);
        peer.server.Post(".*", handler);
    }

    void Set(const std::string& path, int status, std::string body, int delayMs = 0) {
        std::lock_guard lock(m_);
        replies_[path] = Reply{status, std::move(body), delayMs};
    }
    void Op(const std::string& op, std::string body, int status = 200) {
        Set("/Services/ZerafinService.svc/" + op, status, std::move(body));
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(m_);
        return seen_;
    }
    Seen last() const {
        std::lock_guard lock(m_);
        return seen_.empty() ? Seen{} : seen_.back();
    }
    // Drops the record only; the scripted replies stay.
    void Clear() {
        std::lock_guard lock(m_);
        seen_.clear();
    }

private:
    mutable std::mutex m_;
    std::map<std::string, Reply> replies_;
    std::vector<Seen> seen_;
};
