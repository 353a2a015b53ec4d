/*
 * Opens and closes a test window in a headless scene and checks its position, opacity, press
 * handling and callbacks along the way. IsOpened follows the latest request at once, while the
 * movement takes time and the callbacks wait for its end. Each test therefore makes a request,
 * steps a few frames or past the whole movement, and compares the log.
 */
#include "shell/WindowManger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "shell/TestStore.h"

namespace {

// A window as a derived window builds it: content panel with a button, and a dimming.
class TestWindow : public WindowManger {
public:
    // The overrides and the callback listeners write to the same text, so one comparison checks
    // their order as well as their number.
    std::string log;
    void OnWindowShown() override { log += "shown;"; }
    void OnWindowHidden() override { log += "hidden;"; }
};

class WindowMangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SceneManager::Register("WindowScene", [this](engine::Scene& scene) {
            engine::GameObject* root = scene.CreateGameObject("Window");
            root->rect().Stretch();
            engine::GameObject* dim = engine::GameObject::Create("Dim", root);
            dim->rect().Stretch();
            dim->AddComponent<engine::Image>();
            engine::GameObject* panel = engine::GameObject::Create("Panel", root);
            panel->rect().SetSizeDelta({800.f, 900.f});
            panel->rect().SetAnchoredPosition({0.f, 50.f});
            panel->AddComponent<engine::Image>();
            engine::GameObject* close = engine::GameObject::Create("Close", panel);
            close->rect().SetSizeDelta({200.f, 120.f});
            close->AddComponent<engine::Image>();
            close->AddComponent<engine::Button>()->onClick.AddListener([this] { closes++; });
            // The window comes after its panel and dimming because SetContent needs both objects.
            window = root->AddComponent<TestWindow>();
            window->SetContent(panel, dim);
            // Both values are durations in seconds. The tests step 0.35 s for opening and 0.25 s
            // for closing, 0.05 s more than each needs.
            window->ShowSpeed = 0.3f;
            window->HideSpeed = 0.2f;
        });
        driver.LoadScene("WindowScene");
        driver.Step();
        // The scene builder sets the window pointer, so the listeners can be added only after the
        // scene has loaded.
        window->ShowWindowCallback.AddListener([this] { window->log += "ShowCb;"; });
        window->HiddenWindowCallback.AddListener([this] { window->log += "HiddenCb;"; });
    }
    void TearDown() override { engine::SceneManager::Unregister("WindowScene"); }

    bool PanelActive() { return driver.Require("Window/Panel").activeInHierarchy(); }

    // Declared before the driver, so it is built first and destroyed last, and the engine never
    // outlives the store.
    TestStore store{"window"};  // the window sound reads the effects switch
    engine::HeadlessDriver driver;
    TestWindow* window = nullptr;
    int closes = 0;
};

// Follows one full cycle: hidden, sliding in, shown, sliding out, hidden. On each side the
// override runs before the callback, and a request for the state the window already has adds
// nothing to the log.
TEST_F(WindowMangerTest, SlidesInIgnoringPressesThenCallsBack) {
    EXPECT_FALSE(PanelActive());  // hidden once created
    window->Show(true);
    EXPECT_TRUE(window->IsOpened);
    EXPECT_TRUE(window->IsSliding());
    EXPECT_TRUE(PanelActive());
    driver.Step();
    EXPECT_LT(driver.Require("Window/Panel").rect().anchoredPosition().y, 0.f);  // still below its place
    EXPECT_FALSE(driver.Press("Window/Panel/Close"));                            // moving: presses ignored
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(window->log, "");

    driver.StepSeconds(0.35);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->log, "shown;ShowCb;");
    // The slide must end exactly where the panel was laid out, not merely close to it.
    EXPECT_EQ(driver.Require("Window/Panel").rect().anchoredPosition(), (engine::Vec2{0.f, 50.f}));
    EXPECT_TRUE(driver.Press("Window/Panel/Close"));
    EXPECT_EQ(closes, 1);

    window->Show(true);  // already open: nothing
    window->Hide();
    EXPECT_FALSE(window->IsOpened);
    EXPECT_TRUE(window->IsSliding());
    driver.StepSeconds(0.25);
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(driver.Require("Window/Dim").activeInHierarchy());
    EXPECT_EQ(window->log, "shown;ShowCb;hidden;HiddenCb;");
    window->Hide();  // already closed: nothing
    driver.Step();
    EXPECT_EQ(window->log, "shown;ShowCb;hidden;HiddenCb;");
}

// A request made during a movement does not turn it around. The movement finishes and reports, and
// only then does the opposite one start. Hide after two frames of opening thus gives the shown
// entries first and the hidden ones about 0.2 s later.
TEST_F(WindowMangerTest, HideDuringOpeningClosesOnceOpenedAndShowDuringClosingReopens) {
    window->Show(false);
    driver.Step(2);
    window->Hide();
    EXPECT_FALSE(window->IsOpened);
    driver.StepSeconds(0.35);
    EXPECT_EQ(window->log, "shown;ShowCb;");
    driver.StepSeconds(0.25);
    EXPECT_EQ(window->log, "shown;ShowCb;hidden;HiddenCb;");
    EXPECT_FALSE(PanelActive());

    window->log.clear();
    window->Show(false);
    driver.StepSeconds(0.35);
    window->Hide();
    driver.Step(2);
    window->Show(false);
    EXPECT_TRUE(window->IsOpened);
    // Enough to finish the closing but not the reopening that follows it, so the second pair of
    // shown entries is still absent.
    driver.StepSeconds(0.25);
    EXPECT_EQ(window->log, "shown;ShowCb;hidden;HiddenCb;");
    driver.StepSeconds(0.35);
    EXPECT_EQ(window->log, "shown;ShowCb;hidden;HiddenCb;shown;ShowCb;");
    EXPECT_TRUE(PanelActive());
}

// In fade mode the panel stays at its laid-out position from the start and only its opacity
// changes.
TEST_F(WindowMangerTest, FadeModeChangesOpacityInPlace) {
    window->animationType = WindowManger::WindowAnimation::Fade;
    window->Show(false);
    driver.Step(3);
    // The scene builder adds no CanvasGroup, so the window itself has to supply one by the time it
    // is shown.
    auto* group = driver.Require("Window/Panel").GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    EXPECT_EQ(driver.Require("Window/Panel").rect().anchoredPosition(), (engine::Vec2{0.f, 50.f}));
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

}  // namespace
