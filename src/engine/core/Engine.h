#pragma once
// The frame loop shared by every backend. Engine::RunFrame() does, in order:
//   1. Input     backend hooks (they queue pointer and key events), then the queued
//                events are dispatched through the EventSystem;
//   2. Network   hooks (web requests complete here), then tasks awaiting finished
//                AsyncOperations resume;
//   3. Update    pending Start calls, then Update of every active, enabled component;
//   4. Tasks     tasks waiting for the next frame or for a time that has come;
//   5. Render    backend hooks (read the scene through CollectRenderItems);
//   6. EndOfFrame tasks waiting for the end of the frame;
//   then destroyed objects are freed and requested scene loads/unloads happen.
// No threads: everything runs inside RunFrame on the caller's thread.
#include <functional>
#include <memory>

namespace engine {

enum class FramePhase { Idle, Input, Network, Update, Tasks, Render, EndOfFrame, Cleanup };

// Source of real time for the frame loop.
class Clock {
public:
    virtual ~Clock() = default;
    // Called at the start of each frame (a simulated clock advances here).
    virtual void BeginFrame() {}
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
};

// Wall-clock time (std::chrono::steady_clock).
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;

private:
    double origin_;
};

// Advances by a fixed step at each frame start; Advance() adds extra time (a test
// simulating a stall).
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    void BeginFrame() override { now_ += step_; }
    double Now() const override { return now_; }
    double step() const { return step_; }
    void SetStep(double step) { step_ = step; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double step_;
    double now_ = 0;
};

using HookId = unsigned;

class Engine {
public:
    // One frame, as described above. Not re-entrant (a nested call throws
    // std::logic_error).
    static void RunFrame();

    // Default: FixedStepClock(1/60). The app installs a RealClock.
    static void SetClock(std::unique_ptr<Clock> clock);
    static Clock& clock();

    // Backend hooks for the Input, Network and Render phases.
    static HookId AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(HookId id);
    // Whether the hook is still registered (Reset() drops every hook).
    static bool HasHook(HookId id);

    static FramePhase phase();
    static bool inFrame() { return phase() != FramePhase::Idle; }

    // Destroys every scene and object now (OnDisable/OnDestroy run), stops every
    // task, clears hooks, listeners and input, and restarts time at 0 with a
    // FixedStepClock(1/60). Scene builders stay registered. For tests and shutdown.
    static void Reset();
};

}  // namespace engine
