/*
 * Drives the engine frame by frame on a fixed clock and feeds it simulated input. The input
 * methods queue events in EventSystem and then run a frame, so their effects can be checked as
 * soon as they return. Engine state is global, so the constructor and destructor both reset it,
 * and two drivers alive at once would share one world.
 */
#include "engine/headless/HeadlessDriver.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// A step of zero or less falls back to 1/60 second here, whereas SetStep throws for it.
HeadlessDriver::HeadlessDriver(double stepSeconds) : step_(stepSeconds > 0 ? stepSeconds : 1.0 / 60.0) {
    Engine::Reset();
    Engine::SetClock(std::make_unique<FixedStepClock>(step_));
}

HeadlessDriver::~HeadlessDriver() {
    try {
        Engine::Reset();
    } catch (...) {
        // Destroyed from inside a frame (a test failing mid-frame): nothing safe to do.
    }
}

void HeadlessDriver::SetStep(double stepSeconds) {
    if (stepSeconds <= 0) throw std::invalid_argument("HeadlessDriver: the step must be positive");
    step_ = stepSeconds;
    // If another kind of clock has been installed, only step_ changes, and with it the frame count
    // worked out by StepSeconds.
    if (auto* c = dynamic_cast<FixedStepClock*>(&Engine::clock())) c->SetStep(step_);
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::RunFrame();
}

void HeadlessDriver::StepSeconds(double seconds) {
    // Rounds up, less a tiny margin for floating-point error: a quotient of 30.0000000001 gives 30
    // frames, not 31, while 30.6 gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-9));
    Step(frames);
}

// Tests before each frame and once more after the last, so a predicate that already holds costs no
// frame, and maxFrames 0 still tests once.
bool HeadlessDriver::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Engine::RunFrame();
    }
    return predicate();
}

Scene* HeadlessDriver::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneManager::LoadScene(name, mode);
    return SceneManager::GetSceneByName(name);
}

GameObject* HeadlessDriver::Find(std::string_view path) const { return FindObject(path); }

GameObject& HeadlessDriver::Require(std::string_view path) const {
    GameObject* go = FindObject(path);
    if (!go) throw std::runtime_error("HeadlessDriver: no object \"" + std::string(path) + "\"");
    return *go;
}

bool HeadlessDriver::Press(std::string_view path) {
    GameObject& target = Require(path);
    // The frame may destroy the target, so it is held through an ObjectRef and looked up again
    // afterwards; a destroyed target counts as a failed press.
    ObjectRef<GameObject> ref(&target);
    const Vec2 centre = target.rect().worldCenter();
    EventSystem::QueuePointerDown(centre);
    EventSystem::QueuePointerUp(centre);
    Engine::RunFrame();
    const auto& click = EventSystem::lastClick();
    GameObject* handler = click.object.get();
    GameObject* pressed = ref.get();
    // lastClick may still describe an earlier press, so its frame must match the one just run.
    if (!handler || click.frame != Time::frameCount() || !click.interactable || !pressed) return false;
    // The handler may sit above the target, as with a label inside a button, or below it.
    return pressed->IsChildOf(handler) || handler->IsChildOf(pressed);
}

GameObject* HeadlessDriver::TapAt(Vec2 position) {
    // Found before the frame runs, since handling the tap may move or destroy what lies there.
    ObjectRef<GameObject> hit(EventSystem::Raycast(position));
    EventSystem::QueuePointerDown(position);
    EventSystem::QueuePointerUp(position);
    Engine::RunFrame();
    return hit.get();
}

GameObject* HeadlessDriver::PointerDown(Vec2 position) {
    ObjectRef<GameObject> hit(EventSystem::Raycast(position));
    EventSystem::QueuePointerDown(position);
    Engine::RunFrame();
    return hit.get();
}

void HeadlessDriver::PointerMove(Vec2 position) {
    EventSystem::QueuePointerMove(position);
    Engine::RunFrame();
}

void HeadlessDriver::PointerUp(Vec2 position) {
    EventSystem::QueuePointerUp(position);
    Engine::RunFrame();
}

void HeadlessDriver::PressBack() {
    EventSystem::QueueKey(KeyCode::Escape);
    Engine::RunFrame();
}

void HeadlessDriver::PressKey(KeyCode key) {
    EventSystem::QueueKey(key);
    Engine::RunFrame();
}

void HeadlessDriver::Scroll(Vec2 position, Vec2 delta) {
    EventSystem::QueueScroll(position, delta);
    Engine::RunFrame();
}

// Takes moves + 2 frames. From (0, 0) to (80, 0) with 8 moves, the pointer visits x = 10, 20 and
// so on up to 80, so the release happens where the last move ended.
void HeadlessDriver::Drag(Vec2 from, Vec2 to, int moves) {
    PointerDown(from);
    for (int i = 1; i <= moves; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / moves));
    PointerUp(to);
}

void HeadlessDriver::Type(std::string_view utf8) {
    EventSystem::QueueText(std::string(utf8));
    Engine::RunFrame();
}

int HeadlessDriver::frameCount() const { return Time::frameCount(); }
double HeadlessDriver::time() const { return Time::timeAsDouble(); }

}  // namespace engine
