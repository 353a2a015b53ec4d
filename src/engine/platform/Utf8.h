#pragma once
// UTF-8 <-> UTF-32, shared by everything that walks text: the text layer, input
// fields, the level catalogue (a word's characters are its tiles), the pattern
// finder and the ciphers' text check. Well-formed means RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the sequence starting at text[i] into cp; returns its length in bytes,
// or 0 when the bytes there are not a well-formed sequence.
std::size_t DecodeAt(std::string_view text, std::size_t i, char32_t& cp);

// Lenient: each malformed byte comes out as U+FFFD, so damaged text still shows
// (and shows where) instead of vanishing.
std::u32string Decode(std::string_view text);

// Offset of the first byte that does not start a well-formed sequence, if any.
std::optional<std::size_t> FirstInvalidByte(std::string_view text);
inline bool IsValid(std::string_view text) { return !FirstInvalidByte(text); }

void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view text);

}  // namespace engine::utf8
