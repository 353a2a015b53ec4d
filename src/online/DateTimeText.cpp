/*
 * Converts between ISO 8601 text and a microsecond time point that stands for a plain clock date
 * and time. Parse() moves one position through the text, reads fixed-width fields with Digits(),
 * and succeeds only if the position ends exactly at the end of the text. ParseOrMin() turns a
 * failure into MinValue(), which callers detect with IsMin().
 */
#include "online/DateTimeText.h"

#include <cctype>
#include <cstdio>

namespace DateTimeText {

namespace {

// Reads exactly n digits at pos. On failure, including too little text, `out` keeps its old value.
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

ClockDateTime MinValue() {
    using namespace std::chrono;
    return ClockDateTime(sys_days(year{1} / January / 1).time_since_epoch());
}

bool IsMin(ClockDateTime value) { return value == MinValue(); }

std::optional<ClockDateTime> Parse(std::string_view s) {
    using namespace std::chrono;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    int y, mo, d, h = 0, mi = 0, sec = 0;
    // The first Digits() call proves only four characters, so the size test must precede s[4] and
    // s[7].
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    std::size_t p = 10;
    long long micros = 0;
    if (p < s.size() && (s[p] == 'T' || s[p] == ' ')) {
        if (!Digits(s, p + 1, 2, h) || p + 3 >= s.size() || s[p + 3] != ':' || !Digits(s, p + 4, 2, mi))
            return std::nullopt;
        // Skips the separator, hh, ':' and mm: 1 + 2 + 1 + 2 characters.
        p += 6;
        if (p < s.size() && s[p] == ':') {
            if (!Digits(s, p + 1, 2, sec)) return std::nullopt;
            p += 3;
            if (p < s.size() && (s[p] == '.' || s[p] == ',')) {
                ++p;
                int n = 0;
                long long frac = 0;
                while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
                    // Digits after the sixth are read but dropped: .1234567 gives 123456
                    // microseconds.
                    if (n < 6) {
                        frac = frac * 10 + (s[p] - '0');
                        ++n;
                    }
                    ++p;
                }
                if (n == 0) return std::nullopt;
                // Pads to microseconds: .5 is read as 5 and becomes 500000.
                for (; n < 6; ++n) frac *= 10;
                micros = frac;
            }
        }
    }
    if (p < s.size()) {
        if (s[p] == 'Z' || s[p] == 'z') {
            ++p;
        } else if (s[p] == '+' || s[p] == '-') {
            // The offset is checked but not applied: 10:00+03:30 stays 10:00.
            int oh, om = 0;
            if (!Digits(s, p + 1, 2, oh)) return std::nullopt;
            p += 3;
            if (p < s.size() && s[p] == ':') ++p;
            if (p < s.size()) {
                if (!Digits(s, p, 2, om)) return std::nullopt;
                p += 2;
            }
            if (oh > 14 || om > 59) return std::nullopt;
        }
    }
    if (p != s.size()) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects dates such as February 30; a leap second (60) is refused too.
    if (!ymd.ok() || y < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    return ClockDateTime(sys_days(ymd).time_since_epoch()) + hours(h) + minutes(mi) + seconds(sec) +
           microseconds(micros);
}

ClockDateTime ParseOrMin(std::string_view text) { return Parse(text).value_or(MinValue()); }

std::string Format(ClockDateTime value) {
    using namespace std::chrono;
    // floor, not truncation, keeps the rest of the day non-negative before 1970: one second before
    // it is 1969-12-31, 23:59:59.
    const auto day = floor<days>(value);
    const year_month_day ymd{sys_days(day)};
    auto rest = value - day;
    const auto h = duration_cast<hours>(rest);
    rest -= h;
    const auto m = duration_cast<minutes>(rest);
    rest -= m;
    const auto s = duration_cast<seconds>(rest);
    rest -= s;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()));
    std::string out = buf;
    // What is left is below one second; 1500 microseconds print as .001500.
    if (rest.count() > 0) {
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(rest.count()));
        out += buf;
    }
    return out;
}

ClockDateTime UtcNow() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace DateTimeText
