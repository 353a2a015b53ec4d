// Starting and finishing a frame task: a task that ends at once, one that waits a
// frame (start, resume, free), and a tween that ends in its first step.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/tasks/Task.h"
#include "puzzle/animation/MyAnimationClass.h"

namespace {
// Measures what it costs to start a task and see it through, for plain coroutines and for a tween.
// Each benchmark first builds a HeadlessDriver, then an object with an empty Owner component that
// is passed along as the owner of the tasks. Only the one-frame case calls Engine::RunFrame,
// because its tasks suspend on NextFrame.
struct Owner : engine::Component {};

// There is no co_await in the body; the co_return is what makes this a coroutine.
engine::Task Immediate(int* counter) {
    ++*counter;
    co_return;
}

// The pointer is used after the wait, so the counter must outlive the frame that resumes the task.
engine::Task OneFrame(int* counter) {
    co_await engine::NextFrame{};
    ++*counter;
}

void BM_StartAndFinishImmediate(benchmark::State& state) {
    engine::HeadlessDriver driver;
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    int counter = 0;
    for (auto _ : state) engine::RunTask(Immediate(&counter), owner);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_StartAndFinishImmediate);

void BM_StartWaitOneFrameFinish(benchmark::State& state) {
    engine::HeadlessDriver driver;
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    int counter = 0;
    const int batch = 1000;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) engine::RunTask(OneFrame(&counter), owner);
        // One frame resumes the whole batch, which spreads the frame's fixed cost over 1000 tasks.
        engine::Engine::RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_StartWaitOneFrameFinish)->Unit(benchmark::kMicrosecond);

void BM_ZeroTimeTween(benchmark::State& state) {
    engine::HeadlessDriver driver;
    auto* go = engine::GameObject::Create("Owner");
    auto* owner = go->AddComponent<Owner>();
    for (auto _ : state)
        MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(go->transform(), {1, 1}, 0.f), owner);
}
BENCHMARK(BM_ZeroTimeTween);
}  // namespace
