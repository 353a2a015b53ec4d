#pragma once
// The turning plate at the centre of the game screen. It turns by the level's motion
// profile (segment after segment, then from the first again), runs the level
// countdown in its frame update, places gifts, empty tiles and preset tiles on its
// rim, orders its tiles around the circle and draws the arcs over the tiles that
// already spell part of the answer.
//
// Angles are degrees, counter-clockwise positive, 0 when the dish is created. The
// turning container (MiniDishsSettedPool) carries every tile, empty tile, gift and
// arc on the dish; the landing point (MiniDishTargetTransform) does not turn.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/AnimationCurve.h"
#include "puzzle/catalogue/Step.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class GameManager;
class MiniDishScript;

class DishScript : public engine::Component {
public:
    static constexpr float multipleConstant = 200.f;

    // The level's session, handed over by the scene builder.
    engine::ObjectRef<GameManager> session;

    // ---- scene references ----
    engine::RectTransform* rectTransform = nullptr;
    engine::GameObject* MiniDishsSettedPool = nullptr;
    engine::RectTransform* MiniDishTargetTransform = nullptr;
    engine::GameObject* DishPlate = nullptr;  // the tray picture, turning with the dish
    std::optional<engine::AnimationCurve> LoadDish;
    std::optional<engine::AnimationCurve> GetOutDish;
    std::vector<engine::GameObject*> UnSettedGifts;
    std::vector<engine::GameObject*> SettedGifts;
    std::vector<engine::Image*> circularFrames;
    std::vector<engine::Image*> UsedcircularFrames;
    engine::Image* wrongLine = nullptr;

    // ---- state ----
    engine::Vec2 OutPosition;
    bool IsDishReady = false;
    std::vector<RotateCurve> curves;
    std::vector<EulerRotateCurve> eulerCurves;
    int curentEulerCurveIndex = -1;
    engine::AnimationCurve curentEulerCurve;
    float _targetAngle = 0;
    float _curentAngle = 0;
    float _oldFrameAngle = 0;
    float _curentSpeed = 0;
    float avrageTimeDistance = 0;
    bool isAllowedRotate = false;

    void GoToGame();
    void GoOutOfGame(std::function<void()> callback);
    void PauseRotation();
    void ContinueRotation();
    void StartRotation();

    void SetGift(float angle);
    void SetPoochMiniDishInAngle(MiniDishScript* miniDishScript, float angle);
    void SetPresettMDMiniDishInAngle(MiniDishScript* miniDishScript, const PreSettedMD& preSettedMD);

    bool drawCorrectLines(bool isLastMD);
    void removeAllCorrectLines();
    std::vector<MiniDishScript*> getMDInDishInRotateOrder();
    void drawLineBetwenListMDs(const std::vector<MiniDishScript*>& MDs);

    // World position of rim angle `angle` (degrees, in the dish's own frame at angle 0).
    engine::Vec2 RimPosition(float angle) const;
    engine::Vec2 Center() const;
    float RimRadius() const;

    void Awake() override;
    void Update() override;

    // Signed angle from a to b, counter-clockwise positive, in (-180, 180].
    static float SignedAngle(engine::Vec2 a, engine::Vec2 b);

private:
    void SelectNextSegment();
    void PlaceOnRim(engine::GameObject* object, float angle);
};
