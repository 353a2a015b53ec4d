/*
 * Follows the plaque that shows the puzzle's word through its slides, its badge and its timer
 * clips, in a headless scene. The fixture builds the plaque with its label, badge image and two
 * sprites, wires them to the script by hand, and steps once before a test begins. One test samples
 * the plaque's position as time passes; the other calls the setters and clip methods and reads the
 * children and the animation back.
 */
#include "puzzle/MainTextScript.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class Inscription : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SceneManager::Register("KatibeScene", [this](engine::Scene& scene) {
            engine::GameObject* plaque = scene.CreateGameObject("Katibe");
            // The height decides the parked place: 2 * 240 = 480 above the playing position.
            plaque->rect().SetSizeDelta({700.f, 240.f});
            plaque->AddComponent<engine::Image>();
            script = plaque->AddComponent<MainTextScript>();
            // The script moves the very object it sits on, so the fixture reads the position
            // through this reference.
            script->KatibeRectTransform = plaque->transform();
            script->MainText = engine::GameObject::Create("Word", plaque)->AddComponent<engine::RtlText>();
            script->MotaradefAndMotazadImage =
                engine::GameObject::Create("Badge", plaque)->AddComponent<engine::Image>();
            script->MotaradefSprite = engine::Sprite::Create("badge_synonym", 100, 100);
            script->MotazadSprite = engine::Sprite::Create("badge_antonym", 100, 100);
            script->KatibeGoToGameAnimation.Speed = 0.5f;
            script->GoToOutGameAnimation.Speed = 0.4f;
        });
        driver.LoadScene("KatibeScene");
        driver.Step();
    }
    void TearDown() override { engine::SceneManager::Unregister("KatibeScene"); }

    engine::Vec2 PlaquePosition() { return script->KatibeRectTransform->anchoredPosition(); }

    engine::HeadlessDriver driver;
    MainTextScript* script = nullptr;
};

TEST_F(Inscription, SlidesInAfterTheDelayAndOutAgain) {
    const engine::Vec2 parked{0.f, 480.f};  // two plaque heights up
    EXPECT_EQ(PlaquePosition(), parked);
    // The delay is 0.5 seconds, and the samples fall at about 0.4, 0.7 and 1.3: before the slide,
    // during it and after it.
    script->KatibeGoToGame(0.5f, "متضاد");
    driver.StepSeconds(0.4);
    EXPECT_EQ(PlaquePosition(), parked);  // still waiting
    driver.StepSeconds(0.3);
    EXPECT_LT(PlaquePosition().y, parked.y);
    // Strictly between the two ends, so the plaque is sliding and has not jumped to its place.
    EXPECT_GT(PlaquePosition().y, 0.f);
    driver.StepSeconds(0.6);
    EXPECT_EQ(PlaquePosition(), (engine::Vec2{0.f, 0.f}));

    script->GoOutOfGame();
    driver.StepSeconds(0.5);
    EXPECT_EQ(PlaquePosition(), parked);
}

TEST_F(Inscription, WordBadgeAndTimerClips) {
    script->Text("شادی");
    // Read back through both the getter and the label, since the script could remember a word that
    // it never shows.
    EXPECT_EQ(script->Text(), "شادی");
    EXPECT_EQ(script->MainText->text(), "شادی");
    script->SetMotaradefImage();
    EXPECT_EQ(script->MotaradefAndMotazadImage->sprite.name(), "badge_synonym");
    script->SetMotazadfImage();
    EXPECT_EQ(script->MotaradefAndMotazadImage->sprite.name(), "badge_antonym");

    // An untimed level never started its timer: the end clip does not play.
    script->PlayEndTimerAnimation();
    EXPECT_FALSE(script->animation->isPlaying());
    script->PlayStartTimerAnimation();
    // The start call sets this flag, and the end call that did nothing a moment ago now plays its
    // clip, so the order of the two calls matters.
    EXPECT_TRUE(script->isLoaded);
    EXPECT_TRUE(script->animation->IsPlaying(MainTextScript::kLoadingClip));
    driver.StepSeconds(1.0);
    script->PlayEndTimerAnimation();
    EXPECT_TRUE(script->animation->IsPlaying(MainTextScript::kUnloadingClip));
}

}  // namespace
