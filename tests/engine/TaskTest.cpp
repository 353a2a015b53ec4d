/*
 * Drives coroutine tasks one frame at a time without a window and checks when they start, resume
 * and end. Each test builds its own HeadlessDriver first, hands a coroutine to RunTask, usually
 * with an owner component, and then calls Step to let frames pass. The coroutines report through
 * pointers to the test's locals, so the expected numbers are those of the first run inside RunTask
 * plus one resume for each frame. Lambda coroutines take these pointers as parameters, not
 * captures: parameters are copied into the coroutine frame, while the closure is a temporary that
 * is gone before the first resume.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/tasks/AsyncOperation.h"
#include "engine/tasks/Task.h"

using namespace engine;

namespace {
class Owner : public Component {};

// Gives a task something to live with: the component carries no behaviour, so only its own or its
// object's state can affect the task.
Owner* MakeOwner(const char* name = "Owner") { return GameObject::Create(name)->AddComponent<Owner>(); }

// Counts before it waits, so the counter stands at 1 after the start and at k + 1 after k frames,
// as long as the loop runs. The extra 100 marks a run to the very end: with frames = 3 the counter
// goes 1, 2, 3 and then 103 on the third resume. Tests that stop the task pass 100 frames, so it
// cannot end by itself within their few steps.
Task CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await NextFrame{};
    }
    *counter += 100;
}
}  // namespace

TEST(Tasks, RunsToFirstWaitThenOncePerFrame) {
    HeadlessDriver d;
    int n = 0;
    auto h = RunTask(CountFrames(&n, 3), MakeOwner());
    EXPECT_EQ(n, 1) << "runs at once up to its first wait";
    EXPECT_TRUE(IsTaskRunning(h));
    d.Step(1);
    // The first resume goes round the loop once more; the next two steps bring 3 and then 103,
    // since the last resume only leaves the loop.
    EXPECT_EQ(n, 2);
    d.Step(2);
    EXPECT_EQ(n, 103);
    EXPECT_FALSE(IsTaskRunning(h));
    EXPECT_EQ(RunningTaskCount(), 0) << "the finished frame is freed";
}

// Tasks waiting for the next frame resume after Update within a frame, so a wait begun in Update
// could be woken in the same frame. The value would then be 10 after the first step. The expected
// 1 and then 20 show that a whole frame lies between.
TEST(Tasks, WaitStartedDuringUpdateResumesNextFrame) {
    HeadlessDriver d;
    struct Starter : Component {
        int* log;
        bool started = false;
        void Update() override {
            // Update runs again in frame 2; without this guard it would start a second task and
            // write the frame count over the result.
            if (started) return;
            started = true;
            StartTask([](int* l) -> Task {
                *l = Time::frameCount();
                co_await NextFrame{};
                *l = Time::frameCount() * 10;
            }(log));
        }
    };
    int value = 0;
    GameObject::Create("S")->AddComponent<Starter>()->log = &value;
    d.Step(1);
    EXPECT_EQ(value, 1);
    d.Step(1);
    EXPECT_EQ(value, 20);
}

TEST(Tasks, StopEndsATaskForGood) {
    HeadlessDriver d;
    int n = 0;
    auto h = RunTask(CountFrames(&n, 100), MakeOwner());
    d.Step(2);
    StopTask(h);
    StopTask(h);  // twice is harmless
    d.Step(5);
    // One count at the start and one for each of the two frames before the stop; the five frames
    // after it add nothing.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(RunningTaskCount(), 0);
}

TEST(Tasks, OwnerDestroyedOrDeactivatedStopsItsTasks) {
    HeadlessDriver d;
    int a = 0, b = 0, global = 0;
    Owner* doomed = MakeOwner("Doomed");
    Owner* hidden = MakeOwner("Hidden");
    RunTask(CountFrames(&a, 100), doomed);
    RunTask(CountFrames(&b, 100), hidden);
    // With no owner there is no object whose end could stop this task, so it goes through 1, 2, 3
    // and 103 while the other two stand still.
    RunTask(CountFrames(&global, 3), nullptr);
    d.Step(1);
    Destroy(doomed->gameObject());
    hidden->gameObject()->SetActive(false);
    d.Step(5);
    // Both owned tasks counted once at the start and once in the single frame before their owner
    // went away.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(global, 103) << "a task without an owner runs to its end";
    EXPECT_EQ(RunningTaskCount(hidden), 0);
    // Disabling the component (not the object) keeps its tasks, as usual engines do.
    int c = 0;
    hidden->gameObject()->SetActive(true);
    RunTask(CountFrames(&c, 100), hidden);
    hidden->SetEnabled(false);
    d.Step(2);
    // One count at the start plus two frames, although the component is disabled for both of them.
    EXPECT_EQ(c, 3);
}

// The coroutine is called before RunTask can look at the owner, yet n stays 0. So calling a Task
// function runs none of its body; RunTask does that, and here it refuses and returns an invalid
// handle.
TEST(Tasks, StartingOnAnInactiveOwnerIsRefused) {
    HeadlessDriver d;
    Log::SetQuiet(true);
    Owner* o = MakeOwner();
    o->gameObject()->SetActive(false);
    int n = 0;
    auto h = RunTask(CountFrames(&n, 3), o);
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(n, 0);
    // The quiet switch is static and would outlast this test, so it is turned back on the way out.
    Log::SetQuiet(false);
}

TEST(Tasks, TaskStoppingItselfFinishesItsStepButNeverResumes) {
    HeadlessDriver d;
    int after = 0;
    TaskHandle self;
    self = RunTask(
        [](TaskHandle* me, int* out) -> Task {
            // The wait comes first because RunTask runs the body up to here before it returns.
            // Only then does self receive the handle that the body reads through me.
            co_await NextFrame{};
            StopTask(*me);
            // Still runs, as a stop cannot cut off a step that is under way. It takes hold at the
            // next wait, so the second increment is never reached and after stays 1.
            ++*out;
            co_await NextFrame{};
            ++*out;
        }(&self, &after),
        MakeOwner());
    d.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(RunningTaskCount(), 0);
}

TEST(Tasks, GameTimeFollowsTimeScaleRealTimeDoesNot) {
    HeadlessDriver d(0.1);
    bool game = false, real = false;
    Owner* o = MakeOwner();
    RunTask(
        [](bool* f) -> Task {
            co_await Seconds{1.0f};
            *f = true;
        }(&game),
        o);
    RunTask(
        [](bool* f) -> Task {
            co_await SecondsRealtime{1.0f};
            *f = true;
        }(&real),
        o);
    // Set after both waits have begun, so the game wait has to follow the scale as time passes and
    // cannot fix its end in real time at the start. Each frame now adds 0.1 s of real time but
    // 0.05 s of game time: 10 frames make up the real second and 20 the game second.
    Time::SetTimeScale(0.5f);
    d.Step(9);
    EXPECT_FALSE(real);
    d.Step(1);
    EXPECT_TRUE(real) << "1 s of real time after 10 frames of 0.1 s";
    EXPECT_FALSE(game);
    d.Step(9);
    EXPECT_FALSE(game);
    d.Step(1);
    EXPECT_TRUE(game) << "1 s of game time at half speed takes 20 frames";
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-5);
    EXPECT_EQ(Time::frameCount(), 20);
}

TEST(Tasks, PausedGameTimeHoldsGameWaits) {
    HeadlessDriver d;
    bool done = false;
    RunTask(
        [](bool* f) -> Task {
            co_await Seconds{0.05f};
            *f = true;
        }(&done),
        MakeOwner());
    // At scale 0 frames still pass but game time stands still, so 30 of them bring the 0.05 s wait
    // no nearer. Back at scale 1, three default frames are enough to end it.
    Time::SetTimeScale(0);
    d.Step(30);
    EXPECT_FALSE(done);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    Time::SetTimeScale(1);
    d.Step(3);
    EXPECT_TRUE(done);
}

TEST(Tasks, UntilPollsAtItsPeriodAndGivesUpAtTheLimit) {
    HeadlessDriver d(0.01);
    int polls = 0;
    bool flag = false;
    // Optional, to tell a wait that is still going on (empty) from one that ended with false
    // because its time ran out.
    std::optional<bool> met, timedOut;
    Owner* o = MakeOwner();
    // Has no limit, so it keeps asking until the flag turns true; the task after it has a
    // condition that never holds and must give up after 0.1 s, which is 10 frames here.
    RunTask(
        [](int* p, bool* f, std::optional<bool>* out) -> Task {
            *out = co_await Until{[p, f] {
                                      ++*p;
                                      return *f;
                                  },
                                  0.025f, std::nullopt};
        }(&polls, &flag, &met),
        o);
    RunTask(
        [](std::optional<bool>* out) -> Task {
            *out = co_await Until{[] { return false; }, 0.025f, 0.1f};
        }(&timedOut),
        o);
    EXPECT_EQ(polls, 1) << "asked once at once";
    d.Step(10);  // each poll waits 25 ms from the last: 0.03, 0.06, 0.09
    // One poll at the start and three in the frames. Polls held to fixed multiples of 25 ms would
    // fall at 0.03, 0.05, 0.08 and 0.10 and make five.
    EXPECT_EQ(polls, 4);
    EXPECT_FALSE(met.has_value());
    ASSERT_TRUE(timedOut.has_value());
    EXPECT_FALSE(*timedOut);
    flag = true;
    // The last poll was at 0.09 s, so the next is due at 0.115 s and happens in the frame at 0.12
    // s. Three steps reach 0.13 s and so include it.
    d.Step(3);
    ASSERT_TRUE(met.has_value());
    EXPECT_TRUE(*met);

    std::optional<bool> immediate;
    RunTask(
        [](std::optional<bool>* out) -> Task {
            *out = co_await Until{[] { return true; }, 0, std::nullopt};
        }(&immediate),
        o);
    EXPECT_EQ(immediate, true) << "no frame passes when it already holds";
}

namespace {
// With frames = 0 the loop never waits, so "start" and "end" are logged in one go. The name is
// kept as a bare pointer across the waits, so it must outlive the task, as string literals do.
Task Inner(std::vector<std::string>* log, const char* name, int frames) {
    log->push_back(std::string(name) + " start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log->push_back(std::string(name) + " end");
}
Task Outer(std::vector<std::string>* log) {
    co_await Inner(log, "a", 2);
    co_await Inner(log, "b", 0);
    // Awaits a named Task as well as the temporaries above, so both forms are covered.
    Task c = Inner(log, "c", 1);
    co_await c;
    log->push_back("outer end");
}
// Waits first, so the exception is thrown on a resume inside a frame and not during RunTask.
Task Thrower() {
    co_await NextFrame{};
    throw std::runtime_error("inner failure");
}
Task Catcher(std::string* caught) {
    try {
        co_await Thrower();
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}
}  // namespace

TEST(Tasks, AwaitedTasksComposeInOrder) {
    HeadlessDriver d;
    std::vector<std::string> log;
    RunTask(Outer(&log), MakeOwner());
    // "a" needs both frames. In the second one, "a end", the whole of "b" and "c start" follow
    // without another frame passing, because awaiting a task costs no frame of its own. The third
    // frame then ends "c" and the outer task.
    d.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b start", "b end", "c start"}));
    d.Step(1);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(RunningTaskCount(), 0);
}

TEST(Tasks, StoppingAnOuterTaskFreesTheInnerOne) {
    HeadlessDriver d;
    std::vector<std::string> log;
    auto h = RunTask(Outer(&log), MakeOwner());
    // The handle belongs to the outer task, but the wait under way is the inner one's. If that
    // wait lived on, "a end" would show up two frames later.
    StopTask(h);
    d.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
}

TEST(Tasks, ExceptionsReachTheAwaitingTaskOrAreLogged) {
    HeadlessDriver d;
    std::string caught;
    RunTask(Catcher(&caught), MakeOwner());
    d.Step(1);
    EXPECT_EQ(caught, "inner failure");
    Log::SetQuiet(true);
    RunTask(Thrower(), MakeOwner());
    d.Step(1);  // logged, the task ends, the frame goes on
    Log::SetQuiet(false);
    EXPECT_EQ(RunningTaskCount(), 0);
}

// Each part of a frame adds its name to one log, so the order can be compared as a whole.
TEST(Tasks, FramePhasesOrder) {
    HeadlessDriver d;
    std::vector<std::string> log;
    AsyncOperation<int> op;
    struct Updater : Component {
        std::vector<std::string>* log;
        void Update() override { log->push_back("update"); }
    };
    GameObject::Create("U")->AddComponent<Updater>()->log = &log;
    Engine::AddHook(FramePhase::Input, [&] { log.push_back("input"); });
    Engine::AddHook(FramePhase::Network, [&] {
        log.push_back("network");
        // Completes the operation in the frame that is compared below. Its awaiter must resume in
        // the same Network phase, after this hook and before Update.
        if (Time::frameCount() == 2) op.Complete(7);
    });
    Engine::AddHook(FramePhase::Render, [&] { log.push_back("render"); });
    Owner* o = MakeOwner();
    RunTask(
        [](std::vector<std::string>* l) -> Task {
            while (true) {
                co_await NextFrame{};
                l->push_back("next-frame");
            }
        }(&log),
        o);
    RunTask(
        [](std::vector<std::string>* l) -> Task {
            while (true) {
                co_await EndOfFrame{};
                l->push_back("end-of-frame");
            }
        }(&log),
        o);
    // The operation is passed by value, yet completing the test's own op wakes this task: the
    // copies share one state.
    RunTask(
        [](std::vector<std::string>* l, AsyncOperation<int> a) -> Task {
            int v = co_await a;
            l->push_back("async " + std::to_string(v));
        }(&log, op),
        o);
    d.Step(1);
    // Drops the entries of frame 1; both endless loops are at their waits by now, so what follows
    // is exactly one full frame.
    log.clear();
    d.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "network", "async 7", "update", "next-frame", "render",
                                             "end-of-frame"}));
}

TEST(Tasks, AsyncOperationCompletedBetweenFramesResumesInTheNextNetworkPhase) {
    HeadlessDriver d;
    AsyncOperation<std::string> op;
    std::string got;
    int frame = -1;
    int callbacks = 0;
    // Callbacks run inside Complete itself, unlike awaiting tasks, which wait for a frame. Adding
    // the comparison counts a call only if it brought "ok".
    op.OnCompleted([&](const std::string& v) { callbacks += v == "ok"; });
    RunTask(
        [](AsyncOperation<std::string> a, std::string* out, int* f) -> Task {
            *out = co_await a;
            *f = Time::frameCount();
        }(op, &got, &frame),
        MakeOwner());
    d.Step(2);
    EXPECT_FALSE(op.isDone());
    EXPECT_THROW(op.result(), std::logic_error);
    op.Complete("ok");
    op.Complete("late");  // ignored
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(got.empty()) << "never resumed outside a frame";
    d.Step(1);
    EXPECT_EQ(got, "ok");
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(op.result(), "ok");
    // Completed before the await: no wait at all.
    std::string again;
    // The result is already there, so the coroutine does not suspend and again is filled before
    // RunTask returns.
    RunTask([](AsyncOperation<std::string> a, std::string* out) -> Task { *out = co_await a; }(op, &again),
            MakeOwner("O2"));
    EXPECT_EQ(again, "ok");
}

TEST(Tasks, AwaiterOfAnOperationDestroyedMeanwhileIsNotResumed) {
    HeadlessDriver d;
    AsyncOperation<> op;
    bool resumed = false;
    Owner* o = MakeOwner();
    RunTask(
        [](AsyncOperation<> a, bool* r) -> Task {
            co_await a;
            *r = true;
        }(op, &resumed),
        o);
    // The operation outlives the task that awaits it. Completing it afterwards must not touch the
    // coroutine that went with its owner; the two frames at the end give a wrong resume time to
    // show.
    Destroy(o->gameObject());
    d.Step(1);
    op.Complete();
    d.Step(2);
    EXPECT_FALSE(resumed);
}

TEST(Tasks, SlotsAreReusedWithoutWakingOldWaits) {
    HeadlessDriver d;
    Owner* o = MakeOwner();
    int first = 0, second = 0;
    auto h1 = RunTask(CountFrames(&first, 100), o);
    StopTask(h1);
    auto h2 = RunTask(CountFrames(&second, 100), o);
    EXPECT_EQ(h1.slot, h2.slot);
    EXPECT_FALSE(IsTaskRunning(h1));
    d.Step(3);
    // One count at the start plus three frames. The stopped task had begun a wait in the same
    // slot; if that could wake the slot's new holder, second would be above 4. The equal slots
    // with only h2 running show that a handle holds more than the slot to tell old from new.
    EXPECT_EQ(second, 4) << "one resume per frame, not two";
    StopTask(h1);  // stale handle leaves the new task alone
    EXPECT_TRUE(IsTaskRunning(h2));
}
