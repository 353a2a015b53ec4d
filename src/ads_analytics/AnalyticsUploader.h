#pragma once
// Sends the event log to the game service's events collector in batches:
//   POST <service>/analytics/events, body = lines of analytics.jsonl as written.
// What has been delivered is kept as a byte offset (and which file it is of) in
// "analytics.jsonl.sent" (written
// whole, then renamed), so a kill loses nothing and sends nothing twice beyond the
// batch in flight. A refused batch (400) is skipped with a log line; an unreachable
// service is tried again later. A rotated log starts the offset over.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

class AnalyticsUploader : public engine::Component {
public:
    static constexpr const char* kOffsetFileName = "analytics.jsonl.sent";
    static constexpr int kMaxLines = 500;
    static constexpr float kIntervalSeconds = 15.f;
    static constexpr int kTimeoutSeconds = 10;

    static AnalyticsUploader* instance;

    // Makes the uploader (kept across scenes) unless there is one.
    static void Install(std::string collectorUrl);

    std::string collectorUrl;  // ".../analytics/events"
    // Batches delivered in this run.
    int delivered = 0;

    static std::uintmax_t SentOffset();
    // The next batch from `offset`: whole lines only, at most kMaxLines; `end` is where
    // it stops.
    static std::string NextBatch(std::uintmax_t offset, std::uintmax_t* end);

    // One round now (tests); completes when the post has answered.
    engine::Task SendOnce();

    void Awake() override;

private:
    static void storeOffset(std::uintmax_t offset);
    engine::Task loop();
    bool sending_ = false;
};
