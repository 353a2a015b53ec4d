/*
 * Tests the stack of Back actions at two levels. The first group calls OnBackKey directly, without
 * an engine; the second sends the key through the headless driver and answers the questions in the
 * message box. The stack and AllowToBack are static, so both fixtures set them before each test
 * and reset them afterwards. Running an action uses it up, so a question that is to be asked again
 * has to be put back on the stack.
 */
#include "shell/OnBackEventListener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BackStack : public ::testing::Test {
protected:
    void SetUp() override {
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = true;
    }
    // The pushed actions capture the fixture or a test's locals. The static stack has to be
    // emptied before those are gone, or a later key press would call into dead objects.
    void TearDown() override {
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = false;
    }
    // Each action appends its mark here, so the text shows both which actions ran and in what
    // order.
    std::string ran;
};

// The last action pushed runs first, and one key press runs one action. The result tells whether
// an action ran.
TEST_F(BackStack, BackKeyRunsTheTopActionOnce) {
    OnBackEventListener::PushAction([this] { ran += "menu;"; });
    OnBackEventListener::PushAction([this] { ran += "window;"; });
    EXPECT_TRUE(OnBackEventListener::OnBackKey());
    EXPECT_EQ(ran, "window;");
    EXPECT_TRUE(OnBackEventListener::OnBackKey());
    EXPECT_EQ(ran, "window;menu;");
    EXPECT_FALSE(OnBackEventListener::OnBackKey());  // empty stack: ignored, no crash
    EXPECT_EQ(ran, "window;menu;");
}

// PopAction takes the action off the stack but leaves the call to the caller, whereas OnBackKey
// does both.
TEST_F(BackStack, PopReturnsTheTopForTheCallerToRun) {
    OnBackEventListener::PushAction([this] { ran += "a"; });
    OnBackEventListener::PushAction([this] { ran += "b"; });
    auto top = OnBackEventListener::PopAction("");
    EXPECT_EQ(ran, "");  // popping does not run it
    ASSERT_TRUE(top);
    top();
    EXPECT_EQ(ran, "b");
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    OnBackEventListener::PopAction("");
    EXPECT_FALSE(OnBackEventListener::PopAction(""));  // empty: an empty action
}

// A refused key returns false and keeps the action, so the same action answers once Back is
// allowed again.
TEST_F(BackStack, NotAllowedKeepsTheStack) {
    OnBackEventListener::PushAction([this] { ran += "x"; });
    OnBackEventListener::AllowToBack = false;
    EXPECT_FALSE(OnBackEventListener::OnBackKey());
    EXPECT_EQ(ran, "");
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    OnBackEventListener::AllowToBack = true;
    EXPECT_TRUE(OnBackEventListener::OnBackKey());
    EXPECT_EQ(ran, "x");
}

TEST_F(BackStack, ActionMayPushItsSuccessor) {
    // A question whose "no" puts itself back: Back asks again next time.
    std::function<void()> ask;
    // Captured by reference so that the lambda can push itself by name. The local must therefore
    // live for as long as the action can still run. Two key presses give two marks and still leave
    // one entry, not a growing stack.
    ask = [&] {
        ran += "?";
        OnBackEventListener::PushAction(ask);
    };
    OnBackEventListener::PushAction(ask);
    OnBackEventListener::OnBackKey();
    OnBackEventListener::OnBackKey();
    EXPECT_EQ(ran, "??");
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    OnBackEventListener::FirstMenuResetStack();  // only the leave question remains
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
}

}  // namespace

// ---- the Back key through the engine, with the two questions ----------------------

#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "shell/MessageBox.h"

namespace {

// Adds a driver and a small scene, so that a key press takes the engine's route to the listener
// and the message box can appear.
class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SceneManager::Register("BackScene", [](engine::Scene& scene) { scene.CreateGameObject("Root"); });
        driver.LoadScene("BackScene");
        OnBackEventListener::Install();
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = true;
        // The quit request is static too. It is cleared here and in TearDown so that a "yes" in
        // one test does not look like a request in another.
        engine::Application::ResetQuit();
        driver.Step();
    }
    void TearDown() override {
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = false;
        engine::Application::ResetQuit();
        engine::SceneManager::Unregister("BackScene");
    }
    // Long enough for one fade, opening or closing, so it is called after each step that starts
    // one.
    void Settle() { driver.StepSeconds(MessageBox::kFadeSeconds + 0.1); }
    // Empty when no box is showing, so a text left over in a closed box cannot pass for a question
    // on screen.
    std::string BoxText() {
        auto* t = driver.Get<engine::Text>("MessageBox/Panel/Text");
        return t && MessageBox::IsShowing() ? t->text() : "";
    }

    engine::HeadlessDriver driver;
};

TEST_F(BackKey, RunsTheTopActionOnlyWhileAllowed) {
    int runs = 0;
    OnBackEventListener::PushAction([&] { runs++; });
    OnBackEventListener::AllowToBack = false;
    driver.PressBack();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    OnBackEventListener::AllowToBack = true;
    driver.PressBack();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
    driver.PressBack();  // empty stack: nothing happens
    EXPECT_EQ(runs, 1);
}

// The amounts differ so that the sum tells which actions ran. A second listener would answer the
// same press as well and give 10 + 1 = 11 with an empty stack, instead of 10 with one entry left.
TEST_F(BackKey, OneListenerEvenWhenInstalledTwice) {
    OnBackEventListener::Install();
    int runs = 0;
    OnBackEventListener::PushAction([&] { runs++; });
    OnBackEventListener::PushAction([&] { runs += 10; });
    driver.PressBack();
    EXPECT_EQ(runs, 10);
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
}

// FirstMenuResetStack supplies the question. "No" puts it back and requests nothing, so the next
// key press asks again; "yes" requests the quit.
TEST_F(BackKey, QuitQuestionAsksAgainAfterNoAndQuitsOnYes) {
    OnBackEventListener::FirstMenuResetStack();
    driver.PressBack();
    Settle();
    EXPECT_EQ(BoxText(), OnBackEventListener::kQuitApplicationText);
    EXPECT_EQ(MessageBox::instance->buttons, MessageBox::MsgButtons::YesNoExit);
    ASSERT_TRUE(driver.Press("MessageBox/Panel/YesNoExit/NoEx"));
    Settle();
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(OnBackEventListener::Count(), 1u);  // the question is back on the stack

    driver.PressBack();
    Settle();
    ASSERT_TRUE(driver.Press("MessageBox/Panel/YesNoExit/YesEx"));
    Settle();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(BackKey, BackToFirstMenuQuestion) {
    int leaves = 0, stays = 0;
    // Builds the question from two callbacks, the first for "yes" and the second for "no".
    OnBackEventListener::PushAction(OnBackEventListener::BackToFristMenuAction([&] { leaves++; }, [&] { stays++; }));
    driver.PressBack();
    Settle();
    EXPECT_EQ(BoxText(), OnBackEventListener::kBackToFristMenuText);
    // The question is off the stack while it is on screen and returns only with a "no".
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
    driver.PressBack();  // Back on the question means "no"
    Settle();
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(OnBackEventListener::Count(), 1u);

    // The on-screen back button runs what PopAction returns: the same question.
    auto action = OnBackEventListener::PopAction("");
    ASSERT_TRUE(action);
    action();
    Settle();
    ASSERT_TRUE(driver.Press("MessageBox/Panel/YesNoExit/YesEx"));
    Settle();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(stays, 1);
    // After "yes" the question is not put back, unlike after the "no" above.
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
}

}  // namespace
