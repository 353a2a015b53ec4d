#pragma once
// Texts and small helpers the session's source files share (not for other code).
#include <algorithm>
#include <string>
#include <vector>

namespace gamemanager_detail {

inline constexpr const char* kAllLevelsPlayedText =
    "برای ادامه‌ی بازی منتظر به‌روزرسانی بعدی ما باشید.\n"
    "لطفاً با ثبت نظر و امتیاز خود به بازی از ما حمایت کنید.\n\n"
    "با سپاس و درود.";
inline constexpr const char* kNoAdContentText =
    "محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد.";
inline constexpr const char* kAdNotCompletedText =
    "مشاهده‌ی کامل تبلیغ موفقیت‌آمیز نبود.";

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
