#pragma once
// The awaitable result of one online operation: a value, or the exception that an
// onError handler threw (which the awaiting code receives at its co_await).
//
//   int id = co_await RestClientHandler::instance->GetUserIDByIMEI(imei, onError);
#include <exception>
#include <functional>
#include <utility>

#include "engine/tasks/AsyncOperation.h"

template <class T>
class RestOperation {
public:
    struct Outcome {
        T value{};
        std::exception_ptr error;
    };

    bool isDone() const { return op_.isDone(); }
    void Complete(T value) { op_.Complete(Outcome{std::move(value), nullptr}); }
    void Fail(std::exception_ptr error) { op_.Complete(Outcome{T{}, std::move(error)}); }

    // The value; rethrows the handler's exception. Only once done.
    T get() const {
        const Outcome& o = op_.result();
        if (o.error) std::rethrow_exception(o.error);
        return o.value;
    }
    // Runs at completion with the whole outcome (at once if already done).
    void OnCompleted(std::function<void(const Outcome&)> callback) { op_.OnCompleted(std::move(callback)); }

    struct Awaiter {
        typename engine::AsyncOperation<Outcome>::Awaiter inner;
        bool await_ready() const noexcept { return inner.await_ready(); }
        void await_suspend(engine::Task::Handle h) const { inner.await_suspend(h); }
        T await_resume() const {
            Outcome o = inner.await_resume();
            if (o.error) std::rethrow_exception(o.error);
            return std::move(o.value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{op_.operator co_await()}; }

private:
    engine::AsyncOperation<Outcome> op_;
};
