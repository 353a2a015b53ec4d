#include "engine/ui/Text.h"

#include "engine/ui/Digits.h"

namespace engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ++version_;
}

std::string Text::ShownText() const {
    return keepLatinDigits_ ? text_ : ShapeDigits(text_, richText_);
}

void Text::SetFont(std::string value) {
    if (value == font_) return;
    font_ = std::move(value);
    ++version_;
}

}  // namespace engine
