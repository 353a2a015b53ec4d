/*
 * Tests the object tree: sibling order, look-up by name or path, and moving objects between
 * parents. A HeadlessDriver comes first in each test, and the checks follow straight after the
 * calls with no frame stepped, so tree changes must apply at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {
std::vector<std::string> Names(const std::vector<GameObject*>& v) {
    std::vector<std::string> out;
    for (auto* g : v) out.push_back(g->name());
    return out;
}
}  // namespace

TEST(Hierarchy, SiblingOrderMoves) {
    HeadlessDriver d;
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p);
    auto* b = GameObject::Create("B", p);
    auto* c = GameObject::Create("C", p);
    c->SetAsFirstSibling();
    EXPECT_EQ(Names(p->children()), (std::vector<std::string>{"C", "A", "B"}));
    c->SetAsLastSibling();
    // The index is the place the object ends up in: from A, B, C, moving A to 1 gives B, A, C.
    a->SetSiblingIndex(1);
    EXPECT_EQ(Names(p->children()), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    // An index past the end is clamped, here from 99 to 2, the last of three.
    a->SetSiblingIndex(99);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
}

TEST(Hierarchy, FindByNameAndPath) {
    HeadlessDriver d;
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", canvas);
    auto* button = GameObject::Create("Button", panel);
    auto* other = GameObject::Create("Other", canvas);
    auto* deep = GameObject::Create("Button", other);
    other->SetActive(false);

    EXPECT_EQ(canvas->Find("Button"), button) << "first in tree order";
    EXPECT_EQ(canvas->Find("Other/Button"), deep) << "inactive objects are found";
    EXPECT_EQ(canvas->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(canvas->Find("Button/Panel"), nullptr) << "a path starts at the direct children";
    EXPECT_EQ(FindObject("Canvas/Panel/Button"), button);
    EXPECT_EQ(FindObject("Canvas"), canvas);
    // A bare name is searched for at any depth, but a name with a slash is a path and is followed
    // from a root.
    EXPECT_EQ(FindObject("Panel"), panel);
    EXPECT_EQ(FindObject("Panel/Button"), nullptr) << "a path's first name is a root";
    EXPECT_EQ(button->path(), "Canvas/Panel/Button");
}

TEST(Hierarchy, ReparentChangesActivityAndRefusesCycles) {
    HeadlessDriver d;
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    b->SetParent(off);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(a->children().empty());
    a->SetParent(b);  // fine: b is no longer under a
    EXPECT_EQ(a->parent(), b);
    engine::Log::SetQuiet(true);
    // Accepting this would make a and b each other's ancestor and cut both off from any root. The
    // call leaves the parent as it was and doesn't throw; the log is muted around it.
    b->SetParent(a);  // a is inside b: refused
    engine::Log::SetQuiet(false);
    EXPECT_EQ(b->parent(), off);
    a->SetParent(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST(Hierarchy, ReparentKeepingWorldPlacement) {
    HeadlessDriver d;
    auto* p = GameObject::Create("P");
    p->rect().SetAnchoredPosition({100, 50});
    p->rect().SetLocalRotation(90);
    p->rect().SetLocalScale(2.f);
    auto* q = GameObject::Create("Q");
    q->rect().SetAnchoredPosition({-30, 10});
    const Vec3 before = q->rect().position();
    // With true the local values are recomputed. Q is at (-30, 10), which is (-130, -40) from P;
    // turned back by 90 degrees that is (-40, 130), and halved for the scale it gives a local
    // (-20, 65). Local rotation becomes -90 and local scale 0.5, so the world values stay 0 and 1.
    q->SetParent(p, true);
    const Vec3 after = q->rect().position();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(q->rect().rotation(), 0, 1e-4);
    EXPECT_NEAR(q->rect().lossyScale().x, 1, 1e-5);

    auto* r = GameObject::Create("R");
    r->rect().SetAnchoredPosition({5, 5});
    r->SetParent(p, false);
    EXPECT_EQ(r->rect().anchoredPosition(), (Vec2{5, 5})) << "without keepWorld the local values stay";
}
