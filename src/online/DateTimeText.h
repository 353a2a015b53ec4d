#pragma once
// Dates as the online parts exchange them: ISO 8601 texts with a numeric offset
// ("2026-12-30T19:10:17.123456+00:00", "...Z"). A parsed value keeps its clock date
// and time (the offset is dropped, the value carries no time zone), as the service's
// time replies and message expiry dates are read.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using ClockDateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

namespace DateTimeText {

// Year 1, January 1, 00:00:00: what a failed time query yields.
ClockDateTime MinValue();
bool IsMin(ClockDateTime value);

// The clock date and time of an ISO 8601 text. The offset ("Z", "+hh:mm", "-hhmm")
// may be left out; a date alone means midnight. nullopt when the text is not one.
std::optional<ClockDateTime> Parse(std::string_view text);
// As Parse, MinValue() when the text does not parse.
ClockDateTime ParseOrMin(std::string_view text);

// "2026-12-30T19:10:17" (with ".ffffff" when the value has a fraction).
std::string Format(ClockDateTime value);

// The system clock now, as a clock date and time in UTC.
ClockDateTime UtcNow();

}  // namespace DateTimeText
