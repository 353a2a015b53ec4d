#pragma once
// What the result windows share: their back action, the one decision a window takes
// (a second press, a late timer or the back key never runs a second action), the
// way back to the first menu, and the small helpers that build their object trees.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Sprite.h"
#include "puzzle/animation/MyAnimationCurve.h"
#include "shell/WindowFrame.h"
#include "shell/WindowManger.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class ParticleSystem;
class RtlText;
class Text;
}  // namespace engine

class ResultWindow : public WindowManger {
public:
    static constexpr const char* kFirstMenuScene = "FirstMenu";

    // Loads the first menu (the scene that leaves a level).
    static void LoadFirstMenu();

    // A decision has been taken since the last Show.
    bool IsDecided() const { return decided_; }

protected:
    // Pushes `action` as the window's back action (once per Show).
    void pushBackAction(std::function<void()> action);
    // Pops the window's back action if it is still on the stack.
    void popBackAction();
    // Takes the decision; false when one was already taken.
    bool decide();
    void resetDecision() { decided_ = false; }
    // Makes `button` one of the window's decisions: once the window is shown, its
    // first decision pops the back action and runs `then` (after the tap sound when
    // `tapSound`); any later press does nothing.
    void wireDecision(engine::Button* button, std::function<void()> then, bool tapSound = true);

    bool backPushed_ = false;

private:
    bool decided_ = false;
};

// Tree helpers (sizes and positions in canvas units, relative to the parent's centre).
namespace WindowBuild {
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size);
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       const std::string& sprite);
engine::Button* ButtonNode(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& sprite);
engine::RtlText* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       int fontSize);
// The full-screen window object with its dimming "window_dim" and its panel, which
// lets presses through to the dimming.
using Frame = WindowFrame;
Frame MakeFrame(const std::string& name, engine::GameObject* parent, engine::Vec2 panelSize,
                const std::string& panelSprite);
std::vector<engine::Sprite> Sprites(const std::string& prefix, int count, engine::Vec2 size);

// The top of both win windows: the praise word with its pictures per star count, and the
// row of three stars that light one by one.
struct PraiseHeader {
    MyAnimationCurve word;
    std::vector<engine::Sprite> oneStarWords, twoStarWords, threeStarWords;
    MyAnimationCurve stars;
    std::array<engine::RectTransform*, 3> starImages{};  // lit stars: left, centre, right
};
PraiseHeader BuildPraiseHeader(engine::GameObject* panel);
// Hands the header's parts to a win window's fields of the same names.
template <class Window>
void TakePraiseHeader(Window& window, const PraiseHeader& header) {
    window.Word = header.word;
    window.OneStarWords = header.oneStarWords;
    window.TwoStarWords = header.twoStarWords;
    window.ThreeStarWords = header.threeStarWords;
    window.Stars = header.stars;
    window.StarImages = header.starImages;
}
// The confetti that bursts over a won panel; it waits for Play().
engine::ParticleSystem* WinConfetti(engine::GameObject* panel);
}  // namespace WindowBuild

// What both win windows do with their praise header while they open.
namespace WinShow {
// The praise word starts readable, at this scale, and grows to full size.
inline constexpr float kPraiseStartScale = 0.6f;
// One of the praise pictures for `stars`, at random; 0 and 1 share the one-star pictures.
void PickPraiseWord(const MyAnimationCurve& word, const std::vector<engine::Sprite>& oneStarWords,
                    const std::vector<engine::Sprite>& twoStarWords, const std::vector<engine::Sprite>& threeStarWords,
                    int stars);
// Unlit, shrunk stars and no confetti: the state the opening sequence starts from.
void ResetStarsAndConfetti(const std::array<engine::RectTransform*, 3>& starImages, engine::ParticleSystem* confetti);
// A lit star fades in and grows to full size; its tweens belong to `owner`.
engine::Task GrowStar(engine::RectTransform* star, MyAnimationCurve stars, engine::Component* owner);
// The play field's gift markers, and their slots in the top bar, give way to the window's.
void HidePlayFieldGifts();
}  // namespace WinShow
