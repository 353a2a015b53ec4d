/*
 * Rewrites ASCII digits byte by byte as two-byte UTF-8 characters, using a process-wide choice
 * when the caller names no shapes.
 */
#include "engine/ui/Digits.h"

namespace engine {
namespace {

DigitShapes& Current() {
    static DigitShapes shapes = DigitShapes::Persian;
    return shapes;
}

}  // namespace

void SetDigitShapes(DigitShapes shapes) { Current() = shapes; }

DigitShapes GetDigitShapes() { return Current(); }

std::string ShapeDigits(std::string_view text, DigitShapes shapes, bool richText) {
    if (shapes == DigitShapes::Latin) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    bool inTag = false;
    // Bytes of multi-byte UTF-8 characters are 0x80 or above, so they never match a digit and are
    // copied unchanged.
    for (char c : text) {
        // With richText, a '<' that is never closed leaves the rest of the text unshaped.
        if (richText && c == '<') inTag = true;
        if (!inTag && c >= '0' && c <= '9') {
            // U+06F0 + d in UTF-8: DB B0..B9.
            out.push_back(static_cast<char>(0xDB));
            out.push_back(static_cast<char>(0xB0 + (c - '0')));
        } else {
            out.push_back(c);
        }
        if (richText && c == '>') inTag = false;
    }
    return out;
}

std::string ShapeDigits(std::string_view text, bool richText) { return ShapeDigits(text, Current(), richText); }

}  // namespace engine
