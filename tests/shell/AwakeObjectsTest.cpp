// The warm-up toggles each listed object once per process and puts it back 0.25 s later.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessDriver.h"
#include "shell/AwakeObjects.h"

namespace {

class Woken : public engine::Component {
public:
    int* awakes = nullptr;
    void Awake() override { ++*awakes; }
};

TEST(AwakeObjectsTest, TogglesOnceAndPutsEachObjectBack) {
    engine::HeadlessDriver driver;
    AwakeObjects::IsStratUP = true;
    int awakes = 0;
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Woken>()->awakes = &awakes;
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    auto* warm = engine::GameObject::Create("Warm")->AddComponent<AwakeObjects>();
    warm->objects = {hidden, shown};
    driver.Step(2);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(awakes, 1) << "the hidden object set itself up";
    driver.StepSeconds(0.3);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(AwakeObjects::IsStratUP);
    // A second warm-up in the same process does nothing.
    auto* again = engine::GameObject::Create("Again")->AddComponent<AwakeObjects>();
    again->objects = {shown};
    driver.Step(2);
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
