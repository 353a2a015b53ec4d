/*
 * Creates UI objects under a given parent and sets up the component each one needs. The calls
 * build on one another: Node makes the rectangle, Picture and Label add a component to it, and
 * HitArea and PictureButton start from a Picture. Each returns a raw pointer to the new object or
 * component, so callers can go on adjusting it.
 */
#pragma once
// Small builders shared by the menu scenes: a rectangle, a picture, a label, a
// button with a picture.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenekit {

inline engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->rect().SetAnchoredPosition(position);
    go->rect().SetSizeDelta(size);
    return go;
}

inline engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, const std::string& sprite, bool raycast = false) {
    engine::GameObject* go = Node(name, parent, position, size);
    auto* image = go->AddComponent<engine::Image>();
    // An empty name leaves the image without a sprite, as HitArea wants.
    if (!sprite.empty()) image->sprite = engine::Sprite::Create(sprite, size.x, size.y);
    image->raycastTarget = raycast;
    return image;
}

// A see-through rectangle that catches the pointer (drag areas, blockers).
inline engine::Image* HitArea(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size) {
    engine::Image* image = Picture(name, parent, position, size, "", true);
    image->color = engine::Color{0, 0, 0, 0};
    return image;
}

inline engine::RtlText* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, int fontSize, const std::string& hex = "#4A2C17", bool bold = true) {
    engine::GameObject* go = Node(name, parent, position, size);
    auto* text = go->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    text->SetBold(bold);
    text->color = engine::Color::FromHex(hex);
    // A label would otherwise take the press meant for the button under it.
    text->raycastTarget = false;
    return text;
}

inline engine::Button* PictureButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                     engine::Vec2 size, const std::string& sprite) {
    // The button sits on the picture's own object, and the picture must be a raycast target for
    // presses to reach it.
    engine::Image* image = Picture(name, parent, position, size, sprite, true);
    return image->gameObject()->AddComponent<engine::Button>();
}

}  // namespace scenekit
