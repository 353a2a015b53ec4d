#pragma once
// Selectable: something the player can operate, unless it or a CanvasGroup above it
// is not interactable. Button: calls its onClick listeners on a click. A button that
// is not interactable still catches the pointer (nothing below it gets the click).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;

    // Own flag, every CanvasGroup above, and active and enabled.
    bool IsInteractable() const;
    // Held down by the pointer right now (backends may tint it).
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
