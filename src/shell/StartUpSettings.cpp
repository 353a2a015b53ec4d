/*
 * Runs the preloader as a chain of tasks: it makes sure the level profile can be read, loads the
 * first menu beside the preloader, probes the connection, then fades the logo and unloads its own
 * scene. The steps meet through polled flags: profileDecided_ releases the wait for the player's
 * answer, and firstMenuScene tells the closing task that the menu is there. IsStartUP is static,
 * so a later visit skips straight to the menu and the closing. The wait for the remote settings
 * runs apart, as it may last longer than this object.
 */
#include "shell/StartUpSettings.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfile.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SceneManagment.h"
#include "shell/StartUpHooks.h"

StartUpSettings* StartUpSettings::instance = nullptr;
bool StartUpSettings::IsStartUP = true;

namespace {
constexpr float kPollSeconds = 0.025f;
}

void StartUpSettings::Awake() {
    PublishAs(instance);
    LoadingTextString = kPreparingText;
    // Reset before the text task starts, because its loop ends as soon as this flag is set.
    PreloaderIsClosed = false;
    preloaderIsClosed = false;
    StartTask(loadingTextTask());
    if (VersionCode) VersionCode->SetText(engine::Application::version());
    StartTask(preparation());
}

// Shows five texts for 0.25 s each, so a round takes 1.25 s. LoadingTextString is read at every
// step, so a changed text appears with the next dot.
engine::Task StartUpSettings::loadingTextTask() {
    static const char* dots[] = {"", ".", "..", "...", "...."};
    while (!PreloaderIsClosed) {
        for (const char* d : dots) {
            if (PreloaderIsClosed) co_return;
            if (LoadingText) LoadingText->SetText(LoadingTextString + d);
            co_await engine::SecondsRealtime{0.25f};
        }
    }
}

std::filesystem::path StartUpSettings::DamagedProfileCopyPath() {
    // The time in whole seconds goes into the name, so a stamp of 1700000000 gives
    // level-profile.damaged-1700000000.txt and a copy made in another second gets its own file.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return engine::Application::persistentDataPath() / ("level-profile.damaged-" + std::to_string(stamp) + ".txt");
}

// The profile's entry, named without loading the profile (which may be what is damaged).
std::string StartUpSettings::ProfileEntryKey() {
    // The stored profile name comes first, or the device identifier when none is stored.
    return SecurePlayerPrefs::GetString(LevelProfileStore::kProfileNameKey, Enums::DeviceUniqueIdentifier()) +
           LevelProfileStore::kProfileKeySuffix;
}

void StartUpSettings::CheckStore() {
    const std::string key = ProfileEntryKey();
    (void)SecurePlayerPrefs::GetString(key, "");  // a codec error propagates
    try {
        LevelProfileStore::Load();
    } catch (const LevelProfileError&) {
        // The preloader asks the player.
    }
}

bool StartUpSettings::profileReadable() {
    try {
        const std::string key = ProfileEntryKey();
        // An empty entry means there is no profile yet: it is filled with the default text first,
        // so a new player is not asked about damage.
        if (SecurePlayerPrefs::GetString(key, "").empty()) SecurePlayerPrefs::SetString(key, Enums::LoadDPF());
        LevelProfileStore::Load();
        return true;
    } catch (const std::exception& e) {
        // Any failure, in the store or in the profile, is reported and leads to the same question.
        GameAnalytics::SaveErrorMessage("StartUpSettings", "Preparation", e, "the stored level profile cannot be read");
        return false;
    }
}

// Replaces the damaged profile only after a copy of it has been written. If the copy fails, the
// stored entry is left alone and the question is asked again.
void StartUpSettings::startAfresh() {
    const std::string key = ProfileEntryKey();
    // The entry as stored (still enciphered), so support can look at it later.
    const std::string old = engine::PlayerPrefs::GetString(SecurePlayerPrefs::EntryName(key), "");
    const std::filesystem::path copy = DamagedProfileCopyPath();
    std::ofstream out(copy, std::ios::binary);
    out << old;
    out.close();
    // Tested after close, so an error in the final flush counts as well as a failed open or write.
    if (!out) {
        engine::Log::Error("StartUpSettings: cannot keep a copy of the damaged profile at " + copy.string());
        // profileDecided_ is still false here, so preparation keeps waiting while the player
        // answers again.
        MessageBox::Show(
            kDamagedProfileText, kStartAfreshCaption, kQuitCaption, MessageBox::Mode::MultiLine,
            [this] { startAfresh(); }, [] { engine::Application::Quit(); });
        return;
    }
    engine::Log::Info("StartUpSettings: the damaged profile was kept in " + copy.string());
    LevelProfileStore::LoadFromText(Enums::LoadDPF());
    profileDecided_ = true;
}

void StartUpSettings::startFirstMenu() {
    if (firstMenuRequested) return;
    firstMenuRequested = true;
    // Additive keeps the preloader on screen during the load; closeProloader polls this handle.
    firstMenuScene = engine::SceneManager::LoadSceneAsync(SceneManagment::kFirstMenu, engine::LoadSceneMode::Additive);
    // A newer catalogue may hold levels after the one the player finished last.
    if (StartUpHooks::catalogueUpdateCheck) {
        // A failing check is reported but does not hold up the menu, whose load is already
        // requested.
        try {
            StartUpHooks::catalogueUpdateCheck();
        } catch (const std::exception& e) {
            GameAnalytics::SaveErrorMessage("StartUpSettings", "Awake", e, "catalogue update check");
        }
    }
}

engine::Task StartUpSettings::preparation() {
    if (!IsStartUP) {
        // Prepared once per process already: only the menu and the closing remain.
        startFirstMenu();
        CloseProloader(0.f);
        co_return;
    }
    // 1. The level profile.
    if (!profileReadable()) {
        engine::ObjectRef<StartUpSettings> self(this);
        MessageBox::Show(
            kDamagedProfileText, kStartAfreshCaption, kQuitCaption, MessageBox::Mode::MultiLine,
            [self] {
                if (self) self->startAfresh();
            },
            [] { engine::Application::Quit(); });
        // Suspends start-up until startAfresh has succeeded; the menu is not requested before
        // that.
        engine::Until wait{[this] { return profileDecided_; }, kPollSeconds};
        co_await wait;
    }
    startFirstMenu();
    // 2. The screen never sleeps: SDL keeps the screen saver off while the game runs.
    // 3. Service objects outlive every scene change.
    for (engine::GameObject* go : DontDestroyOnLoadObjects)
        if (go) engine::SceneManager::DontDestroyOnLoad(go);
    // 4. The remote settings, in parallel with the rest.
    co_await engine::NextFrame{};
    // Owned by no object: it outlives the preloader when the configuration is late.
    engine::RunTask(remoteSettingsWait());
    // 5. Connectivity.
    // The probe may answer after this object is gone: it writes into shared state.
    auto answer = std::make_shared<std::optional<bool>>();
    // The answer may come inside this call, as with the default hook; the wait below then finds it
    // already set.
    StartUpHooks::isInternetConnection([answer](bool connected) { *answer = connected; });
    engine::Until wait{[answer] { return answer->has_value(); }, kPollSeconds};
    co_await wait;
    // The first star follows the shared pointer, the second reads the optional, which the wait has
    // ensured holds a value.
    if (**answer) {
        LoadingTextString = kLoadingDataText;
        CloseProloader(kCloseOnline);
        if (StartUpHooks::startUpServerChecking) StartUpHooks::startUpServerChecking();
    } else {
        // Offline, the account check is handed over to run when a connection comes, and the
        // preloader closes without it.
        CloseProloader(kCloseOffline);
        if (StartUpHooks::startUpServerChecking)
            StartUpHooks::addInternetConnectedCallback(StartUpHooks::startUpServerChecking);
    }
    // 6.
    IsStartUP = false;
}

engine::Task StartUpSettings::remoteSettingsWait() {
    // A hook that is not set counts as loaded, so the wait cannot hang on it.
    engine::Until wait{[] { return !StartUpHooks::remoteConfigLoaded || StartUpHooks::remoteConfigLoaded(); },
                       kPollSeconds};
    co_await wait;
    if (StartUpHooks::afterRemoteConfig) StartUpHooks::afterRemoteConfig();
}

void StartUpSettings::CloseProloader(float afterSeconds) {
    // The object and the delay are parameters, not captures: parameters are copied into the
    // coroutine, while captures would die with the temporary lambda at the first suspension.
    StartTask([](StartUpSettings* self, float wait) -> engine::Task {
        co_await engine::Seconds{wait};
        co_await self->closeProloader();
    }(this, afterSeconds));
}

engine::Task StartUpSettings::closeProloader() {
    // This flag marks that closing has begun and stops a second run; PreloaderIsClosed is set
    // later, once the logo has faded.
    if (preloaderIsClosed) co_return;
    preloaderIsClosed = true;
    engine::Until wait{[this] { return firstMenuScene.isDone(); }, kPollSeconds};
    co_await wait;
    // Back is ignored until the menu scene has loaded.
    OnBackEventListener::AllowToBack = true;
    if (auto* group = Logo ? Logo->GetComponent<engine::CanvasGroup>() : nullptr) {
        const float from = group->alpha;
        for (float t = 0; t < kLogoFadeSeconds; t += engine::Time::deltaTime()) {
            // Fades from the current alpha, so a logo at 0.8 stands at 0.4 halfway through.
            group->alpha = from * (1.f - t / kLogoFadeSeconds);
            co_await engine::NextFrame{};
        }
        // The last frame of the loop usually stops short of zero.
        group->alpha = 0;
    }
    // Set before the logo goes, so the text task stops instead of writing to a destroyed label.
    PreloaderIsClosed = true;
    if (Logo) engine::Destroy(Logo);
    // The texts lived on the logo.
    Logo = nullptr;
    LoadingText = nullptr;
    VersionCode = nullptr;
    co_await engine::NextFrame{};
    // Last: the unload frees this object and ends this task with it.
    if (engine::SceneManager::GetSceneByName(SceneManagment::kPreLoader))
        (void)engine::SceneManager::UnloadSceneAsync(SceneManagment::kPreLoader);
}
