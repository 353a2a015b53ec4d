#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ++version_;
}

void Text::SetFont(std::string value) {
    if (value == font_) return;
    font_ = std::move(value);
    ++version_;
}

}  // namespace engine
