#pragma once
// The store window: opened by the coin bar and by a charge the wallet cannot pay.
// Opening it during a level pauses the game and closing it resumes it; its closing
// (HiddenWindowCallback) is what settles a charge waiting in the wallet. The store's
// free-coin entries are added to `Entries` by the offers that provide them.
//
// Tree made by Build (sprite names for the painter in quotes):
//   StoreWindow                  this component (stays active)
//     Dim                        "window_dim", full screen, catches presses
//     Panel                      "window_panel" 900 x 1100, slides in from below
//       StoreDeactivateMask      covering object, hidden when the window starts
//       Title                    texts::store::kTitle
//       CoinIcon                 "coin_icon"
//       Balance                  text: the wallet's balance while open
//       Entries                  container of the free-coin entries
//       Close                    "button_close", closes the window
#include <functional>

#include "shell/WindowManger.h"
#include "texts/GameTexts.h"

namespace engine {
class GameObject;
class Text;
class Button;
}  // namespace engine

class StoreWindows : public WindowManger {
public:
    static StoreWindows* instance;

    static constexpr const char* kTitle = texts::store::kTitle;
    static constexpr const char* kGameSceneName = "MainScene";

    engine::GameObject* StoreDeactivateMask = nullptr;
    engine::GameObject* Entries = nullptr;
    engine::Text* BalanceText = nullptr;
    engine::Button* CloseButton = nullptr;

    // What pausing and resuming "the game" means; set by the level scene's builder.
    // Only used while the active scene is the game scene.
    static std::function<void()> PauseGame;
    static std::function<void()> ResumeGame;

    void Show(bool playUISound = true) override;
    void Hide() override;
    void _hide();

    static StoreWindows* Build(engine::GameObject* parent);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static bool InGameScene();
    bool backPushed_ = false;
};
