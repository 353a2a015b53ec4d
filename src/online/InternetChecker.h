#pragma once
// Whether the device is online: a probe loop over the five probe addresses of the
// settings ("probeUrls", labels "probeNames"), the connection state, the subscribers
// run when the device comes online, and a one-shot probe for any caller.
//
// The address in use survives launches in the plain settings entry "activeURL".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/AsyncOperation.h"
#include "engine/tasks/Task.h"
#include "online/ConnectedCallbackList.h"

enum class InternetConnectionState : int { none = 0, Connected = 1, Disconnected = 2 };

class InternetChecker : public engine::Component {
public:
    static constexpr int TimedOut = 5;       // probe timeout, seconds
    static constexpr float interval = 15.f;  // seconds between probes while connected
    static constexpr const char* kActiveUrlKey = "activeURL";

    static InternetChecker* instance;

    std::vector<std::string> ServerUrls;
    std::vector<std::string> ServerNames;
    int activeURLIndex = 0;
    ConnectedCallbackList InternetConnectedCallback;
    InternetConnectionState State = InternetConnectionState::none;
    bool isStoped = true;
    engine::TaskHandle ic;

    void StartCheking();
    void StopCheking();
    // One probe of the address in use. `action` (may be empty) gets the outcome;
    // with isChangeState the probe also sets State. Completes with the outcome.
    engine::AsyncOperation<bool> IsInternetConnection(std::function<void(bool)> action, bool isChangeState);

    // Reads the probe addresses from the settings (Awake does).
    void LoadAddresses();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task probeLoop();
    void stateIsCon();
    void stateIsDiscon();
    std::string label(int index) const;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
