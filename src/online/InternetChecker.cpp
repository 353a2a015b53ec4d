/*
 * Keeps track of whether the device is online by probing one address at a time from a list in the
 * settings. Awake loads the addresses and starts probeLoop, which sends a probe, hands the outcome
 * to stateIsCon or stateIsDiscon, and then waits. Those two methods change State and, on coming
 * online, run the subscribers. IsInternetConnection does the request for both the loop and outside
 * callers, and moves on to the next address while State is not Connected. Callbacks hold a weak
 * reference to alive_, because a request can outlast the component.
 */
#include "online/InternetChecker.h"

#include <memory>

#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"

InternetChecker* InternetChecker::instance = nullptr;

namespace {

// A missing setting or one that is not an array gives an empty list, and elements that are not
// strings are skipped.
std::vector<std::string> StringList(const char* path) {
    std::vector<std::string> out;
    if (const auto* j = engine::Settings::Find(path); j && j->is_array())
        for (const auto& v : *j)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Probe addresses are written without a scheme.
std::string WithScheme(const std::string& address) {
    if (address.find("://") != std::string::npos) return address;
    return "http://" + address;
}

}  // namespace

void InternetChecker::Awake() {
    PublishAs(instance);
    LoadAddresses();
    // The addresses must be loaded before this check. With five of them a stored 7 is reset to 0;
    // with none, whatever is stored ends as 0.
    const int stored = engine::PlayerPrefs::GetInt(kActiveUrlKey, 0);
    if (stored >= static_cast<int>(ServerUrls.size()) || stored < 0) engine::PlayerPrefs::SetInt(kActiveUrlKey, 0);
    StartCheking();
}

void InternetChecker::OnDestroy() { InternetConnectedCallback.Clear(); }

void InternetChecker::LoadAddresses() {
    ServerUrls = StringList("probeUrls");
    ServerNames = StringList("probeNames");
}

// Names and addresses are paired by position, so a list of names shorter than the addresses falls
// back to the address itself.
std::string InternetChecker::label(int index) const {
    if (index >= 0 && index < static_cast<int>(ServerNames.size())) return ServerNames[index];
    if (index >= 0 && index < static_cast<int>(ServerUrls.size())) return ServerUrls[index];
    return "?";
}

void InternetChecker::StartCheking() {
    if (!isStoped) return;
    isStoped = false;
    // The range is checked again because this also runs after StopCheking, when the entry or the
    // list may have changed since Awake.
    activeURLIndex = engine::PlayerPrefs::GetInt(kActiveUrlKey, 0);
    if (activeURLIndex < 0 || activeURLIndex >= static_cast<int>(ServerUrls.size())) activeURLIndex = 0;
    State = InternetConnectionState::none;
    engine::WebRequestLoop::ClearCookieCache();
    ic = StartTask(probeLoop());
    engine::Log::Info("****: Start IC");
}

// Stopping also drops the subscribers, so a caller that starts the loop again has to add its
// callbacks anew.
void InternetChecker::StopCheking() {
    if (isStoped) return;
    isStoped = true;
    engine::StopTask(ic);
    InternetConnectedCallback.Clear();
    ic = {};
    engine::Log::Info("****: Stop IC");
}

engine::Task InternetChecker::probeLoop() {
    for (;;) {
        std::weak_ptr<bool> alive = alive_;
        // The probe is told not to set State itself: stateIsCon would then find Connected already
        // there and return before running the subscribers.
        IsInternetConnection(
            [this, alive](bool online) {
                if (alive.expired()) return;
                if (online)
                    stateIsCon();
                else
                    stateIsDiscon();
            },
            false);
        // The loop does not wait for the answer. The pause is picked from State one frame after
        // sending: 15 seconds when Connected, 1 second for none or Disconnected.
        co_await engine::NextFrame{};
        // Real time: the loop goes on while the game is paused.
        co_await engine::SecondsRealtime{State == InternetConnectionState::Connected ? interval : 1.f};
    }
}

// Acts only on a change, so repeated successes run the subscribers once. State is set before
// Invoke, so a subscriber that reads it sees Connected.
void InternetChecker::stateIsCon() {
    if (State == InternetConnectionState::Connected) return;
    engine::Log::Info("****: Internet Connected - stateIsCon()");
    State = InternetConnectionState::Connected;
    InternetConnectedCallback.Invoke();
}

// Nothing is invoked here, but leaving Connected is what lets the next success pass the guard in
// stateIsCon.
void InternetChecker::stateIsDiscon() {
    if (State == InternetConnectionState::Disconnected) return;
    engine::Log::Info("****: Internet Disconnected - stateIs\u0650Discon()");
    State = InternetConnectionState::Disconnected;
}

engine::AsyncOperation<bool> InternetChecker::IsInternetConnection(std::function<void(bool)> action,
                                                                   bool isChangeState) {
    engine::AsyncOperation<bool> done;
    // With no addresses the action runs and the operation completes before this method returns, so
    // callers must cope with an immediate answer.
    if (ServerUrls.empty()) {
        if (isChangeState) State = InternetConnectionState::Disconnected;
        if (action) action(false);
        done.Complete(false);
        return done;
    }
    // Copied so that the log names the address this probe used, even if another probe moves
    // activeURLIndex meanwhile.
    const int index = activeURLIndex;
    auto r = engine::WebRequest::Get(WithScheme(ServerUrls[index]));
    r->timeout = TimedOut;
    r->keepBody = false;
    // The checker may be gone by the time the probe ends (scene change, restart).
    std::weak_ptr<bool> alive = alive_;
    r->SendWebRequest().OnCompleted([this, alive, r, index, action, isChangeState, done]() mutable {
        const bool ok = r->result() == engine::WebRequest::Result::Success && r->error().empty();
        // The caller still gets its answer after the checker is gone, but no member is touched.
        if (alive.expired()) {
            if (action) action(ok);
            done.Complete(ok);
            return;
        }
        if (ok) {
            if (isChangeState) State = InternetConnectionState::Connected;
            if (action) action(true);
            engine::Log::Info("****: Success Internet Connected - " + label(index));
        } else {
            if (isChangeState) State = InternetConnectionState::Disconnected;
            if (action) action(false);
            engine::Log::Info("****: Internet Disconnected - " + r->error() + " - " + label(index));
        }
        // This has to follow the action, which in the loop is what updates State. alive is tested
        // again because the action may have destroyed the checker. The index wraps, so with five
        // addresses 4 goes to (4 + 1) % 5 = 0. It moves in memory each time, but is stored for the
        // next launch only when some network is reachable.
        if (!alive.expired() && State != InternetConnectionState::Connected && !ServerUrls.empty()) {
            activeURLIndex = (activeURLIndex + 1) % static_cast<int>(ServerUrls.size());
            if (engine::Reachability::Any()) {
                engine::Log::Info("****: Internet Test Connection Address Changed to \"" + label(activeURLIndex) +
                                  "\"");
                engine::PlayerPrefs::SetInt(kActiveUrlKey, activeURLIndex);
            }
        }
        done.Complete(ok);
    });
    return done;
}
