/*
 * Turns marked-up message text into plain characters with one style per character, and colour
 * words into RGBA values. ParseRichText walks the text once and asks TagAt at each character it
 * reaches whether a tag starts there; ParseColor judges the value of an opening colour tag. A
 * recognised tag changes the running bold depth or colour stack and vanishes from the output,
 * while a rejected one is copied through as ordinary characters. No state outlives a call.
 */
#include "engine/sdl/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine::sdl {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    Rgba color;
};
constexpr Named kNames[] = {
    {"red", {255, 0, 0, 255}},        {"green", {0, 128, 0, 255}},    {"blue", {0, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"black", {0, 0, 0, 255}},      {"yellow", {255, 255, 0, 255}},
    {"orange", {255, 165, 0, 255}},   {"cyan", {0, 255, 255, 255}},   {"magenta", {255, 0, 255, 255}},
    {"grey", {128, 128, 128, 255}},   {"gray", {128, 128, 128, 255}}, {"brown", {165, 42, 42, 255}},
    {"purple", {128, 0, 128, 255}},   {"lime", {0, 255, 0, 255}},     {"navy", {0, 0, 128, 255}},
    {"silver", {192, 192, 192, 255}},
};

// Tag text between '<' and '>' (ASCII only; anything else is not a tag).
std::optional<std::string> TagAt(std::u32string_view text, std::size_t i, std::size_t& close) {
    if (text[i] != U'<') return std::nullopt;
    std::string tag;
    // The closing bracket must lie within 39 characters of '<', so a tag holds at most 38
    // characters and a stray '<' costs only a short scan.
    for (std::size_t k = i + 1; k < text.size() && k < i + 40; ++k) {
        if (text[k] == U'>') {
            close = k;
            return tag;
        }
        if (text[k] > 0x7E || text[k] < 0x20) return std::nullopt;
        tag.push_back(static_cast<char>(text[k]));
    }
    return std::nullopt;
}

}  // namespace

std::optional<Rgba> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        std::uint8_t v[4] = {0, 0, 0, 255};
        // Six digits fill v[0] to v[2] and leave alpha at 255; eight also set v[3]. In "#ff8000",
        // k = 2 reads '8' and '0', giving v[1] = 8 * 16 + 0 = 128.
        for (std::size_t k = 0; k + 1 < value.size(); k += 2) {
            int hi = HexDigit(value[k + 1]), lo = HexDigit(value[k + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v[k / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Rgba{v[0], v[1], v[2], v[3]};
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& n : kNames)
        if (lower == n.name) return n.color;
    return std::nullopt;
}

StyledText ParseRichText(std::u32string_view text, bool richText, bool baseBold) {
    StyledText out;
    CharStyle base;
    base.bold = baseBold;
    if (!richText) {
        out.text.assign(text);
        out.styles.assign(text.size(), base);
        return out;
    }
    // Bold and colour are tracked apart, so closing bold leaves an open colour in force and the
    // two need not nest. Tags still open at the end of the text need no closing.
    int boldDepth = 0;
    std::vector<Rgba> colors;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t close = 0;
        if (auto tag = TagAt(text, i, close)) {
            bool handled = true;
            if (*tag == "b") {
                ++boldDepth;
            } else if (*tag == "/b") {
                if (boldDepth > 0)
                    --boldDepth;
                else
                    handled = false;
            } else if (tag->rfind("color=", 0) == 0) {
                if (auto c = ParseColor(std::string_view(*tag).substr(6)))
                    colors.push_back(*c);
                else
                    handled = false;
            } else if (*tag == "/color") {
                if (!colors.empty())
                    colors.pop_back();
                else
                    handled = false;
            } else {
                handled = false;
            }
            if (handled) {
                // The loop's own increment then steps past '>', so no part of the tag gets a
                // character or a style.
                i = close;
                continue;
            }
        }
        CharStyle s = base;
        if (boldDepth > 0) s.bold = true;
        if (!colors.empty()) {
            s.hasColor = true;
            // The innermost open colour wins; closing it brings back the one around it.
            s.color = colors.back();
            out.anyColor = true;
        }
        out.text.push_back(text[i]);
        out.styles.push_back(s);
    }
    return out;
}

}  // namespace engine::sdl
