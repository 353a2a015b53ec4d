#pragma once
// The object tree every window of the game starts from, and its plain caption.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RtlText;
}  // namespace engine

struct WindowFrame {
    engine::GameObject* root = nullptr;   // full screen
    engine::GameObject* dim = nullptr;    // "window_dim", dark; takes the presses that miss the panel
    engine::GameObject* panel = nullptr;  // centred, with its picture
};
WindowFrame MakeWindowFrame(const std::string& name, engine::GameObject* parent, engine::Vec2 panelSize,
                            const std::string& panelSprite = "window_panel");

// A centred right-to-left text that lets presses through to what is under it.
engine::RtlText* CentredLabel(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, int fontSize);
