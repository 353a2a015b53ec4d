/*
 * Checks the thermometer that shows the remaining time, in a small scene built by hand. The
 * fixture registers a scene builder that creates the manager with its gauge, steam and three
 * icons, then loads it, so each test starts with a fresh manager. The tests call the manager
 * directly and read the result from the objects attached to it.
 */
#include "puzzle/TempratorManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"

namespace {

class Thermometer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The builder has to be registered before LoadScene, which runs it and so sets manager.
        engine::SceneManager::Register("ThermoScene", [this](engine::Scene& scene) {
            engine::GameObject* root = scene.CreateGameObject("Thermometer");
            manager = root->AddComponent<TempratorManager>();
            manager->minAmount = 0.2f;
            auto* gauge = engine::GameObject::Create("Gauge", root)->AddComponent<engine::Image>();
            gauge->type = engine::Image::Type::Filled;
            manager->temprator = gauge;
            manager->BokharPrtckStm = engine::GameObject::Create("Steam", root)->AddComponent<engine::ParticleSystem>();
            for (int i = 0; i < 3; ++i) manager->Icons.push_back(engine::GameObject::Create("Icon", root));
        });
        driver.LoadScene("ThermoScene");
        driver.Step();
    }
    void TearDown() override { engine::SceneManager::Unregister("ThermoScene"); }

    engine::HeadlessDriver driver;
    TempratorManager* manager = nullptr;
};

TEST_F(Thermometer, FillAndSteamFollowTheRemainingBudget) {
    struct Case {
        float remaining, total, fill;
    };
    const std::vector<Case> cases = {
        {540.f, 1080.f, 0.6f},  // half the budget
        {1080.f, 1080.f, 1.f}, {0.f, 1080.f, 0.2f},
        {-30.f, 1080.f, 0.2f},  // overshoot in the last frame stays at the floor
        {360.f, 0.f, 1.f},      // no budget: nothing to count down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        manager->changeFill(c.remaining, c.total);
        EXPECT_NEAR(manager->temprator->fillAmount, c.fill, 1e-5);
        // Steam follows the fill, not the raw time: 0.6 gives a rate of 9, the floor still 3.
        EXPECT_NEAR(manager->BokharPrtckStm->emissionRate, c.fill * 15.f, 1e-4);
    }
}

TEST_F(Thermometer, SeasonIconAndRestartColour) {
    manager->ShowSeasonIcon(1);
    EXPECT_FALSE(manager->Icons[0]->activeSelf());
    EXPECT_TRUE(manager->Icons[1]->activeSelf());
    EXPECT_FALSE(manager->Icons[2]->activeSelf());
    manager->ShowSeasonIcon(9);  // a season without an icon shows none
    for (auto* icon : manager->Icons) EXPECT_FALSE(icon->activeSelf());

    // Starts from another colour, so that the change to red can be seen.
    manager->temprator->color = engine::Color{210.f / 255, 138.f / 255, 0.f, 1.f};
    manager->RestartGameTimer();
    EXPECT_EQ(manager->temprator->color, TempratorManager::kTimerRed);
}

}  // namespace
