#pragma once
// Frame tasks: C++20 coroutines that the engine resumes once per frame or after a
// wait, always on the main thread.
//
//   engine::Task Blink(engine::Image* image) {
//       for (int i = 0; i < 3; ++i) {
//           image->color.a = 0;
//           co_await engine::Seconds{0.2f};
//           image->color.a = 1;
//           co_await engine::NextFrame{};
//       }
//   }
//   auto handle = engine::RunTask(Blink(img), this);   // runs to its first wait now
//
// A Task does nothing until it is run or awaited: `co_await Other(...)` runs another
// task inside this one (tweens compose that way) and continues when it ends. A task
// run with an owner stops when the owner's object is deactivated or destroyed, or
// with StopTask; a stopped task never resumes and its frames are freed at once (or,
// if it stops itself, as soon as it next suspends). An exception escaping a task is
// logged and ends that task; inside a nested task it is rethrown at the co_await.
//
// Where tasks resume in a frame: NextFrame, Seconds, SecondsRealtime and Until in
// the task phase (after Update); EndOfFrame after rendering; AsyncOperation in the
// network phase (before Update).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace engine {

class Component;

struct TaskHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
    bool operator==(const TaskHandle&) const = default;
};

class [[nodiscard]] Task {
public:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::uint32_t slot = kNoSlot;          // the running task this frame belongs to
        std::coroutine_handle<> continuation;  // the task awaiting this one
        std::exception_ptr error;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            child.promise().slot = parent.promise().slot;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs this task inside the awaiting one.
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }
    // Hands the frame over (used by the scheduler).
    Handle release() noexcept { return std::exchange(h_, {}); }

private:
    explicit Task(Handle h) noexcept : h_(h) {}
    Handle h_;
};

// Starts the task and runs it up to its first wait. With an owner, the task stops
// when the owner's object is deactivated or destroyed; starting on an owner that is
// inactive or being destroyed logs a warning and returns an invalid handle (the task
// is not run). A task that finishes without waiting also returns an invalid handle.
TaskHandle RunTask(Task task, Component* owner = nullptr);
// Ends the task; never resumes it again. Unknown or finished handles are ignored.
void StopTask(TaskHandle handle);
bool IsTaskRunning(TaskHandle handle);
void StopAllTasks(Component* owner);
int RunningTaskCount();
int RunningTaskCount(const Component* owner);

namespace detail {
void WaitNextFrame(std::uint32_t slot, std::coroutine_handle<> h);
void WaitEndOfFrame(std::uint32_t slot, std::coroutine_handle<> h);
void WaitGameTime(std::uint32_t slot, std::coroutine_handle<> h, double seconds);
void WaitRealTime(std::uint32_t slot, std::coroutine_handle<> h, double seconds);
void WaitUntil(std::uint32_t slot, std::coroutine_handle<> h, const std::function<bool()>* predicate, double period,
               std::optional<double> limit, bool* result);
}  // namespace detail

// Resumes in the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::WaitNextFrame(h.promise().slot, h); }
    void await_resume() const noexcept {}
};

// Resumes after this frame is rendered (the next frame's, if already past it).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::WaitEndOfFrame(h.promise().slot, h); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time (scaled) has advanced by `seconds`;
// never in the frame it started waiting.
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::WaitGameTime(h.promise().slot, h, seconds); }
    void await_resume() const noexcept {}
};

// As Seconds, in real (unscaled) time.
struct SecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::WaitRealTime(h.promise().slot, h, seconds); }
    void await_resume() const noexcept {}
};

// Waits until predicate() holds, asking at once and then every periodSeconds of real
// time (0: every frame). With a limit it gives up after limitSeconds of real time.
// co_await yields true when the predicate held, false when the limit ran out.
struct Until {
    std::function<bool()> predicate;
    float periodSeconds = 0;
    std::optional<float> limitSeconds = std::nullopt;
    bool result = false;

    bool await_ready() {
        result = !predicate || predicate();
        return result;
    }
    void await_suspend(Task::Handle h) {
        std::optional<double> limit;
        if (limitSeconds) limit = *limitSeconds;
        detail::WaitUntil(h.promise().slot, h, &predicate, periodSeconds, limit, &result);
    }
    bool await_resume() const noexcept { return result; }
};

}  // namespace engine
