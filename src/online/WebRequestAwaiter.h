#pragma once
// Awaiting a web request's send operation from a frame task:
//   co_await ExtensionMethods::GetAwaiter(request->SendWebRequest());
// The caller then reads the request's error and body itself.
#include <functional>

#include "engine/net/WebRequest.h"

class WebRequestAwaiter {
public:
    explicit WebRequestAwaiter(engine::AsyncOperation<void> op) : asyncOp(std::move(op)) {}

    engine::AsyncOperation<void> asyncOp;
    std::function<void()> continuation;

    bool IsCompleted() const { return asyncOp.isDone(); }
    void GetResult() const {}
    void OnCompleted(std::function<void()> c) {
        continuation = c;
        asyncOp.OnCompleted(std::move(c));
    }
    void OnRequestCompleted() {
        if (continuation) continuation();
    }

    auto operator co_await() const { return asyncOp.operator co_await(); }
};

struct ExtensionMethods {
    static WebRequestAwaiter GetAwaiter(engine::AsyncOperation<void> asyncOp) {
        return WebRequestAwaiter(std::move(asyncOp));
    }
};
