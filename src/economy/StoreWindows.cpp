/*
 * Runs the store window: its coin balance, its free-coin entries, and pausing the game behind it.
 * Build makes the tree and wires the fields. Show pushes a back action, pauses the game scene and
 * refreshes the balance before opening; Update then keeps the number current. Closing goes through
 * Hide from the button, or straight to _hide from the back key, and both resume the game.
 */
#include "economy/StoreWindows.h"

#include <string>

#include "economy/CoinManager.h"
#include "economy/FreeCoinButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"
#include "shell/WindowFrame.h"

StoreWindows* StoreWindows::instance = nullptr;
// Either hook may be unset, so callers test it first. The native advertisement panel uses the same
// pair.
std::function<void()> StoreWindows::PauseGame;
std::function<void()> StoreWindows::ResumeGame;

bool StoreWindows::InGameScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == kGameSceneName;
}

void StoreWindows::Awake() {
    // The first store window keeps the place.
    if (!instance) PublishAs(instance);
    WindowManger::Awake();
}

void StoreWindows::Start() {
    // Build leaves the mask active over the panel area; it is switched off here before the store
    // is used.
    if (StoreDeactivateMask) StoreDeactivateMask->SetActive(false);
}

void StoreWindows::Update() {
    if (!BalanceText || !IsOpened || !CoinManager::instance) return;
    const std::string shown = std::to_string(CoinManager::instance->Coin());
    // Compares first, so the text is set only when the balance has changed, not on every frame.
    if (BalanceText->text() != shown) BalanceText->SetText(shown);
}

void StoreWindows::Show(bool playUISound) {
    // An open window ignores another Show, which would otherwise push a second back action and
    // pause the game again.
    if (IsOpened) return;
    // The stack outlives the scene: the action of a window that is gone does nothing.
    engine::ObjectRef<StoreWindows> self(this);
    OnBackEventListener::PushAction([self] {
        StoreWindows* window = self.get();
        if (window && !window->isDestroying()) window->_hide();
    });
    backPushed_ = true;
    if (InGameScene() && PauseGame) PauseGame();
    if (BalanceText && CoinManager::instance) BalanceText->SetText(std::to_string(CoinManager::instance->Coin()));
    WindowManger::Show(playUISound);
}

void StoreWindows::Hide() {
    if (!IsOpened) return;
    // The button's route must remove the pushed action itself; left on the stack, it would use up
    // a later press of the back key.
    if (backPushed_) OnBackEventListener::PopAction("StoreWindows");
    _hide();
}

void StoreWindows::_hide() {
    // Reached from Hide() or from the back key, which has popped the action already.
    backPushed_ = false;
    // Keeps a late call on a closed window from resuming a game that something else has paused.
    if (!IsOpened) return;
    if (InGameScene() && ResumeGame) ResumeGame();
    WindowManger::Hide();
}

StoreWindows* StoreWindows::Build(engine::GameObject* parent) {
    // Holds the batch open until the content, mask, entries and texts are all assigned.
    engine::AwakeBatch batch;
    const WindowFrame frame = MakeWindowFrame("StoreWindow", parent, {900, 1100});
    engine::GameObject* root = frame.root;
    engine::GameObject* dim = frame.dim;
    engine::GameObject* panel = frame.panel;

    auto* mask = engine::GameObject::Create("StoreDeactivateMask", panel);
    mask->rect().SetSizeDelta({900, 1100});
    auto* maskImage = mask->AddComponent<engine::Image>();
    maskImage->color = engine::Color(0, 0, 0, 0.35f);

    auto* title = engine::GameObject::Create("Title", panel);
    title->rect().SetSizeDelta({700, 110});
    title->rect().SetAnchoredPosition({0, 450});
    auto* titleText = title->AddComponent<engine::RtlText>();
    titleText->SetText(kTitle);
    titleText->SetFontSize(64);
    titleText->SetBold(true);
    titleText->raycastTarget = false;

    auto* coinIcon = engine::GameObject::Create("CoinIcon", panel);
    coinIcon->rect().SetSizeDelta({90, 90});
    coinIcon->rect().SetAnchoredPosition({110, 300});
    auto* coinImage = coinIcon->AddComponent<engine::Image>();
    coinImage->sprite = engine::Sprite::Create("coin_icon", 90, 90);
    coinImage->raycastTarget = false;

    auto* balance = engine::GameObject::Create("Balance", panel);
    balance->rect().SetSizeDelta({260, 90});
    balance->rect().SetAnchoredPosition({-60, 300});
    auto* balanceText = balance->AddComponent<engine::Text>();
    balanceText->SetFontSize(56);
    balanceText->raycastTarget = false;

    auto* entries = engine::GameObject::Create("Entries", panel);
    // The entries area spans -340 to 220 in height, between the close button's top at -380 and the
    // balance's lower edge at 255.
    entries->rect().SetSizeDelta({800, 560});
    entries->rect().SetAnchoredPosition({0, -60});

    auto* close = engine::GameObject::Create("Close", panel);
    close->rect().SetSizeDelta({320, 120});
    close->rect().SetAnchoredPosition({0, -440});
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->sprite = engine::Sprite::Create("button_close", 320, 120);
    auto* closeButton = close->AddComponent<engine::Button>();

    auto* window = root->AddComponent<StoreWindows>();
    window->SetContent(panel, dim);
    window->StoreDeactivateMask = mask;
    window->Entries = entries;
    FreeCoinButton::AddStoreEntries(entries);
    window->BalanceText = balanceText;
    window->CloseButton = closeButton;
    // The raw pointer is enough here, because the button sits in the window's own tree and goes
    // away with it.
    closeButton->onClick.AddListener([window] {
        SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
        window->Hide();
    });
    return window;
}
