#pragma once
// The local event log that stands in for the analytics client libraries: every event
// the game would hand to Firebase, Crashlytics or Metrix becomes one JSON line in
// "analytics.jsonl" in the persistent data folder:
//
//   {"time":"2025-01-31T12:00:00.123Z","service":"Firebase","event":"level_start_OpenNewLevel",
//    "params":{"level_name":"1:Level 3"}}
//
// "time" is UTC wall-clock time with milliseconds; "params" always holds texts.
// Each line is flushed as it is written. The file is rotated (analytics.jsonl ->
// analytics.jsonl.1) when it passes kMaxFileBytes. A write that fails never stops
// the game: it is reported once on the engine's log and the event is dropped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class AnalyticsEventLog {
public:
    using Params = std::map<std::string, std::string>;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // Appends one line. Returns false when the line could not be written.
    static bool Write(std::string_view service, std::string_view event, const Params& params);

    // The file in the current persistent data folder.
    static std::filesystem::path Path();

    // The one-line JSON form of an event (no trailing newline).
    static std::string Format(std::string_view service, std::string_view event, const Params& params,
                              std::string_view time);
    static std::string UtcNow();
};
