/*
 * Runs frame tasks from one table of slots: each started coroutine gets a record, and each wait
 * stores the frame to resume plus an entry in the list for its kind. The phase functions drain
 * those lists and resume what is due, and a finished or stopped task gives its slot back. Entries
 * are not removed when a task stops; they carry the slot's generation and are dropped when it no
 * longer matches. Resuming a task can run any game code, including code that starts or stops other
 * tasks, so lists are swapped out before they are walked and record references are not kept across
 * a resume.
 */
#include "engine/tasks/Task.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

namespace {

// A record's wait is None while its coroutine runs, so a leftover list entry cannot resume it
// then.
enum class Wait : std::uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Async };

struct Record {
    // Raised each time the slot is freed, which makes older handles and entries for the same slot
    // stale.
    std::uint32_t generation = 0;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
    Wait wait = Wait::None;
    // The outermost frame, owned by the record. Destroying it also destroys nested tasks, whose
    // Task objects live in the awaiting frames.
    Task::Handle root;
    // The frame that actually waits; with nested tasks this is the innermost one, not the root.
    std::coroutine_handle<> resume;
    Component* owner = nullptr;
    // On the game clock for GameTime, on the real clock for RealTime and Until.
    double wakeAt = 0;
    double limitAt = 0;
    bool hasLimit = false;
    double period = 0;
    // This and result point into the Until awaiter inside the suspended frame, so they are valid
    // only as long as that frame exists.
    const std::function<bool()>* predicate = nullptr;
    bool* result = nullptr;
};

struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
    int frame;  // frame in which the wait began
};

struct Scheduler {
    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Entry> nextFrame, endOfFrame, timed, asyncReady;
    std::vector<Entry> scratch;
    int live = 0;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

// True only if the entry still means the same task in the same kind of wait and no stop is
// pending.
bool Matches(const Entry& e, Wait w) {
    auto& s = S();
    if (e.slot >= s.records.size()) return false;
    const Record& r = s.records[e.slot];
    return r.used && r.generation == e.generation && r.wait == w && !r.stopRequested;
}

void Free(std::uint32_t slot) {
    auto& s = S();
    Record& r = s.records[slot];
    if (!r.used) return;
    if (r.owner) {
        auto& v = ComponentAccess::taskSlots(r.owner);
        // Order in the owner's list is not kept: the last slot fills the gap, which avoids
        // shifting the rest.
        if (auto it = std::find(v.begin(), v.end(), slot); it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    }
    // The record is reset and the slot released before the frame is destroyed, so game code run by
    // the destructors sees a consistent table and may even reuse this slot.
    Task::Handle root = r.root;
    Record fresh;
    fresh.generation = r.generation + 1;
    r = fresh;
    s.freeSlots.push_back(slot);
    --s.live;
    // Frame destructors may run game code (which may start or stop tasks).
    if (root) root.destroy();
}

// Must run before Free, which clears the owner and destroys the promise holding the exception.
void ReportError(std::uint32_t slot) {
    Record& r = S().records[slot];
    if (!r.root || !r.root.done() || !r.root.promise().error) return;
    std::string where = r.owner && r.owner->gameObject() ? " (owner '" + r.owner->gameObject()->path() + "')" : "";
    try {
        std::rethrow_exception(r.root.promise().error);
    } catch (const std::exception& e) {
        Log::Error("Frame task ended by an exception" + where + ": " + e.what());
    } catch (...) {
        Log::Error("Frame task ended by an unknown exception" + where);
    }
}

void Resume(std::uint32_t slot) {
    auto& s = S();
    {
        Record& r = s.records[slot];
        r.wait = Wait::None;
        // While this is set, StopTask only records the request, because a coroutine may not be
        // destroyed while it executes.
        r.running = true;
    }
    std::coroutine_handle<> h = s.records[slot].resume;
    h.resume();  // may grow s.records: no reference is held across it
    Record& r = s.records[slot];
    r.running = false;
    // Only the root decides whether the task ended; a nested task finishing passes control to its
    // parent inside the same resume call.
    if (r.root.done()) {
        ReportError(slot);
        Free(slot);
    } else if (r.stopRequested) {
        Free(slot);
    }
}

Record* Waiting(std::uint32_t slot, std::coroutine_handle<> h, Wait w) {
    auto& s = S();
    // A frame that was neither run nor awaited by a running task still has slot kNoSlot, which is
    // beyond the table and ends up here.
    if (slot >= s.records.size() || !s.records[slot].used) {
        Log::Error("A frame task waited outside RunTask; it will never resume");
        return nullptr;
    }
    Record& r = s.records[slot];
    r.resume = h;
    r.wait = w;
    return &r;
}

void Push(std::vector<Entry>& list, std::uint32_t slot) {
    list.push_back({slot, S().records[slot].generation, Time::frameCount()});
}

}  // namespace

TaskHandle RunTask(Task task, Component* owner) {
    if (!task.valid()) return {};
    // On refusal the Task parameter still owns the frame and destroys it on return.
    if (owner && (owner->isDestroying() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Warning("A frame task cannot start on '" +
                     (owner->gameObject() ? owner->gameObject()->path() : std::string("?")) +
                     "': the object is inactive or being destroyed");
        return {};
    }
    auto& s = S();
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.records.size());
        s.records.emplace_back();
    }
    Record& r = s.records[slot];
    r.used = true;
    r.root = task.release();
    r.root.promise().slot = slot;
    r.resume = r.root;
    r.owner = owner;
    ++s.live;
    // Registered before the first resume, so that a task finishing at once is also removed from
    // the owner's list by Free.
    if (owner) ComponentAccess::taskSlots(owner).push_back(slot);
    // Kept as a value because the first run may grow the table. If the task ends in that run, Free
    // raises the generation, and the comparison below detects this even when another task has
    // already taken the slot.
    const std::uint32_t generation = r.generation;
    Resume(slot);
    const Record& after = s.records[slot];
    if (!after.used || after.generation != generation) return {};
    return {slot, generation};
}

void StopTask(TaskHandle handle) {
    auto& s = S();
    if (!handle.valid() || handle.slot >= s.records.size()) return;
    Record& r = s.records[handle.slot];
    if (!r.used || r.generation != handle.generation) return;
    if (r.running) {
        r.stopRequested = true;  // freed when it next suspends
        return;
    }
    Free(handle.slot);
}

bool IsTaskRunning(TaskHandle handle) {
    auto& s = S();
    if (!handle.valid() || handle.slot >= s.records.size()) return false;
    const Record& r = s.records[handle.slot];
    return r.used && r.generation == handle.generation && !r.stopRequested;
}

void StopAllTasks(Component* owner) {
    if (!owner) return;
    // A copy, since Free edits the owner's list while this loop runs.
    auto slots = ComponentAccess::taskSlots(owner);
    for (std::uint32_t slot : slots) StopTask({slot, S().records[slot].generation});
}

// Includes a running task whose stop is pending, which the per-owner count leaves out.
int RunningTaskCount() { return S().live; }

// A null owner counts the tasks started without one.
int RunningTaskCount(const Component* owner) {
    int n = 0;
    for (const Record& r : S().records)
        if (r.used && !r.stopRequested && r.owner == owner) ++n;
    return n;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle self) noexcept {
    // Returning the parent's handle resumes it directly. A root has no continuation, so the no-op
    // handle returns control to Resume, which then sees the root as done.
    if (auto next = self.promise().continuation) return next;
    return std::noop_coroutine();
}

namespace detail {

void WaitNextFrame(std::uint32_t slot, std::coroutine_handle<> h) {
    if (Waiting(slot, h, Wait::NextFrame)) Push(S().nextFrame, slot);
}

void WaitEndOfFrame(std::uint32_t slot, std::coroutine_handle<> h) {
    if (Waiting(slot, h, Wait::EndOfFrame)) Push(S().endOfFrame, slot);
}

void WaitGameTime(std::uint32_t slot, std::coroutine_handle<> h, double seconds) {
    if (Record* r = Waiting(slot, h, Wait::GameTime)) {
        r->wakeAt = Time::timeAsDouble() + seconds;
        Push(S().timed, slot);
    }
}

void WaitRealTime(std::uint32_t slot, std::coroutine_handle<> h, double seconds) {
    if (Record* r = Waiting(slot, h, Wait::RealTime)) {
        r->wakeAt = Time::realtimeSinceStartupAsDouble() + seconds;
        Push(S().timed, slot);
    }
}

void WaitUntil(std::uint32_t slot, std::coroutine_handle<> h, const std::function<bool()>* predicate, double period,
               std::optional<double> limit, bool* result) {
    if (Record* r = Waiting(slot, h, Wait::Until)) {
        // Until already asked the predicate once before suspending, so the next question comes one
        // period later. Begun at 10 s with period 0.5 and limit 2, it asks from 10.5 and gives up
        // at 12. A negative period counts as 0.
        const double now = Time::realtimeSinceStartupAsDouble();
        r->predicate = predicate;
        r->result = result;
        r->period = period > 0 ? period : 0;
        r->wakeAt = now + r->period;
        r->hasLimit = limit.has_value();
        r->limitAt = limit ? now + *limit : 0;
        Push(S().timed, slot);
    }
}

void ResumeAsyncReady() {
    auto& s = S();
    // A resumed task may complete another operation and so queue more waiters; looping until the
    // list is empty resumes those in the same call.
    while (!s.asyncReady.empty()) {
        std::vector<Entry> batch;
        batch.swap(s.asyncReady);
        for (const Entry& e : batch)
            if (Matches(e, Wait::Async)) Resume(e.slot);
    }
}

void RunTaskPhase() {
    auto& s = S();
    const int frame = Time::frameCount();
    // Tolerance for float steps adding up to a wait (30 * 1/60 vs 0.5).
    constexpr double kEps = 1e-7;

    s.scratch.clear();
    s.scratch.swap(s.nextFrame);
    for (const Entry& e : s.scratch) {
        // A wait begun in frame 10 is kept by frame 10's phase and resumed in frame 11.
        if (e.frame >= frame) {
            if (Matches(e, Wait::NextFrame)) s.nextFrame.push_back(e);
            continue;
        }
        if (Matches(e, Wait::NextFrame)) Resume(e.slot);
    }

    // Swapped only after the NextFrame pass, so timed waits begun there are walked below too, but
    // their frame number holds them until the next frame.
    s.scratch.clear();
    s.scratch.swap(s.timed);
    const double gameNow = Time::timeAsDouble();
    for (const Entry& e : s.scratch) {
        if (e.slot >= s.records.size()) continue;
        Record& r = s.records[e.slot];
        if (!r.used || r.generation != e.generation || r.stopRequested ||
            (r.wait != Wait::GameTime && r.wait != Wait::RealTime && r.wait != Wait::Until))
            continue;
        if (e.frame >= frame) {
            s.timed.push_back(e);
            continue;
        }
        const double realNow = Time::realtimeSinceStartupAsDouble();
        bool due = false;
        switch (r.wait) {
            case Wait::GameTime: due = gameNow + kEps >= r.wakeAt; break;
            case Wait::RealTime: due = realNow + kEps >= r.wakeAt; break;
            case Wait::Until: {
                bool met = false;
                // The period limits only how often the predicate is asked; the time limit below is
                // tested every frame. If both fall in one frame, a true predicate wins.
                if (realNow + kEps >= r.wakeAt) {
                    try {
                        met = (*r.predicate)();
                    } catch (const std::exception& ex) {
                        Log::Error(std::string("Exception in a task's wait condition: ") + ex.what());
                        Free(e.slot);
                        continue;
                    }
                }
                Record& rr = s.records[e.slot];  // the predicate may have started tasks
                if (met) {
                    *rr.result = true;
                    due = true;
                } else if (rr.hasLimit && realNow + kEps >= rr.limitAt) {
                    *rr.result = false;
                    due = true;
                } else if (realNow + kEps >= rr.wakeAt) {
                    // Counted from now, not from the missed time: with period 0.5, a check due at
                    // 10.5 but made at 10.52 is followed by one at 11.02.
                    rr.wakeAt = realNow + rr.period;
                }
                break;
            }
            default: break;
        }
        // An unfinished wait returns with its original frame number, provided the slot still holds
        // the same task after the predicate ran.
        if (due)
            Resume(e.slot);
        else if (s.records[e.slot].used && s.records[e.slot].generation == e.generation)
            s.timed.push_back(e);
    }
}

void RunEndOfFramePhase() {
    auto& s = S();
    // A task that waits for the end of frame again lands in the emptied list and resumes at the
    // next call, not in this loop.
    std::vector<Entry> batch;
    batch.swap(s.endOfFrame);
    for (const Entry& e : batch)
        if (Matches(e, Wait::EndOfFrame)) Resume(e.slot);
}

void ResetTasks() {
    auto& s = S();
    for (std::uint32_t i = 0; i < s.records.size(); ++i)
        if (s.records[i].used && !s.records[i].running) Free(i);
    s.nextFrame.clear();
    s.endOfFrame.clear();
    s.timed.clear();
    s.asyncReady.clear();
}

void QueueAsyncReady(TaskHandle h) { S().asyncReady.push_back({h.slot, h.generation, Time::frameCount()}); }

}  // namespace detail

void detail::AsyncStateBase::AddWaiter(std::uint32_t slot, std::coroutine_handle<> h) {
    if (Waiting(slot, h, Wait::Async)) waiters.push_back({slot, S().records[slot].generation});
}

// Waiters are only queued here, so completing an operation never resumes a task inside the caller;
// ResumeAsyncReady does that later.
void detail::AsyncStateBase::ReleaseWaiters() {
    auto list = std::move(waiters);
    waiters.clear();
    for (const TaskHandle& h : list) detail::QueueAsyncReady(h);
}

}  // namespace engine
