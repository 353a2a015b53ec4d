#pragma once
// The guided lessons of the first levels: a dimmed screen, the guide with its message,
// the element to look at lifted above the dimming, and a hand pointing at it. A lesson
// is a list of steps (UIHelpItem), each waiting for the next-step button or for a
// press on the element itself (a tile step passes the tap to the real tile). Back is
// off while a lesson runs, and the aids cost nothing (GameManager asks isHelpEnabeled).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "puzzle/GameWindows.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class HelpSimulatorManager;
class MiniDishScript;

class UIHelpItem : public engine::Component {
public:
    std::string MSG;
    engine::RectTransform* helpMessagePointer = nullptr;  // where the guide stands
    engine::RectTransform* rectTransformItem = nullptr;   // the element shown
    engine::Button* clickItem = nullptr;                  // its button: the step waits for it
    bool isMiniDish = false;
    int miniDishOrderWordIntex = 0;
    bool isPauseGameWhenEnabled = false;
    bool HideBG = false;
    bool hasNextItem = false;
    engine::GameObject* handPointer = nullptr;
    float forceShowTime = 0.6f;
    bool currentActive = false;

    // Scene references of the step itself: its hit area and button.
    engine::Button* ownButton = nullptr;

    HelpSimulatorManager* manager = nullptr;

    // Lifts the element above the dimming and starts forwarding presses to it.
    void ShowItem();
    void HideItem();
    // The tile a tile step points at (the first grid tile of that answer place).
    MiniDishScript* Tile() const;
    bool IsShown() const { return shown_; }

private:
    void forward();
    void lift(engine::GameObject* element);
    void placeHand(const engine::RectTransform& element);
    void drop();
    bool shown_ = false;
    bool pausedIt_ = false;
    engine::GameObject* lifted_ = nullptr;
    engine::Canvas* liftCanvas_ = nullptr;
};

class HelpSimulatorManager : public engine::Component, public IHelpSimulatorManager {
public:
    static constexpr int kGiftLesson = -1;
    static constexpr int kLiftedOrder = 450;  // the element's layer during its step

    static HelpSimulatorManager* instance;
    static bool isHelpEnabeledFlag;  // a lesson runs (isHelpEnabeled)

    // Scene references and values.
    engine::GameObject* content = nullptr;  // what shows and hides
    engine::CanvasGroup* backgroundCanvasGroup = nullptr;
    engine::CanvasGroup* fadeBGCanvasGroup = nullptr;
    float defualtFadeValue = 0.72f;
    engine::GameObject *HelpItemsPool1 = nullptr, *HelpItemsPool2 = nullptr, *HelpItemsPool3 = nullptr,
                       *HelpItemsPool3Challenge = nullptr, *HelpItemsPool5 = nullptr, *HelpItemsPoolGift = nullptr;
    engine::CanvasGroup* HelpAvatar = nullptr;
    engine::Text* TextMessage = nullptr;
    engine::RectTransform* helpAvatarRT = nullptr;
    engine::Button* ShowNextHelp = nullptr;
    // The next-step button of the challenge-bar step (lesson 3 of a challenge run).
    engine::Button* ShowNextHelpInChallengeBarDecsription = nullptr;
    // The panel of the next-step button in use (the normal one but on the challenge-bar step).
    engine::CanvasGroup* NextHelpButtonCG = nullptr;
    engine::RectTransform* HandsPointerPool = nullptr;
    // Hidden and not clickable during a lesson (settings, coin bar, back button).
    std::vector<engine::GameObject*> hiddenDuringLesson;

    bool isShowNextHelpItem = false;
    bool isCloseHelpView = false;
    // Challenge mode (level 3 then shows HelpItemsPool3Challenge); the challenge
    // subsystem fills it.
    static std::function<bool()> isChallengeMode;

    // IHelpSimulatorManager.
    void Show(int level) override;
    void ShowGiftHelp() override;
    void CloseHelpSimulator() override;
    bool isHelpEnabeled() const override { return isHelpEnabeledFlag; }

    void ShowNextHelpItem();
    // The step on screen (nullptr between steps).
    UIHelpItem* currentItem() const { return current_; }
    int currentLesson() const { return lesson_; }
    // The challenge lesson has lifted its dimming and waits for the level's timer.
    bool IsWaitingForTimer() const { return waitingForTimer_; }
    bool IsRunning() const { return running_; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task open(int level);
    engine::Task ShowHelpItems(int level);
    engine::Task finish();
    engine::GameObject* poolOf(int level) const;
    // Step i of a lesson pool (null past its end or where the step has none).
    static UIHelpItem* StepItem(engine::GameObject* pool, int i);
    // Puts step i's message (none past the end) into the guide while it is faded out.
    void fadedMessage(engine::GameObject* pool, int i);
    void setLessonChrome(bool lesson);
    void placeAvatar(UIHelpItem* item);
    void setDimming(bool shown);
    engine::CanvasGroup* panelOf(engine::Button* button) const;

    UIHelpItem* current_ = nullptr;
    int lesson_ = 0;
    bool running_ = false;
    bool waitingForTimer_ = false;
    engine::CanvasGroup* normalNextHelpCG_ = nullptr;
};
