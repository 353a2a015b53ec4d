#pragma once
// Scenes are built in code: a registered function fills a fresh Scene with objects.
//
//   SceneManager::Register("FirstMenu", [](Scene& s) { BuildFirstMenu(s); });
//   SceneManager::LoadScene("FirstMenu");                        // Single
//   auto op = SceneManager::LoadSceneAsync("MainScene", LoadSceneMode::Additive);
//   Scene* main = co_await op;
//
// Loads and unloads requested during a frame happen at its end, in request order
// (after destroyed objects are freed); LoadScene called outside a frame (start-up,
// tests) happens at once, LoadSceneAsync called outside a frame waits for the end of
// the next one.
// A Single load first unloads every scene except the one holding the objects kept
// with DontDestroyOnLoad. The build runs inside an AwakeBatch, then sceneLoaded
// fires; Start and Update follow in the next frame.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // A new root object in this scene.
    GameObject* CreateGameObject(std::string name);
    // As GameObject::Find, starting at the roots (a path's first name is a root).
    GameObject* Find(std::string_view nameOrPath) const;

private:
    friend struct SceneAccess;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;  // owned
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder build);
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);

    // Throw SceneError for a name that is not registered. A builder that throws
    // leaves no half-built scene: outside a frame the error propagates, at a frame's
    // end it is logged and the operation completes with nullptr.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation<Scene*> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name (or that scene): its objects are
    // destroyed at the end of the frame. Unloading the last scene, or the
    // DontDestroyOnLoad scene, is refused (SceneError).
    static AsyncOperation<> UnloadSceneAsync(std::string_view name);
    static AsyncOperation<> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();  // loaded scenes, the DontDestroyOnLoad one excluded
    static Scene* GetSceneAt(int index);
    // Every loaded scene in load order, the DontDestroyOnLoad one last (if any).
    static std::vector<Scene*> LoadedScenes();

    // Moves the object's root to the scene that survives Single loads.
    static void DontDestroyOnLoad(GameObject* object);
    static Scene* DontDestroyOnLoadScene();  // nullptr until first used

    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&> sceneUnloaded;
    static Event<Scene*, Scene*> activeSceneChanged;  // previous, new
};

}  // namespace engine
