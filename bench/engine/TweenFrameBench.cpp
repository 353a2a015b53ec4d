// One frame with N tweens running (MoveRectTransform on N objects, never finishing
// within the run), and the bare cost of a frame with N idle objects for comparison.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/tasks/Task.h"
#include "puzzle/animation/MyAnimationClass.h"

namespace {
// Measures one Engine::RunFrame while many objects sit under a single root, carrying position
// tweens, eased scale tweens or just an empty component. Objects and tweens are created first, the
// driver takes one step, and the timed loop then does nothing but run frames. The tweens of a
// benchmark share the root's Owner.
struct Owner : engine::Component {};

void BM_FrameWithTweens(benchmark::State& state) {
    engine::HeadlessDriver driver;
    const int n = static_cast<int>(state.range(0));
    auto* root = engine::GameObject::Create("Root");
    auto* owner = root->AddComponent<Owner>();
    // With an argument of 0 this loop adds nothing, which gives the cost of a frame with the root
    // alone as a baseline for 1000 and 10000.
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("Tile", root);
        // The huge duration keeps tweens from finishing, so the timed frames all have the same
        // load.
        MyAnimationClass::Run(
            MyAnimationClass::MoveRectTransform(go->transform(), {500, 500}, 1e6f, std::nullopt, [] {}), owner);
    }
    // Takes the first frame off the clock, so any one-off work in it is not counted.
    driver.Step(1);
    for (auto _ : state) engine::Engine::RunFrame();
    state.counters["tasks"] = engine::RunningTaskCount();
}
BENCHMARK(BM_FrameWithTweens)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEasedTweens(benchmark::State& state) {
    engine::HeadlessDriver driver;
    const int n = static_cast<int>(state.range(0));
    auto* root = engine::GameObject::Create("Root");
    auto* owner = root->AddComponent<Owner>();
    // Built once, outside the timed loop, and handed to each tween.
    const auto ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("Tile", root);
        MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(go->transform(), {2, 2}, 1e6f, ease), owner);
    }
    driver.Step(1);
    for (auto _ : state) engine::Engine::RunFrame();
}
BENCHMARK(BM_FrameWithEasedTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleObjectsFrame(benchmark::State& state) {
    engine::HeadlessDriver driver;
    auto* root = engine::GameObject::Create("Root");
    // Each tile gets an Owner of its own here, unlike the tiles in the tween benchmarks.
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Tile", root)->AddComponent<Owner>();
    driver.Step(1);
    for (auto _ : state) engine::Engine::RunFrame();
}
BENCHMARK(BM_IdleObjectsFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
