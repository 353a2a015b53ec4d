#pragma once
// The ad network that served an advertisement (reported with every rewarded result).
#include <string_view>

enum class ADPublisher : int { none = 0, Admob = 1, Tapsell = 2 };

constexpr std::string_view ToString(ADPublisher value) {
    switch (value) {
        case ADPublisher::none: return "none";
        case ADPublisher::Admob: return "Admob";
        case ADPublisher::Tapsell: return "Tapsell";
    }
    return "none";
}
