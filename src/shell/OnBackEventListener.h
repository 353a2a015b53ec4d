#pragma once
// Back navigation: a stack of back actions shared by every scene. Windows and menus
// push the action that undoes them; the device's Back key (Escape on the desktop)
// pops the top action and runs it, but only while AllowToBack is set (the preloader
// sets it once it has closed; the advertisement loading panel and the tutorial clear
// it meanwhile). While a message box is on screen, Back presses its last button
// (cancel / no / OK) instead.
//
// The stack itself is static. The scene object (Install() makes one that survives
// scene changes) is what hears the engine's Back key.
//
// The two questions of the back navigation ask, with the message box's YesNoExit
// buttons, whether to go back to the first menu or to leave the game; their "no"
// puts the question back on the stack so the next Back asks again.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "texts/GameTexts.h"

class OnBackEventListener : public engine::Component {
public:
    using BackAction = std::function<void()>;

    static constexpr const char* kBackToFristMenuText = texts::back::kBackToFirstMenu;
    static constexpr const char* kQuitApplicationText = texts::back::kQuitGame;

    static OnBackEventListener* instance;

    // Gates the Back key (not PushAction/PopAction).
    static bool AllowToBack;

    static void PushAction(BackAction action);
    // Removes the top action and returns it; an empty action when the stack is empty.
    // `from` names the caller in the log.
    static BackAction PopAction(std::string_view from = "");
    // The stack of the first menu: only the leave-the-game question.
    static void FirstMenuResetStack();
    static void Clear();
    static std::size_t Count();

    // What the Back key does. Returns false when the key is ignored (not allowed,
    // nothing on the stack).
    static bool OnBackKey();

    // The go-back question: yes runs goBack, no re-pushes the question and runs stay.
    static void BackToFristMenu(BackAction goBack, BackAction stay = {});
    // The same question as a back action, for PushAction.
    static BackAction BackToFristMenuAction(BackAction goBack, BackAction stay = {});
    // The leave-the-game question: yes quits the game, no re-pushes the question.
    static void QuitApplication();

    // Makes sure one listener object exists (kept across scene changes) and returns it.
    static OnBackEventListener* Install();

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<BackAction> stack_;
    engine::ListenerId backListener_ = 0;
    bool listening_ = false;
};
