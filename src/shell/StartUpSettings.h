#pragma once
// The preloader: shows the logo with the waiting text and the version, prepares the
// player's state, loads the first menu behind the logo, starts the network checks and
// removes itself once the menu is ready (see StartUpHooks for what it asks of other
// subsystems).
//
// A stored level profile that cannot be read stops start-up with a message box: start
// afresh (a copy of the old entry is written beside the store first) or quit. Nothing
// is overwritten unless the player chooses to start afresh.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/AsyncOperation.h"
#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

namespace engine {
class GameObject;
class Scene;
class Text;
class CanvasGroup;
}  // namespace engine

class StartUpSettings : public engine::Component {
public:
    static constexpr const char* kPreparingText = texts::startup::kPreparing;
    static constexpr const char* kLoadingDataText = texts::startup::kLoadingData;
    static constexpr const char* kDamagedProfileText = texts::startup::kDamagedProfile;
    static constexpr const char* kStartAfreshCaption = texts::startup::kStartAfresh;
    static constexpr const char* kQuitCaption = texts::startup::kQuit;
    // Seconds from the connectivity answer to the closing of the logo.
    static constexpr float kCloseOnline = 3.f;
    static constexpr float kCloseOffline = 2.f;
    static constexpr float kLogoFadeSeconds = 1.f;

    static StartUpSettings* instance;
    static bool IsStartUP;

    // Scene references.
    engine::Text* VersionCode = nullptr;
    engine::GameObject* Logo = nullptr;  // with a CanvasGroup
    engine::Text* LoadingText = nullptr;
    std::vector<engine::GameObject*> DontDestroyOnLoadObjects;

    std::string LoadingTextString;
    bool PreloaderIsClosed = false;
    bool preloaderIsClosed = false;
    engine::AsyncOperation<engine::Scene*> firstMenuScene;
    bool firstMenuRequested = false;

    void Awake() override;

    // Where the copy of a damaged profile entry goes (beside the store).
    static std::filesystem::path DamagedProfileCopyPath();
    static std::string ProfileEntryKey();
    // Before the preloader opens: a store whose entries do not decipher (another pass
    // phrase, altered data) stops the game with its error, as every other start does; a
    // profile text that deciphers but cannot be read is left to the preloader, which
    // asks the player.
    static void CheckStore();

private:
    engine::Task loadingTextTask();
    engine::Task preparation();
    static engine::Task remoteSettingsWait();
    engine::Task closeProloader();
    void CloseProloader(float afterSeconds);
    void startFirstMenu();
    bool profileReadable();
    void startAfresh();

    bool profileDecided_ = false;
};
