#pragma once
// A text box: UTF-8 content, size in canvas units, alignment inside the rectangle,
// colour, right-to-left paragraph direction, optional rich text (<b>, <color=...>),
// bold, line spacing and wrapping. Data only; the backend shapes and draws it.
// Every change of content or style bumps version(), so backends can cache.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // What the backend draws: text() with its digits in the chosen shapes (see
    // Digits.h), unless this box keeps Latin digits (a code to type elsewhere, an
    // address).
    std::string ShownText() const;
    // Every text's size on screen is its font size times this (a player's "large
    // text" setting); 1 by default.
    static void SetDisplayScale(float scale);
    static float DisplayScale();
    int ShownFontSize() const;
    bool keepLatinDigits() const { return keepLatinDigits_; }
    void SetKeepLatinDigits(bool value) { Bump(keepLatinDigits_, value); }

    int fontSize() const { return fontSize_; }
    void SetFontSize(int value) { Bump(fontSize_, value); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { Bump(alignment_, value); }
    bool rightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool value) { Bump(rightToLeft_, value); }
    bool richText() const { return richText_; }
    void SetRichText(bool value) { Bump(richText_, value); }
    bool bold() const { return bold_; }
    void SetBold(bool value) { Bump(bold_, value); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value) { Bump(lineSpacing_, value); }
    bool wrap() const { return wrap_; }
    void SetWrap(bool value) { Bump(wrap_, value); }
    // Font name for the backend; empty: the game's default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string value);

    std::uint64_t version() const { return version_; }

protected:
    bool rightToLeft_ = false;

private:
    template <class V>
    void Bump(V& field, V value) {
        if (field == value) return;
        field = value;
        ++version_;
    }

    std::string text_;
    std::string font_;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
    bool bold_ = false;
    float lineSpacing_ = 1.f;
    bool wrap_ = true;
    bool keepLatinDigits_ = false;
    std::uint64_t version_ = 1;
};

// A text meant for right-to-left (Persian) content; tweens that write signed numbers
// into it use the "+N" form.
class RtlText : public Text {
public:
    RtlText() { rightToLeft_ = true; }
};

}  // namespace engine
