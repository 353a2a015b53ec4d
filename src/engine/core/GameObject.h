#pragma once
// A node of the scene tree: a name, an active flag, an ordered list of children and
// its components. Every GameObject has a RectTransform (component 0, see rect()).
// Objects belong to a scene (the scene of their root); the scene owns the tree.
//
//   auto* panel = engine::GameObject::Create("Panel", canvas);
//   auto* image = panel->AddComponent<engine::Image>();
//   engine::Destroy(panel);            // freed at the end of the frame
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class RectTransform;

class GameObject final : public Object {
public:
    // A new active object. Without a parent it becomes a root of the scene being
    // built (inside a scene build) or of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Activation: Awake/OnEnable/OnDisable follow activeInHierarchy changes.
    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Hierarchy. SetParent(nullptr) makes it a root of its scene; keepWorld keeps the
    // world position, rotation and scale.
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* newParent, bool keepWorld = false);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    GameObject* root();
    // "A/B/C" (from the scene's roots); for hierarchy views and error messages.
    std::string path() const;

    // Without '/': the first descendant with that name (depth first, tree order).
    // With '/': a path of names from this object's children ("Panel/Button").
    // Inactive objects are found too. nullptr when absent.
    GameObject* Find(std::string_view nameOrPath) const;

    Scene* scene() const;

    RectTransform& rect() const { return *rect_; }
    RectTransform* transform() const { return rect_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // Components waiting for destruction are not returned.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then the ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->template GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend struct GameObjectAccess;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
        for (auto* child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;             // for roots; children use their root's
    std::vector<GameObject*> children_;  // owned
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
};

template <class T>
T* GetComponentOn(const GameObject* object) {
    return object ? object->template GetComponent<T>() : nullptr;
}

// Destroyed at the end of the frame: OnDisable and OnDestroy run for the object and
// its children, their frame tasks stop at once. Safe to call twice or on nullptr.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys now (teardown and tools); never call it on an object whose code is running.
void DestroyImmediate(GameObject* object);
bool IsAlive(const ObjectRef<GameObject>& ref);

// Over every loaded scene. Without '/': the first object with that name (roots first
// in load order, then depth first). With '/': a path whose first name is a root.
GameObject* FindObject(std::string_view nameOrPath);

// Inside an AwakeBatch, Awake/OnEnable of new components wait until the batch ends,
// so the code that builds a tree can set fields before they run. Scene builds run
// inside one. Batches nest.
class AwakeBatch {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

}  // namespace engine

// Every object has one; users of GameObject nearly always need it.
#include "engine/core/RectTransform.h"
