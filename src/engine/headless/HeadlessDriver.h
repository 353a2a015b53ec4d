#pragma once
// Runs the engine without a window, on a fixed simulated step, for tests and the
// --headless binary. Creating a driver resets the engine (a clean world); destroying
// it resets it again, so OnDestroy runs for whatever the test built.
//
//   engine::HeadlessDriver d;
//   d.LoadScene("FirstMenu");
//   d.Step(2);
//   EXPECT_TRUE(d.Press("Canvas/Play"));   // real pointer down + up at its centre
//   d.StepSeconds(0.5f);
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(double stepSeconds = 1.0 / 60.0);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    double step() const { return step_; }
    void SetStep(double stepSeconds);

    void Step(int frames = 1);
    // Enough frames for at least `seconds` of simulated real time.
    void StepSeconds(double seconds);
    // Steps (at most maxFrames) until the predicate holds; returns whether it did.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600);

    // Loads now (outside a frame the load is immediate).
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    // engine::FindObject; the Require forms throw std::runtime_error naming the path.
    GameObject* Find(std::string_view path) const;
    GameObject& Require(std::string_view path) const;
    template <class T>
    T* Get(std::string_view path) const {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Pointer down and up at the centre of the object's rectangle, then one frame.
    // True when the click reached a Button/click handler of that object or of one
    // of its ancestors, i.e. nothing covered it and it was active. Throws
    // std::runtime_error when the path does not exist.
    bool Press(std::string_view path);
    // Pointer down and up at a canvas position, then one frame. Returns the object
    // hit by the down (nullptr: nothing there).
    GameObject* TapAt(Vec2 position);
    // Pointer down only / up only (then one frame), for tiles and drags.
    GameObject* PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    // Escape, then one frame.
    void PressBack();
    // A key (arrows, Return, ...), then one frame.
    void PressKey(KeyCode key);
    // A mouse-wheel scroll at a canvas position, then one frame.
    void Scroll(Vec2 position, Vec2 delta);
    // Down at `from`, `moves` moves along the line (a frame each), up at `to`.
    void Drag(Vec2 from, Vec2 to, int moves = 8);
    // Keyboard text for the focused input field, then one frame.
    void Type(std::string_view utf8);

    int frameCount() const;
    double time() const;

private:
    double step_;
};

}  // namespace engine
