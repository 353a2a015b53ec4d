/*
 * Appends each event to the log as one JSON line, opening and closing the file within the call so
 * that no handle is held between events. Write is the entry: it resolves the path, has Format
 * build the line with the time from UtcNow, moves a full file aside, then appends and flushes.
 * Trouble with the path, the rotation, the open or the write goes to ReportFailure, which shares
 * one remembered path with Write to keep repeats quiet.
 */
#include "ads_analytics/AnalyticsEventLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace {

// Reported once per folder, so a read-only disk does not flood the log.
std::filesystem::path g_reportedFailureFor;

// Remembers only the last path reported: a failure on another path replaces it and is logged,
// while a repeat on the same path returns silently.
void ReportFailure(const std::filesystem::path& file, std::string_view what) {
    if (g_reportedFailureFor == file) return;
    g_reportedFailureFor = file;
    engine::Log::Warning(std::string("analytics: cannot write ") + file.string() + ": " + std::string(what) +
                         " (events are dropped)");
}

}  // namespace

std::filesystem::path AnalyticsEventLog::Path() { return engine::Application::persistentDataPath() / kFileName; }

std::string AnalyticsEventLog::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The whole count of milliseconds since the epoch modulo 1000 gives the fraction:
    // 1738324800123 leaves 123, printed as 12:00:00.123Z on 2025-01-31.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];  // wide enough for any int fields, so nothing is cut
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

std::string AnalyticsEventLog::Format(std::string_view service, std::string_view event, const Params& params,
                                      std::string_view time) {
    // The ordered variant keeps insertion order, so a line begins with "time"; the plain json type
    // would sort the keys and put "event" first.
    nlohmann::ordered_json line;
    line["time"] = time;
    line["service"] = service;
    line["event"] = event;
    // Made an object explicitly, so an event without parameters is written as {} and not as null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) p[key] = value;
    line["params"] = std::move(p);
    // Texts that are not valid UTF-8 (a damaged gift code, say) are written with
    // replacement characters instead of failing the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsEventLog::Write(std::string_view service, std::string_view event, const Params& params) {
    std::filesystem::path file;
    try {
        file = Path();
    } catch (const std::exception& e) {
        ReportFailure("analytics.jsonl", e.what());
        return false;
    }
    const std::string line = Format(service, event, params, UtcNow()) + "\n";

    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The new line counts too: 1048500 bytes plus a line of 100 passes the limit of 1048576 and
    // rotates first, while a sum of exactly 1048576 still fits. With no log yet, file_size sets ec
    // and the rotation is skipped.
    if (!ec && size + line.size() > kMaxFileBytes) {
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
        // No return here: when the rename fails, the event is still appended to the current file,
        // which then grows past the limit.
        if (ec) ReportFailure(file, "rotation failed: " + ec.message());
    }

    // Binary mode keeps the newline a single byte on every platform; the uploader's byte offsets
    // count on that.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        ReportFailure(file, "cannot open");
        return false;
    }
    out << line;
    // Flushing before the check makes a failed write, such as on a full disk, show in the stream
    // state now and not at close.
    out.flush();
    if (!out) {
        ReportFailure(file, "write failed");
        return false;
    }
    // A line that got through rearms the warning, so a later failure on this file is logged again.
    if (g_reportedFailureFor == file) g_reportedFailureFor.clear();
    return true;
}
