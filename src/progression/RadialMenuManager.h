#pragma once
// The season wheel (the "earth") of the first menu: a quarter turn per season, season
// index i facing the player at i x 90 degrees. The enter button opens the facing
// season's level map when the season is open (its lock face otherwise). A drag on the
// wheel (WheelDrag) turns it with the finger and then calls NextItem / PreviousItem
// with the angle already turned; the arrow keys do the same on the desktop.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/EventSystem.h"
#include "texts/GameTexts.h"

namespace engine {
class Animation;
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

struct Seasson {
    std::string name;
    int id = 0;  // from 1
};

struct Parts {
    std::string name;
    std::vector<Seasson> Seassons;  // four, one per quarter turn
};

class RadialMenuManager : public engine::Component {
public:
    enum class RotateDirection { Right2Left, Left2Right };
    static constexpr float kNewSeasonDelay = 0.5f;
    static constexpr const char* kComingSoonText = texts::season_wheel::kComingSoon;
    static constexpr const char* kEnterText = texts::season_wheel::kEnter;

    static RadialMenuManager* instance;
    static Seasson currentActiveSeasson;

    // Scene values and references.
    engine::RectTransform* earth = nullptr;
    int partNamber = 1;
    float rotateSpeed = 0.6f;
    engine::AnimationCurve rotateTransation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<engine::Animation*> SeasonKatibeAnimators;
    std::vector<engine::GameObject*> SeasonKatibeGlows;
    std::vector<engine::GameObject*> SeasonDoors;
    // The name plaques: only the facing season's shows (the others stand sideways).
    std::vector<engine::GameObject*> SeasonTitles;
    engine::Animator* EnterButtonLockAndUnlodkAnimator = nullptr;
    engine::Button* ShowLeves = nullptr;
    engine::Text* EnterCaption = nullptr;  // the facing season's name on the enter button

    // State.
    bool rotating = false;
    bool DBv2ComplateAllLevel = false;
    int LastUnlockedSeasonIndex = 0;
    int DisplayingSeasonIndex = 0;
    bool IsEnterSeasonLock = false;
    // Whether the wheel is on screen (the first menu's buttons bring it in and out).
    bool isShown = false;

    // What the enter button opens: the level map, or the challenge list in challenge
    // mode (the first menu fills these).
    std::function<void(int groupID, bool isPlayVFX)> showLevelWindow;
    std::function<void(int groupID, bool isPlayVFX)> showChallengeWindow;
    std::function<bool()> isChallengeMode;
    // Nothing else on screen takes the arrow keys (map, windows, message box).
    std::function<bool()> acceptsKeys;

    void RotateToSeasson();
    void RotateToNewUnloackedSeasson();
    void NextItem(float angle);
    void PreviousItem(float angle);
    void SetConfig(const Seasson& seassonData);
    void LockEnterSeason();
    void UnLockEnterSeason();

    // The season at an index from 0 across the parts; past the last record, a season
    // of its own number (the one after the catalogue).
    Seasson SeasonAt(int index) const;
    // The wheel's angle in whole degrees, 0..359.
    int WheelAngle() const;
    // The drag did not turn far enough: back to where it was.
    void SnapBack(float angle);

    std::vector<Parts> parts;  // from SeassonDataManager when unset

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Task RotateMenu(float turn);
    bool canTurn() const;
    engine::TaskHandle turn_;
};

// On the wheel's hit area: turns the wheel with the finger around its centre.
class WheelDrag : public engine::Component, public engine::IDragHandler {
public:
    static constexpr float kTurnDegrees = 18.f;  // a drag past this turns a season
    static constexpr float kMaxDegrees = 80.f;
    RadialMenuManager* wheel = nullptr;

    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    float turned() const { return turned_; }

private:
    float angleAt(engine::Vec2 p) const;
    bool active_ = false;
    float startRotation_ = 0, pressAngle_ = 0, turned_ = 0;
};
