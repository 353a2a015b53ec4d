/*
 * Fills a level canvas with the coin bar, the price badges, the outcome and shop windows and the
 * native advertisements, then connects the store to the level's pause. The coin bar is built first
 * so that it lies beneath the windows until something lifts it.
 */
#include "progression/ResultWindows.h"

#include "economy/CoinBar.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/NativeAds.h"
#include "economy/SetCoinBarNumber.h"
#include "economy/StoreWindows.h"
#include "engine/core/GameObject.h"
#include "progression/ChallengeWinnerWindowManager.h"
#include "progression/ChanceWindowManager.h"
#include "progression/LossWindowManager.h"
#include "progression/MDBWindowManager.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/GameManager.h"

namespace ResultWindows {

void BuildResultWindows(engine::GameObject* canvas) {
    // The presence of "WinnerWindow" stands for the whole set, so a second call on the same canvas
    // adds nothing.
    if (!canvas || canvas->Find("WinnerWindow")) return;  // once per scene
    CoinBar::Build(canvas, {kCoinBarX, kCoinBarY});

    struct Badge {
        const char* path;
        SetCoinBarNumber::type type;
    };
    // A level may lack some of these buttons; a missing one is skipped, and one that already has a
    // "PriceBadge" keeps it.
    for (const Badge& badge :
         {Badge{"HelpWordButton", SetCoinBarNumber::type::Help}, Badge{"UndoButton", SetCoinBarNumber::type::Undo},
          Badge{"ResetTimerButton", SetCoinBarNumber::type::ResetTimer}})
        if (engine::GameObject* button = canvas->Find(badge.path))
            if (!button->Find("PriceBadge")) SetCoinBarNumber::AddTo(button, badge.type);

    WinnerWindowManager::Build(canvas);
    ChallengeWinnerWindowManager::Build(canvas);
    LossWindowManager::Build(canvas);
    ChanceWindowManager::Build(canvas);
    MDBWindowManager::Build(canvas);
    StoreWindows::Build(canvas);
    // The store's free-coin entry opens the free-coin window, which opens the wheel.
    FreeCoinWindows::Build(canvas);
    LuckyWheelWindowsManager::Build(canvas);
    // Native advertisements: the banner under the result windows, the special offer.
    NativeADPanelManager::Build(canvas);
    NativeButtonBannerAD::Attach(NativeButtonBannerAD::BuildBanner(canvas),
                                 NativeButtonBannerAD::BuildButton(canvas, {-450, 560}));

    // The level is looked up when the store calls, not captured here. These hooks are static and
    // can outlast the scene, so a captured pointer could dangle.
    StoreWindows::PauseGame = [] {
        if (GameManager::instance) GameManager::instance->PauseGame();
    };
    StoreWindows::ResumeGame = [] {
        if (GameManager::instance) GameManager::instance->ResumeGame();
    };
}

}  // namespace ResultWindows
