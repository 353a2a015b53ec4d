#pragma once
// UTF-8 <-> UTF-32 for the text layer. Malformed bytes become U+FFFD so a damaged
// string still draws (and shows where it is damaged) instead of vanishing.
#include <string>
#include <string_view>

namespace engine::sdl {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine::sdl
