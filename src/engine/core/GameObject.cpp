/*
 * Builds the object tree and drives component lifecycle calls from changes to it. Creating,
 * attaching, activating and reparenting settle the tree and its activeInHierarchy flags first;
 * SyncComponent then compares them with flags kept on the component to decide which callback is
 * due. Destroy only marks a tree and queues it; ProcessDestroyQueue later hands it to FreeObject,
 * which sends OnDisable and OnDestroy, detaches the object and deletes it. Parents own their
 * children through raw pointers, so the queues and FreeObject hold ObjectRef handles and check
 * them again after callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/EngineState.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

// Swallows what a callback throws, so one failing component does not stop the lifecycle or update
// of the others.
void SafeCall(Component* c, const char* what, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of '" +
                   (c->gameObject() ? c->gameObject()->path() : std::string("?")) + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what + " of '" +
                   (c->gameObject() ? c->gameObject()->path() : std::string("?")) + "'");
    }
}

namespace {
void Register(Component* c) {
    auto& w = W();
    ComponentAccess::registryIndex(c) = static_cast<int>(w.registry.size());
    w.registry.push_back(c);
}

// Empties the slot instead of erasing it, since UpdatePhase may be walking the list by index.
// Setting the index to -1 makes a second call do nothing.
void Unregister(Component* c) {
    int& idx = ComponentAccess::registryIndex(c);
    if (idx < 0) return;
    auto& w = W();
    if (idx < static_cast<int>(w.registry.size()) && w.registry[static_cast<size_t>(idx)] == c) {
        w.registry[static_cast<size_t>(idx)] = nullptr;
        ++w.registryHoles;
    }
    idx = -1;
}
}  // namespace

void SyncComponent(Component* c) {
    GameObject* go = c->gameObject();
    // The RectTransform takes no part in the lifecycle: the GameObject constructor marks it awoken
    // and it is not registered.
    if (!go || dynamic_cast<RectTransform*>(c)) return;
    const bool objectActive = go->activeInHierarchy() && !c->isDestroying();
    if (objectActive) {
        if (W().awakeBatchDepth > 0) {
            // Queued instead of run; EndAwakeBatch calls this function again. A component may be
            // queued twice, and the flags below keep its Awake to one call.
            W().pendingAwake.emplace_back(c);
            return;
        }
        // Awake needs only an active object, so a disabled component gets it too. The flag is set
        // before the call so that a nested sync, say from SetActive inside Awake, does not repeat
        // it.
        if (!c->awoken()) {
            ComponentAccess::awoken(c) = true;
            Register(c);
            SafeCall(c, "Awake", &Component::Awake);
            // Awake may have deactivated, disabled or destroyed it.
            if (!go->activeInHierarchy() || c->isDestroying()) return;
        }
        if (c->enabled() && !ComponentAccess::enableNotified(c)) {
            ComponentAccess::enableNotified(c) = true;
            SafeCall(c, "OnEnable", &Component::OnEnable);
        } else if (!c->enabled() && ComponentAccess::enableNotified(c)) {
            ComponentAccess::enableNotified(c) = false;
            SafeCall(c, "OnDisable", &Component::OnDisable);
        }
    } else {
        // Disabling a component on an active object does not come here, so its tasks keep running;
        // they stop when the object becomes inactive.
        if (!go->activeInHierarchy() && !ComponentAccess::taskSlots(c).empty()) StopAllTasks(c);
        if (ComponentAccess::enableNotified(c)) {
            ComponentAccess::enableNotified(c) = false;
            SafeCall(c, "OnDisable", &Component::OnDisable);
        }
    }
}

void SyncSubtree(GameObject* go) {
    // Copies: lifecycle code may add components or children.
    std::vector<Component*> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    ObjectRef<GameObject> self(go);
    for (Component* c : comps) {
        if (!self) return;
        SyncComponent(c);
    }
    if (!self) return;
    // A child freed by an earlier child's callbacks reads as null here, and one moved to another
    // parent is skipped because it no longer follows this object's state.
    std::vector<ObjectRef<GameObject>> kids(go->children().begin(), go->children().end());
    for (auto& k : kids)
        if (k && k->parent() == go) SyncSubtree(k.get());
}

void EndAwakeBatch() {
    auto& w = W();
    // Inner batches only count down. When the outermost one ends the depth is 0, so SyncComponent
    // below runs callbacks instead of queueing again.
    if (--w.awakeBatchDepth > 0) return;
    // Awake may create more objects; they join the end of the list.
    for (size_t i = 0; i < w.pendingAwake.size(); ++i) {
        Component* c = w.pendingAwake[i].get();
        if (c) SyncComponent(c);
    }
    w.pendingAwake.clear();
}

// A scene being built wins over the active one. With neither, an "Untitled" scene is made and
// activated, so objects can be created before any scene is loaded.
Scene& TargetScene() {
    auto& w = W();
    if (w.building) return *w.building;
    if (w.active) return *w.active;
    auto scene = std::make_unique<Scene>();
    SceneAccess::name(*scene) = "Untitled";
    SceneAccess::handle(*scene) = w.nextSceneHandle++;
    SceneAccess::loaded(*scene) = true;
    w.active = scene.get();
    w.scenes.push_back(std::move(scene));
    return *w.active;
}

namespace {
// Flags components only; both callers mark the objects through GameObjectAccess::MarkTree first.
void MarkSubtreeDestroying(GameObject* go) {
    // Stop tasks first so none runs again, then flag every object and component.
    for (auto& c : go->components()) {
        ComponentAccess::MarkDestroying(c.get());
        if (!ComponentAccess::taskSlots(c.get()).empty()) StopAllTasks(c.get());
    }
    for (auto* child : go->children()) MarkSubtreeDestroying(child);
}

// FreeObject finishes this pass before NotifyDestroy starts, so OnDisable code runs before the
// OnDestroy calls of the tree.
void NotifyDisable(GameObject* go) {
    for (auto& c : go->components()) {
        if (ComponentAccess::enableNotified(c.get())) {
            ComponentAccess::enableNotified(c.get()) = false;
            SafeCall(c.get(), "OnDisable", &Component::OnDisable);
        }
    }
    std::vector<GameObject*> kids = go->children();
    for (auto* k : kids) NotifyDisable(k);
}

void NotifyDestroy(GameObject* go) {
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->awoken() && !ComponentAccess::destroyNotified(c)) {
            ComponentAccess::destroyNotified(c) = true;
            SafeCall(c, "OnDestroy", &Component::OnDestroy);
        }
        // Singleton fields are cleared and update slots emptied here, before the memory goes, so
        // callbacks of the child objects no longer see this component through them.
        ComponentAccess::ClearPublished(c);
        Unregister(c);
    }
    std::vector<GameObject*> kids = go->children();
    for (auto* k : kids) NotifyDestroy(k);
}
}  // namespace

}  // namespace detail

struct GameObjectAccess {
    static void MarkDestroying(GameObject* go) { go->MarkDestroying(); }
    static void MarkTree(GameObject* go) {
        go->MarkDestroying();
        for (auto* k : go->children_) MarkTree(k);
    }
    // Only a root carries scene_; a child finds its scene through its root, so an object is listed
    // either in its parent or in a scene.
    static void Detach(GameObject* go) {
        if (go->parent_) {
            auto& v = go->parent_->children_;
            v.erase(std::remove(v.begin(), v.end(), go), v.end());
            go->parent_ = nullptr;
        } else if (go->scene_) {
            auto& v = SceneAccess::roots(*go->scene_);
            v.erase(std::remove(v.begin(), v.end(), go), v.end());
        }
        go->scene_ = nullptr;
    }
    static void SetScene(GameObject* go, Scene* s) { go->scene_ = s; }
    static void ComputeActive(GameObject* go) {
        go->activeInHierarchy_ = go->activeSelf_ && (!go->parent_ || go->parent_->activeInHierarchy_);
        for (auto* k : go->children_) ComputeActive(k);
    }
    static void RemoveComponent(GameObject* go, Component* c) {
        auto& v = go->components_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) {
                std::unique_ptr<Component> doomed = std::move(*it);
                v.erase(it);
                doomed.reset();
                return;
            }
    }
};

namespace detail {
// Frees at once, without waiting for the end of the frame. A callback may itself free the object,
// for example through DestroyImmediate, which is why ref is checked after each pass.
void FreeObject(GameObject* go) {
    if (!go) return;
    ObjectRef<GameObject> ref(go);
    GameObjectAccess::MarkTree(go);
    MarkSubtreeDestroying(go);
    NotifyDisable(go);
    if (!ref) return;
    NotifyDestroy(go);
    if (!ref) return;
    GameObjectAccess::Detach(go);
    delete go;
}

void MoveRootToScene(GameObject* root, Scene* scene) {
    if (root->parent() || root->scene() == scene) return;
    GameObjectAccess::Detach(root);
    GameObjectAccess::SetScene(root, scene);
    SceneAccess::roots(*scene).push_back(root);
}

void ProcessDestroyQueue() {
    auto& w = W();
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!w.destroyQueue.empty() || !w.componentDestroyQueue.empty()) {
        auto objects = std::move(w.destroyQueue);
        w.destroyQueue.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.get()) FreeObject(go);
        auto comps = std::move(w.componentDestroyQueue);
        w.componentDestroyQueue.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            if (ComponentAccess::enableNotified(c)) {
                ComponentAccess::enableNotified(c) = false;
                SafeCall(c, "OnDisable", &Component::OnDisable);
            }
            if (!ref) continue;
            if (c->awoken() && !ComponentAccess::destroyNotified(c)) {
                ComponentAccess::destroyNotified(c) = true;
                SafeCall(c, "OnDestroy", &Component::OnDestroy);
            }
            if (!ref) continue;
            ComponentAccess::ClearPublished(c);
            Unregister(c);
            GameObjectAccess::RemoveComponent(c->gameObject(), c);
        }
    }
    // Compacts only when more than 64 slots and over a quarter of the list are empty: 65 holes in
    // 259 slots do (260 > 259), in 260 they do not. RunFrame gets here after UpdatePhase, so its
    // walk by index is not disturbed.
    if (w.registryHoles > 64 && w.registryHoles * 4 > static_cast<int>(w.registry.size())) {
        std::erase(w.registry, nullptr);
        for (size_t i = 0; i < w.registry.size(); ++i)
            ComponentAccess::registryIndex(w.registry[i]) = static_cast<int>(i);
        w.registryHoles = 0;
    }
}
}  // namespace detail

// ---------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto rt = std::make_unique<RectTransform>();
    rect_ = rt.get();
    ComponentAccess::SetGameObject(rect_, this);
    ComponentAccess::awoken(rect_) = true;
    components_.push_back(std::move(rt));
}

GameObject::~GameObject() {
    for (auto* child : children_) {
        child->parent_ = nullptr;
        delete child;
    }
    children_.clear();
    // Components go in reverse order of addition, the RectTransform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* go = new GameObject(std::move(name));
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(go);
        // A child made under a dying parent shares its fate: the flag keeps components attached to
        // it from getting Awake.
        if (parent->isDestroying()) go->MarkDestroying();
    } else {
        Scene& scene = detail::TargetScene();
        go->scene_ = &scene;
        SceneAccess::roots(scene).push_back(go);
    }
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->activeInHierarchy_);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    ComponentAccess::SetGameObject(c, this);
    if (isDestroying()) ComponentAccess::MarkDestroying(c);
    components_.push_back(std::move(component));
    detail::SyncComponent(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const bool was = activeInHierarchy_;
    // The flags of the whole subtree are settled before the first callback runs. Under an inactive
    // parent nothing effective changes, so no callback is sent until the parent is activated.
    GameObjectAccess::ComputeActive(this);
    if (was != activeInHierarchy_) detail::SyncSubtree(this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

namespace {
std::vector<GameObject*>& SiblingList(GameObject* go) {
    if (go->parent()) return const_cast<std::vector<GameObject*>&>(go->parent()->children());
    return SceneAccess::roots(*go->scene());
}
}  // namespace

int GameObject::GetSiblingIndex() const {
    auto& v = SiblingList(const_cast<GameObject*>(this));
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& v = SiblingList(this);
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    v.erase(it);
    // Clamped after the removal, so the size itself is a valid index meaning the end: with four
    // siblings, 10 becomes 3. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An object counts as its own child, so SetParent also refuses to put an object inside itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    // An object with neither parent nor scene passes even when the new parent is null, so it can
    // be given a scene.
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + newParent->path() + "' is inside '" + path() + "'; refused");
        return;
    }
    Vec3 worldPos;
    float worldRot = 0;
    Vec2 worldScale;
    if (keepWorld) {
        worldPos = rect_->position();
        worldRot = rect_->rotation();
        worldScale = rect_->lossyScale();
    }
    // Detach clears scene_, so the scene is looked up first; a child moved to the top level stays
    // in the scene it was in.
    Scene* ownScene = scene();
    const bool was = activeInHierarchy_;
    GameObjectAccess::Detach(this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        if (newParent->isDestroying() && !isDestroying()) Destroy(this);
    } else {
        Scene* s = ownScene ? ownScene : &detail::TargetScene();
        scene_ = s;
        SceneAccess::roots(*s).push_back(this);
    }
    if (keepWorld) {
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0 the local scale is left as it was.
        Vec2 parentScale = newParent ? newParent->rect().lossyScale() : Vec2{1, 1};
        Vec3 ls = rect_->localScale();
        rect_->SetLocalScale(Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : ls.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : ls.y, ls.z});
        rect_->SetRotation(worldRot);
        rect_->SetPosition(worldPos);
    }
    GameObjectAccess::ComputeActive(this);
    if (was != activeInHierarchy_) detail::SyncSubtree(this);
}

namespace {
// Compares the whole level first and then searches each subtree in turn, so a direct child wins
// over a deeper object of the same name.
GameObject* FindDescendant(const std::vector<GameObject*>& list, std::string_view name) {
    for (auto* g : list) {
        if (g->name() == name) return g;
    }
    for (auto* g : list)
        if (auto* f = FindDescendant(g->children(), name)) return f;
    return nullptr;
}

// Follows the first match at each level and does not go back: if "A/B" meets an A without a B, a
// later sibling A is not tried.
GameObject* FindPath(const std::vector<GameObject*>& start, std::string_view path) {
    const std::vector<GameObject*>* level = &start;
    GameObject* current = nullptr;
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        current = nullptr;
        for (auto* g : *level)
            if (g->name() == part) {
                current = g;
                break;
            }
        if (!current) return nullptr;
        if (slash == std::string_view::npos) return current;
        path.remove_prefix(slash + 1);
        level = &current->children();
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) return FindPath(children_, nameOrPath);
    return FindDescendant(children_, nameOrPath);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) return FindPath(roots_, nameOrPath);
    return FindDescendant(roots_, nameOrPath);
}

GameObject* FindObject(std::string_view nameOrPath) {
    auto scenes = SceneManager::LoadedScenes();
    // For a plain name, the roots of the loaded scenes are tried before nested objects, so a root
    // in a later scene wins over a child in an earlier one.
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (Scene* s : scenes)
            for (auto* r : s->GetRootGameObjects())
                if (r->name() == nameOrPath) return r;
    }
    for (Scene* s : scenes)
        if (auto* g = s->Find(nameOrPath)) return g;
    return nullptr;
}

void Destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    // Flag the whole tree and stop its tasks now; free it at the frame's end.
    GameObjectAccess::MarkTree(object);
    detail::MarkSubtreeDestroying(object);
    detail::W().destroyQueue.emplace_back(object);
}

void Destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    // rect_ points at this component for the object's whole life, so removing it would leave that
    // pointer dangling.
    if (dynamic_cast<RectTransform*>(component)) {
        Log::Warning("Destroy: a RectTransform cannot be removed from '" +
                     (component->gameObject() ? component->gameObject()->path() : std::string()) + "'");
        return;
    }
    ComponentAccess::MarkDestroying(component);
    StopAllTasks(component);
    detail::W().componentDestroyQueue.emplace_back(component);
}

void DestroyImmediate(GameObject* object) { detail::FreeObject(object); }

bool IsAlive(const ObjectRef<GameObject>& ref) { return ref.usable(); }

AwakeBatch::AwakeBatch() { ++detail::W().awakeBatchDepth; }
// The delayed callbacks run inside this destructor; exceptions they throw end in SafeCall and do
// not leave it.
AwakeBatch::~AwakeBatch() { detail::EndAwakeBatch(); }

}  // namespace engine
