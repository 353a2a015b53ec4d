#pragma once
// The shapes in which numbers are shown to the player. Stored and computed values
// keep ASCII digits; only the text a backend draws is reshaped (see Text::ShownText),
// so one switch changes every number on screen.
#include <string>
#include <string_view>

namespace engine {

enum class DigitShapes {
    Latin,    // 0123456789
    Persian,  // the Extended Arabic-Indic digits U+06F0..U+06F9, the default
};

// The process-wide choice; a settings switch flips it.
void SetDigitShapes(DigitShapes shapes);
DigitShapes GetDigitShapes();

// text with every ASCII digit written in `shapes`. With richText, the insides of
// <...> tags (colour codes such as <color=#ff0000>) are left alone.
std::string ShapeDigits(std::string_view text, DigitShapes shapes, bool richText = false);
// The same with the process-wide choice.
std::string ShapeDigits(std::string_view text, bool richText = false);

}  // namespace engine
