#pragma once
// Bidirectional ordering of one paragraph with FriBidi: levels are resolved once for
// the whole paragraph (bidi and bracket types), then each wrapped line is reordered
// on its own, as the Unicode algorithm asks. The shaper receives runs in logical order
// with their direction; it never sees pre-joined "visual" text.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

struct BidiParagraph {
    std::u32string text;
    std::vector<std::uint32_t> types;  // FriBidiCharType per character
    std::vector<std::uint8_t> levels;  // resolved embedding levels (before line rules)
    bool rightToLeft = false;          // resolved base direction
};

// base: +1 right-to-left, -1 left-to-right, 0 from the first strong character
// (left-to-right when there is none).
BidiParagraph ResolveParagraph(std::u32string text, int base);

// A piece of a line that is shaped in one go: logical [start, end) of the paragraph.
struct VisualRun {
    std::size_t start = 0;
    std::size_t end = 0;
    int level = 0;
    bool rightToLeft() const { return (level & 1) != 0; }
};

struct LineOrder {
    std::vector<std::uint8_t> levels;          // per character of the line, after rule L1
    std::vector<std::size_t> visualToLogical;  // paragraph indices, left to right
    std::vector<VisualRun> runs;               // left to right
};

// Reorders logical [start, end) of the paragraph. splitBefore(i), when given, starts a
// new run at logical index i even inside one level (font or style changes).
LineOrder ReorderLine(const BidiParagraph& paragraph, std::size_t start, std::size_t end,
                      const std::function<bool(std::size_t)>& splitBefore = {});

}  // namespace engine::sdl
