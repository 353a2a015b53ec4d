/*
 * Runs the turning dish. GoToGame slides it in, StartRotation converts the level's curves into
 * segments that map angle to speed, and Update follows them in a loop. Tiles and gifts are set at
 * a rim angle and parented to the turning container, while Update turns them back by the same
 * amount to keep them upright. For judgement the tiles are sorted around the centre, PatternFinder
 * looks for a run of the second word, and an arc marks it. Angles are in degrees and grow
 * counterclockwise. The session may be null, so methods check it before use.
 */
#include "puzzle/DishScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameUIButtonAllert.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/PatternFinder.h"
#include "puzzle/animation/MyAnimationClass.h"

using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;

namespace {

// A profile value at or below zero would hold the dish still for good; keep it
// creeping forward instead.
constexpr float kMinimumSpeed = 2.f;

// Maps an angle into 0 up to 360; fmod keeps the sign of its input, so -60 needs the added turn to
// become 300.
float Wrap360(float a) {
    float r = std::fmod(a, 360.f);
    return r < 0 ? r + 360.f : r;
}

}  // namespace

float DishScript::SignedAngle(engine::Vec2 a, engine::Vec2 b) {
    // The cross product gives the sine part and the dot product the cosine part, so the vectors
    // need not have unit length. From (1, 0) to (0, 1) the result is 90, and the other way round
    // -90.
    float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Rad2Deg;
    // Keeps the range above -180 up to and including 180, so opposite directions have a single
    // value.
    if (angle <= -180.f) angle += 360.f;
    return angle;
}

void DishScript::Awake() {
    if (!rectTransform) rectTransform = rect();
    // The resting place above the screen follows from the dish's height: 1000 units high gives y =
    // 100 + 1200 = 1300. GoToGame starts there and GoOutOfGame ends there.
    OutPosition = {0, 100 + 1.2f * rectTransform->size().y};
}

engine::Vec2 DishScript::Center() const {
    return MiniDishsSettedPool ? MiniDishsSettedPool->rect().position().xy() : rect()->position().xy();
}

float DishScript::RimRadius() const {
    // Without a target marker the radius is 0, and whatever is placed lands on the centre.
    if (!MiniDishTargetTransform) return 0;
    return engine::Vec2::Distance(MiniDishTargetTransform->position().xy(), Center());
}

engine::Vec2 DishScript::RimPosition(float angle) const {
    const float r = RimRadius();
    // Angle 0 points right and 90 up: with radius 300 around (0, 0), 90 gives (0, 300).
    return Center() + engine::Vec2{std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad)} * r;
}

void DishScript::PlaceOnRim(engine::GameObject* object, float angle) {
    // The position is worked out in the same space as Center, so it is set before the object joins
    // the container. From then on the container's turning carries it.
    object->rect().SetPosition(RimPosition(angle));
    object->SetActive(true);
    object->SetParent(MiniDishsSettedPool, true);
}

// ---- arrival and departure ----

void DishScript::GoToGame() {
    rectTransform->SetAnchoredPosition(OutPosition);
    // Rotation starts only in the callback, once the slide has finished; until then the motion
    // profile has not been built.
    MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(rectTransform, {0, 0}, 1.f, LoadDish,
                                                              [this] {
                                                                  IsDishReady = true;
                                                                  StartRotation();
                                                              }),
                          this);
}

void DishScript::GoOutOfGame(std::function<void()> callback) {
    rectTransform->SetAnchoredPosition({0, 0});
    MyAnimationClass::Run(
        MyAnimationClass::MoveRectTransform(rectTransform, OutPosition, 0.45f, GetOutDish, std::move(callback)), this);
}

void DishScript::PauseRotation() { isAllowedRotate = false; }

void DishScript::ContinueRotation() {
    // A resume is ignored while no segment is selected. StartRotation reads the pause state
    // itself, so nothing is lost when the game resumes during the slide.
    if (curentEulerCurveIndex >= 0) isAllowedRotate = true;
}

// ---- the motion profile ----

void DishScript::StartRotation() {
    float sum = 0;
    for (const auto& c : curves) sum += c.AvgOfKeysValues();
    avrageTimeDistance = curves.empty() ? 0.f : sum / static_cast<float>(curves.size()) * multipleConstant;

    eulerCurves.clear();
    for (const auto& c : curves) {
        EulerRotateCurve e(c.rotationDir);
        for (const auto& k : c.animationCurve.keys) {
            CurveKeyframe p;
            // Key times are fractions of a turn and become signed angles: 0.5 turns into 180, or
            // -180 when the sign is negative. The values become speeds in degrees per second.
            p.time = k.time * 360.f * e.RotateDirBySign;
            p.value = k.value * multipleConstant;
            e.AnimationCurve.keys.push_back(p);
        }
        // A negative sign reverses the order, so keys 0, 0.5, 1 become 0, -180, -360 and must be
        // sorted to -360, -180, 0. SelectNextSegment relies on the far end being first or last.
        std::sort(e.AnimationCurve.keys.begin(), e.AnimationCurve.keys.end(),
                  [](const CurveKeyframe& a, const CurveKeyframe& b) { return a.time < b.time; });
        eulerCurves.push_back(std::move(e));
    }
    if (eulerCurves.empty()) {
        engine::Log::Error("DishScript: the level has no rotation profile; the dish stays still");
        return;
    }
    SelectNextSegment();
    // A game paused while the dish slid in stays paused until it is resumed.
    GameManager* gm = session.get();
    isAllowedRotate = !(gm && gm->gameIsPaused);
}

void DishScript::SelectNextSegment() {
    // Past the last segment the index returns to 0, so the profile repeats for as long as the dish
    // turns. Callers must make sure that eulerCurves is not empty, since the result is used as an
    // index at once.
    curentEulerCurveIndex = curentEulerCurveIndex + 1;
    if (curentEulerCurveIndex >= static_cast<int>(eulerCurves.size()) || curentEulerCurveIndex < 0)
        curentEulerCurveIndex = 0;
    const EulerRotateCurve& segment = eulerCurves[static_cast<size_t>(curentEulerCurveIndex)];

    curentEulerCurve = engine::AnimationCurve();
    // Segment angles are relative, so they are shifted to where the dish stands now. From 90, keys
    // -360, -180, 0 become -270, -90, 90, and the target is the first one, -270.
    for (const auto& p : segment.AnimationCurve.keys) curentEulerCurve.AddKey(_curentAngle + p.time, p.value);
    curentEulerCurve.SetAutoTangents();

    if (curentEulerCurve.length() == 0) {
        // With no keys the target equals the current angle, so the next Update finds the segment
        // ended and moves on.
        _targetAngle = _curentAngle;
        return;
    }
    _targetAngle =
        segment.RotateDirBySign > 0 ? curentEulerCurve[curentEulerCurve.length() - 1].time : curentEulerCurve[0].time;
}

void DishScript::Update() {
    if (!isAllowedRotate) return;
    GameManager* gm = session.get();
    const float dt = engine::Time::deltaTime();

    // 1. The countdown (it may stop the dish: a time-out pauses the game).
    if (gm) gm->UpdateGameTimer(dt);

    // The flag is tested a second time because the timer call above can clear it, and the dish
    // must not turn in the frame of a time-out.
    if (isAllowedRotate && !eulerCurves.empty()) {
        // 2. Turn toward the segment's end.
        const float w = std::max(curentEulerCurve.Evaluate(_curentAngle), kMinimumSpeed);
        _oldFrameAngle = _curentAngle;
        _curentSpeed = w * dt;
        const float gap = _targetAngle - _curentAngle;
        // The step is capped by the remaining gap: at 60 degrees per second and a frame of 1/60 s
        // the step is 1 degree, but with 0.5 left it is 0.5. A long frame cannot overshoot the
        // target.
        const float step = std::min(std::fabs(gap), w * dt);
        _curentAngle += gap >= 0 ? step : -step;

        // 3. and 4. The container turns; what sits on it stays upright.
        MiniDishsSettedPool->rect().SetLocalRotation(_curentAngle);
        if (DishPlate) DishPlate->rect().SetLocalRotation(_curentAngle);
        // The opposite of this frame's turn: moving from 10 to 12 gives -2 for everything riding
        // on the container. It is added to their own rotation, so a tilt they already had is kept.
        const float counter = _oldFrameAngle - _curentAngle;
        if (gm)
            for (MiniDishScript* md : gm->MiniDishsOnDish)
                md->rect()->SetLocalRotation(md->rect()->localRotation() + counter);
        if (gm)
            for (MiniDishScript* md : gm->PoochMiniDishes)
                md->rect()->SetLocalRotation(md->rect()->localRotation() + counter);
        for (engine::GameObject* gift : SettedGifts)
            gift->rect().SetLocalRotation(gift->rect().localRotation() + counter);

        // 5. A broken index is reported and mended.
        if (curentEulerCurveIndex < 0 || curentEulerCurveIndex >= static_cast<int>(eulerCurves.size())) {
            // The broken value is kept for the report, because SelectNextSegment overwrites the
            // index. The mending must also come before the segment lookup below.
            const int bad = curentEulerCurveIndex;
            SelectNextSegment();
            GameAnalytics::SaveErrorMessage("DishScript", "Update",
                                            "curentEulerCurveIndex is not Currect: " + std::to_string(bad),
                                            "Level: " + (gm ? gm->currentGroupName : std::string()) + " - " +
                                                (gm ? gm->currentLevelName : std::string()));
        }

        // 6. End of the segment.
        const EulerRotateCurve& segment = eulerCurves[static_cast<size_t>(curentEulerCurveIndex)];
        // Right ends when the angle has come down to the target, the other direction when it has
        // risen to it. Equality counts as ended, because the capped step lands on the target.
        const bool ended =
            segment.RotationDir == RotationDir::Right ? _targetAngle >= _curentAngle : _targetAngle <= _curentAngle;
        if (ended) SelectNextSegment();
    }

    // 7. A time-out reported in the frame of a timer reset is ignored; the window ends here.
    if (gm) gm->TimerToReseting = false;
}

// ---- placing on the rim ----

void DishScript::SetGift(float angle) {
    // With no gift left to place the call does nothing; each gift moves from UnSettedGifts to
    // SettedGifts once and is not drawn again.
    if (UnSettedGifts.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(UnSettedGifts.size()));
    engine::GameObject* gift = UnSettedGifts[static_cast<size_t>(pick)];
    gift->rect().SetPosition(RimPosition(angle));
    gift->SetActive(true);
    // The animation starts a second later, when the gift may already be gone, so the delayed
    // action holds a checked reference instead of the bare pointer.
    engine::ObjectRef<engine::GameObject> ref(gift);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(1.f,
                                                        [ref] {
                                                            if (!ref.usable()) return;
                                                            if (auto* a = ref->GetComponent<engine::Animator>())
                                                                a->SetTrigger("start");
                                                        }),
                          this);
    gift->SetParent(MiniDishsSettedPool, true);
    UnSettedGifts.erase(UnSettedGifts.begin() + pick);
    // From here on Update counter-rotates the gift along with the tiles.
    SettedGifts.push_back(gift);
}

void DishScript::SetPoochMiniDishInAngle(MiniDishScript* md, float angle) {
    GameManager* gm = session.get();
    // Without a session the tile keeps its own width as the side of the square.
    const float side = gm ? gm->MiniDishNormalizedSize : md->rect()->size().x;
    md->rect()->SetSize({side, side});
    md->IsPoochMD = true;
    int index = 0;
    engine::Sprite chocolate;
    // Without chocolate sprites the tile is still made, with index 0 and a default-constructed
    // sprite.
    if (gm && !gm->ChoclatesSprites.empty()) {
        index = engine::Random::Range(0, static_cast<int>(gm->ChoclatesSprites.size()));
        chocolate = gm->ChoclatesSprites[static_cast<size_t>(index)];
    }
    md->MakePooch(index, chocolate);
    // The tile is put on the rim before the board hears of it, so its position is already valid
    // when it is registered. Preset tiles follow the same order, but are registered with
    // PlacePreset.
    PlaceOnRim(md->gameObject(), angle);
    if (gm) gm->board.PlaceEmpty(md);
}

void DishScript::SetPresettMDMiniDishInAngle(MiniDishScript* md, const PreSettedMD& preSettedMD) {
    md->IsPressetedMD = true;
    PlaceOnRim(md->gameObject(), static_cast<float>(preSettedMD.angle));
    if (GameManager* gm = session.get()) gm->board.PlacePreset(md);
}

// ---- circular order and judgement ----

std::vector<MiniDishScript*> DishScript::getMDInDishInRotateOrder() {
    GameManager* gm = session.get();
    if (!gm) return {};
    // A copy is sorted, so the session's own list keeps its order; the angles, however, are
    // written into the shared tiles.
    std::vector<MiniDishScript*> tiles = gm->MiniDishsOnDish;
    // Fewer than four tiles come back in list order, without their angles being refreshed.
    if (tiles.size() < 4) return tiles;
    const engine::Vec2 centre = Center();
    for (MiniDishScript* md : tiles) md->Direction = md->rect()->position().xy() - centre;
    const engine::Vec2 first = tiles.front()->Direction;
    for (size_t i = 0; i < tiles.size(); ++i) {
        MiniDishScript* md = tiles[i];
        // Angles run counterclockwise from the first tile, which stays at 0. With the first at 90,
        // a tile at 180 gets 90 and one at 30 gets -60, wrapped to 300, so the order is 90, 180,
        // 30.
        md->SignedAngleFromFirstMiniDishToThis = i == 0 ? 0.f : Wrap360(SignedAngle(first, md->Direction));
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](const MiniDishScript* a, const MiniDishScript* b) {
        return a->SignedAngleFromFirstMiniDishToThis < b->SignedAngleFromFirstMiniDishToThis;
    });
    return tiles;
}

void DishScript::removeAllCorrectLines() {
    // Arcs are reused: each is reset, hidden and handed back to circularFrames, from which
    // drawLineBetwenListMDs takes them. Without this the supply would run out after a few moves.
    for (engine::Image* arc : UsedcircularFrames) {
        arc->rect()->SetLocalRotation(0);
        arc->fillAmount = 0;
        arc->gameObject()->SetActive(false);
        circularFrames.push_back(arc);
    }
    UsedcircularFrames.clear();
    if (wrongLine) wrongLine->fillAmount = 0;
}

// Judges the dish after a move. True is returned only when the last tile is down and the run
// spells the whole second word. With tiles still to come a partial run is drawn without a verdict;
// a finished but wrong dish raises the undo alert.
bool DishScript::drawCorrectLines(bool isLastMD) {
    // Old lines go before the early return, so a dish with two tiles or fewer shows none.
    removeAllCorrectLines();
    GameManager* gm = session.get();
    if (!gm || gm->MiniDishsOnDish.size() <= 2) return false;

    const auto ordered = getMDInDishInRotateOrder();
    const auto run = PatternFinder::findAllTruePatternsInLessThan6MDs(ordered, gm->CurentStep.SecondWord);
    if (run) {
        drawLineBetwenListMDs(run->pattern);
        if (!isLastMD) return false;
        if (run->patternStr == gm->CurentStep.SecondWord) {
            // The arc may not have been drawn, for instance when none was free, so the list is
            // checked before the colouring.
            if (!UsedcircularFrames.empty()) UsedcircularFrames.front()->color = engine::Color(0, 1, 0, 1);
            return true;
        }
    } else {
        if (!isLastMD) return false;
        if (wrongLine) wrongLine->fillAmount = 1;
    }
    if (gm->UndoAllert) gm->UndoAllert->ShowAllert(0);
    return false;
}

void DishScript::drawLineBetwenListMDs(const std::vector<MiniDishScript*>& MDs) {
    if (MDs.size() < 3 || circularFrames.empty()) return;
    const engine::Vec2 centre = Center();
    // The dish has turned since the directions were last stored, so they are measured again from
    // the present positions.
    for (MiniDishScript* md : MDs) md->Direction = md->rect()->position().xy() - centre;
    const engine::Vec2 up{0, 1};
    // Measured from straight up, so a first tile at the right of the centre gives -90. It becomes
    // the rotation at which the arc starts.
    const float c = SignedAngle(up, MDs.front()->Direction);
    const float s1 = SignedAngle(MDs.front()->Direction, MDs[1]->Direction);
    const float s2 = SignedAngle(MDs.front()->Direction, MDs.back()->Direction);
    // The second tile shows which way round the run goes, because first and last alone fit two
    // arcs. Offsets 60 and 120 from the first give counterclockwise. Offsets 170 and 240 read as
    // 170 and -120; the second tile then looks farther than the last, so the sign of the last is
    // used instead, again counterclockwise.
    const bool cw = std::fabs(s1) > std::fabs(s2) ? (s2 > 0) : !(s1 > 0);
    float span;
    // A signed angle covers at most half a turn, so a run that goes the long way round takes the
    // rest of the circle: s2 = -120 counterclockwise spans 360 - 120 = 240, a fill of two thirds.
    if (cw && s2 > 0)
        span = 360.f - s2;
    else if (!cw && s2 < 0)
        span = 360.f + s2;
    else
        span = std::fabs(s2);

    engine::Image* arc = circularFrames.front();
    circularFrames.erase(circularFrames.begin());
    arc->gameObject()->SetActive(true);
    arc->color = engine::Color::white();
    arc->rect()->SetRotation(c);
    arc->fillClockwise = cw;
    arc->fillAmount = span / 360.f;
    UsedcircularFrames.push_back(arc);
}
