/*
 * Checks the values a keyframe curve gives between, on and outside its keys. Keys are written as
 * time, value, incoming tangent and outgoing tangent, and Evaluate blends each pair of neighbours
 * with a cubic built from them. The tests build curves by factory, by key list or by AddKey, set
 * tangents by hand or automatically, then compare samples with values worked out on paper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, HermiteSegmentsAndSpecialCases) {
    // Without keys the curve gives 0; with a single key it gives that key's value at any time.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.f);
    EXPECT_EQ((AnimationCurve{{2, 5}}).Evaluate(-10), 5.f);

    auto linear = AnimationCurve::Linear(0, 0, 2, 10);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    const Case cases[] = {
        {&linear, 0, 0},  {&linear, 0.5f, 2.5f}, {&linear, 1.9f, 9.5f},
        {&linear, 2, 10}, {&ease, 0.5f, 0.5f},   {&ease, 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {&ease, 1, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5) << "t=" << c.t;

    AnimationCurve step{{0, 1, 0, INFINITY}, {1, 3, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.f) << "an infinite tangent holds the left value";
    // The jump happens exactly on the right key, which already returns its own value.
    EXPECT_EQ(step.Evaluate(1.f), 3.f);
}

TEST(AnimationCurve, OutsideTheKeys) {
    auto c = AnimationCurve::Linear(1, 0, 3, 4);  // value = 2 * (t - 1)
    EXPECT_EQ(c.Evaluate(-5), 0.f) << "clamped by default";
    EXPECT_EQ(c.Evaluate(10), 4.f);
    c.preWrapMode = WrapMode::Loop;
    c.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(3.5f), 1.f, 1e-5);  // same as t = 1.5
    EXPECT_NEAR(c.Evaluate(0.5f), 3.f, 1e-5);  // same as t = 2.5
    // Only times after the last key are affected; those before the first still follow preWrapMode.
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(3.5f), 3.f, 1e-5);  // back down: same as t = 2.5
    EXPECT_NEAR(c.Evaluate(5.5f), 1.f, 1e-5);  // up again: same as t = 1.5
}

TEST(AnimationCurve, SmoothTangentsAndAutoMode) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(2, 2), 1);
    // The new key takes index 1 and pushes the one at time 2 to index 2, so indexes returned
    // earlier can go stale.
    EXPECT_EQ(c.AddKey(1, 2), 1) << "inserted in time order";
    EXPECT_EQ(c.AddKey(1, 5), -1) << "a second key at the same time is refused";
    c.SmoothTangents(0, 0);
    c.SmoothTangents(2, 0);
    c.SmoothTangents(1, 0);
    // The slopes on either side are 2 and 0, and weight 0 averages them to 1. Weights 1 and -1
    // below pick one side alone.
    EXPECT_FLOAT_EQ(c[1].inTangent, 1.f) << "slope between the neighbours";
    EXPECT_FLOAT_EQ(c[1].outTangent, 1.f);
    EXPECT_FLOAT_EQ(c[0].outTangent, 2.f) << "an end key takes its segment's slope";
    c.SmoothTangents(1, 1);
    EXPECT_FLOAT_EQ(c[1].inTangent, 2.f) << "weight 1: the incoming slope";
    c.SmoothTangents(1, -1);
    EXPECT_FLOAT_EQ(c[1].outTangent, 0.f) << "weight -1: the outgoing slope";

    // Auto mode: a peak stays flat and nothing overshoots its keys.
    AnimationCurve peak{{0, 0}, {1, 1}, {2, 0}};
    peak.SetAutoTangents();
    // The curve rises into this key and falls after it, so any slope other than 0 would carry it
    // above 1 on one side.
    EXPECT_EQ(peak[1].inTangent, 0.f);
    float highest = 0;
    for (int i = 0; i <= 200; ++i) highest = std::max(highest, peak.Evaluate(i / 100.f));
    EXPECT_NEAR(highest, 1.f, 1e-6);

    // The slopes jump from 0.1 to 9 and back to about 0.06, where plain averaged tangents could
    // make the curve dip or overshoot.
    AnimationCurve steep{{0, 0}, {1, 0.1f}, {1.1f, 1}, {2, 1.05f}};
    steep.SetAutoTangents();
    float prev = -1;
    for (int i = 0; i <= 400; ++i) {
        float v = steep.Evaluate(i * 2.f / 400);
        EXPECT_GE(v, prev - 1e-6f) << "monotone keys give a monotone curve, t=" << i * 2.f / 400;
        prev = v;
    }
    EXPECT_NEAR(steep.Evaluate(1.f), 0.1f, 1e-6) << "still passes through its keys";
}

TEST(AnimationCurve, OvershootingEaseCanBeBuilt) {
    // An ease that passes 1 and settles back: used by bouncy movements.
    AnimationCurve back{{0, 0, 0, 3}, {0.7f, 1.15f, 0, 0}, {1, 1, 0, 0}};
    EXPECT_GT(back.Evaluate(0.7f), 1.f);
    EXPECT_EQ(back.Evaluate(1.f), 1.f);
}
