/*
 * Posts the log to the collector piece by piece, in a loop that runs for the component's lifetime.
 * Each round reads the stored offset, gathers whole lines from there, posts them, and moves the
 * offset on only after an answer that settles the batch. The log file is the queue and the offset
 * file the only record of progress, so nothing pending is held in memory between rounds.
 */
#include "ads_analytics/AnalyticsUploader.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <utility>

#include "ads_analytics/AnalyticsEventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"

AnalyticsUploader* AnalyticsUploader::instance = nullptr;

namespace {
std::filesystem::path OffsetPath() {
    return AnalyticsEventLog::Path().parent_path() / AnalyticsUploader::kOffsetFileName;
}

// Which file the log is: its first line (an event with its time to the millisecond).
// A rotated or replaced log begins otherwise, whatever its size.
unsigned long long LogIdentity() {
    std::ifstream in(AnalyticsEventLog::Path(), std::ios::binary);
    std::string first;
    std::getline(in, first);
    return static_cast<unsigned long long>(std::hash<std::string>{}(first));
}
}  // namespace

void AnalyticsUploader::Install(std::string collectorUrl) {
    // A live uploader just takes the new address, which SendOnce reads at the start of its next
    // round; one already being destroyed is not reused.
    if (instance && !instance->isDestroying()) {
        instance->collectorUrl = std::move(collectorUrl);
        return;
    }
    auto* go = engine::GameObject::Create("AnalyticsUploader");
    engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<AnalyticsUploader>()->collectorUrl = std::move(collectorUrl);
}

void AnalyticsUploader::Awake() {
    PublishAs(instance);
    engine::RunTask(loop(), this);
}

// Falls back to 0, the start of the log, when the offset file is missing or unreadable, the log
// has no size, or the record does not fit it: a stored 5000 against a log of 1200 bytes must
// belong to another file.
std::uintmax_t AnalyticsUploader::SentOffset() {
    std::ifstream in(OffsetPath());
    std::uintmax_t offset = 0;
    unsigned long long identity = 0;
    if (!(in >> offset >> identity)) return 0;
    std::error_code ec;
    const auto size = std::filesystem::file_size(AnalyticsEventLog::Path(), ec);
    // Another file (rotated or replaced) starts over.
    return ec || offset > size || identity != LogIdentity() ? 0 : offset;
}

// Writes beside the real file and renames over it, so a reader finds either the old record or the
// new one. If the rename fails, the old offset stays and the same lines are read again next round.
void AnalyticsUploader::storeOffset(std::uintmax_t offset) {
    const std::filesystem::path path = OffsetPath();
    const std::filesystem::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << offset << " " << LogIdentity() << "\n";
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
}

// With a log of "{a}\n{b}\n{c" and offset 0, the body is the first two lines and *end is 8; "{c"
// is left for a later call. A log that cannot be opened gives an empty body and *end equal to
// offset.
std::string AnalyticsUploader::NextBatch(std::uintmax_t offset, std::uintmax_t* end) {
    *end = offset;
    std::ifstream in(AnalyticsEventLog::Path(), std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(offset));
    std::string body, line;
    int lines = 0;
    while (lines < kMaxLines && std::getline(in, line)) {
        if (in.eof()) break;  // a line still being written (no newline yet) waits
        *end += line.size() + 1;
        // A blank line moves *end but is neither sent nor counted towards kMaxLines.
        if (line.empty()) continue;
        body += line;
        body += '\n';
        ++lines;
    }
    return body;
}

engine::Task AnalyticsUploader::SendOnce() {
    // sending_ stays set across the co_await below, so a call made while a post is in flight
    // returns at once and does not send the same lines again. Each later exit has to clear it.
    if (sending_ || collectorUrl.empty()) co_return;
    sending_ = true;
    std::uintmax_t end = 0;
    const std::uintmax_t start = SentOffset();
    const std::string body = NextBatch(start, &end);
    if (body.empty()) {
        // Only blank lines were found: store the position so they are not read again.
        if (end != start) storeOffset(end);
        sending_ = false;
        co_return;
    }
    auto req = engine::WebRequest::Post(collectorUrl, body, "application/x-ndjson");
    req->timeout = kTimeoutSeconds;
    engine::WebRequestLoop::EnsureFrameHook();
    auto sent = req->SendWebRequest();
    co_await sent;
    if (req->result() == engine::WebRequest::Result::Success) {
        storeOffset(end);
        ++delivered;
    } else if (req->responseCode() == 400) {
        // The collector will never take this batch: skip it rather than block the rest.
        engine::Log::Warning("analytics: the collector refused a batch (" + req->text() + "); skipped");
        storeOffset(end);
    } else {
        // The offset is left alone, so the next round starts at the same byte and picks these
        // lines up again.
        engine::Log::Info("analytics: collector not reached (" + req->error() + "); later");
    }
    sending_ = false;
}

engine::Task AnalyticsUploader::loop() {
    for (;;) {
        // Waiting comes first, so the first post is made one interval after start, and the next
        // wait begins only when the round has finished.
        co_await engine::SecondsRealtime{kIntervalSeconds};
        auto round = SendOnce();
        co_await round;
    }
}
