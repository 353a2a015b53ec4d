/*
 * Turns the season wheel by quarters and keeps the enter button in step with the season facing the
 * player. Awake works out the last unlocked season, and NextItem, PreviousItem and SnapBack start
 * RotateMenu for the animated turns. SetConfig carries the chosen season to the lock face,
 * caption, title and press action. WheelDrag moves the wheel directly under the finger and on
 * release passes on the angle already turned, so the animation covers just the rest. Both classes
 * share the rotating flag, which holds off new turns, drags and presses while a turn runs.
 */
#include "progression/RadialMenuManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/SeassonDataManager.h"
#include "shell/MyAudio.h"
#include "shell/SoundManager.h"

RadialMenuManager* RadialMenuManager::instance = nullptr;
Seasson RadialMenuManager::currentActiveSeasson{};

namespace {

// The whole text must be a number: "3" gives 3, while "3b", an empty text or a number too large
// for an int falls back to 1.
int GroupNumber(const std::string& group) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(group, &used);
        return used == group.size() ? n : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

float Normalize(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360.f;
    return a;
}

}  // namespace

void RadialMenuManager::Awake() {
    PublishAs(instance);
    DBv2ComplateAllLevel = SecurePlayerPrefs::GetBool(Enums::SPPKey::DBv2ComplateAllLevel, false);
    const LevelProfileLevel* last = LevelProfileStore::Profile().LastUnlockedLevel();
    const int group = last ? GroupNumber(last->group) : 1;
    // Groups count from 1 and indices from 0, so group 3 gives index 2. With all levels completed
    // the index stays at 3, the season after.
    LastUnlockedSeasonIndex = DBv2ComplateAllLevel ? group : group - 1;
    DisplayingSeasonIndex = LastUnlockedSeasonIndex;
}

void RadialMenuManager::Start() {
    const auto i = static_cast<std::size_t>(LastUnlockedSeasonIndex);
    if (i < SeasonKatibeGlows.size() && SeasonKatibeGlows[i]) SeasonKatibeGlows[i]->SetActive(true);
    if (i < SeasonKatibeAnimators.size() && SeasonKatibeAnimators[i]) SeasonKatibeAnimators[i]->Play();
    // Doors up to and including the last unlocked season are on: index 2 turns on doors 0, 1 and
    // 2.
    for (std::size_t d = 0; d < SeasonDoors.size(); ++d)
        if (SeasonDoors[d]) SeasonDoors[d]->SetActive(d <= i);
}

Seasson RadialMenuManager::SeasonAt(int index) const {
    const std::vector<Parts>& list =
        !parts.empty() ? parts : (SeassonDataManager::instance ? SeassonDataManager::instance->Parts : parts);
    // Walks the parts, taking off each one's size: with four seasons a part, index 5 becomes 1 in
    // the second part. The index must not be negative.
    int k = index;
    for (const Parts& p : list) {
        if (k < static_cast<int>(p.Seassons.size())) return p.Seassons[static_cast<std::size_t>(k)];
        k -= static_cast<int>(p.Seassons.size());
    }
    return Seasson{"", index + 1};
}

int RadialMenuManager::WheelAngle() const {
    if (!earth) return 0;
    // Rounding can lift 359.6 to 360, which the remainder brings back to 0.
    return static_cast<int>(std::lround(Normalize(earth->localRotation()))) % 360;
}

void RadialMenuManager::RotateToSeasson() {
    engine::StopTask(turn_);
    // A stopped turn never reaches the line that clears this flag, so it is cleared here;
    // otherwise the wheel would refuse further turns.
    rotating = false;
    DisplayingSeasonIndex = LastUnlockedSeasonIndex;
    if (earth) earth->SetLocalRotation(Normalize(static_cast<float>(DisplayingSeasonIndex * 90)));
    SetConfig(SeasonAt(DisplayingSeasonIndex));
}

void RadialMenuManager::RotateToNewUnloackedSeasson() {
    DisplayingSeasonIndex = LastUnlockedSeasonIndex;
    // The wheel still faces the season before; it turns one quarter to the new one.
    if (earth) earth->SetLocalRotation(Normalize(static_cast<float>((DisplayingSeasonIndex - 1) * 90)));
    engine::StopTask(turn_);
    // The object is passed as a parameter, not captured: the coroutine keeps its parameters, while
    // the lambda's captures would be gone after the first wait.
    turn_ = StartTask([](RadialMenuManager* self) -> engine::Task {
        // Set before the delay too, so that no key or drag can move the wheel while it waits.
        self->rotating = true;
        co_await engine::Seconds{kNewSeasonDelay};
        self->SetConfig(self->SeasonAt(self->DisplayingSeasonIndex));
        co_await self->RotateMenu(90.f);
    }(this));
}

bool RadialMenuManager::canTurn() const { return !rotating && isShown && gameObject()->activeInHierarchy(); }

void RadialMenuManager::NextItem(float angle) {
    if (!canTurn()) return;
    SoundManager::playSound(MyAudio::SoundName::RotateEarth);
    // The season is read from where the wheel rested before the drag moved it.
    const int a = static_cast<int>(std::lround(Normalize(static_cast<float>(WheelAngle()) - angle))) % 360;
    // Index within the part. Resting at 90 and dragged by 30, the wheel stands at 120; 120 - 30 =
    // 90 gives index 2. From 270 it wraps to 0.
    const int index = a < 270 ? a / 90 + 1 : 0;
    engine::StopTask(turn_);
    // The finger has done part of the quarter already: after a drag of 30, 60 degrees remain.
    turn_ = StartTask(RotateMenu(90.f - angle));
    SetConfig(SeasonAt((partNamber - 1) * 4 + index));
    DisplayingSeasonIndex = (partNamber - 1) * 4 + index;
}

void RadialMenuManager::PreviousItem(float angle) {
    if (!canTurn()) return;
    SoundManager::playSound(MyAudio::SoundName::RotateEarth);
    const int a = static_cast<int>(std::lround(Normalize(static_cast<float>(WheelAngle()) - angle))) % 360;
    // The mirror of NextItem: 90 gives index 0, and 0 wraps to 3. The angle is negative here, so a
    // drag of -30 leaves -60 to turn.
    const int index = a < 90 ? 3 : a / 90 - 1;
    engine::StopTask(turn_);
    turn_ = StartTask(RotateMenu(-90.f - angle));
    SetConfig(SeasonAt((partNamber - 1) * 4 + index));
    DisplayingSeasonIndex = (partNamber - 1) * 4 + index;
}

void RadialMenuManager::SnapBack(float angle) {
    if (rotating || !earth || std::fabs(angle) < 0.01f) return;
    engine::StopTask(turn_);
    turn_ = StartTask(RotateMenu(-angle));
}

engine::Task RadialMenuManager::RotateMenu(float turn) {
    rotating = true;
    const float s = earth ? earth->localRotation() : 0.f;
    for (float t = 0; t < rotateSpeed; t += engine::Time::deltaTime()) {
        // Worked out from the starting angle each frame, so small errors do not add up.
        if (earth) earth->SetLocalRotation(s + turn * rotateTransation.Evaluate(t / rotateSpeed));
        co_await engine::NextFrame{};
    }
    // The loop ends short of the full time, so the exact angle is set here. A turn from 270 by 90
    // ends at 0, not 360.
    if (earth) earth->SetLocalRotation(Normalize(s + turn));
    rotating = false;
}

void RadialMenuManager::SetConfig(const Seasson& seassonData) {
    currentActiveSeasson = seassonData;
    if (!ShowLeves) return;
    ShowLeves->onClick.RemoveAllListeners();
    // Ids count from 1: season 3 is open once the last unlocked index is 2 or more.
    const bool open = LastUnlockedSeasonIndex >= seassonData.id - 1;
    // The triggers fire on a change alone, so turning between two open seasons does not replay the
    // animation.
    if (IsEnterSeasonLock && open)
        UnLockEnterSeason();
    else if (!IsEnterSeasonLock && !open)
        LockEnterSeason();
    if (EnterCaption) EnterCaption->SetText(seassonData.name.empty() ? kComingSoonText : kEnterText);
    for (std::size_t i = 0; i < SeasonTitles.size(); ++i)
        if (SeasonTitles[i]) SeasonTitles[i]->SetActive(static_cast<int>(i) == (seassonData.id - 1) % 4);
    // Copied because the season passed in may be a temporary that is gone by the time of the
    // press.
    const int id = seassonData.id;
    ShowLeves->onClick.AddListener([this, id] {
        if (rotating) return;  // the facing season changes under the finger
        const bool challenge = isChallengeMode && isChallengeMode();
        if (challenge && showChallengeWindow)
            showChallengeWindow(id, true);
        else if (showLevelWindow)
            showLevelWindow(id, true);
    });
}

void RadialMenuManager::LockEnterSeason() {
    if (EnterButtonLockAndUnlodkAnimator) EnterButtonLockAndUnlodkAnimator->SetTrigger("ShowLock");
    // Kept even without an animator, since SetConfig compares against it.
    IsEnterSeasonLock = true;
}

void RadialMenuManager::UnLockEnterSeason() {
    if (EnterButtonLockAndUnlodkAnimator) EnterButtonLockAndUnlodkAnimator->SetTrigger("ShowText");
    IsEnterSeasonLock = false;
}

void RadialMenuManager::Update() {
    if (!isShown || (acceptsKeys && !acceptsKeys())) return;
    // As on the map: Right brings in what lies to the right (the top of the wheel
    // moves left, as under a finger dragged to the left).
    if (engine::Input::GetKeyDown(engine::KeyCode::Right)) NextItem(0);
    if (engine::Input::GetKeyDown(engine::KeyCode::Left)) PreviousItem(0);
}

// ---- the drag ----

float WheelDrag::angleAt(engine::Vec2 p) const {
    const engine::Vec2 c = wheel && wheel->earth ? wheel->earth->position().xy() : engine::Vec2{};
    return std::atan2(p.y - c.y, p.x - c.x) * 180.f / 3.14159265f;
}

void WheelDrag::OnBeginDrag(const engine::PointerEventData& e) {
    active_ = wheel && wheel->earth && !wheel->rotating && wheel->isShown;
    turned_ = 0;
    if (!active_) return;
    startRotation_ = wheel->earth->localRotation();
    // Measured from the press, so the movement made before the drag was recognised counts as well.
    pressAngle_ = angleAt(e.pressPosition);
}

void WheelDrag::OnDrag(const engine::PointerEventData& e) {
    if (!active_ || wheel->rotating) return;
    // Crossing the half-turn line makes the difference jump: from 170 to -170 it reads -340, which
    // the loops bring back to 20.
    float d = angleAt(e.position) - pressAngle_;
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    // Stays below a quarter, so the release always has at least 10 degrees left to turn forward.
    turned_ = std::clamp(d, -kMaxDegrees, kMaxDegrees);
    wheel->earth->SetLocalRotation(startRotation_ + turned_);
}

void WheelDrag::OnEndDrag(const engine::PointerEventData&) {
    if (!active_) return;
    active_ = false;
    if (turned_ >= kTurnDegrees)
        wheel->NextItem(turned_);
    else if (turned_ <= -kTurnDegrees)
        wheel->PreviousItem(turned_);
    else
        wheel->SnapBack(turned_);
}
