/*
 * Converts between UTF-8, code points and UTF-16, with ToCodePoints as the checked way in for
 * whole texts: ToUtf16 and Characters go through it and so share its error for malformed input.
 */
#include "puzzle/catalogue/Utf8Text.h"

#include "engine/platform/Utf8.h"

std::u32string Utf8Text::ToCodePoints(std::string_view text) {
    // Validating first lets the exception carry the offset of the first bad byte.
    if (auto bad = engine::utf8::FirstInvalidByte(text))
        throw std::invalid_argument("not valid UTF-8 at byte " + std::to_string(*bad));
    return engine::utf8::Decode(text);
}

bool Utf8Text::IsValid(std::string_view text) { return engine::utf8::IsValid(text); }

std::u16string Utf8Text::ToUtf16(std::string_view text) {
    std::u16string out;
    for (char32_t cp : ToCodePoints(text)) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and
            // 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string Utf8Text::FromCodePoint(char32_t cp) {
    std::string out;
    engine::utf8::Append(out, cp);
    return out;
}

std::string Utf8Text::FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate at the end, or without a low one after it, falls through to the throw.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Skips the low half just consumed.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            throw std::invalid_argument("unpaired UTF-16 surrogate at unit " + std::to_string(i));
        }
        out += FromCodePoint(cp);
    }
    return out;
}

std::vector<std::string> Utf8Text::Characters(std::string_view text) {
    std::vector<std::string> out;
    for (char32_t cp : ToCodePoints(text)) out.push_back(FromCodePoint(cp));
    return out;
}
