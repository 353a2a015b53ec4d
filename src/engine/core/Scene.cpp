/*
 * Creates, activates and unloads scenes, keeping them in a world state shared through detail::W().
 * Requests made during a frame are checked at once but queued in pendingScenes, and
 * ProcessSceneOps later carries them out in order through PerformLoad and PerformUnload. LoadScene
 * outside a frame calls PerformLoad directly. A scene that goes away is moved to w.unloaded
 * instead of being deleted, so Scene pointers still held elsewhere stay readable until
 * ResetScenes. The DontDestroyOnLoad scene lives in w.ddol, outside w.scenes, which is why loops
 * over w.scenes never touch it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

// During a load activeSceneChanged fires before sceneLoaded, and during an unload it fires before
// sceneUnloaded, if the active scene changes at all.
Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;
Event<Scene*, Scene*> SceneManager::activeSceneChanged;

// Points w.building at this scene while the object is created, then puts the previous value back,
// so a call made inside another scene's builder does not redirect the objects that builder creates
// next.
GameObject* Scene::CreateGameObject(std::string name) {
    auto& w = detail::W();
    Scene* prev = w.building;
    w.building = this;
    GameObject* go = GameObject::Create(std::move(name));
    w.building = prev;
    return go;
}

namespace detail {
namespace {

// Stores the new scene before invoking the event, so handlers that call GetActiveScene already see
// it. Setting the scene that is already active fires nothing.
void SetActiveInternal(Scene* scene) {
    auto& w = W();
    if (w.active == scene) return;
    Scene* prev = w.active;
    w.active = scene;
    SceneManager::activeSceneChanged.Invoke(prev, scene);
}

void UnloadNow(Scene* scene) {
    auto& w = W();
    SceneAccess::unloading(*scene) = true;
    // A copy of the root list, so changes to the scene's own list while objects are freed cannot
    // upset the loop.
    auto roots = SceneAccess::roots(*scene);
    for (GameObject* r : roots) FreeObject(r);
    ProcessDestroyQueue();
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (it == w.scenes.end()) return;
    // Ownership moves to w.unloaded before the events fire, because handlers receive this scene by
    // pointer or reference.
    w.unloaded.push_back(std::move(*it));
    w.scenes.erase(it);
    SceneAccess::loaded(*scene) = false;
    // The oldest remaining scene takes over. In a Single load over A (active) and B, the new scene
    // is not in the list yet, so the active scene goes from A to B, then to null, and to the new
    // scene after its build.
    if (w.active == scene) SetActiveInternal(w.scenes.empty() ? nullptr : w.scenes.front().get());
    SceneManager::sceneUnloaded.Invoke(*scene);
}

// Removes a scene whose builder threw. It was never marked loaded, so sceneUnloaded does not fire
// for it.
void DiscardScene(Scene* scene) {
    auto& w = W();
    auto roots = SceneAccess::roots(*scene);
    for (GameObject* r : roots) FreeObject(r);
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (it != w.scenes.end()) {
        w.unloaded.push_back(std::move(*it));
        w.scenes.erase(it);
    }
    if (w.active == scene) SetActiveInternal(w.scenes.empty() ? nullptr : w.scenes.front().get());
}

// An unknown name throws before anything is unloaded. Once the old scenes of a Single load are
// gone, a builder that throws does not bring them back.
Scene* PerformLoad(const std::string& name, LoadSceneMode mode) {
    auto& w = W();
    auto found = w.builders.find(name);
    if (found == w.builders.end()) throw SceneError("Scene \"" + name + "\" is not registered");
    SceneManager::Builder build = found->second;  // a builder may re-register itself

    auto owned = std::make_unique<Scene>();
    Scene* scene = owned.get();
    SceneAccess::name(*scene) = name;
    SceneAccess::handle(*scene) = w.nextSceneHandle++;
    Scene* prevBuilding = w.building;
    w.building = scene;  // whatever old scenes create while going away lands here

    if (mode == LoadSceneMode::Single) {
        // UnloadNow erases from w.scenes, so the loop runs over a separate list of pointers.
        std::vector<Scene*> old;
        for (auto& s : w.scenes) old.push_back(s.get());
        for (Scene* s : old) UnloadNow(s);
    }
    w.scenes.push_back(std::move(owned));

    // Raised by hand and lowered through EndAwakeBatch on both the normal and the throwing path;
    // the two must stay paired.
    ++w.awakeBatchDepth;
    try {
        build(*scene);
    } catch (...) {
        // The half-built objects are freed while the batch is still open, before EndAwakeBatch
        // runs.
        DiscardScene(scene);
        EndAwakeBatch();
        w.building = prevBuilding;
        throw;
    }
    EndAwakeBatch();
    w.building = prevBuilding;
    // Set only after the build and the batch have ended, so until then GetSceneByName, GetSceneAt
    // and SetActiveScene ignore the new scene.
    SceneAccess::loaded(*scene) = true;
    // An Additive load leaves the active scene alone unless there is none.
    if (mode == LoadSceneMode::Single || !w.active) SetActiveInternal(scene);
    SceneManager::sceneLoaded.Invoke(*scene, mode);
    return scene;
}

void PerformUnload(Scene* scene) {
    // An earlier operation in the queue, such as a Single load, may have unloaded this scene
    // already; then there is nothing left to do.
    if (!scene || !scene->isLoaded()) return;
    UnloadNow(scene);
}

}  // namespace

void ProcessSceneOps() {
    auto& w = W();
    while (!w.pendingScenes.empty()) {
        // The batch is moved out first, because builders and event handlers may queue more
        // operations while it runs. The outer loop picks those up in the same call.
        auto ops = std::move(w.pendingScenes);
        w.pendingScenes.clear();
        for (auto& op : ops) {
            if (op.load) {
                Scene* scene = nullptr;
                try {
                    scene = PerformLoad(op.name, op.mode);
                } catch (const std::exception& e) {
                    Log::Error("Loading scene \"" + op.name + "\" failed: " + e.what());
                }
                // Completed after a failure too, with nullptr, so code awaiting the load is not
                // left hanging.
                op.loadOp.Complete(scene);
            } else {
                PerformUnload(op.scene);
                op.unloadOp.Complete();
            }
            ProcessDestroyQueue();
        }
    }
}

// Frees all objects and empties the world lists, without firing scene events. Registered builders
// and the handle counter are left as they are.
void ResetScenes() {
    auto& w = W();
    w.pendingScenes.clear();
    std::vector<Scene*> all;
    for (auto& s : w.scenes) all.push_back(s.get());
    // Added separately because it is not part of w.scenes.
    if (w.ddol) all.push_back(w.ddol.get());
    for (Scene* s : all) {
        auto roots = SceneAccess::roots(*s);
        for (GameObject* r : roots) FreeObject(r);
    }
    ProcessDestroyQueue();
    // OnDestroy code may have made new roots; free whatever is left.
    for (Scene* s : all) {
        auto roots = SceneAccess::roots(*s);
        for (GameObject* r : roots) FreeObject(r);
    }
    w.active = nullptr;
    w.building = nullptr;
    w.scenes.clear();
    w.ddol.reset();
    w.unloaded.clear();
    w.registry.clear();
    w.registryHoles = 0;
    w.pendingAwake.clear();
    w.destroyQueue.clear();
    w.componentDestroyQueue.clear();
    w.awakeBatchDepth = 0;
}

}  // namespace detail

void SceneManager::Register(std::string name, Builder build) {
    detail::W().builders[std::move(name)] = std::move(build);
}

void SceneManager::Unregister(std::string_view name) {
    auto& b = detail::W().builders;
    if (auto it = b.find(name); it != b.end()) b.erase(it);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return detail::W().builders.find(name) != detail::W().builders.end();
}

namespace {
// Checked when the request is made, so a wrong name throws to the caller even if the load itself
// would be queued.
void RequireRegistered(std::string_view name) {
    if (!SceneManager::IsRegistered(name)) throw SceneError("Scene \"" + std::string(name) + "\" is not registered");
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    RequireRegistered(name);
    auto& w = detail::W();
    if (!Engine::inFrame()) {
        detail::PerformLoad(std::string(name), mode);
        detail::ProcessDestroyQueue();
        return;
    }
    detail::PendingSceneOp op;
    op.name = name;
    op.mode = mode;
    w.pendingScenes.push_back(std::move(op));
}

AsyncOperation<Scene*> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    RequireRegistered(name);
    detail::PendingSceneOp op;
    op.name = name;
    op.mode = mode;
    op.async = true;
    // Taken before op is moved into the queue; ProcessSceneOps completes the queued operation
    // later.
    AsyncOperation<Scene*> result = op.loadOp;
    detail::W().pendingScenes.push_back(std::move(op));
    return result;
}

AsyncOperation<> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (!s) throw SceneError("Scene \"" + std::string(name) + "\" is not loaded");
    return UnloadSceneAsync(s);
}

AsyncOperation<> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto& w = detail::W();
    if (!scene || !scene->isLoaded()) throw SceneError("UnloadSceneAsync: the scene is not loaded");
    if (scene == w.ddol.get()) throw SceneError("The DontDestroyOnLoad scene cannot be unloaded");
    // Counts the scenes that would remain, leaving out those already due to unload. With A and B
    // loaded, unloading A is accepted, but a request for B in the same frame finds 0 remaining and
    // throws.
    int remaining = 0;
    for (auto& s : w.scenes)
        if (s->isLoaded() && !SceneAccess::unloading(*s) && s.get() != scene) ++remaining;
    if (remaining == 0)
        throw SceneError("Scene \"" + scene->name() + "\" is the last loaded scene; it cannot be unloaded");
    detail::PendingSceneOp op;
    op.load = false;
    op.scene = scene;
    op.async = true;
    AsyncOperation<> result = op.unloadOp;
    // Marked now, not when the unload happens, so the next request's count takes it into account.
    SceneAccess::unloading(*scene) = true;
    w.pendingScenes.push_back(std::move(op));
    return result;
}

Scene* SceneManager::GetActiveScene() { return detail::W().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    // The DontDestroyOnLoad scene is marked loaded, so it needs its own test to be kept from
    // becoming active.
    if (!scene || !scene->isLoaded() || scene == detail::W().ddol.get()) return false;
    detail::SetActiveInternal(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : detail::W().scenes)
        if (s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : detail::W().scenes)
        if (s->isLoaded()) ++n;
    return n;
}

// The index counts loaded scenes only: with A loaded, B still building and C loaded, index 1 gives
// C. An index out of range, negative included, gives nullptr.
Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (auto& s : detail::W().scenes)
        if (s->isLoaded() && n++ == index) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    auto& w = detail::W();
    for (auto& s : w.scenes) out.push_back(s.get());
    if (w.ddol) out.push_back(w.ddol.get());
    return out;
}

// Creates the surviving scene on first use, already marked loaded since no builder runs for it.
// The whole tree moves, even when the object given is a child.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    auto& w = detail::W();
    if (!w.ddol) {
        w.ddol = std::make_unique<Scene>();
        SceneAccess::name(*w.ddol) = "DontDestroyOnLoad";
        SceneAccess::handle(*w.ddol) = w.nextSceneHandle++;
        SceneAccess::loaded(*w.ddol) = true;
    }
    detail::MoveRootToScene(object->root(), w.ddol.get());
}

Scene* SceneManager::DontDestroyOnLoadScene() { return detail::W().ddol.get(); }

}  // namespace engine
