/*
 * Derives sizes, positions and world matrices from anchors, pivot, offsets, rotation and scale on
 * each call, by walking up the parent chain. size() needs the parent's localRect(), which needs
 * the parent's own size(), until a root measures itself against the canvas. Setters solve the same
 * equations backwards for the present parent, so place ancestors before giving descendants world
 * values.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const RectTransform* rt) {
    GameObject* p = rt->gameObject() ? rt->gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}
}  // namespace

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = ParentRect(this)) return p->localRect();
    return Rect{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};
}

// Zero offsets on full anchors make the rectangle fill its parent for any pivot; rotation and
// scale stay as they were.
void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
}

Vec2 RectTransform::size() const {
    const Vec2 ps = parentRect().size();
    // With anchors 0 to 1, a parent width of 1080 and a delta of -20, the width is 1060.
    return sizeDelta_ + Vec2::Scale(anchorMax_ - anchorMin_, ps);
}

void RectTransform::SetSize(Vec2 value) {
    const Vec2 ps = parentRect().size();
    sizeDelta_ = value - Vec2::Scale(anchorMax_ - anchorMin_, ps);
}

// The pivot is the local origin: width 200 with pivot 0.5 spans -100 to 100.
Rect RectTransform::localRect() const {
    const Vec2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

namespace {
// Finds the point that anchoredPosition_ is measured from, by interpolating between the anchors
// with the pivot. A parent spanning -540 to 540 with anchors 0 and 1 and pivot 0.25 gives -270.
Vec2 AnchorReference(const Rect& pr, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
    const Vec2 lo = pr.min() + Vec2::Scale(anchorMin, pr.size());
    const Vec2 hi = pr.min() + Vec2::Scale(anchorMax, pr.size());
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}
}  // namespace

Vec2 RectTransform::localPosition() const {
    return AnchorReference(parentRect(), anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vec2 value) {
    anchoredPosition_ = value - AnchorReference(parentRect(), anchorMin_, anchorMax_, pivot_);
}

Affine2 RectTransform::localMatrix() const { return Affine2::TRS(localPosition(), localRotation_, localScale_.xy()); }

Affine2 RectTransform::localToWorld() const {
    if (const RectTransform* p = ParentRect(this)) return p->localToWorld() * localMatrix();
    return localMatrix();
}

Vec3 RectTransform::position() const {
    float z = localZ_;
    // Depth simply adds up along the chain; scale and rotation don't affect it.
    for (const RectTransform* p = ParentRect(this); p; p = ParentRect(p)) z += p->localZ_;
    return Vec3{localToWorld().Apply({0, 0}), z};
}

void RectTransform::SetPosition(Vec3 world) {
    const RectTransform* p = ParentRect(this);
    Affine2 parentWorld = p ? p->localToWorld() : Affine2{};
    auto inv = parentWorld.Inverse();
    // Leaving here keeps the old depth as well.
    if (!inv) return;  // a zero-scale parent: there is no local position for it
    SetLocalPosition(inv->Apply(world.xy()));
    localZ_ = world.z - (p ? p->position().z : 0.f);
}

float RectTransform::rotation() const {
    float r = localRotation_;
    for (const RectTransform* p = ParentRect(this); p; p = ParentRect(p)) r += p->localRotation_;
    return r;
}

void RectTransform::SetRotation(float degrees) {
    const RectTransform* p = ParentRect(this);
    localRotation_ = degrees - (p ? p->rotation() : 0.f);
}

Vec2 RectTransform::lossyScale() const {
    Vec2 s = localScale_.xy();
    for (const RectTransform* p = ParentRect(this); p; p = ParentRect(p)) s = Vec2::Scale(s, p->localScale_.xy());
    return s;
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    auto inv = localToWorld().Inverse();
    // A collapsed transform yields (0, 0), the same result as for the pivot point itself.
    return inv ? inv->Apply(world) : Vec2{};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Affine2 m = localToWorld();
    const Rect r = localRect();
    // Corners run bottom-left, top-left, top-right, bottom-right in local space.
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

Vec2 RectTransform::worldCenter() const { return localToWorld().Apply(localRect().center()); }

// Testing in local space handles rotated rectangles; points on the edge count as inside, and a
// collapsed transform contains nothing.
bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    auto inv = localToWorld().Inverse();
    return inv && localRect().Contains(inv->Apply(world));
}

}  // namespace engine
