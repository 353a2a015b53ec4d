#pragma once
// The rich-text subset of the game's texts: <b>...</b> and <color=#rrggbb>,
// <color=#rrggbbaa> or <color=name>...</color>. Anything else that looks like a tag
// stays as literal text, so a stray '<' in a message is shown rather than lost.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct CharStyle {
    bool bold = false;
    bool hasColor = false;
    Rgba color;
    bool operator==(const CharStyle&) const = default;
};

struct StyledText {
    std::u32string text;
    std::vector<CharStyle> styles;  // one per character of text
    bool anyColor = false;
};

// Parses "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black,
// yellow, orange, cyan, magenta, grey/gray, brown, purple, lime, navy, silver).
std::optional<Rgba> ParseColor(std::string_view value);

// With richText false the whole string is literal text in the base style.
StyledText ParseRichText(std::u32string_view text, bool richText, bool baseBold);

}  // namespace engine::sdl
