#pragma once
// A single-line text entry. Clicking it takes the keyboard focus; typed text is
// appended (filtered by contentType, cut at characterLimit code points, 0 = no
// limit); Return or focus loss ends the edit (onEndEdit). The shown text goes to
// textComponent (masked for passwords and PINs); the placeholder object is shown
// while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
    };

    const std::string& text() const { return text_; }
    // Applies the character limit (not the content filter, as the usual engines do
    // for text set by code); fires onValueChanged when the text changes.
    void SetText(std::string value);

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    // Shows Latin letters in capitals; text() stays as typed.
    bool showUpperCase = false;
    ObjectRef<Text> textComponent;
    ObjectRef<GameObject> placeholder;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit (onEndEdit) if focused

    // Keyboard input (from the EventSystem; tests may call them directly).
    void AppendText(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(const PointerEventData&) override;
    void Start() override { Refresh(); }
    void OnDisable() override;

    // Whether a character (a code point) passes the content type's filter at the
    // end of `current`.
    static bool Accepts(ContentType type, const std::string& current, char32_t c);

private:
    void Refresh();
    std::string text_;
};

}  // namespace engine
