/*
 * Builds the bare objects a window is assembled from: a full-screen root holding a dim layer and a
 * panel, and centred captions. Nothing is animated or remembered here; the caller receives plain
 * pointers and adds the rest.
 */
#include "shell/WindowFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

WindowFrame MakeWindowFrame(const std::string& name, engine::GameObject* parent, engine::Vec2 panelSize,
                            const std::string& panelSprite) {
    WindowFrame frame;
    frame.root = engine::GameObject::Create(name, parent);
    frame.root->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    // Dim becomes the root's first child, which is what WindowManger::Awake takes as content when
    // none is set. A window managed on this root therefore has to name its panel through
    // SetContent.
    frame.dim = engine::GameObject::Create("Dim", frame.root);
    frame.dim->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    auto* dim = frame.dim->AddComponent<engine::Image>();
    dim->sprite = engine::Sprite::Create("window_dim", engine::kCanvasWidth, engine::kCanvasHeight);
    // With WindowManger's default bgAlpha of 1 the dimming ends at 0.6; at progress 0.5 it is 0.3.
    dim->color = engine::Color(0, 0, 0, 0.6f);
    frame.panel = engine::GameObject::Create("Panel", frame.root);
    frame.panel->rect().SetSizeDelta(panelSize);
    frame.panel->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(panelSprite, panelSize.x, panelSize.y);
    return frame;
}

engine::RtlText* CentredLabel(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, int fontSize) {
    auto* go = engine::GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(position);
    auto* text = go->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    return text;
}
