/*
 * Tests loading, unloading and switching scenes. Scenes are registered by name with a builder
 * function, and a load runs that builder to fill a new Scene. Requests made through SceneManager
 * are carried out at the end of a frame, so the tests step the driver before they look at the
 * outcome. Shared state is the Recorder log, which shows when the built objects wake and die.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Task.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {
// The builders run when a scene is loaded, not here. Broken throws after it has already made an
// object, so a load has something to clean up.
void RegisterScenes() {
    SceneManager::Register("Menu", [](Scene& s) {
        auto* canvas = s.CreateGameObject("MenuCanvas");
        GameObject::Create("Play", canvas)->AddComponent<Recorder>();
    });
    SceneManager::Register("Level", [](Scene& s) {
        auto* root = GameObject::Create("LevelRoot");  // no parent: lands in the scene being built
        EXPECT_EQ(root->scene(), &s);
        root->AddComponent<Recorder>()->tag = "level";
    });
    SceneManager::Register("Broken", [](Scene& s) {
        s.CreateGameObject("Half")->AddComponent<Recorder>();
        throw std::runtime_error("bad data");
    });
}
}  // namespace

// The driver is a member and so exists before SetUp registers the scenes.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        RegisterScenes();
    }
    HeadlessDriver driver;
};

TEST_F(SceneTest, SingleLoadReplacesAdditiveAdds) {
    std::vector<std::pair<std::string, LoadSceneMode>> loaded;
    // The listener writes into the local vector by reference, giving the exact order and mode of
    // the loads.
    SceneManager::sceneLoaded.AddListener([&](Scene& s, LoadSceneMode m) { loaded.emplace_back(s.name(), m); });
    driver.LoadScene("Menu");
    EXPECT_NE(driver.Find("MenuCanvas/Play"), nullptr);
    driver.LoadScene("Level", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu") << "additive leaves the active scene";
    EXPECT_NE(driver.Find("LevelRoot"), nullptr);
    // A single load clears out both open scenes, including the earlier Level, so one scene is
    // left, and it becomes the active one.
    driver.LoadScene("Level");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(driver.Find("MenuCanvas"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, LoadSceneMode>>{{"Menu", LoadSceneMode::Single},
                                                                          {"Level", LoadSceneMode::Additive},
                                                                          {"Level", LoadSceneMode::Single}}));
    const auto& c = Calls();
    // Shows that Menu's objects went through a proper teardown and were not just hidden from
    // look-ups.
    EXPECT_NE(std::find(c.begin(), c.end(), "Play.OnDestroy"), c.end());
}

TEST_F(SceneTest, DontDestroyOnLoadObjectsSurviveSingleLoads) {
    driver.LoadScene("Menu");
    auto* service = GameObject::Create("Services");
    auto* child = GameObject::Create("Child", service);
    SceneManager::DontDestroyOnLoad(child);  // moves its root
    ObjectRef<GameObject> ref(service);
    driver.LoadScene("Level");
    driver.Step(1);
    // A single load has replaced Menu, the scene in which the service was created, and a further
    // frame has ended; the reference would be false if the object had been freed with it.
    EXPECT_TRUE(ref);
    EXPECT_EQ(service->scene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(driver.Find("Services/Child"), child);
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the kept objects' scene is not counted";
}

TEST_F(SceneTest, AwakeRunsAfterTheWholeSceneIsBuiltAndSceneLoadedBeforeStart) {
    SceneManager::sceneLoaded.AddListener([](Scene&, LoadSceneMode) { Calls().push_back("sceneLoaded"); });
    driver.LoadScene("Level");
    driver.Step(1);
    // The builder sets the tag after AddComponent, yet the log says level.Awake: waking is held
    // until the builder has returned. Listeners of sceneLoaded can therefore rely on woken objects
    // on which Start has not run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"level.Awake", "level.OnEnable", "sceneLoaded", "level.Start",
                                                 "level.Update"}));
}

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    driver.LoadScene("Menu");
    struct Loader : Component {
        bool seen = false;
        void Update() override {
            if (seen) return;
            // The request is only noted here, so Update can finish normally. An immediate single
            // load would destroy this component while its own method is running.
            SceneManager::LoadScene("Level");
            seen = FindObject("LevelRoot") == nullptr;
        }
    };
    auto* l = GameObject::Create("Loader")->AddComponent<Loader>();
    // The loader lives in Menu and is freed with it, so it is checked through a reference and not
    // through l.
    ObjectRef<Loader> ref(l);
    driver.Step(1);
    EXPECT_FALSE(ref) << "the Menu scene (and the loader in it) is gone";
    EXPECT_NE(driver.Find("LevelRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadIsAwaitedFromATask) {
    driver.LoadScene("Menu");
    auto* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    struct K : Component {};
    auto* owner = keeper->AddComponent<K>();
    Scene* got = nullptr;
    float progressBefore = -1;
    // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
    // coroutine's frame, while captures would belong to the temporary lambda, which is gone by the
    // time the task resumes.
    RunTask(
        [](Scene** out, float* before) -> Task {
            auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
            *before = op.progress();
            *out = co_await op;
        }(&got, &progressBefore),
        owner);
    // The start value was -1, so reading 0 proves that RunTask already ran the body up to its
    // first co_await.
    EXPECT_EQ(progressBefore, 0.f);
    EXPECT_EQ(got, nullptr);
    driver.Step(1);  // loads at the frame's end
    EXPECT_EQ(got, nullptr) << "the awaiting task resumes in the next frame's network phase";
    driver.Step(1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "Level");
    EXPECT_TRUE(got->isLoaded());
}

TEST_F(SceneTest, UnloadAndItsRefusals) {
    driver.LoadScene("Menu");
    driver.LoadScene("Level", LoadSceneMode::Additive);
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded.AddListener([&](Scene& s) { unloaded.push_back(s.name()); });
    auto op = SceneManager::UnloadSceneAsync("Menu");
    // Menu is still there, but its unload is pending and already counts, which makes Level the
    // last scene. Refusing at the call keeps two requests in one frame from emptying the list.
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Level"), SceneError) << "would leave no scene";
    driver.Step(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Menu"}));
    // Menu was the active scene; once it is gone the remaining one takes over.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(driver.Find("MenuCanvas"), nullptr);
    // A scene that is no longer loaded is refused with an exception, too.
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Menu"), SceneError);
}

TEST_F(SceneTest, UnknownAndFailingScenes) {
    EXPECT_THROW(SceneManager::LoadScene("Nope"), SceneError);
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nope"), SceneError);
    driver.LoadScene("Menu");
    // The builder's own exception reaches the caller of a direct load. The object it had made is
    // removed without ever waking, and Menu stays loaded.
    EXPECT_THROW(driver.LoadScene("Broken", LoadSceneMode::Additive), std::runtime_error);
    EXPECT_EQ(driver.Find("Half"), nullptr) << "no half-built scene remains";
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Half.Awake"), 0);

    Log::SetQuiet(true);
    // An async load has no caller left to throw to. The operation still finishes, so an awaiting
    // task would not hang, and a null result marks the failure.
    auto op = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    driver.Step(1);
    Log::SetQuiet(false);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.result(), nullptr);
    EXPECT_NE(driver.Find("MenuCanvas"), nullptr);
}

TEST_F(SceneTest, SetActiveSceneDecidesWhereNewRootsGo) {
    driver.LoadScene("Menu");
    Scene* level = driver.LoadScene("Level", LoadSceneMode::Additive);
    // An additive load leaves Menu active, so new roots would go there until this call.
    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    EXPECT_EQ(GameObject::Create("New")->scene(), level);
    // Null is refused with false, without an exception.
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
}
