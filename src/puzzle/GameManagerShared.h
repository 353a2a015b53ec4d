#pragma once
// Texts and small helpers the session's source files share (not for other code).
#include <algorithm>
#include <string>
#include <vector>

#include "texts/GameTexts.h"

namespace gamemanager_detail {

inline constexpr const char* kAllLevelsPlayedText = texts::level::kAllLevelsPlayed;
inline constexpr const char* kNoAdContentText = texts::level::kNoAdContent;
inline constexpr const char* kAdNotCompletedText = texts::level::kAdNotCompleted;

inline std::string WithCount(std::string text, int count) {
    text.replace(text.find("{0}"), 3, std::to_string(count));
    return text;
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace gamemanager_detail
