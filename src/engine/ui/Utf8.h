#pragma once
// Internal: minimal UTF-8 walking for the input field (code points in and out).
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Malformed bytes come out as U+FFFD, one per byte.
std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& out, char32_t c);
std::string Encode(const std::vector<char32_t>& cps);

}  // namespace engine::utf8
