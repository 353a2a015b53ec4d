#pragma once
// Offers that need the player's referral code or account (sharing, gift and referral
// codes) first need the device's start-up exchange with the game service to have
// succeeded once. When it has not, they ask the player to connect, pass the online
// gate, and wait for the exchange, asking every 25 ms for at most half of the game
// service client's timeout. The online layer sets the hooks at start-up.
#include <functional>
#include <string>

#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

class ServerWait {
public:
    static constexpr const char* kFailedText = texts::free_coin::kOperationFailed;
    static constexpr float kPollSeconds = 0.025f;

    enum class Outcome { Ready, Offline, TimedOut };

    // The online gate: answers true when the device and the service answer, false when
    // the player gave up. Unset: offline.
    static inline std::function<void(std::function<void(bool)>)> CheckOnline;
    // True once the start-up exchange with the game service has succeeded. Unset: never.
    static inline std::function<bool()> IsFirstConnected;
    // The game service client's request timeout in seconds. Unset: 16.
    static inline std::function<float()> ClientTimeoutSeconds;

    // Half of the client's timeout.
    static float LimitSeconds();
    // The polled wait for the exchange, for coroutines: true when it succeeded in time.
    static engine::Until ForFirstConnection();
    // The gate (offline: Offline), then the wait (Ready or TimedOut). Runs on its own,
    // not tied to any object: callers guard what they touch in `done`.
    static void ConnectThenWait(std::function<void(Outcome)> done);
    // The wait alone, for callers that have passed the gate already.
    static void Wait(std::function<void(Outcome)> done);
    // The Yes/No `question` (multi-line); Yes connects and waits; `ready` runs when the
    // exchange succeeded, the failure message shows when the wait ran out. No, or a
    // gate the player gave up, does nothing.
    static void AskToConnect(const std::string& question, std::function<void()> ready);
};
