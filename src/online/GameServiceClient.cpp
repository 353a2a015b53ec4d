/*
 * Ties this device to an account on the game service and keeps its save there. A FirstMenu load or
 * a reconnect leads to startUpServerChecking(), which compares the stored account with the service
 * and then resumes, registers, renews, restores or moves it, sometimes after a dialog whose
 * buttons start the next coroutine. A successful path ends in ResumeAndContiue(), which runs four
 * steps, each releasing the next through NextMethode, and then uploads. A failed check subscribes
 * to the next reconnect. Restored saves pass through CloudSave.
 */
#include "online/GameServiceClient.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <sstream>

#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "economy/StoreIntent.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/CloudSave.h"
#include "online/FreeCoinServices.h"
#include "online/InternetChecker.h"
#include "online/RemoteConfig.h"
#include "online/TaskWaitHelper.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"
#include "texts/GameTexts.h"

GameServiceClient* GameServiceClient::instance = nullptr;
// Set at the end of ResumeAndContiue(). Until then scene loads upload nothing; afterwards the
// follow-up does not run again until ResetRun().
bool GameServiceClient::IsFisrtConnectedServer = false;
// Set by ImportSettings(), so the follow-up does not send back the save it has just received. Each
// start-up check clears it.
bool GameServiceClient::dontSaveToSarver = false;

namespace {

using K = Enums::SPPKey;
using MB = MessageBox;

constexpr const char* kClass = "GameServiceClient";

// Splits a service reply at "%@%" and drops empty parts: "7%@%%@%abc" gives "7" and "abc". Callers
// check the number of fields before they index.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find("%@%", start);
        const std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!part.empty()) out.push_back(part);
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return out;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Dotted versions (major.minor[.build[.revision]]); -1, 0 or 1. A text that does
// not read as one compares equal.
int CompareVersions(const std::string& a, const std::string& b) {
    // Accepts two to four parts made of digits only, so "5" and "1.2b" are refused. The limit of 9
    // digits keeps std::stol in range even where long has 32 bits.
    auto parse = [](const std::string& s, std::vector<long>& out) {
        std::stringstream in(s);
        std::string part;
        while (std::getline(in, part, '.')) {
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 9)
                return false;
            out.push_back(std::stol(part));
        }
        return out.size() >= 2 && out.size() <= 4;
    };
    std::vector<long> x, y;
    if (!parse(a, x) || !parse(b, y)) return 0;
    // A missing part counts below 0 (1.2 < 1.2.0), as dotted versions compare.
    for (std::size_t i = 0; i < 4; ++i) {
        // Parts compare as numbers: 1.10 against 1.9 is decided by 10 > 9 and gives 1, where
        // comparing the texts would put 1.10 first.
        const long u = i < x.size() ? x[i] : -1, v = i < y.size() ? y[i] : -1;
        if (u != v) return u < v ? -1 : 1;
    }
    return 0;
}

// While a CoinManager exists the coins go through it; otherwise they are added to the stored
// balance. The default of 0 keeps the absent-value integer out of the sum.
void GrantCoins(int coins) {
    if (coins <= 0) return;
    if (CoinManager::instance) {
        CoinManager::instance->AddCoin(coins);
        return;
    }
    int now = SecurePlayerPrefs::GetInt(K::Coins, 0);
    SecurePlayerPrefs::SetInt(K::Coins, now + coins);
    SecurePlayerPrefs::Save();
}

// The search resumes behind the inserted text, so a `with` that contains `what` cannot loop.
// `what` must not be empty, because an empty text is found at every position.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// The leading :: picks the file-local function; without it the member would call itself.
int GameServiceClient::CompareVersions(const std::string& a, const std::string& b) { return ::CompareVersions(a, b); }

void GameServiceClient::ResetRun() {
    IsFisrtConnectedServer = false;
    dontSaveToSarver = false;
}

void GameServiceClient::Awake() {
    if (instance && instance != this) return;  // a later copy does nothing
    PublishAs(instance);
    InstallServerWait();
    buildPanel();
    // alive_ goes away with this object, so an expired pointer tells a late callback that `this`
    // must no longer be used. The service and dialog callbacks further down use the same guard.
    std::weak_ptr<bool> alive = alive_;
    sceneListener_ =
        engine::SceneManager::sceneLoaded.AddListener([this, alive](engine::Scene& scene, engine::LoadSceneMode mode) {
            if (!alive.expired()) onSceneLoaded(scene, mode);
        });
}

// Drops both subscriptions: the scene event from Awake() and the keyed reconnect entry from
// rearm().
void GameServiceClient::OnDestroy() {
    if (sceneListener_) engine::SceneManager::sceneLoaded.RemoveListener(sceneListener_);
    if (InternetChecker::instance) InternetChecker::instance->InternetConnectedCallback.Remove(kStartUpKey);
}

void GameServiceClient::run(engine::Task task) { engine::RunTask(std::move(task), this); }

void GameServiceClient::onSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    loadedSceneName = scene.name();
    // An additive load only updates the scene name; uploads and checks belong to full scene
    // changes.
    if (mode != engine::LoadSceneMode::Single) return;
    const bool upload = std::find(UploadScenes.begin(), UploadScenes.end(), loadedSceneName) != UploadScenes.end();
    // An upload needs a finished follow-up in this run and a configured account. When either is
    // missing, the same load may still go on to the start-up check below.
    if (upload && IsFisrtConnectedServer && SecurePlayerPrefs::GetBool(K::IsServerConfig, false)) {
        run(SaveToServer());
        return;
    }
    if (loadedSceneName != "FirstMenu" || !InternetChecker::instance) return;
    std::weak_ptr<bool> alive = alive_;
    InternetChecker::instance->IsInternetConnection(
        [this, alive](bool online) {
            if (online && !alive.expired()) StartUpServerChecking();
        },
        true);
}

// ---- start-up check ---------------------------------------------------------------

void GameServiceClient::StartUpServerChecking() {
    bool allowed = loadedSceneName.empty();  // called at start-up, before any scene
    for (const auto& s : StartUpScenes)
        if (s == loadedSceneName) allowed = true;
    // A scene load and a reconnect can both lead here, so checking_ lets only one check run at a
    // time.
    if (!allowed || checking_) return;
    run(startUpServerChecking());
}

// Subscribes the start-up check to the next reconnect. The fixed key means that repeated failures
// still leave a single entry.
void GameServiceClient::rearm() {
    if (!InternetChecker::instance) return;
    InternetChecker::instance->InternetConnectedCallback.Remove(kStartUpKey);
    std::weak_ptr<bool> alive = alive_;
    InternetChecker::instance->InternetConnectedCallback.Add(kStartUpKey, [this, alive] {
        if (!alive.expired()) StartUpServerChecking();
    });
}

// Subscribes again, then throws, so a failed request is not taken for a reply. The catch paths
// below may subscribe once more for the same error, which the shared key makes harmless.
OnErrorAction GameServiceClient::rearmOnError() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive](const std::string& error) {
        if (!alive.expired()) rearm();
        throw ServerRequestError(error);
    };
}

// Shared ending of renew(), restore(), moveAccountHere() and newAccountHere(): record the error,
// tell the player, close the preloader and wait for a reconnect.
void GameServiceClient::failure(const std::string& methode, const std::string& message, const std::string& logPrefix) {
    GameAnalytics::SaveErrorMessage(kClass, methode, message);
    engine::Log::Info(logPrefix + message);
    MB::Show(kConnectionFailed, MB::MsgButtons::OK, MB::Mode::SingleLine);
    closeAndRearm();
}

void GameServiceClient::closeAndRearm() {
    if (ClosePreloader) ClosePreloader();
    rearm();
}

engine::Task GameServiceClient::startUpServerChecking() {
    checking_ = true;
    // The destructor clears checking_ on each co_return and on an exception alike; a flag left set
    // would shut out all later checks.
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&checking_};
    engine::Log::Info("****: Server is Checking...");
    // The check is running now, so the reconnect entry is dropped; the failure paths put it back.
    if (InternetChecker::instance) InternetChecker::instance->InternetConnectedCallback.Remove(kStartUpKey);
    currentMID = Enums::DeviceUniqueIdentifier();
    dontSaveToSarver = false;
    RestClientHandler* client = ServiceClient();
    if (!client) co_return;
    std::string error;
    try {
        // A configured store has an account, and the question is whether it is still bound to this
        // device. An unconfigured one goes on below, where the service is asked whether it knows
        // the device.
        if (SecurePlayerPrefs::GetBool(K::IsServerConfig, false)) {
            userID = SecurePlayerPrefs::GetInt(K::UserID);
            if (RestClientHandler::AccountToken().empty()) {
                // A store from before account tokens: ask for this device's one.
                auto await1 = client->GetAccountTokenByIMEI(currentMID, rearmOnError());
                const std::string token = co_await await1;
                if (!token.empty()) RestClientHandler::SetAccountToken(token);
            }
            // Configured but without a stored id: the service is asked by device identifier. If
            // that yields -1, a new account is registered.
            if (userID == SecurePlayerPrefs::kAbsentInt) {
                auto await2 = client->GetUserIDByIMEI(currentMID, rearmOnError());
                userID = co_await await2;
            }
            if (userID == -1) {
                auto await3 = registerNewUser();
                co_await await3;
                auto await4 = ResumeAndContiue();
                co_await await4;
                co_return;
            }
            auto await5 = client->GetIMEIByUserID(userID, rearmOnError());
            serverMID = co_await await5;
            // A blank reply leaves nothing to compare, so it counts as a failed connection.
            // Without this test it would look like another device's identifier and bring up the
            // question about moving the account.
            if (Blank(serverMID)) {
                GameAnalytics::SaveErrorMessage(kClass, "_startUpServerChecking", "Server Connection is Timedout");
                engine::Log::Info("****: Server Connection is Failed");
                MB::Show(kConnectionFailed, MB::MsgButtons::OK, MB::Mode::SingleLine);
                closeAndRearm();
                co_return;
            }
            if (serverMID == currentMID) {
                auto await6 = ResumeAndContiue();
                co_await await6;
                GameAnalytics::LoginUser(UserLoginType::CurrentUser);
                co_return;
            }
            std::weak_ptr<bool> alive = alive_;
            // The account is bound to another identifier. This coroutine ends here and releases
            // checking_; the answer starts a new one. Yes moves the account to this device, No
            // resets the local data and registers a new account.
            MB::Show(texts::account::kActiveElsewhere, MB::MsgButtons::YesNo, MB::Mode::MultiLine,
                     {[this, alive] {
                          if (!alive.expired()) run(moveAccountHere());
                      },
                      [this, alive] {
                          if (!alive.expired()) run(newAccountHere());
                      }});
            co_return;
        }
        auto await7 = client->IsIMEIExists(currentMID, rearmOnError());
        const std::optional<bool> exists = co_await await7;
        // No answer is not the same as "unknown device": going on would register a second account
        // for a device that may already have one.
        if (!exists) co_return;
        if (*exists) {
            auto await8 = client->GetUserIDByIMEI(currentMID, rearmOnError());
            userID = co_await await8;
            if (userID == RestClientHandler::kNoInt) co_return;
            // This device was registered before: it gets its credential back first.
            auto await9 = client->GetAccountTokenByIMEI(currentMID, rearmOnError());
            const std::string token = co_await await9;
            if (!token.empty()) RestClientHandler::SetAccountToken(token);
            auto await10 = client->IsUserDataExists(userID, rearmOnError());
            const std::optional<bool> hasData = co_await await10;
            // A save on the service would replace the local progress, so the player is asked
            // first. Without one there is nothing to offer and renew() runs at once.
            if (hasData && *hasData) {
                std::weak_ptr<bool> alive = alive_;
                MB::Show(texts::account::kRestoreOffer, MB::MsgButtons::YesNo, MB::Mode::MultiLine,
                         {[this, alive] {
                              if (!alive.expired()) run(restore());
                          },
                          [this, alive] {
                              if (!alive.expired()) run(renew());
                          }});
                co_return;
            }
            auto await11 = renew();
            co_await await11;
            co_return;
        }
        auto await12 = registerNewUser();
        co_await await12;
        auto await13 = ResumeAndContiue();
        co_await await13;
        GameAnalytics::LoginUser(UserLoginType::NewUser);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // An exception from the requests above arrives here as its message. The preloader is closed so
    // the game can go on, and the next reconnect repeats the check.
    if (!error.empty()) {
        GameAnalytics::SaveErrorMessage(kClass, "_startUpServerChecking", error + " Server Request is Failed Error");
        engine::Log::Info("****: Server Request is Failed Error - MSG: " + error);
        closeAndRearm();
    }
}

// Requests an account for currentMID and stores it. The reply holds the user id, ReagentID,
// RestoreCode and, optionally, the account token: "12%@%AB%@%CD" gives id 12 and no token.
engine::Task GameServiceClient::registerNewUser() {
    std::string error;
    try {
        auto await14 = ServiceClient()->RegisterNewUser(currentMID, rearmOnError());
        const std::string reply = co_await await14;
        const auto fields = SplitFields(reply);
        std::optional<int> id = fields.size() >= 3 ? RestClientHandler::ParseInt(fields[0]) : std::nullopt;
        // Too few fields or an id that is not a number. Nothing has been stored yet, and OK sends
        // the request again.
        if (!id) {
            std::weak_ptr<bool> alive = alive_;
            MB::Show(texts::account::kOperationError, MB::MsgButtons::OK, MB::Mode::MultiLine, {[this, alive] {
                         if (!alive.expired()) run(registerNewUser());
                     }});
            co_return;
        }
        userID = *id;
        SecurePlayerPrefs::SetInt(K::UserID, userID);
        SecurePlayerPrefs::SetString(K::ReagentID, fields[1]);
        SecurePlayerPrefs::SetString(K::RestoreCode, fields[2]);
        // Marks the store as configured, so the next start checks this account instead of asking
        // whether the device is known. Saved together with the codes above.
        SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
        if (fields.size() >= 4) SecurePlayerPrefs::SetString(RestClientHandler::kAccountTokenKey, fields[3]);
        SecurePlayerPrefs::Save();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The error is recorded here and does not reach the awaiting coroutine.
    if (!error.empty()) {
        GameAnalytics::SaveErrorMessage(kClass, "RegisterNewUser", error);
        engine::Log::Info("***--RegisterNewUser:" + error);
    }
}

// Keeps the local game and goes on with the existing account. userID must be set already: the
// reply does not repeat it, so the fields start at ReagentID and two are enough, where
// registerNewUser() needs three.
engine::Task GameServiceClient::renew() {
    std::string error;
    try {
        auto await15 = ServiceClient()->RenewUserFormDB(userID, rearmOnError());
        const std::string reply = co_await await15;
        const auto fields = SplitFields(reply);
        if (fields.size() < 2) throw ServerRequestError("unexpected reply to RenewUserFormDB");
        SecurePlayerPrefs::SetInt(K::UserID, userID);
        SecurePlayerPrefs::SetString(K::ReagentID, fields[0]);
        SecurePlayerPrefs::SetString(K::RestoreCode, fields[1]);
        SecurePlayerPrefs::SetBool(K::IsServerConfig, true);
        if (fields.size() >= 3) SecurePlayerPrefs::SetString(RestClientHandler::kAccountTokenKey, fields[2]);
        SecurePlayerPrefs::Save();
        auto await16 = ResumeAndContiue();
        co_await await16;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) failure("UserDataRestoringNo", error, "****: UserDataRestoringNo() - MSG: ");
}

engine::Task GameServiceClient::restore() {
    std::string error;
    bool refused = false;
    try {
        ShowImportDataPanel("");
        auto await17 = ServiceClient()->GetUserData(userID, rearmOnError());
        const std::string text = co_await await17;
        // ImportSettings() hides the panel itself, on success and on failure. The error path at
        // the end hides it for a request that threw before the import was reached.
        if (!ImportSettings(text)) {
            refused = true;
        } else {
            auto await18 = ResumeAndContiue();
            co_await await18;
            GameAnalytics::LoginUser(UserLoginType::OldUser_RestoreData);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The copy was refused and said so; the local game goes on, the question comes back next time.
    if (refused) closeAndRearm();
    if (!error.empty()) {
        HideImportDataPanel();
        failure("UserDataRestoringYes", error, "****: UserDataRestoringYes() - MSG: ");
    }
}

// Moves the account to this device: permission, binding, data, import. ReductAllowSwitch() comes
// only after a successful import, so a refused copy never reaches it.
engine::Task GameServiceClient::moveAccountHere() {
    std::string error;
    bool refused = false;
    try {
        auto await19 = ServiceClient()->IsAllowSwitch(userID, rearmOnError());
        const std::optional<bool> allowed = co_await await19;
        // A missing answer is treated like a refusal. OK then starts newAccountHere(), which
        // erases the local data.
        if (!(allowed && *allowed)) {
            std::weak_ptr<bool> alive = alive_;
            MB::Show(texts::account::kRestoreRefused, MB::MsgButtons::OK, MB::Mode::SingleLine, {[this, alive] {
                         if (!alive.expired()) run(newAccountHere());
                     }});
            co_return;
        }
        ShowImportDataPanel("");
        auto await20 = ServiceClient()->EditIMEI(userID, currentMID, rearmOnError());
        const std::optional<bool> bound = co_await await20;
        // Thrown before the import, so the local data is still untouched when the error is shown.
        if (!(bound && *bound)) throw ServerRequestError("the account could not be bound to this device");
        auto await21 = ServiceClient()->GetUserData(userID, rearmOnError());
        const std::string text = co_await await21;
        if (!ImportSettings(text)) {
            refused = true;
        } else {
            auto await22 = ServiceClient()->ReductAllowSwitch(userID, rearmOnError());
            co_await await22;
            auto await23 = ResumeAndContiue();
            co_await await23;
            GameAnalytics::LoginUser(UserLoginType::OldUser_NewMobile);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // ImportSettings() has already told the player, so no second message is shown here.
    if (refused) closeAndRearm();
    if (!error.empty()) {
        HideImportDataPanel();
        failure("MidErrorYesClick", error, "****: MidErrorYesClick() - MSG: ");
    }
}

engine::Task GameServiceClient::newAccountHere() {
    std::string error;
    try {
        // The reset must come before the registration: the other way round, DeleteAll() would
        // erase the new id and codes.
        resetAllSettings();
        auto await24 = registerNewUser();
        co_await await24;
        auto await25 = ResumeAndContiue();
        co_await await25;
        GameAnalytics::LoginUser(UserLoginType::NewUserInSwitch);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) failure("MidErrorNoClick", error, "****: MidErrorNoClick() - MSG: ");
}

void GameServiceClient::reinitChallengeLevels() {
    if (InitChallengeLevels && RemoteConfig::loadedData && RemoteConfig::loadedData->IsChallengeBased())
        InitChallengeLevels();
}

// Empties the store first, then loads the built-in profile and refreshes the coins, so that memory
// matches the emptied store. Errors are recorded and not passed on, so newAccountHere() still goes
// on to register.
void GameServiceClient::resetAllSettings() {
    try {
        SecurePlayerPrefs::DeleteAll();
        SecurePlayerPrefs::Save();
        LevelProfileStore::LoadFromText(Enums::LoadDPF());
        if (CoinManager::instance) CoinManager::instance->UpdateCoin();
        reinitChallengeLevels();
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage(kClass, "ResetAllSettings", e);
        engine::Log::Info(std::string("***--ResetAllSettings:") + e.what());
    }
}

// ---- follow-up sequence ---------------------------------------------------------------

engine::Task GameServiceClient::ResumeAndContiue() {
    // followUpRunning_ covers the time before IsFisrtConnectedServer is set; without it a second
    // caller could show the same dialogs twice.
    if (IsFisrtConnectedServer || followUpRunning_) co_return;
    followUpRunning_ = true;
    if (InternetChecker::instance) InternetChecker::instance->StopCheking();
    using Step = engine::Task (GameServiceClient::*)();
    // The order matters: the preloader closes before the steps that open dialogs or the wheel.
    const Step steps[] = {&GameServiceClient::closePreloaderStep, &GameServiceClient::updateCheck,
                          &GameServiceClient::luckyWheelStep, &GameServiceClient::referralCoins};
    for (Step step : steps) {
        // Cleared before the step starts, because a step may set it right away; clearing it later
        // would lose that signal and the wait below would never end.
        NextMethode = false;
        // The step is started, not awaited: its coroutine can end while a dialog is still open,
        // and the button then sets NextMethode. The flag, not the end of the coroutine, says that
        // the step is over.
        run((this->*step)());
        auto await26 = TaskWaitHelper::WaitUntil([this] { return NextMethode; }, 25, -1);
        co_await await26;
    }
    if (!dontSaveToSarver) {
        auto upload = SaveToServer();
        co_await upload;
    }
    // Set last, after the upload, so from here on scene loads may upload and the follow-up is not
    // repeated.
    IsFisrtConnectedServer = true;
    followUpRunning_ = false;
}

engine::Task GameServiceClient::closePreloaderStep() {
    if (ClosePreloader) ClosePreloader();
    // Without this callback there is nothing to wait for and the step ends at once.
    if (PreloaderClosed) {
        auto closed = TaskWaitHelper::WaitUntil([] { return PreloaderClosed(); }, 25, -1);
        co_await closed;
    }
    NextMethode = true;
}

engine::Task GameServiceClient::updateCheck() {
    auto await29 = ServiceClient()->GetString("", "LaststVersionCafeBazaar", [](const std::string&) {});
    const std::string latest = co_await await29;
    if (latest.empty()) {
        NextMethode = true;
        co_return;
    }
    const std::string appVersion = engine::Application::version();
    // `current` is the version last recorded on this device, not the running one. A first start
    // records the running version, so a new player is not shown a list of changes or paid for an
    // update.
    std::string current = SecurePlayerPrefs::GetString(K::GameVersion);
    if (current.empty()) {
        SecurePlayerPrefs::SetString(K::GameVersion, appVersion);
        SecurePlayerPrefs::Save();
        current = appVersion;
    }
    engine::Log::Info("Last Version in Server: " + latest);
    std::weak_ptr<bool> alive = alive_;
    auto next = [this, alive] {
        if (!alive.expired()) NextMethode = true;
    };
    // With latest 1.4: app 1.3 is offered the store; app 1.4 with 1.3 recorded shows the changes
    // and pays the reward; app 1.4 with 1.4 recorded passes straight through.
    if (CompareVersions(appVersion, latest) < 0) {
        const std::string text =
            ReplaceAll(texts::account::kNewVersion, "{0}", std::to_string(GameData::GameUpdateReward));
        // Both buttons call `next`, since the sequence waits until one of them does.
        MB::Show(text, texts::common::kLater, texts::account::kUpdate, MB::Mode::MultiLine, next, [next] {
            next();
            StoreIntent::OpenAPP(StoreIntent::kGamePackage);
        });
        co_return;
    }
    if (CompareVersions(current, latest) < 0) {
        const std::string changes =
            std::string(texts::account::kChangesTitle) + appVersion + ")" + "\n" + texts::account::kChanges;
        // The version is saved before the coins are granted, so the reward is not paid again at
        // the next start. `next` is handed to the second dialog, so the sequence resumes only
        // after that one.
        MB::Show(changes, MB::MsgButtons::OK, MB::Mode::MultiLine, {[appVersion, next] {
                     SecurePlayerPrefs::SetString(K::GameVersion, appVersion);
                     SecurePlayerPrefs::Save();
                     GrantCoins(GameData::GameUpdateReward);
                     MB::Show(texts::account::kTutorialNotice, MB::MsgButtons::OK, MB::Mode::MultiLine, {next});
                 }});
        co_return;
    }
    NextMethode = true;
}

engine::Task GameServiceClient::luckyWheelStep() {
    std::string error;
    bool waitForWheel = false;
    try {
        // The remote switches first (they decide the wheel's prizes); 5 s at most.
        auto await30 = engine::Until{[] { return RemoteConfig::loadedData.has_value(); }, 0.025f, 5.f};
        co_await await30;
        if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
        // The free-coin window has its own way to the wheel, so the step leaves it alone while
        // that window is open.
        if (FreeCoinWindowOpen && FreeCoinWindowOpen()) {
            NextMethode = true;
            co_return;
        }
        auto await31 = ServiceClient()->GetNowUTC();
        const ClockDateTime now = co_await await31;
        // Used twice, for the decision and again for the countdown, so the countdown picks up a
        // time stored in between.
        auto readUntil = [&now] {
            const std::string stored = SecurePlayerPrefs::GetString(K::SavedLuckySpineTimeout);
            return stored.empty() ? now : DateTimeText::ParseOrMin(stored);
        };
        const ClockDateTime until = readUntil();
        // MinValue() means that there is no network time or that the stored text does not parse.
        // As `until` it would lie before any real time and make the wheel look due.
        if (DateTimeText::IsMin(until) || DateTimeText::IsMin(now)) {
            NextMethode = true;
            co_return;
        }
        const std::string scene =
            engine::SceneManager::GetActiveScene() ? engine::SceneManager::GetActiveScene()->name() : "";
        const bool menu = scene == "FirstMenu" || scene == "PreLoader";
        // The window is asked about again because the time request took a while and the player may
        // have opened it since.
        if (until <= now && menu && ShowLuckyWheel && !(FreeCoinWindowOpen && FreeCoinWindowOpen())) {
            GameAnalytics::OpenLuckySpine(LuckSpineType::Normal);
            std::weak_ptr<bool> alive = alive_;
            ShowLuckyWheel(now, [this, alive] {
                if (!alive.expired()) NextMethode = true;
            });
            // From here on the wheel's callback has to set NextMethode; setting it at the end of
            // this step would start the next one while the wheel is showing.
            waitForWheel = true;
        }
        if (SetWheelCountdown) SetWheelCountdown(readUntil() - now);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        GameAnalytics::SaveErrorMessage(kClass, "OpenLuckySpin", error);
        engine::Log::Info("***: GameServiceClient.OpenLuckySpin() -> " + error);
        // After an error the step no longer counts on the wheel, so the sequence cannot stall.
        waitForWheel = false;
    }
    if (!waitForWheel) NextMethode = true;
}

engine::Task GameServiceClient::referralCoins() {
    std::string error;
    bool waiting = false;
    try {
        auto await32 = ServiceClient()->GetUserPresentersCountByUserID(userID, rearmOnError());
        const int count = co_await await32;
        if (count >= 1) {
            const int coins = GameData::PresenterCoinUnit * count;
            co_await engine::SecondsRealtime{0.2f};
            std::string text = ReplaceAll(texts::account::kReferralCoins, "{0}", std::to_string(coins));
            text = ReplaceAll(text, "{1}", std::to_string(count));
            std::weak_ptr<bool> alive = alive_;
            MB::Show(text, MB::MsgButtons::OK, MB::Mode::SingleLine, {[this, alive] {
                         if (!alive.expired()) NextMethode = true;
                     }});
            // Granted as the dialog opens, not on OK, so a player who quits at the dialog keeps
            // the coins. Only the sequence waits for OK.
            GrantCoins(coins);
            waiting = true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        GameAnalytics::SaveErrorMessage(kClass, "GetPresentCoin", error);
        engine::Log::Info("***--GetPresentCoin:" + error);
        waiting = false;
    }
    if (!waiting) NextMethode = true;
}

// Sends the whole store as one document. A failure is recorded without a dialog, and a later
// upload carries everything again.
engine::Task GameServiceClient::SaveToServer() {
    std::string error;
    try {
        // Without a checker the device counts as online and the upload is simply tried.
        bool online = true;
        if (InternetChecker::instance) {
            auto probe = InternetChecker::instance->IsInternetConnection({}, true);
            online = co_await probe;
        }
        if (online && ServiceClient()) {
            std::optional<std::string> encrypted;
            // Has its own try so that an export failure is recorded under its own name;
            // `encrypted` then stays empty and nothing replaces the copy on the service.
            try {
                encrypted = CloudSave::EncryptedExport();
            } catch (const std::exception& e) {
                GameAnalytics::SaveErrorMessage(kClass, "ExportSettings", e);
                engine::Log::Info(std::string("***--ExportSettings:") + e.what());
            }
            // userID is filled by the account checks; the stored id serves when it is not set. An
            // id that is not above 0 is never sent.
            const int id = userID > 0 ? userID : SecurePlayerPrefs::GetInt(K::UserID);
            if (encrypted && id > 0) {
                auto upload = ServiceClient()->InsertUpdateUserData(id, *encrypted, {});
                co_await upload;
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) GameAnalytics::SaveErrorMessage(kClass, "_saveToServer", error);
}

// ---- import ------------------------------------------------------------------------------

bool GameServiceClient::ImportSettings(const std::string& dataString) {
    try {
        const auto rows = CloudSave::Parse(dataString);  // nothing local has changed yet
        CloudSave::Apply(rows);
        dontSaveToSarver = true;
        // The store has been replaced underneath the running game, so the coins, the profile and
        // the two sound states held in memory are brought in line with it.
        if (CoinManager::instance) CoinManager::instance->UpdateCoin();
        ProfileNeedsSetUp = true;
        LevelProfileStore::Unload();
        SoundManager::SetMusicState(SecurePlayerPrefs::GetBool(K::MusicSoundState, false));
        SoundManager::SetVFXState(SecurePlayerPrefs::GetBool(K::VFXSoundState, false));
        // Scenes in this list are left for a fresh FirstMenu, so nothing on screen keeps showing
        // values from before the import.
        if (std::find(ReloadAfterRestore.begin(), ReloadAfterRestore.end(), loadedSceneName) !=
            ReloadAfterRestore.end()) {
            isDataRestore = true;
            engine::SceneManager::LoadScene("FirstMenu", engine::LoadSceneMode::Single);
        }
        reinitChallengeLevels();
        HideImportDataPanel();
        return true;
    } catch (const std::exception& e) {
        HideImportDataPanel();
        GameAnalytics::SaveErrorMessage(kClass, "ImportSettings", e);
        engine::Log::Info(std::string("***--ImportSettings:") + e.what());
        // The local data is as it was, so the player simply plays on.
        MB::Show(texts::account::kImportFailed, MB::MsgButtons::OK, MB::Mode::SingleLine);
        // false sends restore() and moveAccountHere() to closeAndRearm(), so the check runs again
        // at the next reconnect.
        return false;
    }
}

// ---- loading panel -------------------------------------------------------------------

void GameServiceClient::buildPanel() {
    if (importDataRoot) return;
    gameObject()->rect().Stretch();  // the panel covers the screen
    importDataRoot = engine::GameObject::Create("importDataPanel", gameObject());
    importDataRoot->rect().Stretch();
    importDataRoot->AddComponent<engine::Canvas>()->sortingOrder = 1050;
    importDataPanel = importDataRoot->AddComponent<engine::CanvasGroup>();
    auto* dim = engine::GameObject::Create("bg", importDataRoot);
    dim->rect().Stretch();
    dim->AddComponent<engine::Image>()->color = engine::Color{0.f, 0.f, 0.f, 0.75f};
    auto* t = engine::GameObject::Create("idpTextMessage", importDataRoot);
    t->rect().SetSizeDelta({900.f, 200.f});
    idpTextMessage = t->AddComponent<engine::RtlText>();
    idpTextMessage->SetFontSize(52);
    idpTextMessage->SetAlignment(engine::TextAnchor::MiddleCenter);
    idpTextMessage->color = engine::Color::white();
    // Inactive, not just transparent: items with alpha 0 still catch the pointer, so a hidden
    // panel left active could block the screen.
    importDataRoot->SetActive(false);
}

// Adds none to three dots in turn, one full round per second (4 steps of 0.25 s), until
// ImportDataPanelActive is cleared.
engine::Task GameServiceClient::panelText() {
    static const char* dots[] = {"", ".", "..", "..."};
    for (int i = 0; ImportDataPanelActive; i = (i + 1) % 4) {
        idpTextMessage->SetText(panelMsg_ + dots[i]);
        co_await engine::SecondsRealtime{0.25f};
    }
}

void GameServiceClient::ShowImportDataPanel(const std::string& msg) {
    OnBackEventListener::AllowToBack = false;
    importDataPanel->alpha = 0.f;
    importDataRoot->SetActive(true);
    ImportDataPanelActive = true;
    panelMsg_ = msg.empty() ? kDefaultPanelText : msg;
    // Showing the panel twice must not leave two loops writing to the same text.
    engine::StopTask(panelTextTask_);
    panelTextTask_ = engine::RunTask(panelText(), this);
    // A hide fade may still be running, and its last step would switch off the panel that is being
    // shown.
    engine::StopTask(panelFadeTask_);
    // The lambda captures nothing on purpose: it is a coroutine, and captures live in the lambda
    // object, which is gone when this method returns. Parameters are copied into the coroutine's
    // frame and last as long as the fade.
    auto fade = [](engine::CanvasGroup* group, float to, float seconds, std::function<void()> then) -> engine::Task {
        const float from = group->alpha, start = engine::Time::realtimeSinceStartup();
        // k is the elapsed share of the duration: 0.1 s into a 0.25 s fade gives 0.4, so a fade
        // from 0 to 1 stands at alpha 0.4.
        for (float k = 0; k < 1.f; k = (engine::Time::realtimeSinceStartup() - start) / seconds) {
            group->alpha = from + (to - from) * k;
            co_await engine::NextFrame{};
        }
        // The loop stops at the first frame with k at or above 1 without drawing it, so the exact
        // end value is set here.
        group->alpha = to;
        if (then) then();
    };
    panelFadeTask_ = engine::RunTask(fade(importDataPanel, 1.f, 0.25f, {}), this);
}

void GameServiceClient::HideImportDataPanel() {
    // The flag stays set until the fade is over, so a second call during the fade restarts it from
    // the alpha reached so far.
    if (!ImportDataPanelActive) return;
    engine::StopTask(panelFadeTask_);
    auto fade = [](engine::CanvasGroup* group, float seconds, std::function<void()> then) -> engine::Task {
        // Starts at the current alpha, so hiding a panel that is still fading in does not jump to
        // full strength first.
        const float from = group->alpha, start = engine::Time::realtimeSinceStartup();
        for (float k = 0; k < 1.f; k = (engine::Time::realtimeSinceStartup() - start) / seconds) {
            group->alpha = from * (1.f - k);
            co_await engine::NextFrame{};
        }
        group->alpha = 0.f;
        if (then) then();
    };
    // The clean-up is the last step of the fade: the back key works again only when the panel is
    // gone, and clearing ImportDataPanelActive also ends the loop in panelText().
    panelFadeTask_ = engine::RunTask(fade(importDataPanel, 0.45f,
                                          [this] {
                                              OnBackEventListener::AllowToBack = true;
                                              importDataRoot->SetActive(false);
                                              ImportDataPanelActive = false;
                                          }),
                                     this);
}
