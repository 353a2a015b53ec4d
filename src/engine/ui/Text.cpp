/*
 * Holds the text setters that ignore unchanged values, and the one display scale shared by all
 * texts.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Digits.h"

namespace engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ++version_;
}

namespace {
float g_displayScale = 1.f;
}

// A scale that is not above 0, NaN included, becomes 1.
void Text::SetDisplayScale(float scale) { g_displayScale = scale > 0.f ? scale : 1.f; }
float Text::DisplayScale() { return g_displayScale; }
int Text::ShownFontSize() const {
    // Rounds to nearest: size 25 at scale 1.5 is 37.5 and gives 38.
    return static_cast<int>(std::lround(static_cast<float>(fontSize()) * g_displayScale));
}

std::string Text::ShownText() const { return keepLatinDigits_ ? text_ : ShapeDigits(text_, richText_); }

void Text::SetFont(std::string value) {
    if (value == font_) return;
    font_ = std::move(value);
    ++version_;
}

}  // namespace engine
