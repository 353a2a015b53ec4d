/*
 * Turns a press of Back into one action: the engine calls OnBackKey, which hands the press to a
 * showing message box or else pops the top action and runs it. Running an action uses it up, so
 * one that must answer again has to push itself back, as both questions do from their "no" button.
 * The stack and the gate are static; the scene object only connects them to the engine's event.
 */
#include "shell/OnBackEventListener.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"
#include "shell/MessageBox.h"

bool OnBackEventListener::AllowToBack = false;
OnBackEventListener* OnBackEventListener::instance = nullptr;
std::vector<OnBackEventListener::BackAction> OnBackEventListener::stack_;

void OnBackEventListener::PushAction(BackAction action) { stack_.push_back(std::move(action)); }

OnBackEventListener::BackAction OnBackEventListener::PopAction(std::string_view from) {
    if (stack_.empty()) {
        engine::Log::Info(std::string("back: nothing to pop") + (from.empty() ? "" : " (" + std::string(from) + ")"));
        return {};
    }
    BackAction top = std::move(stack_.back());
    stack_.pop_back();
    return top;
}

// Leaves exactly one entry, so whatever is pushed later sits above the question about leaving.
void OnBackEventListener::FirstMenuResetStack() {
    stack_.clear();
    PushAction(&OnBackEventListener::QuitApplication);
}

void OnBackEventListener::Clear() { stack_.clear(); }

std::size_t OnBackEventListener::Count() { return stack_.size(); }

bool OnBackEventListener::OnBackKey() {
    if (!AllowToBack) return false;
    // Tested before the pop, so the entry under the box is still there for a later press.
    if (MessageBox::IsShowing()) return MessageBox::PressLastButton();
    BackAction action = PopAction("back key");
    if (!action) return false;
    action();
    return true;
}

OnBackEventListener::BackAction OnBackEventListener::BackToFristMenuAction(BackAction goBack, BackAction stay) {
    return [goBack = std::move(goBack), stay = std::move(stay)] { BackToFristMenu(goBack, stay); };
}

void OnBackEventListener::BackToFristMenu(BackAction goBack, BackAction stay) {
    // Built from copies before goBack is moved into the button list below; afterwards goBack may
    // be empty.
    BackAction again = BackToFristMenuAction(goBack, stay);
    MessageBox::Show(kBackToFristMenuText, MessageBox::MsgButtons::YesNoExit, MessageBox::Mode::SingleLine,
                     {std::move(goBack), [again = std::move(again), stay = std::move(stay)] {
                          // The question goes back first, so anything stay pushes lands above it.
                          PushAction(again);
                          if (stay) stay();
                      }});
}

void OnBackEventListener::QuitApplication() {
    MessageBox::Show(kQuitApplicationText, MessageBox::MsgButtons::YesNoExit, MessageBox::Mode::SingleLine,
                     {[] {
                          engine::Log::Info("back: leaving the game");
                          engine::Application::Quit();
                      },
                      [] { PushAction(&OnBackEventListener::QuitApplication); }});
}

OnBackEventListener* OnBackEventListener::Install() {
    if (instance && !instance->isDestroying()) return instance;
    auto* go = engine::GameObject::Create("OnBackEventListener");
    auto* listener = go->AddComponent<OnBackEventListener>();
    engine::SceneManager::DontDestroyOnLoad(go);
    if (!listener->awoken()) listener->Awake();  // inside a scene build: listen at once
    return instance;
}

void OnBackEventListener::Awake() {
    // Install may call Awake itself; a later call must not register a second listener.
    if (listening_) return;
    if (instance && instance != this && !instance->isDestroying()) {
        // One listener is enough: a second would run two actions per press.
        engine::Destroy(gameObject());
        return;
    }
    PublishAs(instance);
    backListener_ = engine::EventSystem::AddBackListener([] { OnBackKey(); });
    listening_ = true;
}

void OnBackEventListener::OnDestroy() {
    // A duplicate destroyed in Awake never registered, so it has nothing to remove.
    if (listening_) engine::EventSystem::RemoveBackListener(backListener_);
    listening_ = false;
}
