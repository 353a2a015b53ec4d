#pragma once
// The player's account window: the referral code and version, binding an e-mail
// address through a code the service mails (which also recovers an account's cloud
// save on a new device), sharing, the links, and the in-app message list. Pages
// switch with the tab buttons.
//
// The code is checked by the service: the window keeps only a marker that a code is
// pending (VerifyCode) and the address waiting for it ("TempEmail").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "shell/WindowManger.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

class ProfileWindowsManager : public WindowManger {
public:
    static constexpr const char* kTempEmailKey = "TempEmail";
    static constexpr const char* kNoCodeText = texts::profile::kNoCode;
    static constexpr const char* kCodePlaceholder = texts::profile::kCodePlaceholder;
    static constexpr const char* kCheckCodeCaption = texts::profile::kCheckCode;
    static constexpr const char* kMakersWord = "quenlo";

    static ProfileWindowsManager* instance;

    std::vector<engine::GameObject*> pages;
    int currentPage = 0;
    // The tab buttons, in the pages' order: the chosen one bright, the others dull.
    std::vector<engine::Button*> tabs;
    static constexpr const char* kTabSprite = "button_orange";
    static constexpr const char* kIdleTabSprite = "button_tab_idle";
    engine::Text* ReagentCodeLable = nullptr;
    engine::Text* VersionCodeLable = nullptr;
    engine::InputField* EmailBox = nullptr;
    engine::GameObject* EmailPlaceholder = nullptr;
    engine::Button* SubmitEmail = nullptr;
    engine::Text* SubmitCaption = nullptr;
    engine::Button* Share = nullptr;
    engine::GameObject* AccountIsReady = nullptr;
    engine::GameObject* inAppMessageScroll = nullptr;
    engine::GameObject* messageListEmptyLable = nullptr;
    bool initilized = false;
    bool isGamePause = false;

    bool ButtonIsLock() const { return buttonIsLock_; }
    void SetButtonIsLock(bool value);

    // Hook: pausing the game scene.
    static inline std::function<void(bool pause)> PauseGame;

    // Opens the window with a game pause (the settings view comes first on a phone).
    static void Show();
    void _Show(bool isGamePause);
    void Hide() override;
    void OnRateClick();
    void OnClickSendSupportMail();
    void OnClickOpenWebsite();
    void OnClickPages(int index);
    // Shows which tab is chosen.
    void MarkTabs();
    void OnClickSubmitEmail();
    void ShareToFriends();

    // The shared checks.
    static bool IsValidEmail(const std::string& text);
    static std::string MaskEmail(const std::string& address);
    static std::string SupportMailLink(const std::string& address, const std::string& userId,
                                       const std::string& referralCode);

    // Makes the window (once per scene); its content starts hidden.
    static ProfileWindowsManager* Build(engine::GameObject* parent = nullptr);

    void Awake() override;

protected:
    void OnWindowHidden() override;

private:
    void setUpOnce();
    void switchToCodeEntry();
    void okBox(const std::string& text, bool multiLine);
    engine::Task waitForAccount(std::string timeoutText, bool withPanel, bool* ready);
    engine::Task mailCode(std::string address);
    engine::Task recoverByEmail(std::string code);
    engine::Task shareAfterConnecting();
    void share();
    bool inGameScene() const;

    bool buttonIsLock_ = false;
    bool backPushed_ = false;
};
