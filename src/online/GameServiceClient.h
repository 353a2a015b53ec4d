#pragma once
// Ties the device to an account on the game service and keeps the player's progress
// in the cloud. The start-up check works out which of four situations holds (known
// account on this device; known account now active on another device; a device the
// service knows but that has no local account; a new device), asks what the
// situation needs, registers / renews / restores / moves the account, and then runs
// the follow-up sequence once per run: close the preloader, check for a newer
// version, the lucky-wheel step, referral coins, and the upload.
//
// The preloader, the lucky wheel and the free-coin window belong to other parts; they
// reach this class through the hooks below (unset: no preloader, no wheel, window
// closed).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "online/DateTimeText.h"
#include "online/RestClientHandler.h"
#include "texts/GameTexts.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// What aborts a start-up step: a failed service call (its onError throws this).
class ServerRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameServiceClient : public engine::Component {
public:
    static constexpr const char* kConnectionFailed = texts::account::kConnectionFailed;
    static constexpr const char* kStartUpKey = "GameServiceClient.StartUpServerChecking";
    static constexpr const char* kDefaultPanelText = texts::account::kLoadingData;

    static GameServiceClient* instance;
    static bool IsFisrtConnectedServer;
    static bool dontSaveToSarver;

    engine::GameObject* importDataRoot = nullptr;
    engine::CanvasGroup* importDataPanel = nullptr;
    engine::Text* idpTextMessage = nullptr;
    int userID = 0;
    std::string currentMID;
    std::string serverMID;
    std::string loadedSceneName;
    bool NextMethode = false;
    bool isDataRestore = false;
    bool ImportDataPanelActive = false;

    // Hooks into the parts around this one.
    static inline std::function<void()> ClosePreloader;
    static inline std::function<bool()> PreloaderClosed;
    static inline std::function<bool()> FreeCoinWindowOpen;
    // Shows the lucky wheel for `now`; calls `hidden` when the wheel window is hidden.
    static inline std::function<void(ClockDateTime now, std::function<void()> hidden)> ShowLuckyWheel;
    // The free-coin button's wheel countdown: time left, counted from the device's clock now.
    static inline std::function<void(std::chrono::microseconds remaining)> SetWheelCountdown;
    // Scenes in which the start-up check may run ("FirstMenu" and "PreLoader").
    static inline std::vector<std::string> StartUpScenes = {"FirstMenu", "PreLoader"};
    // Scenes whose single-mode load uploads the cloud save once the follow-up ran.
    static inline std::vector<std::string> UploadScenes = {"FirstMenu"};
    // Scenes that are left for "FirstMenu" after a restore, so nothing shows the old state.
    static inline std::vector<std::string> ReloadAfterRestore = {"FirstMenu"};
    // Set after a restore: the profile window sets itself up again at its next opening.
    static inline bool ProfileNeedsSetUp = false;
    // Sets the challenge levels up again (the challenge mode's one-time set-up, which a
    // reset or a restore has just replaced); run only when the switches say challenge mode.
    static inline std::function<void()> InitChallengeLevels;

    static bool IsConnectedServer() { return IsFisrtConnectedServer; }
    // Dotted versions (major.minor[.build[.revision]]): -1, 0 or 1; unreadable ones compare equal.
    static int CompareVersions(const std::string& a, const std::string& b);
    static RestClientHandler* ServiceClient() { return RestClientHandler::instance; }

    void StartUpServerChecking();
    // Probes and, online, uploads the cloud save; as a frame task.
    engine::Task SaveToServer();
    // Checks and applies a cloud save. False (with the message) when the copy is
    // refused; the local data is then unchanged.
    bool ImportSettings(const std::string& dataString);
    void ShowImportDataPanel(const std::string& msg);
    void HideImportDataPanel();

    // True while a start-up check or its dialogs are under way.
    bool IsChecking() const { return checking_; }

    void Awake() override;
    void OnDestroy() override;

    // Test support: forget the run's flags.
    static void ResetRun();

private:
    OnErrorAction rearmOnError();
    void rearm();
    void failure(const std::string& methode, const std::string& message, const std::string& logPrefix);
    // The preloader closes and the check waits for the next connection.
    void closeAndRearm();
    engine::Task startUpServerChecking();
    engine::Task registerNewUser();
    engine::Task renew();
    engine::Task restore();
    engine::Task moveAccountHere();
    engine::Task newAccountHere();
    engine::Task ResumeAndContiue();
    engine::Task closePreloaderStep();
    engine::Task updateCheck();
    engine::Task luckyWheelStep();
    engine::Task referralCoins();
    engine::Task panelText();
    void resetAllSettings();
    static void reinitChallengeLevels();
    void onSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void buildPanel();
    void run(engine::Task task);

    bool checking_ = false;
    bool followUpRunning_ = false;
    std::string panelMsg_;
    engine::TaskHandle panelTextTask_;
    engine::TaskHandle panelFadeTask_;
    engine::ListenerId sceneListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
