/*
 * Steps animation clips, state machines, particles, random numbers and the clock through a
 * headless driver with a fixed frame length. Since each step advances time by a known amount, the
 * expected poses and counts follow from simple arithmetic. Components are added to bare game
 * objects, started by the first step, and read back directly after the steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;

namespace {
// Two tracks of different length: the object's own scale grows over half a second, the alpha of
// its child Icon over a full one. The longer track sets the clip's length, so the scale has to
// hold its end value for the second half.
AnimationClip Pop(AnimationClip::PlayMode mode = AnimationClip::PlayMode::Once) {
    AnimationClip clip("Pop", mode);
    clip.AddTrack("", AnimatedProperty::Scale, AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip.AddTrack("Icon", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 1, 1));
    return clip;
}
}  // namespace

TEST(Animation, PlaysAClipAndHoldsItsLastFrame) {
    HeadlessDriver d(0.25);
    auto* go = GameObject::Create("Badge");
    auto* icon = GameObject::Create("Icon", go);
    auto* img = icon->AddComponent<Image>();
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(Pop());
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(anim->Play("Pop"));
    // Play applies the first frame at once, before any step, so the object is not seen at full
    // size for a frame.
    EXPECT_EQ(go->rect().localScale().x, 0.f);
    d.Step(1);  // Start, then Update at 0.25
    // At 0.25 s the scale is halfway through its 0.5 s track, while the alpha is a quarter through
    // its 1 s track.
    EXPECT_FLOAT_EQ(go->rect().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(img->color.a, 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    d.Step(3);
    EXPECT_FLOAT_EQ(go->rect().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(img->color.a, 1.f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST(Animation, LoopingClipRunsUntilStopped) {
    HeadlessDriver d(0.25);
    auto* go = GameObject::Create("Badge");
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(Pop(AnimationClip::PlayMode::Loop));
    anim->playAutomatically = true;
    d.Step(5);  // 1.25 s into a 1 s loop
    EXPECT_TRUE(anim->isPlaying());
    // 1.25 s wraps to 0.25 s, where the scale is 0.5 again; without wrapping it would have stayed
    // at 1.
    EXPECT_FLOAT_EQ(go->rect().localScale().x, 0.5f);
    anim->Stop();
    d.Step(1);
    // Stopping freezes the pose where it is and does not return it to the start.
    EXPECT_FLOAT_EQ(go->rect().localScale().x, 0.5f);
}

TEST(Animator, TriggersMoveBetweenStates) {
    HeadlessDriver d(0.25);
    auto* go = GameObject::Create("Door");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* animator = go->AddComponent<Animator>();
    AnimationClip open("Open");
    open.AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1));
    animator->AddState("Closed");
    animator->AddState("Opening", open);
    animator->AddState("Open");
    animator->AddTransition("Closed", "open", "Opening");
    animator->AddTransition("Opening", "", "Open");  // when the clip ends
    animator->AddTransition("", "reset", "Closed");  // from any state
    std::vector<std::string> entered, triggers;
    animator->onStateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });
    animator->onTrigger.AddListener([&](const std::string& t) { triggers.push_back(t); });

    d.Step(1);
    EXPECT_EQ(animator->currentState(), "Closed");
    animator->SetTrigger("open");
    d.Step(1);
    EXPECT_EQ(animator->currentState(), "Opening");
    EXPECT_FALSE(animator->IsTriggerSet("open")) << "used up by the transition";
    // Three steps make 0.75 s, enough to finish the half-second clip and take the transition that
    // waits for its end.
    d.Step(3);
    EXPECT_EQ(animator->currentState(), "Open");
    // The Open state has no clip, so the alpha left by Opening stays in place.
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    animator->SetTrigger("open");  // no transition from Open: stays set
    d.Step(1);
    EXPECT_TRUE(animator->IsTriggerSet("open"));
    // Without this the trigger would still be set on the return to Closed and would open the door
    // again.
    animator->ResetTrigger("open");
    animator->SetTrigger("reset");
    d.Step(1);
    EXPECT_EQ(animator->currentState(), "Closed");
    EXPECT_EQ(entered, (std::vector<std::string>{"Closed", "Opening", "Open", "Closed"}));
    // Setting a trigger is reported even when no transition uses it, hence the second "open";
    // resetting one is not.
    EXPECT_EQ(triggers, (std::vector<std::string>{"open", "open", "reset"}));
}

TEST(ParticleSystem, EmitsAtItsRateAndLetsParticlesDie) {
    HeadlessDriver d(0.1);
    Random::InitState(5);
    // Notes the first value after the seed, then seeds again. If the particles drew from the same
    // stream, the value read at the end would differ.
    const float before = Random::value();
    Random::InitState(5);
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->emissionRate = 20;
    ps->startLifetime = 0.5f;
    ps->loop = false;
    ps->duration = 1;
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    d.Step(3);
    // 20 per second for 0.3 s gives 6, and none has yet reached its 0.5 s lifetime.
    EXPECT_EQ(ps->particleCount(), 6);
    d.Step(7);
    // One second has passed, the whole duration without looping. Emission ends, but particles
    // already born live on, so the system still counts as alive.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    for (const auto& p : ps->particles()) EXPECT_LE(p.color.a, 1.f);
    // 0.6 s outlasts the 0.5 s lifetime of even the last particle.
    d.Step(6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Random::value(), before) << "particles leave the game's random stream alone";
}

TEST(RandomAndTime, SeedReplaysAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 7));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 7), first[static_cast<size_t>(i)]);
    bool seen[7] = {};
    // Enough draws that each of the seven values turns up. The integer range leaves out its upper
    // bound, while the float range and value() may reach theirs.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen[v] = true;
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // When the upper bound is not above the lower, the lower one is returned.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomAndTime, SlowFrameIsCappedForGameTime) {
    HeadlessDriver d(1.0);  // one-second frames
    d.Step(1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f);
    // Game time advances by at most a third of a second per frame, while the unscaled and
    // real-time clocks count the full second.
    EXPECT_NEAR(Time::deltaTime(), 1.f / 3.f, 1e-6) << "a stall does not jump game time";
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.f);
}
