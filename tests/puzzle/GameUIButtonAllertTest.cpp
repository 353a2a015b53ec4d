/*
 * Plays and hides the alert of a single button in a headless scene, where time moves only when the
 * driver steps. The fixture's scene builder puts an image and the alert component on the button
 * and keeps a pointer to the component. The tests then show and hide alerts, step the driver, and
 * read back the clip, its time and the button's scale.
 */
#include "puzzle/GameUIButtonAllert.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace {

class ButtonAllert : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The builder captures the fixture and fills in its pointer while the scene loads, so
        // TearDown must unregister it before the fixture goes away.
        engine::SceneManager::Register("AllertScene", [this](engine::Scene& scene) {
            engine::GameObject* button = scene.CreateGameObject("ResetTimerButton");
            button->AddComponent<engine::Image>();
            allert = button->AddComponent<GameUIButtonAllert>();
        });
        driver.LoadScene("AllertScene");
        driver.Step();
    }
    void TearDown() override { engine::SceneManager::Unregister("AllertScene"); }

    // Looks the clip up by name and does not check the index, so it must be one the component has.
    bool Playing(int clip) { return allert->animation->IsPlaying(allert->clips[static_cast<std::size_t>(clip)].name); }

    engine::HeadlessDriver driver;
    GameUIButtonAllert* allert = nullptr;
};

TEST_F(ButtonAllert, SwitchingClipsAndRepeatingOne) {
    ASSERT_GE(allert->clips.size(), 2u);  // the built-in styles when the scene gives none
    allert->ShowAllert(0);
    EXPECT_TRUE(allert->AllertIsShow);
    EXPECT_TRUE(Playing(0));
    driver.StepSeconds(0.2);
    // About 0.2 seconds in, so a restart by the next call would show as a time of 0.
    const float t = allert->animation->time();
    allert->ShowAllert(0);  // same clip: keeps playing where it is
    EXPECT_FLOAT_EQ(allert->animation->time(), t);

    allert->ShowAllert(1);  // stars dropped again: switches
    EXPECT_EQ(allert->currentIndexClip, 1);
    EXPECT_TRUE(Playing(1));
    driver.StepSeconds(0.2);
    const float t1 = allert->animation->time();
    EXPECT_GT(t1, 0.f);
    allert->ShowAllert(1);
    EXPECT_FLOAT_EQ(allert->animation->time(), t1);

    allert->ShowAllert(7);  // no such clip: refused, the alert goes on
    EXPECT_EQ(allert->currentIndexClip, 1);
    EXPECT_TRUE(Playing(1));
}

TEST_F(ButtonAllert, HidingRestoresTheButtonOnlyWhenAnAlertPlays) {
    // With no alert playing, a hide that always reset the scale to 1 would make a button appear
    // that should stay out of sight.
    allert->rectTransform->SetLocalScale(0.f);  // the session keeps the aid buttons at 0 until the timer starts
    allert->HideAllert();
    EXPECT_FLOAT_EQ(allert->rectTransform->localScale().x, 0.f);

    allert->rectTransform->SetLocalScale(1.f);
    allert->ShowAllert(1);
    driver.StepSeconds(0.3);
    // Proves the clip has really changed the scale; otherwise the check for 1 after the hide would
    // pass without any restoring.
    EXPECT_NE(allert->rectTransform->localScale().x, 1.f);
    allert->HideAllert();
    EXPECT_FALSE(allert->AllertIsShow);
    EXPECT_EQ(allert->currentIndexClip, 0);
    EXPECT_FALSE(allert->animation->isPlaying());
    EXPECT_EQ(allert->image->color, engine::Color::white());
    EXPECT_FLOAT_EQ(allert->rectTransform->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(allert->rectTransform->localScale().y, 1.f);
    driver.Step(5);
    EXPECT_FLOAT_EQ(allert->rectTransform->localScale().x, 1.f);  // nothing animates it any more

    // The index is already 0 here, so an equal index alone must not count as "already playing".
    allert->ShowAllert(0);  // after a hide, clip 0 plays again
    EXPECT_TRUE(Playing(0));
}

}  // namespace
