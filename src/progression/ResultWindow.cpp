/*
 * Gives the result windows their shared behaviour and the pieces they are built from. A decision
 * button goes through wireDecision, which takes the one decision with decide, pops the back action
 * and only then runs the button's own work. The flag backPushed_ mirrors whether this window still
 * has an entry on the shared back stack, so pushing, popping and the back key all have to update
 * it. The builders rest on each other: Picture adds an image to a Node and ButtonNode adds a
 * button to a Picture. The win helpers reset the built praise header, choose its word and light
 * its stars.
 */
#include "progression/ResultWindow.h"

#include "shell/SoundManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/OnBackEventListener.h"
#include "shell/SceneManagment.h"

// Asks first whether the scene is registered, so a build without it logs a warning and stays where
// it is instead of starting a load.
void ResultWindow::LoadFirstMenu() {
    if (engine::SceneManager::IsRegistered(kFirstMenuScene))
        SceneManagment::LoadFirstMenuAsync();  // through the season cover
    else
        engine::Log::Warning("ResultWindow: no first menu in this build");
}

// A second push first pops the earlier entry, so one window holds at most one entry on the stack.
void ResultWindow::pushBackAction(std::function<void()> action) {
    if (backPushed_) popBackAction();
    // The stack outlives scenes: an action left behind by a window that is gone does
    // nothing.
    engine::ObjectRef<ResultWindow> self(this);
    // The entry holds an ObjectRef rather than a plain this, because it can be run after the
    // window has been destroyed; the reference is tested before any member is touched.
    OnBackEventListener::PushAction([self, action = std::move(action)] {
        ResultWindow* window = self.get();
        if (!window || window->isDestroying()) return;
        // Cleared before the action runs: if the action calls popBackAction, that call then
        // returns early instead of popping an entry that belongs to something else.
        window->backPushed_ = false;  // the back key has popped it
        if (action) action();
    });
    backPushed_ = true;
}

// Does nothing unless this window's entry is still counted as pushed, so it can be called again,
// or after the back key, without taking another window's entry.
void ResultWindow::popBackAction() {
    if (!backPushed_) return;
    backPushed_ = false;
    OnBackEventListener::PopAction(name());
}

void ResultWindow::wireDecision(engine::Button* button, std::function<void()> then, bool tapSound) {
    if (!button) return;
    // Earlier listeners are dropped, so wiring the same button again replaces its action rather
    // than running both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, then = std::move(then), tapSound] {
        // The order matters: IsShown is tested first, so a press on a hidden window returns
        // without using up the decision.
        if (!IsShown() || !decide()) return;
        if (tapSound) SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
        // Popped before the action runs, so that a window opened by the action can push its own
        // entry without losing it here.
        popBackAction();
        if (then) then();
    });
}

// Only the first call after resetDecision gets true. With two buttons pressed in a row, the first
// sets the flag and the second gets false, so its action is skipped.
bool ResultWindow::decide() {
    if (decided_) return false;
    decided_ = true;
    return true;
}

namespace WindowBuild {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                         engine::Vec2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(position);
    return go;
}

// Pictures ignore presses by default, so decoration laid over a button does not swallow its taps.
// The size also goes to the sprite, which keeps the node and its picture equally large.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       const std::string& sprite) {
    auto* image = Node(name, parent, position, size)->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(sprite, size.x, size.y);
    image->raycastTarget = false;
    return image;
}

// Turns raycasts back on, since Picture switched them off and the button needs its image to
// receive presses.
engine::Button* ButtonNode(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& sprite) {
    engine::Image* image = Picture(name, parent, position, size, sprite);
    image->raycastTarget = true;
    return image->gameObject()->AddComponent<engine::Button>();
}

// The colour depends on the parent: it is white when the parent already has a Button component, so
// the button must be built before its label.
engine::RtlText* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       int fontSize) {
    auto* text = Node(name, parent, position, size)->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    // Dark ink on the porcelain panel, light on a button.
    text->color = parent && parent->GetComponent<engine::Button>() ? engine::Color::white()
                                                                   : engine::Color(0.24f, 0.16f, 0.10f, 1.f);
    text->raycastTarget = false;
    return text;
}

Frame MakeFrame(const std::string& name, engine::GameObject* parent, engine::Vec2 panelSize,
                const std::string& panelSprite) {
    Frame frame = MakeWindowFrame(name, parent, panelSize, panelSprite);
    frame.panel->GetComponent<engine::Image>()->raycastTarget = false;
    return frame;
}

std::vector<engine::Sprite> Sprites(const std::string& prefix, int count, engine::Vec2 size) {
    std::vector<engine::Sprite> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(engine::Sprite::Create(prefix + std::to_string(i), size.x, size.y));
    return sprites;
}

// Builds the word and the stars unconnected to any window; the caller copies the result into its
// own fields. Both curves overshoot before they settle: the word passes 1.1 at 0.7 of its time and
// ends at 1, and the stars pass 1.15 at 0.65.
PraiseHeader BuildPraiseHeader(engine::GameObject* panel) {
    PraiseHeader h;
    engine::Image* word = Picture("Word", panel, {0, 420}, {620, 200}, "win_word_3_0");
    h.word.obj = word->rect();
    h.word.Speed = 0.45f;
    h.word.Transation = engine::AnimationCurve({{0, 0, 0, 3.f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
    h.oneStarWords = Sprites("win_word_1_", 2, {620, 200});
    h.twoStarWords = Sprites("win_word_2_", 2, {620, 200});
    h.threeStarWords = Sprites("win_word_3_", 3, {620, 200});

    engine::GameObject* stars = Node("Stars", panel, {0, 200}, {700, 220});
    h.stars.obj = stars->transform();
    h.stars.Speed = 0.3f;
    h.stars.Transation = engine::AnimationCurve({{0, 0, 0, 3.2f}, {0.65f, 1.15f, 0, 0}, {1, 1, 0, 0}});
    const std::array<engine::Vec2, 3> places{engine::Vec2{-220, -20}, engine::Vec2{0, 20}, engine::Vec2{220, -20}};
    // The centre star, at index 1, is larger (200 against 170) and sits 40 units higher than its
    // neighbours.
    for (int i = 0; i < 3; ++i) {
        engine::Image* off = Picture("Star" + std::to_string(i), stars, places[static_cast<std::size_t>(i)],
                                     i == 1 ? engine::Vec2{200, 200} : engine::Vec2{170, 170}, "star_off");
        // The lit star is a child of the unlit one and takes its size. Scaling or fading the lit
        // star leaves the unlit one visible beneath it.
        engine::Image* on = Picture("On", off->gameObject(), {0, 0}, off->rect()->sizeDelta(), "star_on");
        // ResetStarsAndConfetti and GrowStar fade the star through this group; without it they
        // would only scale it.
        on->gameObject()->AddComponent<engine::CanvasGroup>();
        h.starImages[static_cast<std::size_t>(i)] = on->rect();
    }
    return h;
}

engine::ParticleSystem* WinConfetti(engine::GameObject* panel) {
    auto* confetti = Node("Confetti", panel, {0, 500}, {0, 0})->AddComponent<engine::ParticleSystem>();
    // Both flags are off so that building the panel emits nothing, and one Play gives a single
    // burst of 1.2 seconds.
    confetti->playOnAwake = false;
    confetti->loop = false;
    confetti->duration = 1.2f;
    confetti->emissionRate = 90;
    confetti->startLifetime = 1.6f;
    confetti->startSpeed = 520;
    confetti->startSpeedRandom = 200;
    confetti->startSize = 22;
    confetti->angleMin = 20;
    confetti->angleMax = 160;
    confetti->gravity = {0, -700};
    confetti->shapeRadius = 200;
    confetti->sprite = engine::Sprite::Create("confetti", 22, 22);
    return confetti;
}

}  // namespace WindowBuild

namespace WinShow {

void PickPraiseWord(const MyAnimationCurve& word, const std::vector<engine::Sprite>& oneStarWords,
                    const std::vector<engine::Sprite>& twoStarWords, const std::vector<engine::Sprite>& threeStarWords,
                    int stars) {
    if (!word.obj) return;
    // Three or more stars use the third list, exactly two the second, and any lower number the
    // first.
    const auto& list = stars >= 3 ? threeStarWords : stars == 2 ? twoStarWords : oneStarWords;
    if (list.empty()) return;
    // The index stays valid because Range leaves out its upper bound: a list of three gives 0, 1
    // or 2.
    if (auto* image = word.obj->gameObject()->GetComponent<engine::Image>())
        image->sprite = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void ResetStarsAndConfetti(const std::array<engine::RectTransform*, 3>& starImages, engine::ParticleSystem* confetti) {
    for (engine::RectTransform* star : starImages) {
        if (!star) continue;
        // Only x and y shrink to zero; z stays at 1.
        star->SetLocalScale(engine::Vec3{0, 0, 1});
        if (auto* group = star->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    }
    if (confetti) {
        // Stop ends the emission and Clear removes particles still in the air, so a reopened
        // window does not show the last burst.
        confetti->Stop();
        confetti->Clear();
    }
}

// The fade is started on its own under the owner and runs beside the scaling, which is awaited, so
// a caller that awaits this task resumes when the star has grown. The curve is taken by value
// because the coroutine may outlive the caller's copy. The star must not be null.
engine::Task GrowStar(engine::RectTransform* star, MyAnimationCurve stars, engine::Component* owner) {
    if (auto* group = star->gameObject()->GetComponent<engine::CanvasGroup>())
        MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(group, 0.f, 1.f, stars.Speed), owner);
    co_await MyAnimationClass::ChangeScaleRectTransform(star, {1, 1}, stars.Speed, stars.Transation);
}

// Checks each entry, since both lists may hold nulls, and does nothing when no level is running.
void HidePlayFieldGifts() {
    if (!GameManager::instance) return;
    for (engine::RectTransform* gift : GameManager::instance->GettedGiftByUser)
        if (gift) gift->gameObject()->SetActive(false);
    for (engine::RectTransform* slot : GameManager::instance->GettedGiftPosition)
        if (slot) slot->gameObject()->SetActive(false);
}

}  // namespace WinShow
