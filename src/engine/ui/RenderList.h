#pragma once
// The scene flattened for drawing: one item per visible Image, Text and
// ParticleSystem, in draw order (canvas sortingOrder, then scene load order and tree
// order; children over parents). Inactive objects and disabled components are left
// out. Items keep effective alpha 0 (they still catch the pointer); backends may
// skip drawing them. Hit testing walks the same list backwards. Items under a
// RectMask carry its clip.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class Image;
class Text;
class ParticleSystem;

struct RenderItem {
    enum class Kind { Image, Text, Particles };
    Kind kind = Kind::Image;
    const Image* image = nullptr;               // Kind::Image
    const Text* text = nullptr;                 // Kind::Text
    const ParticleSystem* particles = nullptr;  // Kind::Particles
    const GameObject* object = nullptr;

    Affine2 world;       // local (relative to the pivot) -> canvas
    Rect rect;           // the object's rectangle in local space
    Vec2 pivot;          // the object's pivot (0..1)
    float rotation = 0;  // world rotation, degrees counter-clockwise
    Vec2 scale{1, 1};    // world scale (lossy)
    float alpha = 1;     // product of the CanvasGroup alphas above (and on) the object
    int sortingOrder = 0;
    bool raycastable = false;  // a Graphic with raycastTarget under no blocking group
    // Under a RectMask: only the part inside `clip` (canvas units) shows and takes the pointer.
    bool clipped = false;
    Rect clip;

    // Whether a canvas point may reach the item (inside its clip, when it has one).
    bool Reaches(Vec2 p) const { return !clipped || clip.Contains(p); }

    const Graphic* graphic() const;
};

// Clears `out` and fills it (reusing its storage). With `hiddenToo`, inactive objects
// and disabled components are listed as well (what the scene may show later, for a
// backend that prepares its pictures ahead).
void CollectRenderItems(std::vector<RenderItem>& out, bool hiddenToo = false);
std::vector<RenderItem> CollectRenderItems();

}  // namespace engine
