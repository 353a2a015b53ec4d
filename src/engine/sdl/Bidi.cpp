/*
 * Works out the display order of mixed left-to-right and right-to-left text with FriBidi.
 * ResolveParagraph runs once for a paragraph and stores its types and levels; ReorderLine then
 * takes that result for each line broken from it and returns the visual order and the runs.
 * Positions in the visual order and the runs count from the paragraph start, not the line start.
 */
#include "engine/sdl/Bidi.h"

#include <fribidi.h>

#include <stdexcept>

namespace engine::sdl {

BidiParagraph ResolveParagraph(std::u32string text, int base) {
    BidiParagraph p;
    p.text = std::move(text);
    const auto n = static_cast<FriBidiStrIndex>(p.text.size());
    p.types.resize(p.text.size());
    p.levels.resize(p.text.size());
    // A base of 0 lets the first strongly directional character decide, with left-to-right as the
    // fallback when there is none.
    FriBidiParType dir = base > 0 ? FRIBIDI_PAR_RTL : base < 0 ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_WLTR;
    if (n == 0) {
        p.rightToLeft = base > 0;
        return p;
    }
    // The arrays are handed to FriBidi through pointer casts, so the element sizes have to match.
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
    static_assert(sizeof(FriBidiLevel) == sizeof(std::uint8_t));
    const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
    auto* types = reinterpret_cast<FriBidiCharType*>(p.types.data());
    std::vector<FriBidiBracketType> brackets(p.text.size());
    fribidi_get_bidi_types(chars, n, types);
    fribidi_get_bracket_types(chars, n, types, brackets.data());
    auto* levels = reinterpret_cast<FriBidiLevel*>(p.levels.data());
    // The call also writes the direction it settled on back into dir, which is read below. A
    // return of 0 means failure.
    if (fribidi_get_par_embedding_levels_ex(types, brackets.data(), n, &dir, levels) == 0)
        throw std::runtime_error("fribidi could not resolve a paragraph");
    p.rightToLeft = FRIBIDI_IS_RTL(dir);
    return p;
}

LineOrder ReorderLine(const BidiParagraph& p, std::size_t start, std::size_t end,
                      const std::function<bool(std::size_t)>& splitBefore) {
    LineOrder out;
    if (end > p.text.size()) end = p.text.size();
    if (start >= end) return out;
    const std::size_t len = end - start;

    // fribidi_reorder_line works on paragraph-wide arrays and touches only the line.
    std::vector<FriBidiLevel> levels(p.levels.begin(), p.levels.end());
    std::vector<FriBidiStrIndex> map(p.text.size());
    // Starts as the identity; after the call, map[v] is the logical index shown at visual position
    // v.
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
    const FriBidiParType dir = p.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    const auto* types = reinterpret_cast<const FriBidiCharType*>(p.types.data());
    // Types and levels are indexed from the paragraph start, not the line's.
    if (fribidi_reorder_line(0, types, static_cast<FriBidiStrIndex>(len), static_cast<FriBidiStrIndex>(start), dir,
                             levels.data(), nullptr, map.data()) == 0)
        throw std::runtime_error("fribidi could not reorder a line");

    // This slice is in logical order and counts from the line start, unlike the indexes stored
    // next.
    out.levels.assign(levels.begin() + start, levels.begin() + end);
    out.visualToLogical.reserve(len);
    for (std::size_t v = start; v < end; ++v) out.visualToLogical.push_back(static_cast<std::size_t>(map[v]));

    // Group consecutive visual positions that are consecutive in logical order at one level.
    auto levelOf = [&](std::size_t logical) { return static_cast<int>(levels[logical]); };
    std::size_t v = 0;
    while (v < len) {
        const std::size_t first = out.visualToLogical[v];
        const int level = levelOf(first);
        // Odd levels run right to left, so logical indexes fall as the visual position rises.
        const bool rtl = (level & 1) != 0;
        std::size_t lo = first, hi = first;
        std::size_t w = v + 1;
        while (w < len) {
            const std::size_t next = out.visualToLogical[w];
            if (levelOf(next) != level) break;
            // With levels 0 0 1 1 1 the visual order is 0 1 4 3 2. The first run grows hi to 1,
            // the second lowers lo from 4 to 2, giving [0,2) at level 0 and [2,5) at level 1.
            if (rtl ? next + 1 != lo : next != hi + 1) break;
            // In a right-to-left run the split point is the character on the right.
            if (splitBefore && (rtl ? splitBefore(lo) : splitBefore(next))) break;
            if (rtl)
                lo = next;
            else
                hi = next;
            ++w;
        }
        out.runs.push_back({lo, hi + 1, level});
        v = w;
    }
    return out;
}

}  // namespace engine::sdl
