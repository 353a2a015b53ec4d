/*
 * Drives the message box through a headless engine. A test queues a box with MessageBox::Show,
 * steps the clock past the fade, presses a button by its path in the scene, and steps again before
 * it looks at the results, because an action runs only once its box has closed. The box is reached
 * through static calls, while the fixture supplies the engine and a scene with a button of its own
 * beneath the box. That button's press count shows whether a press got through.
 */
#include "shell/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/OnBackEventListener.h"

namespace {

using Buttons = MessageBox::MsgButtons;
using Mode = MessageBox::Mode;

// The fade plus a tenth of a second, so that one step of this length ends after the fade and after
// the action that follows it. Opening and closing both use it.
constexpr double kCloseSeconds = MessageBox::kFadeSeconds + 0.1;

// A scene with one full-screen button of its own, to see whether the box lets
// presses through.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The scene must be registered under its name before LoadScene asks for it. The builder
        // captures the fixture, so TearDown removes the registration before the fixture goes.
        engine::SceneManager::Register("BoxScene", [this](engine::Scene& scene) {
            engine::GameObject* under = scene.CreateGameObject("Under");
            under->rect().SetSizeDelta({1080.f, 1920.f});
            under->AddComponent<engine::Image>();
            under->AddComponent<engine::Button>()->onClick.AddListener([this] { underPresses++; });
        });
        driver.LoadScene("BoxScene");
        driver.Step();
    }
    void TearDown() override { engine::SceneManager::Unregister("BoxScene"); }

    // False for an object that does not exist as well as for an inactive one, or for one under an
    // inactive parent.
    bool Active(const std::string& path) {
        engine::GameObject* go = driver.Find(path);
        return go && go->activeInHierarchy();
    }
    // A missing object gives a marker text instead of a null access, so a failed comparison prints
    // what went wrong.
    std::string TextOf(const std::string& path) {
        auto* t = driver.Get<engine::Text>(path);
        return t ? t->text() : "<missing>";
    }
    // Lets the box finish opening (presses work at once, but a real player sees it first).
    void Open() { driver.StepSeconds(kCloseSeconds); }

    engine::HeadlessDriver driver;
    // Presses that reached the scene's own button. It must stay 0 as long as a box covers the
    // scene.
    int underPresses = 0;
};

// One button set and what it should put on screen. The order of the paths matters: the same index
// picks the button to press and the action expected to run.
struct SetCase {
    Buttons set;
    std::vector<std::string> buttons;  // paths under MessageBox/Panel, in action order
    std::string group;                 // the group shown ("" for OK)
};

// Shows a new box for each button of each set, 1 + 2 + 2 + 2 = 7 boxes in all, and presses one
// button in each. For YesNo at place 1 the press goes to No, and the counters must end as 0 and 1.
TEST_F(MessageBoxTest, EachButtonRunsItsOwnActionOnceAfterTheBoxHasClosed) {
    const std::vector<SetCase> cases = {
        {Buttons::OK, {"OK"}, ""},
        {Buttons::TryCancel, {"TryCancel/TryAgine", "TryCancel/Cancel"}, "TryCancel"},
        {Buttons::YesNoExit, {"YesNoExit/YesEx", "YesNoExit/NoEx"}, "YesNoExit"},
        {Buttons::YesNo, {"YesNo/Yes", "YesNo/No"}, "YesNo"},
    };
    const std::vector<std::string> groups = {"OK", "TryCancel", "YesNoExit", "YesNo"};
    for (const SetCase& c : cases) {
        for (std::size_t place = 0; place < c.buttons.size(); ++place) {
            SCOPED_TRACE("set " + std::to_string(static_cast<int>(c.set)) + " place " + std::to_string(place));
            std::vector<int> runs(c.buttons.size(), 0);
            std::vector<MessageBox::Action> actions;
            // The index is captured by value so that each action keeps its own number. The
            // counters are captured by reference, so they must outlive the box, which closes
            // before this pass ends.
            for (std::size_t k = 0; k < c.buttons.size(); ++k) actions.push_back([&runs, k] { runs[k]++; });
            MessageBox::Show("پیام آزمایشی", c.set, Mode::MultiLine, actions);
            Open();

            EXPECT_TRUE(MessageBox::IsShowing());
            EXPECT_EQ(TextOf("MessageBox/Panel/Text"), "پیام آزمایشی");
            for (const std::string& g : groups) {
                // The OK button sits directly under the panel without a group around it, so its
                // own name stands in for the group. Exactly one of the four may be active.
                const bool shown = g == (c.group.empty() ? "OK" : c.group);
                EXPECT_EQ(Active("MessageBox/Panel/" + g), shown) << g;
            }

            ASSERT_TRUE(driver.Press("MessageBox/Panel/" + c.buttons[place]));
            EXPECT_EQ(runs[place], 0) << "runs before the box has closed";
            driver.StepSeconds(kCloseSeconds);
            EXPECT_FALSE(MessageBox::IsShowing());
            EXPECT_FALSE(Active("MessageBox/Panel"));
            // The pressed button's counter must be exactly 1, which also catches an action that
            // runs twice, and its neighbour's must still be 0.
            for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k], k == place ? 1 : 0);
        }
    }
    EXPECT_EQ(underPresses, 0);
}

// Covers three ways to give no action: an empty list, a null entry in the list, and a null
// argument to the overload with two captions. In each case the box must still close.
TEST_F(MessageBoxTest, AbsentOrEmptyActionsOnlyClose) {
    // OK with no actions at all.
    MessageBox::Show("بدون کار", Buttons::OK, Mode::SingleLine, {});
    Open();
    ASSERT_TRUE(driver.Press("MessageBox/Panel/OK"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_FALSE(MessageBox::IsShowing());

    // TryCancel with (retry, none): cancel only closes.
    int retries = 0;
    // Actions are matched to buttons by place, so the null entry belongs to Cancel and the counter
    // to the retry button.
    MessageBox::Show("دوباره؟", Buttons::TryCancel, Mode::SingleLine, {[&] { retries++; }, nullptr});
    Open();
    ASSERT_TRUE(driver.Press("MessageBox/Panel/TryCancel/Cancel"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_EQ(retries, 0);

    // Two captions, second action none: both buttons show, the second only closes.
    int pays = 0;
    // This overload takes captions instead of a button set and shows them on the buttons of the
    // YesNo group.
    MessageBox::Show(
        "پرداخت می کنید؟", "پرداخت", "انصراف", Mode::SingleLine, [&] { pays++; }, nullptr);
    Open();
    EXPECT_TRUE(Active("MessageBox/Panel/YesNo/Yes"));
    EXPECT_TRUE(Active("MessageBox/Panel/YesNo/No"));
    EXPECT_EQ(TextOf("MessageBox/Panel/YesNo/Yes/Caption"), "پرداخت");
    EXPECT_EQ(TextOf("MessageBox/Panel/YesNo/No/Caption"), "انصراف");
    ASSERT_TRUE(driver.Press("MessageBox/Panel/YesNo/No"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_EQ(pays, 0);
}

// The boxes share their button objects, so a caption written for one box would still be there for
// the next unless Show sets the default again.
TEST_F(MessageBoxTest, CustomCaptionsLastForOneShowOnly) {
    int closes = 0;
    MessageBox::Show("به روز رسانی", "بستن", Mode::SingleLine, [&] { closes++; });
    Open();
    EXPECT_EQ(TextOf("MessageBox/Panel/OK/Caption"), "بستن");
    ASSERT_TRUE(driver.Press("MessageBox/Panel/OK"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(closes, 1);

    MessageBox::Show("سکه گرفتی", Buttons::OK, Mode::SingleLine, {});
    Open();
    EXPECT_EQ(TextOf("MessageBox/Panel/OK/Caption"), MessageBox::OKCaption);
    // Queued while the OK box is still up, so it has to wait. The press below closes that box, and
    // the second wait gives the question time to open.
    MessageBox::Show("سوال", Buttons::YesNo, Mode::SingleLine, {});
    ASSERT_TRUE(driver.Press("MessageBox/Panel/OK"));
    driver.StepSeconds(kCloseSeconds);
    Open();
    EXPECT_EQ(TextOf("MessageBox/Panel/YesNo/Yes/Caption"), MessageBox::YesCaption);
    EXPECT_EQ(TextOf("MessageBox/Panel/YesNo/No/Caption"), MessageBox::NoCaption);
}

// Boxes are shown in the order they were asked for. The first action queues the third box while
// the second is already waiting, so the log grows as 1, 12, 123.
TEST_F(MessageBoxTest, ASecondShowWaitsForTheFirstAndAnActionCanShowAnother) {
    std::string log;
    MessageBox::Show("اول", Buttons::OK, Mode::SingleLine, {[&] {
                         log += "1";
                         MessageBox::Show("سوم", Buttons::OK, Mode::SingleLine, {[&] { log += "3"; }});
                     }});
    MessageBox::Show("دوم", Buttons::YesNo, Mode::SingleLine, {[&] { log += "2"; }});
    Open();
    EXPECT_EQ(TextOf("MessageBox/Panel/Text"), "اول");
    // Counts only the boxes that wait, not the one on screen: two calls to Show leave 1.
    EXPECT_EQ(MessageBox::PendingCount(), 1);

    ASSERT_TRUE(driver.Press("MessageBox/Panel/OK"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(log, "1");
    EXPECT_EQ(TextOf("MessageBox/Panel/Text"), "دوم");  // the waiting one comes first
    ASSERT_TRUE(driver.Press("MessageBox/Panel/YesNo/Yes"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(TextOf("MessageBox/Panel/Text"), "سوم");
    ASSERT_TRUE(driver.Press("MessageBox/Panel/OK"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(log, "123");
    EXPECT_FALSE(MessageBox::IsShowing());
}

// A box gives at most one answer. The first half tries a second button during the fade, the second
// half closes the box from code.
TEST_F(MessageBoxTest, PressesWhileClosingAndHideRunNothingMore) {
    int yes = 0, no = 0;
    MessageBox::Show("؟", Buttons::YesNo, Mode::SingleLine, {[&] { yes++; }, [&] { no++; }});
    Open();
    ASSERT_TRUE(driver.Press("MessageBox/Panel/YesNo/Yes"));
    EXPECT_FALSE(driver.Press("MessageBox/Panel/YesNo/No"));  // closing: refused
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);

    MessageBox::Show("؟", Buttons::YesNo, Mode::SingleLine, {[&] { yes++; }, [&] { no++; }});
    Open();
    MessageBox::Hide();
    driver.StepSeconds(kCloseSeconds);
    EXPECT_FALSE(MessageBox::IsShowing());
    // Still the 1 from the first box: Hide closed the second without running either action.
    EXPECT_EQ(yes + no, 1);
    EXPECT_EQ(underPresses, 0);
    EXPECT_TRUE(driver.Press("Under"));  // the scene takes presses again
    EXPECT_EQ(underPresses, 1);
}

// With a time scale of 0, a fade measured in game time would never end and the action would never
// run, so the box has to use unscaled time.
TEST_F(MessageBoxTest, WorksWhileGameTimeIsStopped) {
    engine::Time::SetTimeScale(0.f);
    int ok = 0;
    MessageBox::Show("مکث", Buttons::OK, Mode::SingleLine, {[&] { ok++; }});
    Open();
    ASSERT_TRUE(driver.Press("MessageBox/Panel/OK"));
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(ok, 1);
    // The time scale is static and outlives this test, so it goes back to normal for the tests
    // that follow.
    engine::Time::SetTimeScale(1.f);
}

// The box comes before the stack when Back is pressed, and Back counts as its last button, here
// No. The action pushed beforehand must neither run nor leave the stack.
TEST_F(MessageBoxTest, BackKeyPressesTheLastButton) {
    OnBackEventListener::Install();
    OnBackEventListener::Clear();
    OnBackEventListener::AllowToBack = true;
    int yes = 0, no = 0, popped = 0;
    OnBackEventListener::PushAction([&] { popped++; });
    MessageBox::Show("برگردیم؟", Buttons::YesNo, Mode::SingleLine, {[&] { yes++; }, [&] { no++; }});
    Open();
    driver.PressBack();
    driver.StepSeconds(kCloseSeconds);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(popped, 0);  // the box took the key, the stack is untouched
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    OnBackEventListener::Clear();
    OnBackEventListener::AllowToBack = false;
}

}  // namespace
