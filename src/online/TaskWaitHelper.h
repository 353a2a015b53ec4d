#pragma once
// Polled waits as awaitable steps: `co_await TaskWaitHelper::WaitUntil(cond, 25, -1)`.
// The condition is asked on the main thread (it reads plain game flags), every
// `frequency` ms of real time; with a timeout (ms, -1 = none) a wait that runs out
// raises TaskWaitTimeout at the co_await.
#include <functional>
#include <stdexcept>

#include "engine/tasks/Task.h"

class TaskWaitTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TaskWaitHelper {
public:
    static engine::Task WaitUntil(std::function<bool()> condition, int frequency = 25, int timeout = -1) {
        engine::Until wait{std::move(condition), frequency / 1000.f,
                           timeout < 0 ? std::optional<float>() : std::optional<float>(timeout / 1000.f)};
        if (!co_await wait) throw TaskWaitTimeout("The operation has timed out.");
    }
    static engine::Task WaitWhile(std::function<bool()> condition, int frequency = 25, int timeout = -1) {
        return WaitUntil([c = std::move(condition)] { return !c(); }, frequency, timeout);
    }
};
