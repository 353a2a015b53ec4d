#pragma once
// Placement of a GameObject, as the usual UI engines define it: the rectangle's
// pivot sits at anchoredPosition from the anchor reference point inside the parent's
// rectangle; its size is sizeDelta plus the parent size spanned by the anchors.
// A root is placed in the reference canvas (1080 x 1920, origin at the centre).
// Rotation is one angle in degrees about the screen axis, counter-clockwise; local
// scale keeps a z for completeness (ignored by 2D maths).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform final : public Component {
public:
    // Local placement.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 value) { anchoredPosition_ = value; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 value) { sizeDelta_ = value; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 value) { pivot_ = value; }
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 value) { anchorMin_ = value; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 value) { anchorMax_ = value; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 value) { localScale_ = value; }
    void SetLocalScale(float uniform) { localScale_ = {uniform, uniform, uniform}; }
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    float localZ() const { return localZ_; }
    void SetLocalZ(float z) { localZ_ = z; }

    // Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();

    // Actual size (width, height) of the rectangle.
    Vec2 size() const;
    // Sets the size, adjusting sizeDelta for the current anchors.
    void SetSize(Vec2 value);
    // The rectangle in its own space (origin at the pivot).
    Rect localRect() const;
    // Pivot position in the parent's space (origin at the parent's pivot).
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 value);

    // World (canvas) placement.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, position().z}); }
    float rotation() const;  // sum of the local rotations up the tree
    void SetRotation(float degrees);
    Vec2 lossyScale() const;

    // Local -> parent and local -> world transforms (points relative to the pivot).
    Affine2 localMatrix() const;
    Affine2 localToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    Vec2 worldCenter() const;
    bool ContainsWorldPoint(Vec2 world) const;

private:
    friend class GameObject;
    Rect parentRect() const;  // parent's local rect, or the canvas for roots

    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    float localZ_ = 0;
};

}  // namespace engine
