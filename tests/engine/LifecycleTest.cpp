/*
 * Pins down when the engine runs component callbacks. Most tests attach Recorder components, step
 * the driver by whole frames and compare the shared log with an exact list, so both order and
 * count matter. Awake and OnEnable run as soon as an object is active, Start and Update wait for a
 * frame, and destruction is finished at a frame's end. Further tests cover deferred waking,
 * singletons, exceptions and component look-up.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;
using Calls_ = std::vector<std::string>;

// The call log is static and outlives a test, so SetUp empties it, including entries left by an
// earlier test. GoogleTest makes a new fixture object per test, which gives each one its own
// driver.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    HeadlessDriver driver;
};

TEST_F(LifecycleTest, FullOrderFromCreationToDestroy) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Calls(), (Calls_{"A.Awake", "A.OnEnable"}));
    driver.Step(2);
    EXPECT_EQ(Calls(), (Calls_{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));
    Calls().clear();
    Destroy(go);
    EXPECT_TRUE(Calls().empty()) << "nothing happens before the end of the frame";
    driver.Step(1);
    EXPECT_EQ(Calls(), (Calls_{"A.OnDisable", "A.OnDestroy"}))
        << "no Update once destroyed; freed at the end of the next frame";
}

TEST_F(LifecycleTest, AwakeBatchLetsTheBuilderSetFieldsFirst) {
    GameObject* go;
    Recorder* r;
    {
        // While the batch is open, Awake and OnEnable are held back; they run when the scope
        // closes. Without it AddComponent would wake the recorder at once, and the log would say
        // A.Awake because the tag was not yet set.
        AwakeBatch batch;
        go = GameObject::Create("A");
        r = go->AddComponent<Recorder>();
        r->tag = "configured";
        GameObject::Create("B", go)->AddComponent<Recorder>();
        EXPECT_TRUE(Calls().empty());
    }
    // Objects wake in creation order, and each finishes Awake and OnEnable before the next begins.
    EXPECT_EQ(Calls(), (Calls_{"configured.Awake", "configured.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    // The child is active itself but its parent is not, so even a full frame must not wake it.
    // Adding a component to an inactive object leaves Awake pending until the whole chain above is
    // active.
    driver.Step(1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"})) << "Awake only once";
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsObjectActive) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    driver.Step(1);
    Calls().clear();
    // Disabling gives one OnDisable and no Update over two frames. Enabling again brings OnEnable
    // and Update but no second Start.
    r->SetEnabled(false);
    driver.Step(2);
    EXPECT_EQ(Calls(), (Calls_{"A.OnDisable"}));
    r->SetEnabled(true);
    driver.Step(1);
    EXPECT_EQ(Calls(), (Calls_{"A.OnDisable", "A.OnEnable", "A.Update"}));
}

namespace {
class Spawner : public Component {
public:
    void Update() override {
        // The flag limits the spawning to one frame; otherwise the second Step would add another
        // Late object and more log lines.
        if (done) return;
        done = true;
        Calls().push_back("spawn");
        GameObject::Create("Late")->AddComponent<Recorder>();
    }
    bool done = false;
};
}  // namespace

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    GameObject::Create("S")->AddComponent<Spawner>();
    driver.Step(1);
    // The new object wakes inside the Create and AddComponent calls, in the middle of the update
    // pass, but it doesn't join that pass: Start and Update come a frame later.
    EXPECT_EQ(Calls(), (Calls_{"spawn", "Late.Awake", "Late.OnEnable"}));
    driver.Step(1);
    EXPECT_EQ(Calls(), (Calls_{"spawn", "Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForFrameEndAndTakesChildren) {
    auto* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    // An ObjectRef turns false once its object is freed. The raw pointers must not be used after
    // the Step below, so the checks go through these.
    ObjectRef<GameObject> parentRef(parent), childRef(child);
    driver.Step(1);
    Calls().clear();

    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        bool seenAfter = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            // Still usable in the same frame.
            seenAfter = victim->isDestroying() && victim->name() == "P";
            // The object is freed when this frame ends, so the pointer is dropped here; a later
            // Update then returns at the null check.
            victim = nullptr;
        }
    };
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    killer->victim = parent;
    driver.Step(1);
    EXPECT_TRUE(killer->seenAfter);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    const auto& c = Calls();
    // Gives the index of an entry, or c.size() when it is missing. That is why the C.OnDestroy
    // check compares with the size: it proves that the child was destroyed along with its parent.
    auto pos = [&](const std::string& s) { return std::find(c.begin(), c.end(), s) - c.begin(); };
    EXPECT_LT(pos("P.OnDisable"), pos("P.OnDestroy"));
    EXPECT_LT(pos("C.OnDisable"), pos("C.OnDestroy"));
    EXPECT_NE(pos("C.OnDestroy"), static_cast<long>(c.size()));
    EXPECT_EQ(FindObject("P"), nullptr);
}

TEST_F(LifecycleTest, DestroyComponentAloneKeepsObject) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    ObjectRef<Recorder> ref(r);
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "hidden from look-ups at once";
    driver.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(IsAlive(ObjectRef<GameObject>(go)));
    // No Start or Update appears, because the component was destroyed before its first frame.
    // Destroying it still gives the matching OnDisable and OnDestroy.
    EXPECT_EQ(Calls(), (Calls_{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

namespace {
class Manager : public Component {
public:
    static Manager* instance;
    // Stores this component in the static pointer and has it cleared when the component is
    // destroyed. A later Manager overwrites an earlier one.
    void Awake() override { PublishAs(instance); }
};
Manager* Manager::instance = nullptr;
}  // namespace

TEST_F(LifecycleTest, PublishedSingletonIsClearedOnDestroyUnlessReplaced) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, a->GetComponent<Manager>());
    Destroy(a);
    driver.Step(1);
    EXPECT_EQ(Manager::instance, nullptr);

    auto* b = GameObject::Create("B")->AddComponent<Manager>();
    auto* c = GameObject::Create("C")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, c);
    // The pointer may be cleared only if it still names the dying component. Here it already names
    // c, so destroying b must leave it alone.
    Destroy(b->gameObject());
    driver.Step(1);
    EXPECT_EQ(Manager::instance, c) << "the older copy going away leaves the newer one";
}

TEST_F(LifecycleTest, ExceptionInUpdateIsContainedToThatComponent) {
    engine::Log::SetQuiet(true);
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Recorder>();
    driver.Step(1);
    engine::Log::SetQuiet(false);
    // The recorder was created after the thrower, so its Update as last entry shows that the pass
    // went on past the exception.
    EXPECT_EQ(Calls().back(), "A.Update");
}

TEST_F(LifecycleTest, GetComponentFamily) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", a);
    auto* ra = a->AddComponent<Recorder>("a");
    auto* rb = b->AddComponent<Recorder>("b");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
    // The search runs parent first, so ra comes before rb. Extra AddComponent arguments, as above,
    // go to the component's constructor.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra, rb}));
    // The upward search starts at the object itself, so b finds its own recorder before a's.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // Switching off A makes B inactive in the hierarchy too. Both are skipped by default, and
    // passing true includes them.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_NE(root->GetComponent<RectTransform>(), nullptr) << "every object has a RectTransform";
}
