#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order:
//   Awake      once, when the object is first active in the hierarchy (inside a scene
//              build or an AwakeBatch: after the whole batch is built);
//   OnEnable   after Awake and each time the component becomes active and enabled;
//   Start      once, before its first Update (in the frame's update phase);
//   Update     every frame while active and enabled;
//   OnDisable  when it stops being active and enabled (also before OnDestroy);
//   OnDestroy  once, when the object is freed at the end of the frame (only for
//              components that had their Awake).
// Frame tasks owned by a component stop when its object is deactivated or destroyed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;
class Task;
struct TaskHandle;

template <class T>
T* GetComponentOn(const GameObject* object);  // defined in GameObject.h

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* rect() const;
    RectTransform* transform() const { return rect(); }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Calls OnEnable / OnDisable when the effective state changes.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a frame task owned by this component (see engine/tasks/Task.h).
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    // The singleton pattern: publishes this component in a static field (call it
    // from Awake). The field is set back to nullptr when this component is destroyed,
    // unless by then it names another object.
    template <class T>
    void PublishAs(T*& field) {
        field = static_cast<T*>(this);
        T** slot = &field;
        T* self = static_cast<T*>(this);
        published_.push_back([slot, self] {
            if (*slot == self) *slot = nullptr;
        });
    }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend struct ComponentAccess;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyNotified_ = false;
    int registryIndex_ = -1;  // slot in the engine's update list
    std::vector<unsigned> taskSlots_;
    std::vector<std::function<void()>> published_;
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return GetComponentOn<T>(gameObject_);
}

#include "engine/core/GameObject.h"
