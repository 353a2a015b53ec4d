#pragma once
// The rate window: rate the game (the store's rating page), later, or never. It opens
// when the level session asks, and on its own as a level opens once 10 levels are won,
// and again 30 won levels after each "later"; after "rate" or "never" it never opens
// again.
#include <string>

#include "progression/ResultWindow.h"
#include "puzzle/GameWindows.h"
#include "texts/GameTexts.h"

class RateUsWindowManager : public ResultWindow, public IRateUsWindowManager {
public:
    // Levels won (completed) at which the window is next offered.
    static constexpr const char* kNextOfferKey = "zerafin.rate.nextOffer";
    static constexpr int kFirstOffer = 10;
    static constexpr int kAfterLater = 30;
    static constexpr const char* kMessage = texts::rate::kMessage;

    static RateUsWindowManager* instance;

    engine::Button* RateButton = nullptr;
    engine::Button* LaterButton = nullptr;
    engine::Button* NeverButton = nullptr;

    void Show(GameCallback onDoneClick, GameCallback onLoaterClick) override;

    // Due now: not rated or refused, and enough levels won.
    static bool Due();
    // Levels completed in the player's profile.
    static int Wins();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnWindowShown() override;
    void OnWindowHidden() override;

private:
    GameCallback done_, later_;
};
