/*
 * Runs one frame as a fixed sequence of phases over the single World returned by detail::W(), and
 * holds the time and random numbers that game code reads. RunFrame first turns the clock's reading
 * into the frame's delta values, then moves w.phase forward while hooks, the update list, tasks
 * and queued destruction take their turns. The update list is w.registry, which components join at
 * their Awake. Engine::Reset brings this state back to its start and, like RunFrame, is refused
 * inside a frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/EngineState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace detail {
World& W() {
    static World world = [] {
        World w;
        w.clock = std::make_unique<FixedStepClock>();
        return w;
    }();
    return world;
}

namespace {
void RunHooks(FramePhase phase) {
    auto& w = W();
    // A copy is run so that hooks may add or remove hooks; one removed by an earlier hook of the
    // same phase still runs this frame.
    std::vector<std::function<void()>> run;
    for (auto& h : w.hooks)
        if (h.phase == phase) run.push_back(h.fn);
    for (auto& fn : run) fn();
}

void UpdatePhase() {
    auto& w = W();
    // Components awoken from here on wait for the next frame.
    const size_t n = w.registry.size();
    // Starts have a pass of their own, so the pending ones have run before the first Update of the
    // frame. A component first enabled after its slot was passed waits for the next frame.
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.registry[i];
        if (!c || c->started() || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not repeated in the next frame.
        ComponentAccess::started(c) = true;
        SafeCall(c, "Start", &Component::Start);
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.registry[i];
        if (!c || !c->started() || !c->isActiveAndEnabled()) continue;
        SafeCall(c, "Update", &Component::Update);
    }
}

// Puts the phase back to Idle even when a hook throws; otherwise the next RunFrame would refuse to
// run.
struct PhaseGuard {
    ~PhaseGuard() { W().phase = FramePhase::Idle; }
};
}  // namespace
}  // namespace detail

RealClock::RealClock() : origin_(0) { origin_ = Now(); }

double RealClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() - origin_;
}

void Engine::RunFrame() {
    auto& w = detail::W();
    if (w.phase != FramePhase::Idle) throw std::logic_error("Engine::RunFrame called inside a frame");
    detail::PhaseGuard guard;

    w.clock->BeginFrame();
    const double now = w.clock->Now() - w.clockOrigin;
    const double delta = std::max(0.0, now - w.lastReal);
    w.lastReal = now;
    w.unscaledDeltaTime = delta;
    // Only scaled time is capped: after a 2 second stall at scale 1, deltaTime is about 0.333 with
    // the default cap while unscaledDeltaTime is 2.
    w.deltaTime = std::min(delta, static_cast<double>(w.maximumDeltaTime)) * w.timeScale;
    w.time += w.deltaTime;
    w.unscaledTime = now;
    ++w.frameCount;

    w.phase = FramePhase::Input;
    detail::BeginInputFrame();
    detail::RunHooks(FramePhase::Input);
    EventSystem::DispatchQueued();

    w.phase = FramePhase::Network;
    detail::RunHooks(FramePhase::Network);
    detail::ResumeAsyncReady();

    w.phase = FramePhase::Update;
    detail::UpdatePhase();

    w.phase = FramePhase::Tasks;
    detail::RunTaskPhase();

    w.phase = FramePhase::Render;
    detail::RunHooks(FramePhase::Render);

    w.phase = FramePhase::EndOfFrame;
    detail::RunEndOfFramePhase();

    w.phase = FramePhase::Cleanup;
    detail::ProcessDestroyQueue();
    detail::ProcessSceneOps();
    detail::ProcessDestroyQueue();
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    auto& w = detail::W();
    if (!clock) clock = std::make_unique<FixedStepClock>();
    // The origin below is worked out from lastReal: with lastReal 10 and a new clock reading 3 it
    // becomes -7, and 3 - (-7) gives 10 again, so the next delta has no jump.
    w.clock = std::move(clock);
    // Real time carries on from where it was.
    w.clockOrigin = w.clock->Now() - w.lastReal;
}

Clock& Engine::clock() { return *detail::W().clock; }

HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    // RunFrame calls hooks in these three phases only; one registered for another phase would
    // never run.
    if (phase != FramePhase::Input && phase != FramePhase::Network && phase != FramePhase::Render)
        throw std::invalid_argument("Engine::AddHook: hooks run in the Input, Network or Render phase");
    auto& w = detail::W();
    HookId id = w.nextHook++;
    w.hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    auto& h = detail::W().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [&](const detail::Hook& x) { return x.id == id; }), h.end());
}

bool Engine::HasHook(HookId id) {
    const auto& h = detail::W().hooks;
    return std::any_of(h.begin(), h.end(), [&](const detail::Hook& x) { return x.id == id; });
}

FramePhase Engine::phase() { return detail::W().phase; }

void Engine::Reset() {
    auto& w = detail::W();
    if (w.phase != FramePhase::Idle) throw std::logic_error("Engine::Reset called inside a frame");
    // Scenes go first because their OnDisable and OnDestroy code may still add tasks, hooks or
    // listeners, which the steps below then clear.
    detail::ResetScenes();
    detail::ResetTasks();
    detail::ResetInput();
    // nextHook keeps counting, so an id kept from before the reset does not match a later hook.
    w.hooks.clear();
    SceneManager::sceneLoaded.RemoveAllListeners();
    SceneManager::sceneUnloaded.RemoveAllListeners();
    SceneManager::activeSceneChanged.RemoveAllListeners();
    w.clock = std::make_unique<FixedStepClock>();
    w.clockOrigin = 0;
    w.lastReal = 0;
    w.deltaTime = w.unscaledDeltaTime = w.time = w.unscaledTime = 0;
    w.timeScale = 1.f;
    w.maximumDeltaTime = 1.f / 3.f;
    w.frameCount = 0;
    Random::InitState(0);
}

// --- Time ---------------------------------------------------------------------

float Time::deltaTime() { return static_cast<float>(detail::W().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(detail::W().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(detail::W().time); }
double Time::timeAsDouble() { return detail::W().time; }
float Time::unscaledTime() { return static_cast<float>(detail::W().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    auto& w = detail::W();
    // Reads the clock afresh, so with a RealClock it moves on within a frame, while unscaledTime
    // keeps the value taken at the frame's start.
    return w.clock->Now() - w.clockOrigin;
}
int Time::frameCount() { return detail::W().frameCount; }
float Time::timeScale() { return detail::W().timeScale; }
void Time::SetTimeScale(float scale) { detail::W().timeScale = scale > 0 ? scale : 0.f; }
float Time::maximumDeltaTime() { return detail::W().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { detail::W().maximumDeltaTime = seconds > 0 ? seconds : 1.f / 3.f; }

// --- Random ---------------------------------------------------------------------

namespace {
struct Xoshiro128 {
    std::uint32_t s[4];
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    void Seed(std::uint32_t seed) {
        // splitmix32 spreads one word into a non-zero state.
        std::uint32_t z = seed;
        for (auto& word : s) {
            z += 0x9E3779B9u;
            std::uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            word = x ^ (x >> 16);
        }
        // An all-zero state would yield zeros forever.
        if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
    }
};

Xoshiro128& Rng() {
    static Xoshiro128 rng = [] {
        Xoshiro128 r{};
        r.Seed(0);
        return r;
    }();
    return rng;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Rng().Seed(seed); }

float Random::value() {
    // 24 bits over [0, 2^24 - 1] / (2^24 - 1): both ends reachable.
    return static_cast<float>(Rng().Next() >> 8) / 16777215.f;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening to 64 bits keeps the subtraction from overflowing when the range is wider than an
    // int, such as from INT_MIN to INT_MAX.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // With span 10, limit is 2^32 % 10 = 6: draws 0 to 5 are dropped, leaving a count of values
    // divisible by 10.
    std::uint32_t x;
    do {
        x = Rng().Next();
    } while (x < limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + x % span);
}

float Random::Range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

}  // namespace engine
