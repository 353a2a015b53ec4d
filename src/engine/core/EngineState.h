#pragma once
// Internal: the engine's single world (scenes, update list, frame state) shared by
// the core, task and UI sources. Not for game code.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

struct ComponentAccess {
    static std::vector<unsigned>& taskSlots(Component* c) { return c->taskSlots_; }
    static bool& awoken(Component* c) { return c->awoken_; }
    static bool& started(Component* c) { return c->started_; }
    static bool& enableNotified(Component* c) { return c->enableNotified_; }
    static bool& destroyNotified(Component* c) { return c->destroyNotified_; }
    static int& registryIndex(Component* c) { return c->registryIndex_; }
    static void SetGameObject(Component* c, GameObject* go) { c->gameObject_ = go; }
    static void MarkDestroying(Component* c) { c->MarkDestroying(); }
    static void ClearPublished(Component* c) {
        auto fns = std::move(c->published_);
        c->published_.clear();
        for (auto& f : fns) f();
    }
};

struct SceneAccess {
    static std::string& name(Scene& s) { return s.name_; }
    static int& handle(Scene& s) { return s.handle_; }
    static bool& loaded(Scene& s) { return s.loaded_; }
    static bool& unloading(Scene& s) { return s.unloading_; }
    static std::vector<GameObject*>& roots(Scene& s) { return s.roots_; }
};

namespace detail {

struct PendingSceneOp {
    bool load = true;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* scene = nullptr;  // unload target
    AsyncOperation<Scene*> loadOp;
    AsyncOperation<> unloadOp;
    int requestFrame = 0;
    bool async = false;
};

struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
};

struct World {
    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;    // loaded, load order
    std::unique_ptr<Scene> ddol;                   // DontDestroyOnLoad
    std::vector<std::unique_ptr<Scene>> unloaded;  // kept so Scene* stays valid
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextSceneHandle = 1;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingSceneOp> pendingScenes;

    // Objects.
    std::vector<Component*> registry;  // awoken components, update order
    int registryHoles = 0;
    int awakeBatchDepth = 0;
    std::vector<ObjectRef<Component>> pendingAwake;
    std::vector<ObjectRef<GameObject>> destroyQueue;
    std::vector<ObjectRef<Component>> componentDestroyQueue;

    // Frame.
    FramePhase phase = FramePhase::Idle;
    std::unique_ptr<Clock> clock;
    double clockOrigin = 0;
    double lastReal = 0;
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0;
    float timeScale = 1.f;
    float maximumDeltaTime = 1.f / 3.f;
    int frameCount = 0;
    std::vector<Hook> hooks;
    HookId nextHook = 1;
};

World& W();

// Brings a component's Awake/OnEnable/OnDisable in line with its object's state.
void SyncComponent(Component* c);
// Sync for every component of the subtree (after activation changes).
void SyncSubtree(GameObject* go);
// Frees an object and its subtree now (OnDisable, OnDestroy, removal).
void FreeObject(GameObject* go);
void ProcessDestroyQueue();
void ProcessSceneOps();
void EndAwakeBatch();
Scene& TargetScene();
// Lifecycle call with exceptions logged.
void SafeCall(Component* c, const char* what, void (Component::*fn)());
void ResetScenes();
// Moves a root object into another scene's roots.
void MoveRootToScene(GameObject* root, Scene* scene);

// Scheduler (Task.cpp).
void ResumeAsyncReady();
void RunTaskPhase();
void RunEndOfFramePhase();
void ResetTasks();

// UI (EventSystem.cpp).
void BeginInputFrame();
void ResetInput();
}  // namespace detail
}  // namespace engine
