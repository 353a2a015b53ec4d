// The Back key (Escape) during play, across levels opened from a result window: the
// level asks whether to go back and pauses meanwhile; the win and the loss take only
// the level's own entry off the back stack.
#include "scenes/SceneFixture.h"

#include "ads_analytics/FirebaseManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/LossWindowManager.h"
#include "progression/WinnerWindowManager.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"

using namespace scenetest;

class BackKeyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        FirebaseManager::FirebaseManagerInitialized = true;
        OnBackEventListener::FirstMenuResetStack();  // what the menu leaves: the leave-the-game question
        OnBackEventListener::AllowToBack = true;
    }
    void TearDown() override {
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = false;
        FirebaseManager::FirebaseManagerInitialized = false;
        SceneTest::TearDown();
    }

    bool PressWhenReady(engine::GameObject* button) {
        driver().StepUntil(
            [&] {
                if (!button->activeInHierarchy()) return false;
                for (engine::GameObject* g = button; g; g = g->parent())
                    if (auto* w = g->GetComponent<WindowManger>()) return w->IsShown();
                return true;
            },
            120);
        return driver().Press(button->path());
    }
    bool WaitBox(const std::string& text) {
        return driver().StepUntil([&] { return MessageBox::IsShowing() && MessageBox::instance->Text->text() == text; },
                                  120);
    }
    bool WaitNewLevel(const std::string& name) {
        return driver().StepUntil(
            [&] {
                return GameManager::instance && GameManager::instance->currentLevelName == name &&
                       GameManager::instance->GameStatus() == GameStatus::Curently;
            },
            1200);
    }
    // Back in play: the go-back question, the game paused under it, "no" resumes, and
    // the next Back asks again.
    void ExpectBackAsksAndNoResumes() {
        driver().PressBack();
        ASSERT_TRUE(WaitBox(OnBackEventListener::kBackToFristMenuText)) << "the Back key did nothing in the level";
        EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
        ASSERT_TRUE(PressWhenReady(MessageBox::instance->NoEx));
        ASSERT_TRUE(driver().StepUntil([] { return !MessageBox::IsShowing(); }, 120));
        EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
        driver().PressBack();
        ASSERT_TRUE(WaitBox(OnBackEventListener::kBackToFristMenuText)) << "the question was not put back";
        ASSERT_TRUE(PressWhenReady(MessageBox::instance->NoEx));
        ASSERT_TRUE(driver().StepUntil([] { return !MessageBox::IsShowing(); }, 120));
    }
};

TEST_F(BackKeyTest, TheLevelOpenedByTheWinWindowStillAnswersTheBackKey) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 9.f), MakeStep(0, 0, kFour, 9.f)}));
    Open(3);
    OnBackEventListener::Install();
    ExpectBackAsksAndNoResumes();
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 120);
    LandAt(kThree, 2, 240);
    auto w = WaitForWindow(3);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "WinnerWindowManager");
    ASSERT_TRUE(driver().StepUntil([] { return WinnerWindowManager::instance->IsSequenceDone(); }, 60 * 20));
    PressWhenReady(WinnerWindowManager::instance->NextLevel->gameObject());  // reloads the scene
    ASSERT_TRUE(WaitNewLevel("Level 4"));
    EXPECT_EQ(OnBackEventListener::Count(), 2u) << "the menu's question and the level's own";
    ExpectBackAsksAndNoResumes();
}

TEST_F(BackKeyTest, TheLevelRetriedFromTheLossWindowStillAnswersTheBackKey) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kThree, 9.f)}));
    Open(3);
    OnBackEventListener::Install();
    LandAt(kThree, 0, 0);
    LandAt(kThree, 1, 8);  // on top of the first: broken tiles, no chance for three letters
    auto w = WaitForWindow(2);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "LossWindowManager");
    engine::ObjectRef<GameManager> old(&gm());
    // The press reloads the scene, so the driver cannot confirm it.
    PressWhenReady(LossWindowManager::instance->TryAgainButton->gameObject());
    ASSERT_TRUE(driver().StepUntil([&] { return !old.get() && GameManager::instance; }, 120));
    ASSERT_TRUE(WaitNewLevel("Level 3"));
    EXPECT_EQ(OnBackEventListener::Count(), 2u);
    ExpectBackAsksAndNoResumes();
}
