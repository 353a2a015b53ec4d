/*
 * Checks the layout arithmetic of RectTransform: size and world position from anchors, pivot and
 * size delta, and the way back from world to local values. Coordinates have their origin at the
 * canvas centre with y pointing up. A few colour parsing checks close the set.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessDriver.h"

using namespace engine;

namespace {
// Allows a small error, since rotation and scaling in floats rarely give exact values.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST(RectTransform, RootIsPlacedInTheCanvas) {
    HeadlessDriver d;
    auto* canvas = GameObject::Create("Canvas");
    canvas->rect().Stretch();
    // A root has no parent rect and stretches over the canvas instead. With the origin in the
    // middle, 1080 x 1920 gives corners from -540, -960 (index 0) to 540, 960 (index 2).
    EXPECT_EQ(canvas->rect().size(), (Vec2{1080, 1920}));
    ExpectNear(canvas->rect().position().xy(), {0, 0});
    const auto corners = canvas->rect().GetWorldCorners();
    ExpectNear(corners[0], {-540, -960});
    ExpectNear(corners[2], {540, 960});
}

// One row: the values to set, from anchorMin to sizeDelta, then the expected size and the expected
// world position of the pivot.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 size, world;
};

// Size is the parent's size times the anchor span, plus sizeDelta. For the last row that is 400 *
// 1 + 0 = 400 by 200 * 0 + 30 = 30. The parent spans x -100..300 and y 0..200, so the top anchor
// with pivot x 0.5 refers to (100, 200), and the offset (0, -10) gives (100, 190).
TEST(RectTransform, AnchorsPivotAndSize) {
    // Parent: 400 x 200 centred at (100, 100).
    const AnchorCase cases[] = {
        {"centre anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {50, 60}, {110, 120}},
        {"top-left anchor", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 60}, {50, 60}, {-100, 200}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-25, 30}, {50, 60}, {50, 60}, {275, 30}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {100, 100}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {400, 30}, {100, 190}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessDriver d;
        auto* parent = GameObject::Create("P");
        parent->rect().SetSizeDelta({400, 200});
        parent->rect().SetAnchoredPosition({100, 100});
        auto* go = GameObject::Create("C", parent);
        auto& rt = go->rect();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchored);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectNear(rt.size(), c.size);
        ExpectNear(rt.position().xy(), c.world);
        // Setting the world position back gives the same anchored position.
        rt.SetAnchoredPosition({0, 0});
        rt.SetPosition(c.world);
        ExpectNear(rt.anchoredPosition(), c.anchored);
    }
}

TEST(RectTransform, RotationScaleAndHitTest) {
    HeadlessDriver d;
    auto* parent = GameObject::Create("P");
    parent->rect().SetAnchoredPosition({200, 0});
    parent->rect().SetLocalRotation(90);  // counter-clockwise
    auto* child = GameObject::Create("C", parent);
    child->rect().SetAnchoredPosition({100, 0});
    child->rect().SetSizeDelta({40, 20});
    child->rect().SetLocalScale(Vec3{2, 1, 1});
    // The parent's quarter turn carries the local offset (100, 0) to (0, 100), which added to
    // (200, 0) gives (200, 100).
    ExpectNear(child->rect().position().xy(), {200, 100});
    EXPECT_NEAR(child->rect().rotation(), 90, 1e-4);
    // Wide 80 along the child's x, which now points up.
    EXPECT_TRUE(child->rect().ContainsWorldPoint({200, 139}));
    // The child reaches 40 up and down from y 100 and 10 to either side of x 200, so the points
    // are tried just inside and just outside y 140 and x 210.
    EXPECT_FALSE(child->rect().ContainsWorldPoint({200, 141}));
    EXPECT_TRUE(child->rect().ContainsWorldPoint({209, 100}));
    EXPECT_FALSE(child->rect().ContainsWorldPoint({211, 100}));
    // Sets the world rotation: to reach 0 under a parent turned by 90, the local value must become
    // -90.
    child->rect().SetRotation(0);
    EXPECT_NEAR(child->rect().localRotation(), -90, 1e-4);
    ExpectNear(child->rect().InverseTransformPoint(child->rect().position().xy()), {0, 0});
}

TEST(RectTransform, ZeroScaleParentLeavesPositionAlone) {
    HeadlessDriver d;
    auto* parent = GameObject::Create("P");
    parent->rect().SetLocalScale(0.f);
    auto* child = GameObject::Create("C", parent);
    child->rect().SetAnchoredPosition({7, 8});
    // A scale of zero can't be inverted, so no local position would give this world point. The
    // call must keep the old values, not store infinities or NaN.
    child->rect().SetPosition(Vec2{100, 100});
    EXPECT_EQ(child->rect().anchoredPosition(), (Vec2{7, 8}));
    EXPECT_FALSE(child->rect().ContainsWorldPoint({0, 0}));
}

TEST(MathTypes, ColorFromHex) {
    EXPECT_EQ(Color::FromHex("#FF0000"), (Color{1, 0, 0, 1}));
    // The leading # is optional, and a fourth pair is alpha: 80 in hex is 128, so 128 / 255.
    EXPECT_EQ(Color::FromHex("00ff0080").a, 128.f / 255.f);
    EXPECT_EQ(Color::FromHex("#fff"), Color::white());
    // Five digits fit no accepted length. TryFromHex reports bad input with an empty result where
    // FromHex throws.
    EXPECT_FALSE(Color::TryFromHex("#12345"));
    EXPECT_FALSE(Color::TryFromHex("#GG0000"));
    EXPECT_THROW(Color::FromHex("red"), std::invalid_argument);
}
