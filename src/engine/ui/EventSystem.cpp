/*
 * Queues pointer, key, text and scroll events and turns them into handler calls, in arrival order,
 * when DispatchQueued runs. One InputState is shared by the dispatch, the focus and the Input
 * queries. A press picks its up, click and drag handlers by walking up from the object hit, and
 * later moves and the release use those handlers wherever the pointer has gone. BeginInputFrame
 * clears the one-frame flags, so it belongs before a frame's dispatch and not between the dispatch
 * and the code that polls.
 */
#include "engine/ui/EventSystem.h"

#include <variant>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RenderList.h"

namespace engine {

// In the units of pointer positions. ResetInput restores the same value, so change both together.
float EventSystem::dragThreshold = 20.f;

namespace {

enum class PointerAction { Down, Move, Up };
struct PointerEvent {
    PointerAction action;
    Vec2 position;
    int pointerId;
};
struct KeyEvent {
    KeyCode key;
};
struct TextEvent {
    std::string text;
};
struct ScrollEvent {
    Vec2 position, delta;
};
using QueuedEvent = std::variant<PointerEvent, KeyEvent, TextEvent, ScrollEvent>;

struct InputState {
    std::vector<QueuedEvent> queue;
    std::vector<RenderItem> items;  // reused for hit tests

    // The press in progress.
    bool down = false;
    int pointerId = 0;
    Vec2 pressPosition, lastPosition;
    ObjectRef<GameObject> pressHit;
    ObjectRef<Component> upHandler, clickHandler, dragHandler;
    bool dragging = false;

    ObjectRef<InputField> focused;
    EventSystem::ClickRecord lastClick;
    Event<> back;

    bool keyDown[kKeyCodeCount] = {};
    bool mouseDown = false, mouseUp = false, mouseHeld = false;
    Vec2 mousePosition;
};

InputState& In() {
    static InputState s;
    return s;
}

// Finds the nearest active and enabled component implementing I, from the hit object upwards, so a
// press on a button's label reaches the button. A null hit gives null.
template <class I>
Component* HandlerFor(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
        for (const auto& c : g->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

template <class I>
I* As(const ObjectRef<Component>& ref) {
    // Checked again at each use, since a handler may have been disabled after the press chose it.
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

PointerEventData MakeData(Vec2 pos, int id, GameObject* hit) {
    auto& s = In();
    PointerEventData e;
    e.position = pos;
    e.pressPosition = s.down ? s.pressPosition : pos;
    // Measured from lastPosition, so a caller must build its data before storing the new position
    // there.
    e.delta = pos - s.lastPosition;
    e.pointerId = id;
    e.hit = hit;
    return e;
}

void PointerDown(Vec2 pos, int id) {
    auto& s = In();
    if (s.down) return;  // one pointer at a time; extra fingers are ignored
    s.mouseDown = s.mouseHeld = true;
    s.mousePosition = pos;
    GameObject* hit = EventSystem::Raycast(pos);
    s.down = true;
    s.pointerId = id;
    s.pressPosition = s.lastPosition = pos;
    s.pressHit = hit;
    s.dragging = false;
    // Each role is looked up on its own, so one press can have its click handler on a button and
    // its drag handler on a list around it.
    s.upHandler = HandlerFor<IPointerUpHandler>(hit);
    s.clickHandler = HandlerFor<IPointerClickHandler>(hit);
    s.dragHandler = HandlerFor<IDragHandler>(hit);

    // Pressing anywhere but the focused field ends its edit.
    if (InputField* f = s.focused.get()) {
        // Compares the click handler and not the hit object, so pressing a child that resolves to
        // the field keeps the focus. The edit ends before the new press reaches its OnPointerDown.
        if (s.clickHandler.get() != f) EventSystem::SetFocused(nullptr);
    }
    if (Component* c = HandlerFor<IPointerDownHandler>(hit)) {
        PointerEventData e = MakeData(pos, id, hit);
        dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(e);
    }
}

void PointerMove(Vec2 pos, int id) {
    auto& s = In();
    // Stored before the check below, so Input::mousePosition follows moves even with no press in
    // progress.
    s.mousePosition = pos;
    if (!s.down || id != s.pointerId) return;
    PointerEventData e = MakeData(pos, id, s.pressHit.get());
    // Measured from the press point, not the last move. With a threshold of 20, a press at (100,
    // 100) moved to (115, 100) is 15 away and not yet a drag; at (115, 116) it is about 21.9 away
    // and becomes one.
    if (!s.dragging && Vec2::Distance(pos, s.pressPosition) >= EventSystem::dragThreshold) {
        // Without a drag handler, dragging stays false and the release can still click, however
        // far the pointer moved.
        if (auto* d = As<IDragHandler>(s.dragHandler)) {
            s.dragging = true;
            d->OnBeginDrag(e);
        }
    }
    // The move that begins a drag also gets an OnDrag, right after OnBeginDrag.
    if (s.dragging)
        if (auto* d = As<IDragHandler>(s.dragHandler)) d->OnDrag(e);
    s.lastPosition = pos;
}

void PointerUp(Vec2 pos, int id) {
    auto& s = In();
    if (!s.down || id != s.pointerId) return;
    s.mouseUp = true;
    s.mouseHeld = false;
    s.mousePosition = pos;
    // A release at a new position is first handled as a move, so it can still start a drag and
    // thereby rule out the click.
    if (pos != s.lastPosition) PointerMove(pos, id);
    GameObject* hit = EventSystem::Raycast(pos);
    PointerEventData e = MakeData(pos, id, hit);
    // Sent before the click, so a Button is no longer pressed when its onClick listeners run.
    if (auto* u = As<IPointerUpHandler>(s.upHandler)) u->OnPointerUp(e);
    if (s.dragging) {
        if (auto* d = As<IDragHandler>(s.dragHandler)) d->OnEndDrag(e);
    } else if (Component* click = s.clickHandler.get()) {
        // A click needs the press and the release to resolve to the same component. Sliding off
        // and back still counts if no drag began.
        if (HandlerFor<IPointerClickHandler>(hit) == click)
            if (auto* h = As<IPointerClickHandler>(s.clickHandler)) {
                auto* sel = dynamic_cast<Selectable*>(click);
                // Recorded before the handler runs, so the handler can already read it and may
                // change its own object freely. A click handler that is not a Selectable counts as
                // interactable.
                s.lastClick.object = click->gameObject();
                s.lastClick.frame = Time::frameCount();
                s.lastClick.interactable = !sel || sel->IsInteractable();
                h->OnPointerClick(e);
            }
    }
    // The press is cleared only after its handlers have run, so s.down is still true while they
    // do.
    s.down = false;
    s.dragging = false;
    s.pressHit.reset();
    s.upHandler.reset();
    s.clickHandler.reset();
    s.dragHandler.reset();
}

void Key(KeyCode key) {
    auto& s = In();
    // Set whether or not a field has the focus, and kept until BeginInputFrame so that polling
    // code sees the key.
    s.keyDown[static_cast<int>(key)] = true;
    switch (key) {
        // Back listeners run even while a field is focused.
        case KeyCode::Escape: s.back.Invoke(); break;
        case KeyCode::Return:
            if (InputField* f = s.focused.get()) f->Submit();
            break;
        case KeyCode::Backspace:
            if (InputField* f = s.focused.get()) f->Backspace();
            break;
        case KeyCode::Left:
        case KeyCode::Right: break;  // polled with Input::GetKeyDown
    }
}

}  // namespace

void EventSystem::QueuePointerDown(Vec2 position, int pointerId) {
    In().queue.emplace_back(PointerEvent{PointerAction::Down, position, pointerId});
}
void EventSystem::QueuePointerMove(Vec2 position, int pointerId) {
    In().queue.emplace_back(PointerEvent{PointerAction::Move, position, pointerId});
}
void EventSystem::QueuePointerUp(Vec2 position, int pointerId) {
    In().queue.emplace_back(PointerEvent{PointerAction::Up, position, pointerId});
}
void EventSystem::QueueKey(KeyCode key) { In().queue.emplace_back(KeyEvent{key}); }
void EventSystem::QueueScroll(Vec2 position, Vec2 delta) { In().queue.emplace_back(ScrollEvent{position, delta}); }
void EventSystem::QueueText(std::string utf8) { In().queue.emplace_back(TextEvent{std::move(utf8)}); }

void EventSystem::DispatchQueued() {
    auto& s = In();
    // Handlers may queue more; those wait for the next dispatch.
    auto events = std::move(s.queue);
    // A moved-from vector has no guaranteed contents, so it is emptied before handlers can add to
    // it.
    s.queue.clear();
    for (auto& ev : events) {
        if (auto* p = std::get_if<PointerEvent>(&ev)) {
            switch (p->action) {
                case PointerAction::Down: PointerDown(p->position, p->pointerId); break;
                case PointerAction::Move: PointerMove(p->position, p->pointerId); break;
                case PointerAction::Up: PointerUp(p->position, p->pointerId); break;
            }
        } else if (auto* k = std::get_if<KeyEvent>(&ev)) {
            Key(k->key);
        } else if (auto* t = std::get_if<TextEvent>(&ev)) {
            // The focus is read for each event, so a change made earlier in the batch applies
            // here. Text is dropped when no field is focused.
            if (InputField* f = s.focused.get()) f->AppendText(t->text);
        } else if (auto* w = std::get_if<ScrollEvent>(&ev)) {
            // Scrolling needs no press: it goes to the handler under its own position, and delta
            // carries the scroll amount instead of pointer movement.
            GameObject* hit = EventSystem::Raycast(w->position);
            if (Component* c = HandlerFor<IScrollHandler>(hit)) {
                PointerEventData e;
                e.position = w->position;
                e.pressPosition = w->position;
                e.delta = w->delta;
                e.hit = hit;
                dynamic_cast<IScrollHandler*>(c)->OnScroll(e);
            }
        }
    }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 position) {
    auto& s = In();
    // Collected for each query, so a hit test takes in what earlier handlers in the same dispatch
    // changed.
    CollectRenderItems(s.items);
    std::vector<GameObject*> hits;
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
        if (!it->raycastable || !it->Reaches(position)) continue;
        // The point is taken into the item's own space, so rotated and scaled rectangles are
        // tested exactly. An item whose matrix has no inverse, such as one scaled to zero, cannot
        // be hit.
        auto inv = it->world.Inverse();
        if (!inv || !it->rect.Contains(inv->Apply(position))) continue;
        auto* go = const_cast<GameObject*>(it->object);
        // Merges only neighbouring repeats; an object can appear again if another object's item
        // lies between its own.
        if (hits.empty() || hits.back() != go) hits.push_back(go);
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 position) {
    auto& s = In();
    CollectRenderItems(s.items);
    // Goes from the last item to the first, so where two overlap the later one wins.
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
        if (!it->raycastable || !it->Reaches(position)) continue;
        auto inv = it->world.Inverse();
        if (inv && it->rect.Contains(inv->Apply(position))) return const_cast<GameObject*>(it->object);
    }
    return nullptr;
}

ListenerId EventSystem::AddBackListener(std::function<void()> listener) {
    return In().back.AddListener(std::move(listener));
}
void EventSystem::RemoveBackListener(ListenerId id) { In().back.RemoveListener(id); }

const EventSystem::ClickRecord& EventSystem::lastClick() { return In().lastClick; }

InputField* EventSystem::focused() { return In().focused.get(); }

void EventSystem::SetFocused(InputField* field) {
    auto& s = In();
    InputField* prev = s.focused.get();
    if (prev == field) return;
    // Changed before onEndEdit runs, so listeners see the new focus and one that calls
    // SetFocused(nullptr) does not end the same edit twice.
    s.focused = field;
    if (prev) prev->onEndEdit.Invoke(prev->text());
}

bool Input::GetKeyDown(KeyCode key) { return In().keyDown[static_cast<int>(key)]; }
// Only button 0 is tracked, and a press by any pointer id sets it.
bool Input::GetMouseButtonDown(int button) { return button == 0 && In().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && In().mouseUp; }
bool Input::GetMouseButton(int button) { return button == 0 && In().mouseHeld; }
Vec2 Input::mousePosition() { return In().mousePosition; }

namespace detail {
void BeginInputFrame() {
    auto& s = In();
    for (bool& k : s.keyDown) k = false;
    // mouseHeld is left alone, because a press can last over many frames.
    s.mouseDown = s.mouseUp = false;
}

void ResetInput() {
    auto& s = In();
    s.queue.clear();
    s.items.clear();
    s.down = s.dragging = false;
    s.pressHit.reset();
    s.upHandler.reset();
    s.clickHandler.reset();
    s.dragHandler.reset();
    // Goes around SetFocused, so no onEndEdit is sent.
    s.focused.reset();
    s.lastClick = {};
    // Back listeners are dropped too and have to be added again after a reset.
    s.back.RemoveAllListeners();
    BeginInputFrame();
    s.mouseHeld = false;
    EventSystem::dragThreshold = 20.f;
}
}  // namespace detail

}  // namespace engine
