#pragma once
// Pointer and key input for the scene, shared by every backend. Backends (and the
// headless driver) queue events in canvas coordinates (y up, origin at the centre);
// the engine dispatches them in the frame's input phase.
//
// A pointer event goes to the top-most raycast target under the pointer (the reverse
// of the draw order): a Graphic with raycastTarget, in an active object, with no
// CanvasGroup above it that has blocksRaycasts=false. From that object the event
// climbs to the first object with a component implementing the handler interface
// (active and enabled). A click is a down and an up on the same click handler
// without a drag in between. Letter tiles react on pointer down.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;
class InputField;

struct PointerEventData {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the last event (drags)
    int pointerId = 0;
    GameObject* hit = nullptr;  // object of the graphic under the pointer
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Drags start once the pointer moves dragThreshold units while down; a drag cancels
// the click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

// A mouse wheel (or touchpad) scroll over a handler; delta.y > 0 scrolls up / away,
// delta.x > 0 to the right, in wheel steps.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

// Left and Right are the arrow keys (desktop only; menus use them to turn pages).
enum class KeyCode { Escape, Return, Backspace, Left, Right };
inline constexpr int kKeyCodeCount = 5;

class EventSystem {
public:
    // Queued; dispatched in the next input phase (or by DispatchQueued()).
    static void QueuePointerDown(Vec2 position, int pointerId = 0);
    static void QueuePointerMove(Vec2 position, int pointerId = 0);
    static void QueuePointerUp(Vec2 position, int pointerId = 0);
    static void QueueKey(KeyCode key);
    // A wheel scroll at a position: goes to the IScrollHandler under it (climbing
    // from the top-most raycast target like a press).
    static void QueueScroll(Vec2 position, Vec2 delta);
    // Text typed on the keyboard (UTF-8), for the focused InputField.
    static void QueueText(std::string utf8);
    static void DispatchQueued();

    // The object whose graphic is top-most under the position, or nullptr.
    static GameObject* Raycast(Vec2 position);
    // Every raycast target under the position, top-most first.
    static std::vector<GameObject*> RaycastAll(Vec2 position);

    // Called for every Escape (the device's Back key), in the order added.
    static ListenerId AddBackListener(std::function<void()> listener);
    static void RemoveBackListener(ListenerId id);

    // The InputField receiving typed text, or nullptr.
    static InputField* focused();
    static void SetFocused(InputField* field);

    static float dragThreshold;  // canvas units; default 20

    // The latest click delivered: the object of the handler that got it, the frame,
    // and whether that handler could act on it (a Selectable that is interactable, or
    // any other click handler).
    struct ClickRecord {
        ObjectRef<GameObject> object;
        int frame = -1;
        bool interactable = false;
    };
    static const ClickRecord& lastClick();
};

// Key and pointer state of the current frame, for code that polls in Update.
class Input {
public:
    static bool GetKeyDown(KeyCode key);         // pressed during this frame's input phase
    static bool GetMouseButtonDown(int button);  // pointer went down this frame (button 0)
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);  // pointer is down
    static Vec2 mousePosition();             // last pointer position, canvas units
};

}  // namespace engine
