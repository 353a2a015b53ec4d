/*
 * Creates the online services and the profile overlay, and runs the account check at start-up.
 * Install puts the service components on objects that survive scene changes, and StartUpCheck
 * installs them first if needed, then probes the connection and either starts the account check or
 * leaves it to the connected subscribers. InstallProfileWindow separately builds the overlay with
 * the profile window, the message receiver and, if asked, the account button.
 */
#include "online/OnlineServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/InAppMessages.h"
#include "online/InternetChecker.h"
#include "online/OnlineRemoteConfigSource.h"
#include "online/ProfileWindowsManager.h"
#include "online/RemoteConfig.h"
#include "online/RestClientHandler.h"
#include "texts/GameTexts.h"

namespace {

// The account button belongs to the first menu: it hides while the preloader's logo
// covers the menu and while a level is played, where it would sit over the word.
class FirstMenuOnly : public engine::Component {
public:
    // The button to show or hide. This component sits on the overlay and not on the button, so it
    // is not switched off along with it.
    engine::GameObject* target = nullptr;
    void Update() override {
        if (!target) return;
        // With no FirstMenuPageShown callback set, the two scene tests decide alone.
        const bool show = engine::SceneManager::GetSceneByName("FirstMenu") != nullptr &&
                          engine::SceneManager::GetSceneByName("PreLoader") == nullptr &&
                          (!OnlineServices::FirstMenuPageShown || OnlineServices::FirstMenuPageShown());
        // SetActive is called only when the state differs, not on each frame.
        if (target->activeSelf() != show) target->SetActive(show);
    }
};

}  // namespace

void OnlineServices::Install(bool remoteConfig) {
    // A repeated call changes nothing once the three services exist, so a later call with
    // remoteConfig true does not add the remote configuration.
    if (IsInstalled()) return;
    auto* go = engine::GameObject::Create("OnlineServices");
    engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<RestClientHandler>();
    go->AddComponent<InternetChecker>();
    auto* gate = engine::GameObject::Create("ICPManager");
    engine::SceneManager::DontDestroyOnLoad(gate);
    gate->AddComponent<ICPManager>();
    go->AddComponent<GameServiceClient>();
    if (remoteConfig) {
        // The source is set before the component is added, so it is in place from the component's
        // first callback. An existing RemoteConfig is kept and only gets the source.
        RemoteConfig::SetSource(&OnlineRemoteConfigSource::Shared());
        if (!RemoteConfig::instance) go->AddComponent<RemoteConfig>();
    }
}

// ICPManager and RemoteConfig are not part of the test. StartUpCheck relies on it before using
// InternetChecker::instance without a null check.
bool OnlineServices::IsInstalled() {
    return RestClientHandler::instance && InternetChecker::instance && GameServiceClient::instance;
}

void OnlineServices::StartUpCheck(std::function<void(bool)> answered) {
    if (!IsInstalled()) Install();
    // The final false leaves State to the checker's own loop, whose change to Connected is what
    // runs the subscriber added below.
    InternetChecker::instance->IsInternetConnection(
        [answered](bool online) {
            if (answered) answered(online);
            // Both instances are looked up after answered has run, since that callback may have
            // removed them.
            GameServiceClient* account = GameServiceClient::instance;
            if (!account || !InternetChecker::instance) return;
            if (online) {
                account->StartUpServerChecking();
            } else {
                // The account check waits for the next time the device comes online. The lambda
                // captures nothing and looks the client up again, because it may be gone by then.
                InternetChecker::instance->InternetConnectedCallback.Add(GameServiceClient::kStartUpKey, [] {
                    if (GameServiceClient::instance) GameServiceClient::instance->StartUpServerChecking();
                });
            }
        },
        false);
}

void OnlineServices::InstallProfileWindow(bool withButton) {
    // The first call decides: a later one with a different withButton has no effect.
    if (ProfileWindowsManager::instance) return;
    auto* overlay = engine::GameObject::Create("OnlineOverlay");
    engine::SceneManager::DontDestroyOnLoad(overlay);
    overlay->rect().Stretch();
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 900;  // over the game, under the message box
    engine::GameObject* bullet = nullptr;
    if (withButton) {
        auto* b = engine::GameObject::Create("ProfileButton", overlay);
        // Both anchors are the parent's top left corner, so the position below is measured from
        // there: 95 to the right and 300 down.
        b->rect().SetAnchors({0.f, 1.f}, {0.f, 1.f});
        b->rect().SetSizeDelta({150.f, 150.f});
        b->rect().SetAnchoredPosition({95.f, -300.f});
        // In the first menu's layer, under its windows.
        b->AddComponent<engine::Canvas>()->sortingOrder = 50;
        b->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_orange", 150.f, 150.f);
        b->AddComponent<engine::Button>()->onClick.AddListener([] { ProfileWindowsManager::Show(); });
        auto* t = engine::GameObject::Create("Caption", b);
        t->rect().SetSizeDelta({140.f, 120.f});
        auto* text = t->AddComponent<engine::RtlText>();
        text->SetFontSize(38);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->color = engine::Color::white();
        // The caption lies over the button and must not take the taps meant for it; the same goes
        // for the bullet.
        text->raycastTarget = false;
        text->SetText(texts::account::kAccountButton);
        // Lit while there are unread messages.
        bullet = engine::GameObject::Create("AlertBullet", b);
        bullet->rect().SetSizeDelta({50.f, 50.f});
        bullet->rect().SetAnchoredPosition({52.f, 52.f});
        auto* dot = bullet->AddComponent<engine::Image>();
        dot->sprite = engine::Sprite::Create("alert_bullet", 50.f, 50.f);
        dot->raycastTarget = false;
        // Starts dark; the receiver gets it in alertBullets below and switches it from there.
        bullet->SetActive(false);
        overlay->AddComponent<FirstMenuOnly>()->target = b;
    }
    ProfileWindowsManager::Build(overlay);
    auto* receiver =
        engine::GameObject::Create("InAppMessageDetaReceiver", overlay)->AddComponent<InAppMessageDetaReceiver>();
    // When no message window exists yet, the receiver makes it under this overlay, which outlives
    // scene changes.
    receiver->windowParent = overlay;
    // Without the button there is no bullet to register, but the receiver is created all the same.
    if (bullet) receiver->alertBullets.push_back(bullet);
}
