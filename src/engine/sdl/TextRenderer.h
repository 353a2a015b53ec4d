#pragma once
// Persian-first text layout and rasterising: FriBidi orders each paragraph, lines are
// wrapped in logical order by measuring, each line is reordered and cut into runs of
// one level, font and style, and SDL_ttf (HarfBuzz) shapes each run in its own
// direction. The result is a straight-alpha ARGB surface.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/Bidi.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/RichText.h"

struct SDL_Surface;

namespace engine::sdl {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    bool rightToLeft = true;  // paragraph base direction
    bool richText = false;
    Rgba color;  // baked only when rich colours are present
    HAlign align = HAlign::Center;
    int wrapWidth = 0;  // pixels; 0 keeps every paragraph on one line
    float lineSpacing = 1.0f;
    FontRole persianFace = FontRole::ArabicSans;

    std::string Key() const;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct LaidOutRun {
    std::size_t start = 0, end = 0;  // logical range in the paragraph
    int level = 0;
    FontRole role = FontRole::Latin;
    bool bold = false;
    CharStyle style;
    int x = 0;  // left edge within the line
    int width = 0;
};

struct LaidOutLine {
    std::size_t paragraph = 0;
    std::size_t start = 0, end = 0;  // logical range (trailing spaces dropped)
    LineOrder order;
    std::vector<LaidOutRun> runs;  // left to right
    int width = 0;
    int x = 0;         // left edge within the text box (alignment applied)
    int baseline = 0;  // from the top of the text box
};

struct TextLayout {
    std::vector<BidiParagraph> paragraphs;
    std::vector<std::vector<CharStyle>> styles;  // per paragraph character
    std::vector<std::vector<FontRole>> roles;    // per paragraph character
    std::vector<LaidOutLine> lines;
    int width = 0, height = 0;
    bool anyColor = false;
    // Visual text of a line (logical characters in left-to-right order), for checks.
    std::u32string VisualLine(std::size_t line) const;
};

struct RenderedText {
    SurfacePtr surface;  // null for text with nothing to draw
    int width = 0, height = 0;
    bool colorBaked = false;  // true when rich colours were drawn in (no tint at draw)
    bool inkCentred = false;  // a single letter cropped to its outline
};

class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    RenderedText Render(std::string_view utf8, const TextStyle& style);

    FontLibrary& fonts() { return fonts_; }

private:
    int MeasureRange(const BidiParagraph& p, const std::vector<FontRole>& roles, const std::vector<CharStyle>& styles,
                     std::size_t s, std::size_t e, int pixelSize);
    int ShapeWidth(FontRole role, bool bold, int pixelSize, bool rtl, std::u32string_view text);
    std::vector<FontRole> AssignFonts(std::u32string_view text, FontRole persian);

    FontLibrary& fonts_;
};

bool IsArabicScript(char32_t c);

}  // namespace engine::sdl
