/*
 * Lets an online feature run only when the internet probe and the service test both answer, and
 * falls back to a panel otherwise. ShowPanel creates the component if needed and runs gate as a
 * task; gate either reports true or hands the callback to openPanel, which stores it, fades the
 * panel in and starts checkTask. The panel ends through a successful probe or through cancel, and
 * both fade out before delivering the result. A new check and a cancel each raise
 * checkGeneration_, so an older probe's answer no longer counts.
 */
#include "online/ICPManager.h"

#include <exception>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "online/InternetChecker.h"
#include "online/RestClientHandler.h"
#include "shell/OnBackEventListener.h"
#include "texts/GameTexts.h"

ICPManager* ICPManager::instance = nullptr;

namespace {

using engine::GameObject;

engine::Button* MakeButton(const char* name, GameObject* parent, const char* sprite, const char* caption,
                           engine::Vec2 pos) {
    GameObject* b = GameObject::Create(name, parent);
    b->rect().SetSizeDelta({380.f, 140.f});
    b->rect().SetAnchoredPosition(pos);
    auto* image = b->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(sprite, 380.f, 140.f);
    auto* button = b->AddComponent<engine::Button>();
    GameObject* t = GameObject::Create("Caption", b);
    t->rect().SetSizeDelta({360.f, 120.f});
    auto* text = t->AddComponent<engine::RtlText>();
    text->SetFontSize(44);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = engine::Color::white();
    text->raycastTarget = false;
    text->SetText(caption);
    return button;
}

// The desktop has no wireless settings screen to open.
void OpenWirelessSettings() {
    engine::Log::Info("****: android.settings.WIRELESS_SETTINGS: no wireless settings screen on this platform");
}

}  // namespace

std::string ICPManager::FailureText() { return texts::connection::kFailure; }

// The first component becomes the shared instance. A later one still builds a panel of its own but
// is not published.
void ICPManager::Awake() {
    if (!instance) PublishAs(instance);
    build();
}

// A set panelRoot ends the call, so widgets and listeners are not made twice. Showing and hiding
// switch only panelRoot, never this component's own object, which owns the running tasks.
void ICPManager::build() {
    if (panelRoot) return;
    GameObject* root = gameObject();
    root->rect().Stretch();  // the dimming covers the screen
    panelRoot = GameObject::Create("panelRoot", root);
    panelRoot->rect().Stretch();
    panelRoot->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    ICP = panelRoot->AddComponent<engine::CanvasGroup>();
    GameObject* dim = GameObject::Create("bg", panelRoot);
    dim->rect().Stretch();
    dim->AddComponent<engine::Image>()->color = engine::Color{0.f, 0.f, 0.f, 0.65f};
    GameObject* panel = GameObject::Create("Panel", panelRoot);
    panel->rect().SetSizeDelta({940.f, 760.f});
    panel->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("msgbox_panel", 940.f, 760.f);
    GameObject* t = GameObject::Create("ICPText", panel);
    t->rect().SetSizeDelta({800.f, 420.f});
    t->rect().SetAnchoredPosition({0.f, 110.f});
    ICPText = t->AddComponent<engine::RtlText>();
    ICPText->SetFontSize(46);
    ICPText->SetWrap(true);
    ICPText->SetAlignment(engine::TextAnchor::MiddleCenter);
    ICPText->color = engine::Color{0.24f, 0.16f, 0.10f, 1.f};
    ICPText->raycastTarget = false;
    TryAgain = MakeButton("TryAgain", panel, "button_green", texts::connection::kTryAgain, {205.f, -250.f});
    Cancel = MakeButton("Cancel", panel, "button_red", texts::common::kCancel, {-205.f, -250.f});
    TryAgain->onClick.RemoveAllListeners();
    Cancel->onClick.RemoveAllListeners();
    TryAgain->onClick.AddListener([this] { TryAgianAction(); });
    Cancel->onClick.AddListener([this] { CancelAction(); });
    panelRoot->SetActive(false);
}

bool ICPManager::IsPanelShown() const { return panelRoot && panelRoot->activeSelf(); }

void ICPManager::ShowPanel(std::function<void(bool)> callback) {
    if (!instance || instance->isDestroying()) {
        auto* go = GameObject::Create("ICPManager");
        engine::SceneManager::DontDestroyOnLoad(go);
        go->AddComponent<ICPManager>();
        if (!instance) return;
    }
    engine::RunTask(instance->gate(std::move(callback)), instance);
}

engine::Task ICPManager::gate(std::function<void(bool)> callback) {
    InternetChecker* checker = InternetChecker::instance;
    // Without a checker this stays false, so the panel opens and the service is not asked.
    bool online = false;
    if (checker) {
        auto probe = checker->IsInternetConnection({}, true);
        online = co_await probe;
    }
    if (!online) {
        auto await2 = openPanel(std::move(callback));
        co_await await2;
        co_return;
    }
    // True passes the gate; false and empty (no client, or an exception) both open the panel.
    std::optional<bool> service;
    try {
        if (RestClientHandler::instance) {
            auto await3 = RestClientHandler::instance->TestConnection([](const std::string&) {});
            service = co_await await3;
        }
    } catch (const std::exception&) {
        // A catch handler may not contain co_await, so the failure is only noted here and the
        // panel is awaited after the try.
        service.reset();
    }
    if (service && *service) {
        if (callback) callback(true);
        co_return;
    }
    auto await4 = openPanel(std::move(callback));
    co_await await4;
}

engine::Task ICPManager::openPanel(std::function<void(bool)> callback) {
    OpenWirelessSettings();
    // Back runs cancel directly, whereas the Cancel button goes through CancelAction, which calls
    // PopAction for this entry first.
    OnBackEventListener::PushAction([this] { cancel(); });
    ICP->alpha = 0.f;
    TryAgain->interactable = false;
    Cancel->interactable = true;
    panelRoot->SetActive(true);
    resultCallback = std::move(callback);
    ICPText->SetText(kWaitingText);
    auto await5 = fade(1.f, {});
    co_await await5;
    showPanelTask = engine::RunTask(checkTask(), this);
}

// Moves alpha linearly from its present value, in real time. From 0 to 1 over 0.25 s, 0.1 s in
// gives k = 0.4 and alpha 0.4. The exact target is written after the loop and then `then` runs;
// stopping the task early skips both.
engine::Task ICPManager::fade(float to, std::function<void()> then) {
    const float from = ICP->alpha;
    const float start = engine::Time::realtimeSinceStartup();
    for (;;) {
        const float k = (engine::Time::realtimeSinceStartup() - start) / kFadeSeconds;
        if (k >= 1.f) break;
        ICP->alpha = from + (to - from) * k;
        co_await engine::NextFrame{};
    }
    ICP->alpha = to;
    if (then) then();
}

// Never returns by itself, so whoever ends a check must stop textIdel. The text steps every 0.25 s
// through one, two, three and no dots, a full cycle each second.
engine::Task ICPManager::waitingText() {
    static const char* dots[] = {".", "..", "...", ""};
    ICPText->SetText(kWaitingText);
    for (int i = 0;; i = (i + 1) % 4) {
        co_await engine::SecondsRealtime{0.25f};
        ICPText->SetText(std::string(kWaitingText) + dots[i]);
    }
}

// Starts a probe and watches 6 seconds for its answer. Giving up leaves the probe and the
// generation alone, so a late success still closes the panel with true if no newer check or cancel
// came between.
engine::Task ICPManager::checkTask() {
    time = engine::Time::realtimeSinceStartup();
    textIdel = engine::RunTask(waitingText(), this);
    // A probe that ends after this check was replaced or cancelled is ignored.
    auto generation = std::make_shared<int>(++*checkGeneration_);
    // The weak pointer expires with the component, so a late callback returns before it touches
    // `this`. `generation` is this check's own number: if it holds 3 and a retry has moved the
    // counter to 4, the answer is dropped.
    std::weak_ptr<int> current = checkGeneration_;
    auto succeeded = std::make_shared<bool>(false);
    if (InternetChecker::instance) {
        InternetChecker::instance->IsInternetConnection(
            [this, generation, current, succeeded](bool ok) {
                auto live = current.lock();
                if (!ok || !live || *live != *generation || !IsPanelShown()) return;
                *succeeded = true;
                OnBackEventListener::PopAction("ICPManager");
                ICPText->SetText(kSuccessText);
                TryAgain->interactable = false;
                Cancel->interactable = false;
                engine::StopTask(fadeTask_);
                fadeTask_ = engine::RunTask(fade(0.f,
                                                 [this] {
                                                     panelRoot->SetActive(false);
                                                     // Taken out before the call, so a callback that
                                                     // opens the panel again can store a new
                                                     // resultCallback without having it cleared
                                                     // afterwards.
                                                     auto cb = std::move(resultCallback);
                                                     resultCallback = {};
                                                     if (cb) cb(true);
                                                 }),
                                            this);
            },
            true);
    }
    co_await engine::NextFrame{};
    while (!*succeeded) {
        if (engine::Time::realtimeSinceStartup() - time > kFailAfterSeconds) {
            ICPText->SetText(FailureText());
            Cancel->interactable = true;
            TryAgain->interactable = true;
            engine::StopTask(textIdel);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // Reached only on success, where the dots would otherwise overwrite the success text.
    engine::StopTask(textIdel);
}

// The old check and its dots stop first; two checks at once would share `time`, textIdel and the
// label.
void ICPManager::TryAgianAction() {
    TryAgain->interactable = false;
    Cancel->interactable = true;
    engine::StopTask(showPanelTask);
    engine::StopTask(textIdel);
    showPanelTask = engine::RunTask(checkTask(), this);
}

void ICPManager::CancelAction() {
    OnBackEventListener::PopAction("ICPManager");
    cancel();
}

// Raising the generation voids the answer of a running probe, whose callback is not withdrawn by
// stopping the tasks.
void ICPManager::cancel() {
    ++*checkGeneration_;
    engine::StopTask(showPanelTask);
    engine::StopTask(textIdel);
    TryAgain->interactable = false;
    Cancel->interactable = false;
    engine::StopTask(fadeTask_);
    fadeTask_ = engine::RunTask(fade(0.f,
                                     [this] {
                                         panelRoot->SetActive(false);
                                         auto cb = std::move(resultCallback);
                                         resultCallback = {};
                                         if (cb) cb(false);
                                     }),
                                this);
}
