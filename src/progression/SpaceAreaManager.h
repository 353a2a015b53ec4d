#pragma once
// The first menu's main buttons around the season wheel: "start" brings the wheel in
// (clip "SpaceNavigationComeIn") and shrinks the store and free-coin buttons; Back (or
// the close button) takes it out again ("SpaceNavigationComeOut") and grows them.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "puzzle/animation/MyAnimationCurve.h"

namespace engine {
class Animation;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class SpaceAreaManager : public engine::Component {
public:
    static constexpr float kWindowDelay = 0.18f;
    static SpaceAreaManager* instance;

    engine::RectTransform* FreeCoinButton = nullptr;
    engine::RectTransform* StoreButton = nullptr;
    MyAnimationCurve SpaceTransation;
    engine::Vec2 MainScale{1.8f, 1.8f};
    engine::Vec2 EnterGameScale{0.f, 0.f};
    engine::Animation* SpaceAreaAnimation = nullptr;
    // The wheel's panel and the main buttons' panel: only the one on screen takes
    // presses (the clips fade them).
    engine::CanvasGroup* SpaceGroup = nullptr;
    engine::CanvasGroup* MainGroup = nullptr;

    // The two windows the round buttons open (the first menu fills them).
    std::function<void()> openStore;
    std::function<void()> openFreeCoin;

    void OpenEarth();
    void ShowNewUnlockedSeasson();
    void OnClickStartGame(bool isPlayVFX);
    void OnClickCloseGame();
    void OnClickBackToUp();
    void OnClickStore();
    void OnClickFreeCoin();

    // The wheel is in (from start until it goes out again).
    bool IsEarthOpen() const { return earthOpen_; }

    void Awake() override;

private:
    void clickCloseGame();
    void enterWheel(const char* clip);
    void scaleButtons(engine::Vec2 scale, bool animate);
    void setWheelInput(bool wheel);
    bool earthOpen_ = false;
    bool windowPending_ = false;
};
