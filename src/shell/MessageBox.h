#pragma once
// The game's one modal dialog: a right-to-left text and one, two or three buttons
// over a dimmed background. Every Show form is static and returns at once; the box of
// the current scene shows it (one is created in the active scene when none exists).
// A button press hides the box; once it has faded out, the pressed button's action
// runs, exactly once. A Show that arrives while a box is on screen waits its turn and
// is shown when the box before it has closed and run its action.
//
// The box builds its own object tree (sprite names for the painter in quotes):
//   MessageBox                      full-screen root, Canvas order kSortingOrder
//     bg                            dimming background (plain colour, catches presses)
//     Panel                         "msgbox_panel", fades and scales in and out
//       Text                        the message
//       OK                          "button_green", caption OK_RTLTextBox
//       TryCancel/TryAgine, TryCancel/Cancel       "button_orange", "button_red"
//       YesNoExit/YesEx, YesNoExit/NoEx            "button_red", "button_green"
//       YesNo/Yes, YesNo/No                        captions Yes_RTLTextBox, No_RTLTextBox
// Every button carries its caption in a child named "Caption". The first action's
// button sits on the right, where a right-to-left reader starts.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "texts/GameTexts.h"

namespace engine {
class GameObject;
class Text;
class CanvasGroup;
}  // namespace engine

class MessageBox : public engine::Component {
public:
    enum class MsgButtons : int { OK = 0, TryCancel = 1, YesNoExit = 2, YesNo = 3 };
    enum class Mode : int { SingleLine = 0, MultiLine = 1 };
    using Action = std::function<void()>;

    static constexpr int kSortingOrder = 1000;
    static constexpr float kFadeSeconds = 0.2f;

    // Default captions.
    static constexpr const char* OKCaption = texts::common::kOk;
    static constexpr const char* YesCaption = texts::common::kYes;
    static constexpr const char* NoCaption = texts::common::kNo;
    static constexpr const char* TryAgainCaption = texts::common::kTryAgain;
    static constexpr const char* CancelCaption = texts::common::kCancel;

    static MessageBox* instance;

    // Shows the text with the button set; button k runs btnAction[k] (an absent or
    // empty entry runs nothing).
    static void Show(std::string_view message, MsgButtons buttons, Mode mode, std::vector<Action> btnAction = {});
    // One button with the given caption.
    static void Show(std::string_view message, std::string_view btn1Caption, Mode mode, Action btn1Action);
    // Two buttons (the yes and no places) with the given captions.
    static void Show(std::string_view message, std::string_view btn1Caption, std::string_view btn2Caption, Mode mode,
                     Action btn1Action, Action btn2Action);
    // Hides the box without running any action (waiting boxes follow).
    static void Hide();

    // A box is on screen (also while it fades in or out).
    static bool IsShowing();
    // Presses the last button of the box on screen (the Back key: cancel / no / OK).
    // False when no box takes the press.
    static bool PressLastButton();
    // Boxes waiting behind the one on screen.
    static int PendingCount();

    // State of the box on screen.
    bool IsShow = false;
    MsgButtons buttons = MsgButtons::OK;
    Mode mode = Mode::SingleLine;
    std::vector<Action> MainAction;
    float normalSize = 620.f;  // one wide button
    float halfSize = 330.f;    // each of two buttons
    float singleLineTopPadding = 60.f;

    // Scene references (built in Awake).
    engine::GameObject* bg = nullptr;
    engine::GameObject* MainSceneBG = nullptr;  // extra dimming of the game scene, optional
    engine::GameObject* parentText = nullptr;   // the panel
    engine::Text* Text = nullptr;
    engine::GameObject *OK = nullptr, *TryAgine = nullptr, *Cancel = nullptr, *YesEx = nullptr, *NoEx = nullptr,
                       *Yes = nullptr, *No = nullptr;
    engine::GameObject *TryCancel = nullptr, *YesNoExit = nullptr, *YesNo = nullptr;
    engine::Text *OK_RTLTextBox = nullptr, *Yes_RTLTextBox = nullptr, *No_RTLTextBox = nullptr;
    std::string OKCaptionText = OKCaption, YesCaptionText = YesCaption, NoCaptionText = NoCaption;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Request {
        std::string message;
        MsgButtons buttons = MsgButtons::OK;
        Mode mode = Mode::SingleLine;
        std::vector<Action> actions;
        std::string caption1, caption2;  // empty: the default captions
    };

    static void enqueue(Request request);
    static MessageBox* ensureInstance();

    void build();
    void showNow(Request request);
    void onButton(int place);
    void beginHide(int place);
    void finishHide(int place);
    void showNextPending();
    void resetGroups();
    void layoutText(Mode textMode);
    engine::Task fade(float from, float to, int placeWhenHidden);
    std::vector<engine::GameObject*> visibleButtons() const;

    std::deque<Request> pending_;
    bool closing_ = false;
    engine::TaskHandle fadeTask_;
    engine::CanvasGroup* rootGroup_ = nullptr;
};
