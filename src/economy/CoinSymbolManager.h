#pragma once
// The flying-coin panel: a grant pops a coin at the screen centre, flies it onto the
// coin bar, counts "+N" up and then commits the grant (HideCallback) while the panel
// drifts up and fades. IsStopd is false from Show until the panel has settled again;
// the win windows wait for it between their grants.
//
// Lives on an object that stays active (the panel itself is switched on and off), so
// its frame tasks survive the panel being hidden.
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "puzzle/animation/MyAnimationCurve.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class RtlText;
}  // namespace engine

class CoinSymbolManager : public engine::Component {
public:
    static CoinSymbolManager* inctanse;
    // True while no flying-coin animation runs (and none waits its turn).
    static bool IsStopd;

    // ---- scene references ----
    engine::GameObject* CoinPartical = nullptr;
    MyAnimationCurve CoinIcon;  // obj: the flying icon; Speed: each phase
    engine::RectTransform* CenterPositon = nullptr;
    engine::RtlText* TextNumber = nullptr;
    engine::Canvas* CoinPanelCanvas = nullptr;
    engine::Button* CoinPanelButton = nullptr;
    engine::GameObject* Panel = nullptr;  // the panel that pops and fades

    // Taken from the icon and the panel when it starts.
    engine::RectTransform* coinRectTransform = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    // Runs once when the panel starts to hide; holds the commit of the grant.
    std::function<void()> HideCallback;

    // Sorting orders of the coin bar's canvas at rest and while a coin flies. At rest
    // the bar shares its scene's layer (windows opened later cover it); a flying
    // coin is lifted above every window.
    int restingSortingOrder = 0;
    static constexpr int kFlyingOrder = 100;

    // Shows the grant of coinNumber coins; hideCallback commits it. A grant made
    // while another is on the panel waits for it (see the source).
    void Show(int coinNumber, std::function<void()> hideCallback);
    void Hide();
    void _hide();

    // Grants shown or waiting, the current one included.
    int PendingCount() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Grant {
        int coin = 0;
        std::function<void()> callback;
    };

    void begin(Grant grant);
    engine::Task showSequence(int coinNumber);
    engine::Task hideSequence();
    void runHideCallback();
    void settle();
    void flush();
    void takeComponents();

    std::deque<Grant> waiting_;
    bool running_ = false;
    engine::TaskHandle sequence_;
};
