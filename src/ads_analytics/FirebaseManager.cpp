/*
 * Writes the start-up settings, screen changes and the hand-over of the push token to the event
 * log. Awake publishes the instance and runs start, which goes on only if the log file can be
 * opened for writing. Two flags gate the later callbacks: subscribed_ lets tokens in, and
 * FirebaseManagerInitialized, set last, lets focus changes report a screen. OnDestroy closes the
 * token gate and removes the scene listener.
 */
#include "ads_analytics/FirebaseManager.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads_analytics/AnalyticsEventLog.h"
#include "ads_analytics/GameAnalytics.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "persistence/Enums.h"

FirebaseManager* FirebaseManager::instance = nullptr;

namespace {
constexpr const char* kPreLoaderScene = "PreLoader";
constexpr float kRemoteConfigPollSeconds = 0.025f;
}  // namespace

// Tests by opening the log for appending, which creates the file if needed and leaves existing
// lines untouched. start compares the result with "available" exactly; other texts are reasons for
// the error log.
std::string FirebaseManager::CheckDependencies() {
    std::filesystem::path file;
    try {
        file = AnalyticsEventLog::Path();
    } catch (const std::exception& e) {
        return std::string("unavailable (") + e.what() + ")";
    }
    std::ofstream probe(file, std::ios::app | std::ios::binary);
    if (!probe) return "unavailable (cannot write " + file.string() + ")";
    return "available";
}

void FirebaseManager::Awake() {
    PublishAs(instance);
    // An exception from start ends here as a log line. Steps done before the throw stay in effect,
    // but FirebaseManagerInitialized is not reached.
    try {
        start();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("***: FirebaseManager-> Awake(): ") + e.what());
    }
}

void FirebaseManager::start() {
    const std::string status = CheckDependencies();
    if (status != "available") {
        engine::Log::Error("***: FirebaseManager-> Could not resolve all Firebase dependencies: " + status);
        return;
    }
    subscribed_ = true;  // token received: OnTokenReceived
    AnalyticsEventLog::Write("Firebase", "set_analytics_collection_enabled", {{"enabled", "true"}});
    AnalyticsEventLog::Write("Firebase", "set_user_property", {{"AppStoreName", kAppStoreName}});
    AnalyticsEventLog::Write("Firebase", "set_session_timeout_duration",
                             {{"minutes", std::to_string(kSessionTimeoutMinutes)}});
    // The listener captures this, so its id is kept for OnDestroy to remove it; otherwise a later
    // scene load would call into a destroyed component.
    sceneLoadedListener_ = engine::SceneManager::sceneLoaded.AddListener(
        [this](engine::Scene& scene, engine::LoadSceneMode) { screenChanged(scene.name()); });
    std::string deviceId;
    // A missing identifier must not stop the start-up: the error is recorded and SetUserId is
    // written with an empty user_id.
    try {
        deviceId = Enums::DeviceUniqueIdentifier();
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage("FirebaseManager", "Awake", e, "device identifier");
    }
    AnalyticsEventLog::Write("Crashlytics", "SetUserId", {{"user_id", deviceId}});
    FirebaseManagerInitialized = true;
}

void FirebaseManager::OnDestroy() {
    subscribed_ = false;
    // Zero means that no listener was added, as when start returned early.
    if (sceneLoadedListener_) engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void FirebaseManager::screenChanged(std::string_view sceneName) {
    engine::Log::Info("---FirebaseManager: Screen Changed to " + std::string(sceneName));
    GameAnalytics::SendFirebaseEvent(FirebaseNames::EventScreenView,
                                     {{std::string(FirebaseNames::ParameterScreenName), std::string(sceneName)},
                                      {std::string(FirebaseNames::ParameterScreenClass), std::string(sceneName)}});
}

// Coming back to the game reports the current scene again as a screen view, though no scene was
// loaded. The PreLoader scene is left out here, while the sceneLoaded listener has no such
// exception.
void FirebaseManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !FirebaseManagerInitialized) return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() == kPreLoaderScene) return;
    screenChanged(active->name());
}

// Up to 8 characters the two ends would cover the whole token, so it becomes stars only. A
// 12-character "abcdefghijkl" becomes "abcd...ijkl (12 characters)".
std::string FirebaseManager::MaskToken(std::string_view token) {
    if (token.size() <= 8) return std::string(token.size(), '*');
    return std::string(token.substr(0, 4)) + "..." + std::string(token.substr(token.size() - 4)) + " (" +
           std::to_string(token.size()) + " characters)";
}

void FirebaseManager::OnTokenReceived(std::string_view token) {
    if (!subscribed_) return;
    // The token addresses this device for pushes; the log keeps only its ends.
    engine::Log::Info("---FirebaseManager: Received Registration Token: " + MaskToken(token));
    UserID = std::string(token);
    StartTask(handTokenToMetrix(UserID));
}

// Takes the token by value because the coroutine outlives the call: its own copy stays valid if
// UserID is replaced by a newer token during the wait.
engine::Task FirebaseManager::handTokenToMetrix(std::string token) {
    // The switch state has no value until it is known, so the token is held back until then; the
    // check below decides whether it is on.
    co_await engine::Until{[] { return GameAnalytics::MetrixSwitchState().has_value(); }, kRemoteConfigPollSeconds,
                           std::nullopt};
    if (GameAnalytics::IsMetrixOn()) {
        // The token itself stays out of the file; the hand-over is what is recorded.
        AnalyticsEventLog::Write("Metrix", "SetPushToken", {{"token_length", std::to_string(token.size())}});
    }
}
