/*
 * Drives simulated pointer, key and typing input through the UI and checks which object receives
 * it. The tests build a small object tree, act through a HeadlessDriver and then compare counters
 * that the handlers raise. A hit depends on canvas sorting order, tree order, active state,
 * raycast flags and canvas groups, and a handler on a parent can receive what hit its child. The
 * last test reads the collected render items instead, where the same sorting and group rules
 * decide draw order and alpha.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RenderList.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Makes an object that is both drawn and hit by rays, since the Image is what a raycast finds.
// Anchors and pivot stay at their centred defaults, so pos is the middle of the panel: size {200,
// 100} at {0, 0} covers x -100..100 and y -50..50.
GameObject* Panel(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    auto* go = GameObject::Create(name, parent);
    go->rect().SetAnchoredPosition(pos);
    go->rect().SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
}

// Shared scene: a button with a stretched label, and a canvas-sized overlay made after it and
// therefore in front. The overlay starts active and blocks the button, so tests that are not about
// covering switch it off first.
struct Ui {
    GameObject* canvas;
    Button* button;
    GameObject* overlay;
    int clicks = 0;
    Ui() {
        canvas = GameObject::Create("Canvas");
        canvas->rect().Stretch();
        canvas->AddComponent<Canvas>();
        auto* b = Panel("Play", canvas, {0, 0}, {200, 100});
        button = b->AddComponent<Button>();
        // The listener keeps this, so a Ui must stay at its address while the button can still be
        // clicked; don't copy or move one.
        button->onClick.AddListener([this] { ++clicks; });
        auto* label = GameObject::Create("Label", b);
        label->rect().Stretch();
        label->AddComponent<Text>()->SetText("Play");
        overlay = Panel("Overlay", canvas, {0, 0}, {1080, 1920});
        overlay->AddComponent<CanvasGroup>();
    }
};
}  // namespace

TEST(EventSystem, ClickReachesTheButtonThroughItsLabel) {
    HeadlessDriver d;
    Ui ui;
    ui.overlay->SetActive(false);
    EXPECT_TRUE(d.Press("Canvas/Play"));
    EXPECT_TRUE(d.Press("Canvas/Play/Label")) << "the label's hit climbs to the button";
    EXPECT_EQ(ui.clicks, 2);
    // The point lies well outside the 200 x 100 button. The canvas object has no Image, so nothing
    // is hit and the count stays at 2.
    EXPECT_EQ(d.TapAt({400, 800}), nullptr) << "the canvas itself draws nothing";
    EXPECT_EQ(ui.clicks, 2);
}

TEST(EventSystem, CanvasGroupsBlockOrLetThrough) {
    struct Case {
        const char* what;
        bool overlayActive, blocksRaycasts, raycastTarget, interactable;
        bool reaches;
    };
    // Columns follow the struct: overlay active, its group's blocksRaycasts, its image's
    // raycastTarget, the canvas group's interactable, then whether the press should reach the
    // button. The first three rows cover the button and vary one flag at a time; the last removes
    // the cover to test interactable alone.
    const Case cases[] = {
        {"covered by a blocking panel", true, true, true, true, false},
        {"covered, but the panel does not block raycasts", true, false, true, true, true},
        {"covered by a picture that is no raycast target", true, true, false, true, true},
        {"nothing over it, group not interactable", false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessDriver d;
        Ui ui;
        ui.overlay->SetActive(c.overlayActive);
        ui.overlay->GetComponent<CanvasGroup>()->blocksRaycasts = c.blocksRaycasts;
        ui.overlay->GetComponent<Image>()->raycastTarget = c.raycastTarget;
        // The group sits on the canvas, not on the button, so this row also shows that
        // interactable is inherited from an ancestor.
        if (!c.interactable) ui.canvas->AddComponent<CanvasGroup>()->interactable = false;
        EXPECT_EQ(d.Press("Canvas/Play"), c.reaches);
        EXPECT_EQ(ui.clicks, c.reaches ? 1 : 0);
    }
}

TEST(EventSystem, BlockingGroupHidesItsWholeSubtree) {
    HeadlessDriver d;
    Ui ui;
    ui.overlay->SetActive(false);
    auto* group = ui.canvas->AddComponent<CanvasGroup>();
    // In the table above, a group that lets rays through uncovered the button behind it. Here the
    // button is inside such a group, so it is lost as a target itself, and the raycast finds
    // nothing at all.
    group->blocksRaycasts = false;
    EXPECT_FALSE(d.Press("Canvas/Play")) << "a group that lets rays through turns off every target below";
    EXPECT_EQ(EventSystem::Raycast({0, 0}), nullptr);
}

TEST(EventSystem, HigherSortingOrderWinsOverTreeOrder) {
    HeadlessDriver d;
    Ui ui;
    ui.overlay->SetActive(false);
    auto* top = GameObject::Create("Popup");
    top->rect().Stretch();
    top->AddComponent<Canvas>()->sortingOrder = 10;
    auto* cover = Panel("Cover", top, {0, 0}, {300, 300});
    // By tree order alone the popup would now lie behind the canvas. Its sortingOrder of 10 has to
    // outweigh that for the cover to take the press.
    top->SetAsFirstSibling();  // first in tree order, yet drawn last
    EXPECT_FALSE(d.Press("Canvas/Play"));
    EXPECT_EQ(EventSystem::Raycast({0, 0}), cover);
    // Now 20 beats 10 and the button is in front again, so a change of sortingOrder on a live
    // canvas must take effect for later presses.
    ui.canvas->GetComponent<Canvas>()->sortingOrder = 20;
    EXPECT_TRUE(d.Press("Canvas/Play"));
}

namespace {
// Handlers are plain interfaces beside Component: a component receives pointer events by
// inheriting the interface, with no registration call.
struct Tile : Component, IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
};
// Counts the phases of a drag. The position is stored in OnDrag alone, so last tells where the
// latest drag event happened, not where the drag ended.
struct Dragger : Component, IDragHandler {
    int begins = 0, drags = 0, ends = 0;
    Vec2 last;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnDrag(const PointerEventData& e) override {
        ++drags;
        last = e.position;
    }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};
}  // namespace

TEST(EventSystem, PointerDownHandlersActOnDown) {
    HeadlessDriver d;
    auto* tileGo = Panel("Tile", nullptr, {100, 100}, {80, 80});
    auto* tile = tileGo->AddComponent<Tile>();
    EXPECT_EQ(d.PointerDown({100, 100}), tileGo);
    EXPECT_EQ(tile->downs, 1) << "no up needed";
    d.PointerUp({100, 100});
    // The 80 x 80 tile at {100, 100} spans 60..140 on both axes, so this press misses it and the
    // count must not move.
    EXPECT_EQ(d.PointerDown({300, 300}), nullptr);
    EXPECT_EQ(tile->downs, 1);
}

TEST(EventSystem, DragCancelsTheClick) {
    HeadlessDriver d;
    auto* list = Panel("List", nullptr, {0, 0}, {600, 600});
    auto* drag = list->AddComponent<Dragger>();
    // The item is a child of the list and carries the button, while the drag handler is on the
    // list. A press on the item must therefore offer the drag to the parent.
    auto* item = Panel("Item", list, {0, 0}, {200, 100});
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    d.PointerDown({0, 0});
    d.PointerMove({0, 10});  // under the threshold
    EXPECT_EQ(drag->begins, 0);
    d.PointerMove({0, 60});
    // The pointer was last moved to {0, 60}, yet the test expects last to be {0, 80}: a release at
    // a new point has to deliver one more OnDrag.
    d.PointerUp({0, 80});
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->ends, 1);
    EXPECT_EQ(drag->last, (Vec2{0, 80}));
    EXPECT_EQ(clicks, 0);
    // A plain tap afterwards clicks again, so no drag state may linger after the release.
    d.TapAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, ReleaseOutsideTheButtonIsNoClick) {
    HeadlessDriver d;
    Ui ui;
    ui.overlay->SetActive(false);
    d.PointerDown({0, 0});
    EXPECT_TRUE(ui.button->isPressed());
    // The press began on the button, but the release is far outside its 200 x 100 area. The
    // pressed state must still clear, or the button would look held down for good.
    d.PointerUp({400, 700});
    EXPECT_FALSE(ui.button->isPressed());
    EXPECT_EQ(ui.clicks, 0);
}

TEST(EventSystem, BackKeyReachesListenersAndInputPolling) {
    HeadlessDriver d;
    int backs = 0;
    bool polled = false;
    EventSystem::AddBackListener([&] { ++backs; });
    // Covers the second way to see the key: polling from Update, beside the listener added above.
    // The seen pointer is set right after AddComponent, before the first frame can run Update.
    struct Poller : Component {
        bool* seen;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) *seen = true;
        }
    };
    GameObject::Create("P")->AddComponent<Poller>()->seen = &polled;
    d.PressBack();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(polled);
    polled = false;
    d.Step(1);
    EXPECT_FALSE(polled) << "a key press lasts one frame";
}

TEST(EventSystem, InputFieldTakesFocusAndFiltersTyping) {
    HeadlessDriver d;
    auto* go = Panel("Code", nullptr, {0, 0}, {400, 100});
    auto* field = go->AddComponent<InputField>();
    auto* shown = GameObject::Create("Text", go)->AddComponent<Text>();
    auto* hint = GameObject::Create("Hint", go);
    // These fields are set after AddComponent, when Awake has already run, so the field can't rely
    // on having them in Awake.
    field->textComponent = shown;
    field->placeholder = hint;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    d.Step(1);
    EXPECT_TRUE(hint->activeSelf());

    d.Type("12");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    EXPECT_TRUE(d.Press("Code"));
    EXPECT_TRUE(field->isFocused());
    // Traced: 1 stays, a is dropped, 2 stays, the minus is dropped because it is not first, ۳ and
    // 4 stay and fill the limit, 5 is cut. The limit counts characters, not bytes, as ۳ takes two
    // bytes in UTF-8.
    d.Type("1a2-۳45");
    EXPECT_EQ(field->text(), "12۳4") << "letters and a late minus are dropped, the limit cuts";
    EXPECT_EQ(shown->text(), "12۳4");
    EXPECT_FALSE(hint->activeSelf());
    // Keys are queued and handled by the next Step. Backspace removes the last character, and
    // Return ends the edit, which drops the focus and fires onEndEdit once.
    EventSystem::QueueKey(KeyCode::Backspace);
    d.Step(1);
    EXPECT_EQ(field->text(), "12۳");
    EventSystem::QueueKey(KeyCode::Return);
    d.Step(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"12۳"}));
    EXPECT_EQ(changes.back(), "12۳");

    field->contentType = InputField::ContentType::Pin;
    // The limit of 4 also cuts text set from code. A Pin field keeps the real digits in text() and
    // puts one asterisk per character into the text component.
    field->SetText("98765");
    EXPECT_EQ(field->text(), "9876");
    EXPECT_EQ(shown->text(), "****");
}

TEST(EventSystem, PressOnMissingOrInactiveObjects) {
    HeadlessDriver d;
    Ui ui;
    ui.overlay->SetActive(false);
    // A path that names nothing throws, so a typo in a test can't pass for a blocked button. An
    // object that exists but can't be clicked gives false.
    EXPECT_THROW(d.Press("Canvas/Nope"), std::runtime_error);
    ui.button->gameObject()->SetActive(false);
    EXPECT_FALSE(d.Press("Canvas/Play"));
    ui.button->gameObject()->SetActive(true);
    ui.button->interactable = false;
    EXPECT_FALSE(d.Press("Canvas/Play"));
    EXPECT_EQ(ui.clicks, 0);
}

TEST(RenderList, DrawOrderAlphaAndSkippedObjects) {
    HeadlessDriver d;
    auto* back = GameObject::Create("Back");
    back->AddComponent<Canvas>()->sortingOrder = 0;
    auto* group = back->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* a = Panel("A", back, {0, 0}, {10, 10});
    auto* inner = Panel("Inner", a, {0, 0}, {5, 5});
    // Group alphas multiply down the tree: 0.5 from the Back group times 0.5 here gives Inner
    // 0.25, while A has just the outer 0.5.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* hidden = Panel("Hidden", back, {0, 0}, {10, 10});
    hidden->SetActive(false);
    auto* disabled = Panel("Disabled", back, {0, 0}, {10, 10});
    disabled->GetComponent<Image>()->SetEnabled(false);
    auto* front = GameObject::Create("Front");
    front->AddComponent<Canvas>()->sortingOrder = 5;
    Panel("F", front, {0, 0}, {10, 10});
    // Front is first in the tree, but its sortingOrder of 5 against 0 must still put F last.
    front->SetAsFirstSibling();
    auto* label = GameObject::Create("Label", a);
    label->AddComponent<Text>()->SetText("x");

    auto items = CollectRenderItems();
    std::vector<std::string> names;
    for (auto& i : items) names.push_back(i.object->name());
    // Parents come before their children, and siblings follow in order, so Label, added to A after
    // Inner, comes third. The canvases draw nothing themselves and yield no item; the inactive and
    // the disabled panel are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Inner", "Label", "F"}));
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_EQ(items[2].kind, RenderItem::Kind::Text);
    EXPECT_EQ(items[3].sortingOrder, 5);
}
