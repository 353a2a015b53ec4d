#pragma once
// UTF-8 helpers for answers: a word's characters are its letter tiles.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Utf8Text {
public:
    // std::invalid_argument ("not valid UTF-8 at byte N") for malformed text.
    static std::u32string ToCodePoints(std::string_view text);
    // UTF-16 units; Persian letters are one unit each.
    static std::u16string ToUtf16(std::string_view text);
    static std::string FromCodePoint(char32_t cp);
    static std::string FromUtf16(std::u16string_view text);
    // Each character of the text as its own UTF-8 string, in order.
    static std::vector<std::string> Characters(std::string_view text);
    static std::size_t Length(std::string_view text) { return ToCodePoints(text).size(); }
    static bool IsValid(std::string_view text);
};
