#pragma once
// Starts the analytics service and tracks screens. Firebase itself is stood in for by
// the local event log (AnalyticsEventLog): its "dependencies" are available when the
// log can be written in the persistent data folder. The scene object is created by
// the preloader and kept across scene changes.
//
// Cloud Messaging is not linked in this build; whatever delivers a registration
// token calls OnTokenReceived, which does what the messaging callback would.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

class FirebaseManager : public engine::Component {
public:
    // Set once the service has started; GameAnalytics sends Firebase events only then.
    static bool FirebaseManagerInitialized;
    // The last messaging registration token.
    static std::string UserID;
    static FirebaseManager* instance;

    static constexpr const char* kAppStoreName = "CafeBazaar";
    static constexpr int kSessionTimeoutMinutes = 15;

    // The dependency check: "available" or what is missing.
    static std::string CheckDependencies();

    // A registration token arrived: remember it and, once the remote switches are
    // known and Metrix is on, hand it to Metrix as its push token.
    void OnTokenReceived(std::string_view token);
    // What the log shows of a push token: its first and last four characters.
    static std::string MaskToken(std::string_view token);
    // The app regained (true) or lost (false) focus.
    void OnApplicationFocus(bool hasFocus);

    void Awake() override;
    void OnDestroy() override;

private:
    void start();
    void screenChanged(std::string_view sceneName);
    engine::Task handTokenToMetrix(std::string token);

    bool subscribed_ = false;
    engine::ListenerId sceneLoadedListener_ = 0;
};
