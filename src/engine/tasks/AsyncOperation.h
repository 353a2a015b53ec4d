#pragma once
// An operation that finishes later on the main thread (a web request, a scene load).
// Whoever owns the work calls Complete(); tasks that `co_await` the operation resume
// in the network phase of the frame (the same frame when completed during that phase,
// otherwise the next one), and OnCompleted callbacks run inside Complete(). Copies
// share one state.
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

namespace detail {
struct AsyncStateBase {
    bool done = false;
    float progress = 0;
    std::vector<TaskHandle> waiters;
    void AddWaiter(std::uint32_t slot, std::coroutine_handle<> h);
    // Hands the waiters to the scheduler.
    void ReleaseWaiters();
};
}  // namespace detail

template <class T = void>
class AsyncOperation {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Callback = std::conditional_t<std::is_void_v<T>, std::function<void()>, std::function<void(const Stored&)>>;
    struct State : detail::AsyncStateBase {
        std::optional<Stored> value;
        std::vector<Callback> callbacks;
    };

public:
    AsyncOperation() : s_(std::make_shared<State>()) {}

    bool isDone() const { return s_->done; }
    float progress() const { return s_->done ? 1.f : s_->progress; }
    void SetProgress(float value) { s_->progress = value; }

    // Only the first completion counts; later ones are ignored.
    void Complete() requires std::is_void_v<T> { Finish(std::monostate{}); }
    void Complete(Stored value) requires(!std::is_void_v<T>) { Finish(std::move(value)); }

    // The value; throws std::logic_error before completion.
    const Stored& result() const {
        if (!s_->done) throw std::logic_error("AsyncOperation: result read before completion");
        return *s_->value;
    }

    // Runs at completion (at once if already complete).
    void OnCompleted(Callback callback) {
        if (s_->done) {
            Call(callback);
            return;
        }
        s_->callbacks.push_back(std::move(callback));
    }

    struct Awaiter {
        std::shared_ptr<State> s;
        bool await_ready() const noexcept { return s->done; }
        void await_suspend(Task::Handle h) const { s->AddWaiter(h.promise().slot, h); }
        T await_resume() const {
            if constexpr (!std::is_void_v<T>) return *s->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{s_}; }

private:
    void Finish(Stored value) {
        if (s_->done) return;
        s_->value = std::move(value);
        s_->done = true;
        s_->progress = 1.f;
        auto keep = s_;  // a callback may drop the last copy of this operation
        auto callbacks = std::move(keep->callbacks);
        keep->callbacks.clear();
        keep->ReleaseWaiters();
        for (auto& cb : callbacks) Call(cb);
    }
    void Call(Callback& cb) const {
        if (!cb) return;
        if constexpr (std::is_void_v<T>)
            cb();
        else
            cb(*s_->value);
    }

    std::shared_ptr<State> s_;
};

}  // namespace engine
