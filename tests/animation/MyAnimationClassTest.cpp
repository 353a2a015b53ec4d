/*
 * Steps tweens through fixed 0.1 s frames and checks the value after each one. A MyAnimationClass
 * function describes the tween, and Run starts it on an owner component and performs its first
 * step at once, before any frame. Most tests therefore step one frame first, so that a frame time
 * exists, and then count frames: 0.4 s is four of them. Other tests cover what ends a tween early,
 * the alpha fade that runs on the graphic itself, and the random sprite choice.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/animation/FadeAlphaGraphicUI.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "puzzle/animation/RandomSpriteSelector.h"

using engine::GameObject;
using engine::HeadlessDriver;
using engine::Vec2;

namespace {
// Has no behaviour of its own; it exists to run tweens, which end when its object is destroyed.
struct Owner : engine::Component {};

// Fixture: 0.1 s frames; a rectangle to move and the component that runs tweens.
class Tween : public ::testing::Test {
protected:
    HeadlessDriver driver{0.1};
    GameObject* go = GameObject::Create("Panel");
    engine::RectTransform* rt = go->transform();
    Owner* owner = go->AddComponent<Owner>();
    int calls = 0;
    MyAnimationClass::Callback Count() {
        return [this] { ++calls; };
    }
    // Each frame's value of the anchored position, the first one taken at once.
    std::vector<Vec2> Frames(int n) {
        std::vector<Vec2> out{rt->anchoredPosition()};
        for (int i = 0; i < n; ++i) {
            driver.Step(1);
            out.push_back(rt->anchoredPosition());
        }
        return out;
    }
};

// For values on the way, where float rounding is expected. End values are compared exactly
// instead, because a tween must land on its target.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}
}  // namespace

TEST_F(Tween, MoveWithoutEasingStartsAtStartMovesLinearlyEndsExactly) {
    rt->SetAnchoredPosition({0, 0});
    driver.Step(1);  // a frame has passed, so deltaTime is 0.1
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {100, -50}, 0.4f, std::nullopt, Count()), owner);
    auto f = Frames(5);
    ExpectNear(f[0], {0, 0});
    // One frame is 0.1 / 0.4, a quarter of the way: 25 of 100 and -12.5 of -50.
    ExpectNear(f[1], {25, -12.5f});
    ExpectNear(f[2], {50, -25});
    ExpectNear(f[3], {75, -37.5f});
    EXPECT_EQ(f[4], (Vec2{100, -50})) << "exact target";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f[5], f[4]);
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST_F(Tween, ZeroTimeJumpsInTheFirstStep) {
    // No frame is stepped here: with zero time both the jump and the callback happen inside Run.
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {7, 8}, 0, std::nullopt, Count()), owner);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{7, 8}));
    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, OvershootingEasingPassesTheTargetAndStillEndsOnIt) {
    driver.Step(1);
    // The middle key lies at 1.2, so x climbs to about 120 before it returns to 100.
    engine::AnimationCurve back{{0, 0, 0, 3}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {100, 0}, 1.f, back, Count()), owner);
    float highest = 0;
    // The tween needs ten frames; the two extra ones show that it stays on the target and does not
    // call back again.
    for (int i = 0; i < 12; ++i) {
        driver.Step(1);
        highest = std::max(highest, rt->anchoredPosition().x);
    }
    EXPECT_GT(highest, 100.f);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{100, 0}));
    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, OwnerDestroyedMidTweenNeverRunsTheCallback) {
    driver.Step(1);
    auto* other = GameObject::Create("Mover")->AddComponent<Owner>();
    // The owner is on a different object from the rectangle, so destroying it ends the tween while
    // the target lives on.
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {100, 0}, 0.5f, std::nullopt, Count()), other);
    driver.Step(2);
    engine::Destroy(other->gameObject());
    driver.Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(rt->anchoredPosition().x, 100.f);
}

TEST_F(Tween, TargetFreedMidTweenEndsQuietly) {
    driver.Step(1);
    auto* runner = GameObject::Create("Runner")->AddComponent<Owner>();
    // The reverse case: the owner lives on and the target goes. The tween has to notice this
    // before it writes to the rectangle again, and it ends without the callback.
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {100, 0}, 0.5f, std::nullopt, Count()), runner);
    engine::Destroy(go);
    driver.Step(10);
    EXPECT_EQ(calls, 0);
    // This counts every running task, so nothing else may be running in this test.
    EXPECT_EQ(engine::RunningTaskCount(), 0);
}

TEST_F(Tween, StopEndsTheTween) {
    driver.Step(1);
    auto h =
        MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {100, 0}, 0.5f, std::nullopt, Count()), owner);
    driver.Step(1);
    // Stop leaves the rectangle where the last frame put it; it neither jumps to the target nor
    // calls back.
    MyAnimationClass::Stop(h, owner);
    const Vec2 at = rt->anchoredPosition();
    driver.Step(10);
    EXPECT_EQ(rt->anchoredPosition(), at);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tween, OtherRectangleProperties) {
    driver.Step(1);
    auto* parent = GameObject::Create("Parent");
    // With the parent at x = 500 the world position differs from the anchored one, which shows
    // that MoveRectTransformPosition works in world space. Halfway from (500, 0) to (0, 100) is
    // (250, 50).
    parent->rect().SetAnchoredPosition({500, 0});
    go->SetParent(parent);
    // A depth other than 0, so the check below can show that the move resets it.
    rt->SetLocalZ(3);
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransformPosition(rt, {0, 100}, 0.2f), owner);
    MyAnimationClass::Run(MyAnimationClass::ChangeSizeRectTransform(rt, {300, 40}, 0.2f), owner);
    MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(rt, {2, 3}, 0.2f), owner);
    driver.Step(1);
    ExpectNear(rt->position().xy(), {250, 50});
    // The size starts at 100 x 100, so halfway to 300 x 40 it is 200 x 70.
    ExpectNear(rt->sizeDelta(), {200, 70});
    driver.Step(2);
    ExpectNear(rt->position().xy(), {0, 100});
    EXPECT_EQ(rt->position().z, 0.f);
    EXPECT_EQ(rt->sizeDelta(), (Vec2{300, 40}));
    EXPECT_EQ(rt->localScale(), (engine::Vec3{2, 3, 0})) << "z is set to 0";
}

TEST_F(Tween, ChangeNumberIntShowsWholeNumbersFromStartToTarget) {
    driver.Step(1);
    auto* text = go->AddComponent<engine::Text>();
    // The tween takes its start value from the text shown: from 10 to 15 in ten frames is 0.5 a
    // frame.
    text->SetText("10");
    std::vector<std::string> shown;
    MyAnimationClass::Run(MyAnimationClass::ChangeNumberInt(text, 15, 1.f, std::nullopt, Count()), owner);
    shown.push_back(text->text());
    for (int i = 0; i < 11; ++i) {
        driver.Step(1);
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown.front(), "10");
    EXPECT_EQ(shown[10], "15");
    for (const auto& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    EXPECT_EQ(shown[1], "10") << "10.5 rounds toward zero";
    EXPECT_EQ(shown[3], "11");  // 11.5
    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, ChangeNumberIntRoundsTowardZeroBelowZeroToo) {
    driver.Step(1);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("-10");
    MyAnimationClass::Run(MyAnimationClass::ChangeNumberInt(text, 0, 0.8f), owner);
    EXPECT_EQ(text->text(), "-10");
    driver.Step(1);
    // Ten over eight frames is 1.25 a frame. Rounding down would show -9 here; cutting the
    // fraction gives -8.
    EXPECT_EQ(text->text(), "-8") << "-8.75, toward zero";
    driver.Step(4);
    EXPECT_EQ(text->text(), "-3") << "-3.75";
}

TEST_F(Tween, RightToLeftNumberUsesThePlusForm) {
    driver.Step(1);
    // On this text type the leading plus is read as part of the start value and written again in
    // each step: 20, then 30, and 60 after four frames.
    auto* text = go->AddComponent<engine::RtlText>();
    text->SetText("+20");
    MyAnimationClass::Run(MyAnimationClass::ChangeNumberInt(text, 60, 0.4f), owner);
    EXPECT_EQ(text->text(), "+20");
    driver.Step(1);
    EXPECT_EQ(text->text(), "+30");
    driver.Step(3);
    EXPECT_EQ(text->text(), "+60");
}

TEST_F(Tween, NumberTextThatIsNoNumberCountsFromZero) {
    // The text is read inside Run, so the log is silenced only around that call.
    engine::Log::SetQuiet(true);
    driver.Step(1);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("abc");
    MyAnimationClass::Run(MyAnimationClass::ChangeNumberInt(text, 4, 0.2f), owner);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(text->text(), "0");
    driver.Step(2);
    EXPECT_EQ(text->text(), "4");
    // Spaces around the number and one leading plus are accepted. A fraction, a value too large
    // for an int or a sign without digits gives no value, not a shortened number.
    EXPECT_EQ(MyAnimationClass::ParseNumberText(" +12 "), 12);
    EXPECT_EQ(MyAnimationClass::ParseNumberText("-3"), -3);
    EXPECT_EQ(MyAnimationClass::ParseNumberText("1.5"), std::nullopt);
    EXPECT_EQ(MyAnimationClass::ParseNumberText("99999999999"), std::nullopt);
    EXPECT_EQ(MyAnimationClass::ParseNumberText("+"), std::nullopt);
}

TEST_F(Tween, CanvasGroupAlphaWithAGivenStart) {
    driver.Step(1);
    auto* cg = go->AddComponent<engine::CanvasGroup>();
    // Differs from the given start, so the check shows that the start value replaces the current
    // one.
    cg->alpha = 0.7f;
    MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(cg, 0, 1, 0.3f, std::nullopt, Count()), owner);
    EXPECT_EQ(cg->alpha, 0.f) << "start set at once";
    driver.Step(1);
    EXPECT_NEAR(cg->alpha, 1.f / 3, 1e-5);
    driver.Step(1);
    EXPECT_NEAR(cg->alpha, 2.f / 3, 1e-5);
    EXPECT_EQ(calls, 0);
    driver.Step(1);
    EXPECT_EQ(cg->alpha, 1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(engine::Time::time(), 0.4f, 1e-5) << "0.3 s after the start frame";
}

TEST_F(Tween, CanvasGroupAlphaFromCurrentAndTwoGroupsTogether) {
    driver.Step(1);
    auto* a = go->AddComponent<engine::CanvasGroup>();
    auto* b = GameObject::Create("Other")->AddComponent<engine::CanvasGroup>();
    a->alpha = 0.5f;
    // This overload has no start value and begins at the current alpha: 0.5 down to 0 in two
    // frames passes 0.25.
    MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(a, 0.f, 0.2f), owner);
    driver.Step(1);
    EXPECT_NEAR(a->alpha, 0.25f, 1e-5);
    driver.Step(1);
    EXPECT_EQ(a->alpha, 0.f);

    b->alpha = 0.9f;
    // Both groups take the given start of 1, although they stood at 0 and 0.9, and the callback
    // runs once for the pair.
    MyAnimationClass::Run(MyAnimationClass::Change2CanvasGroupAlpha(a, b, 1.f, 0.f, 0.2f, std::nullopt, Count()),
                          owner);
    EXPECT_EQ(a->alpha, 1.f);
    EXPECT_EQ(b->alpha, 1.f);
    driver.Step(1);
    EXPECT_NEAR(a->alpha, 0.5f, 1e-5);
    EXPECT_EQ(a->alpha, b->alpha);
    driver.Step(1);
    EXPECT_EQ(a->alpha, 0.f);
    EXPECT_EQ(b->alpha, 0.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, DelayActionWaitsGameTime) {
    driver.Step(1);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(0.5f, Count()), owner);
    // Four frames make 0.4 s, still short of 0.5; the fifth one runs the callback.
    driver.Step(4);
    EXPECT_EQ(calls, 0);
    driver.Step(1);
    EXPECT_EQ(calls, 1);
    driver.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, LaterStartedTweenWinsOnTheSameProperty) {
    driver.Step(1);
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {100, 0}, 1.f), owner);
    // Both tweens keep writing each frame. The one started later writes last, so after one frame x
    // is -10 and not 10.
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rt, {-100, 0}, 1.f), owner);
    driver.Step(1);
    EXPECT_LT(rt->anchoredPosition().x, 0.f);
}

TEST_F(Tween, CrossFadeAlphaFixedKeepsColourAndRunsOnTheGraphic) {
    driver.Step(1);
    auto* img = go->AddComponent<engine::Image>();
    img->color = engine::Color{0.2f, 0.4f, 0.6f, 1.f};
    int done = 0;
    FadeAlphaGraphicUI::CrossFadeAlphaFixed(img, 0.f, 0.4f, [&] { ++done; });
    // One frame of four is taken inside the call, so alpha is already 1 - 0.1 / 0.4 = 0.75.
    EXPECT_FLOAT_EQ(img->color.a, 0.75f) << "the first step already adds a frame";
    driver.Step(3);
    EXPECT_FLOAT_EQ(img->color.a, 0.f);
    // Alpha has reached its target, but the callback comes one frame later.
    EXPECT_EQ(done, 0);
    driver.Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(img->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.f}));

    // Duration 0: callback at once, colour unchanged.
    img->color.a = 0.5f;
    // Unlike MoveRectTransform with zero time, this does not apply the target value.
    FadeAlphaGraphicUI::CrossFadeAlphaFixed(img, 1.f, 0.f, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(img->color.a, 0.5f);

    // It belongs to the graphic: destroying the graphic's object ends it.
    FadeAlphaGraphicUI::CrossFadeAlphaFixed(img, 1.f, 1.f, [&] { ++done; });
    engine::Destroy(go);
    driver.Step(20);
    EXPECT_EQ(done, 2);
}

TEST(RandomSpriteSelector, PicksOneOfItsSpritesOnCreation) {
    HeadlessDriver d;
    // A fixed seed makes the 40 picks repeatable, so the check that all three sprites turn up
    // cannot fail by chance from run to run.
    engine::Random::InitState(3);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        engine::Image* img;
        {
            engine::AwakeBatch batch;  // as in a scene build: fields first, Awake after
            auto* go = GameObject::Create("Saucer");
            img = go->AddComponent<engine::Image>();
            go->AddComponent<RandomSpriteSelector>()->sprites = {engine::Sprite::Create("saucer-a", 64, 64),
                                                                 engine::Sprite::Create("saucer-b", 64, 64),
                                                                 engine::Sprite::Create("saucer-c", 64, 64)};
            // The selector must not choose yet: its sprites were assigned only a line ago, and its
            // Awake runs when the batch ends with this block.
            EXPECT_FALSE(img->sprite);
        }
        seen.insert(img->sprite.name());
    }
    // Equality of the sets shows that each sprite can be chosen and that the picture was never
    // left empty.
    EXPECT_EQ(seen, (std::set<std::string>{"saucer-a", "saucer-b", "saucer-c"}));

    auto* empty = GameObject::Create("Plain");
    auto* img = empty->AddComponent<engine::Image>();
    empty->AddComponent<RandomSpriteSelector>();
    EXPECT_FALSE(img->sprite) << "no sprites: the picture stays as it was";
}
