/*
 * Waits for the first successful exchange with the game service and reports one of three outcomes.
 * AskToConnect leads to ConnectThenWait, which passes the online gate and then calls Wait; that
 * starts WaitTask, which polls through ForFirstConnection.
 */
#include "economy/ServerWait.h"

#include <utility>

#include "shell/MessageBox.h"

namespace {
// Takes the callback by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle at the first suspension.
engine::Task WaitTask(std::function<void(ServerWait::Outcome)> done) {
    auto wait = ServerWait::ForFirstConnection();
    const bool ready = co_await wait;
    if (done) done(ready ? ServerWait::Outcome::Ready : ServerWait::Outcome::TimedOut);
}
}  // namespace

// With the hook unset this gives 16 / 2 = 8 seconds, about 320 polls at 0.025 seconds.
float ServerWait::LimitSeconds() { return (ClientTimeoutSeconds ? ClientTimeoutSeconds() : 16.f) / 2.f; }

engine::Until ServerWait::ForFirstConnection() {
    return engine::Until{[] { return IsFirstConnected && IsFirstConnected(); }, kPollSeconds, LimitSeconds()};
}

void ServerWait::Wait(std::function<void(Outcome)> done) { engine::RunTask(WaitTask(std::move(done)), nullptr); }

void ServerWait::ConnectThenWait(std::function<void(Outcome)> done) {
    if (!CheckOnline) {
        if (done) done(Outcome::Offline);
        return;
    }
    // Expects a single answer, since going online moves the callback out.
    CheckOnline([done = std::move(done)](bool online) mutable {
        if (!online) {
            if (done) done(Outcome::Offline);
            return;
        }
        Wait(std::move(done));
    });
}

void ServerWait::AskToConnect(const std::string& question, std::function<void()> ready) {
    MessageBox::Show(question, MessageBox::MsgButtons::YesNo, MessageBox::Mode::MultiLine,
                     {[ready = std::move(ready)] {
                          ConnectThenWait([ready](Outcome outcome) {
                              if (outcome == Outcome::Ready) {
                                  if (ready) ready();
                              } else if (outcome == Outcome::TimedOut) {
                                  MessageBox::Show(kFailedText, MessageBox::MsgButtons::OK,
                                                   MessageBox::Mode::SingleLine);
                              }
                          });
                      },
                      {}});
}
