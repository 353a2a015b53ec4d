/*
 * Filters typed text, stores it as UTF-8 and mirrors it into the display. Typing, deletion and
 * text set by code all replace text_ first, then refresh the shown text, then fire onValueChanged,
 * so a listener finds the display already up to date. Lengths are counted in decoded code points,
 * not bytes. The focus itself lives in EventSystem, which this class asks and tells.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// ASCII digits plus the two Arabic-script digit ranges of Unicode; accepted digits are stored as
// typed, not converted to ASCII.
bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669);
}
bool IsAsciiAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

bool InputField::Accepts(ContentType type, const std::string& current, char32_t c) {
    // Control characters, DEL and U+FFFD (Unicode's replacement character) are refused for every
    // type.
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password: return true;
        // A minus passes only as the first character: "-5" can be typed, but "5" followed by "-"
        // stays "5".
        case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == '-') return current.empty();
            if (c == '.') return current.find('.') == std::string::npos;
            return false;
        case ContentType::Pin: return IsDigit(c);
        case ContentType::Alphanumeric: return IsAsciiAlnum(c);
        case ContentType::Name:
            // Everything from 0x80 up passes, so names in non-Latin scripts work; ASCII digits
            // don't.
            return c == ' ' || c == '\'' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::EmailAddress:
            if (IsAsciiAlnum(c)) return true;
            if (c == '@') return current.find('@') == std::string::npos;
            return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
    }
    return false;
}

void InputField::SetText(std::string value) {
    if (characterLimit > 0) {
        auto cps = utf8::Decode(value);
        if (static_cast<int>(cps.size()) > characterLimit) {
            cps.resize(static_cast<size_t>(characterLimit));
            value = utf8::Encode(cps);
        }
    }
    // Compared after the cut, so a longer value that shortens to the current text reports no
    // change.
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const { return EventSystem::focused() == this; }

void InputField::ActivateInputField() {
    if (IsInteractable()) EventSystem::SetFocused(this);
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::SetFocused(nullptr);
}

void InputField::AppendText(std::string_view input) {
    if (readOnly || !IsInteractable()) return;
    // Built in a copy so that the filter sees characters accepted earlier in the same input:
    // "1.2.3" typed into an empty DecimalNumber field becomes "1.23", with one change event.
    std::string next = text_;
    int count = static_cast<int>(utf8::Decode(text_).size());
    for (char32_t c : utf8::Decode(input)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(contentType, next, c)) continue;
        utf8::Append(next, c);
        ++count;
    }
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (readOnly || !IsInteractable() || text_.empty()) return;
    auto cps = utf8::Decode(text_);
    // Removes one code point, so a letter followed by a combining mark loses only the mark.
    cps.pop_back();
    text_ = utf8::Encode(cps);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Submit() {
    if (isFocused())
        EventSystem::SetFocused(nullptr);  // ends the edit
    else
        onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Refresh() {
    if (textComponent) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin) {
            // One asterisk per code point; the byte length would show too many for non-ASCII text.
            textComponent->SetText(std::string(utf8::Decode(text_).size(), '*'));
        } else if (showUpperCase) {
            std::string shown = text_;
            // Byte-wise is enough here: the bytes of multi-byte UTF-8 characters lie outside a..z
            // and stay intact.
            for (char& c : shown)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            textComponent->SetText(shown);
        } else {
            textComponent->SetText(text_);
        }
    }
    if (placeholder) placeholder->SetActive(text_.empty());
}

}  // namespace engine
