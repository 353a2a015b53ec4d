/*
 * Shows requests one at a time in a single dialog box. The Show forms pack their arguments into a
 * Request; enqueue finds or makes a box and either shows the request or queues it. showNow lays
 * out the text and buttons and starts a fade in. A press goes through onButton and beginHide to a
 * fade out, whose end calls finishHide to run the action and pull the next request. IsShow and
 * closing_ hold the state: IsShow stays true through the fade out, and closing_ marks that fade.
 */
#include "shell/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

MessageBox* MessageBox::instance = nullptr;

namespace {

using engine::GameObject;
using engine::Vec2;

// The text keeps at least 80 units of porcelain on either side.
constexpr Vec2 kPanelSize{1000.f, 660.f};
// On a 1000 wide panel 780 leaves 110 units on each side; the single line's 820 leaves 90, still
// over the minimum of 80.
constexpr Vec2 kTextSize{780.f, 380.f};
constexpr float kSingleLineWidth = 820.f;
constexpr int kSingleLineFontSize = 40;
// Measured from the panel's centre, the text covers 285 down to -95 and the buttons -140 down to
// -290, inside the panel's bottom edge at -330. A change to one of these values needs a look at
// the others.
constexpr float kTextY = 95.f;
constexpr float kButtonHeight = 150.f;
constexpr float kButtonY = -215.f;
constexpr float kButtonGap = 30.f;
// Panel scale at alpha 0; fade raises it with alpha, so half way it is 0.95.
constexpr float kHiddenScale = 0.9f;
const engine::Color kTextColor{0.24f, 0.16f, 0.10f, 1.f};
const engine::Color kCaptionColor = engine::Color::white();
const engine::Color kDimColor{0.f, 0.f, 0.f, 0.6f};

GameObject* MakeImage(const char* name, GameObject* parent, const char* sprite, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    auto* image = go->AddComponent<engine::Image>();
    if (sprite) image->sprite = engine::Sprite::Create(sprite, size.x, size.y);
    return go;
}

engine::Text* MakeText(const char* name, GameObject* parent, Vec2 size, int fontSize, engine::Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    auto* text = go->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = color;
    text->raycastTarget = false;  // presses go to the button or the panel under it
    return text;
}

}  // namespace

// ---- static entry points ----------------------------------------------------------

void MessageBox::Show(std::string_view message, MsgButtons buttons, Mode mode, std::vector<Action> btnAction) {
    // The message is copied because a queued request can outlive the caller's string_view.
    Request r;
    r.message = std::string(message);
    r.buttons = buttons;
    r.mode = mode;
    r.actions = std::move(btnAction);
    enqueue(std::move(r));
}

void MessageBox::Show(std::string_view message, std::string_view btn1Caption, Mode mode, Action btn1Action) {
    Request r;
    r.message = std::string(message);
    r.buttons = MsgButtons::OK;
    r.mode = mode;
    r.actions = {std::move(btn1Action)};
    r.caption1 = std::string(btn1Caption);
    enqueue(std::move(r));
}

void MessageBox::Show(std::string_view message, std::string_view btn1Caption, std::string_view btn2Caption, Mode mode,
                      Action btn1Action, Action btn2Action) {
    Request r;
    r.message = std::string(message);
    r.buttons = MsgButtons::YesNo;
    r.mode = mode;
    // The order gives the places: btn1Action belongs to the yes button (0), btn2Action to the no
    // button (1).
    r.actions = {std::move(btn1Action), std::move(btn2Action)};
    r.caption1 = std::string(btn1Caption);
    r.caption2 = std::string(btn2Caption);
    enqueue(std::move(r));
}

void MessageBox::Hide() {
    // -1 matches no button, so finishHide runs no action. If a press has already started the fade
    // out, beginHide ignores this call and the pressed button's action still runs.
    if (instance && instance->IsShow) instance->beginHide(-1);
}

bool MessageBox::IsShowing() { return instance && instance->IsShow; }

int MessageBox::PendingCount() { return instance ? static_cast<int>(instance->pending_.size()) : 0; }

bool MessageBox::PressLastButton() {
    if (!instance || !instance->IsShow || instance->closing_) return false;
    const auto shown = instance->visibleButtons();
    if (shown.empty()) return false;
    // Places count from 0 in the order of visibleButtons: two buttons give 1, a lone OK gives 0.
    instance->onButton(static_cast<int>(shown.size()) - 1);
    return true;
}

void MessageBox::enqueue(Request request) {
    MessageBox* box = ensureInstance();
    if (!box) {
        engine::Log::Error("MessageBox: nowhere to show the message: " + request.message);
        return;
    }
    // The queue is tested as well because finishHide runs an action with both flags false. A Show
    // from that action must go behind the requests already waiting.
    if (box->IsShow || box->closing_ || !box->pending_.empty()) {
        box->pending_.push_back(std::move(request));
        return;
    }
    box->showNow(std::move(request));
}

MessageBox* MessageBox::ensureInstance() {
    if (instance && !instance->isDestroying()) return instance;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto* found = root->GetComponentInChildren<MessageBox>(true);
            // Accepts just a box that has woken and is active, since an inactive one could not run
            // its fade.
            if (found && !found->isDestroying() && found->awoken() && found->gameObject()->activeInHierarchy()) {
                instance = found;
                return found;
            }
        }
    }
    // None in this scene: the box makes its own (a root of the active scene).
    auto* box = GameObject::Create("MessageBox")->AddComponent<MessageBox>();
    if (!box->awoken()) {
        // Created inside a scene build: its Awake waits for the batch, so set up now.
        box->PublishAs(instance);
        // Built at once because the caller uses the panel straight away. The later Awake finds
        // parentText set and does not build again.
        box->build();
    }
    return instance;
}

// ---- lifecycle --------------------------------------------------------------------

void MessageBox::Awake() {
    PublishAs(instance);
    if (!parentText) build();
}

void MessageBox::OnDestroy() {
    // Requests still waiting and the actions of the box on screen are dropped without being run.
    pending_.clear();
    MainAction.clear();
}

void MessageBox::build() {
    // parentText doubles as the mark that the tree exists, so a second call changes nothing.
    if (parentText) return;
    GameObject* root = gameObject();
    root->rect().Stretch();
    if (!GetComponent<engine::Canvas>()) root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    rootGroup_ = GetComponent<engine::CanvasGroup>();
    if (!rootGroup_) rootGroup_ = root->AddComponent<engine::CanvasGroup>();

    bg = GameObject::Create("bg", root);
    bg->rect().Stretch();
    bg->AddComponent<engine::Image>()->color = kDimColor;

    parentText = MakeImage("Panel", root, "msgbox_panel", kPanelSize);
    // The panel itself catches presses so a tap beside the buttons does not reach bg.
    Text = MakeText("Text", parentText, kTextSize, 46, kTextColor);
    Text->SetWrap(true);
    Text->rect()->SetAnchoredPosition({0.f, kTextY});

    auto makeButton = [&](const char* name, GameObject* parent, const char* sprite, const char* caption,
                          int place) -> GameObject* {
        GameObject* b = MakeImage(name, parent, sprite, {halfSize, kButtonHeight});
        // place is the index into MainAction that a press on this button chooses.
        b->AddComponent<engine::Button>()->onClick.AddListener([this, place] { onButton(place); });
        engine::Text* t = MakeText("Caption", b, {halfSize - 20.f, kButtonHeight - 20.f}, 44, kCaptionColor);
        t->SetWrap(false);
        t->SetText(caption);
        return b;
    };
    auto makeGroup = [&](const char* name) {
        GameObject* g = GameObject::Create(name, parentText);
        g->rect().SetSizeDelta({kPanelSize.x, kButtonHeight});
        g->rect().SetAnchoredPosition({0.f, kButtonY});
        return g;
    };

    OK = makeButton("OK", parentText, "button_green", OKCaptionText.c_str(), 0);
    OK->rect().SetAnchoredPosition({0.f, kButtonY});
    OK_RTLTextBox = OK->Find("Caption")->GetComponent<engine::Text>();

    TryCancel = makeGroup("TryCancel");
    TryAgine = makeButton("TryAgine", TryCancel, "button_orange", TryAgainCaption, 0);
    Cancel = makeButton("Cancel", TryCancel, "button_red", CancelCaption, 1);

    YesNoExit = makeGroup("YesNoExit");
    YesEx = makeButton("YesEx", YesNoExit, "button_red", YesCaption, 0);
    NoEx = makeButton("NoEx", YesNoExit, "button_green", NoCaption, 1);

    YesNo = makeGroup("YesNo");
    Yes = makeButton("Yes", YesNo, "button_green", YesCaptionText.c_str(), 0);
    No = makeButton("No", YesNo, "button_red", NoCaptionText.c_str(), 1);
    Yes_RTLTextBox = Yes->Find("Caption")->GetComponent<engine::Text>();
    No_RTLTextBox = No->Find("Caption")->GetComponent<engine::Text>();

    resetGroups();
    bg->SetActive(false);
    parentText->SetActive(false);
    if (MainSceneBG) MainSceneBG->SetActive(false);
    rootGroup_->alpha = 0.f;
}

// ---- showing and hiding -----------------------------------------------------------

void MessageBox::resetGroups() {
    OK->SetActive(false);
    TryCancel->SetActive(false);
    YesNoExit->SetActive(false);
    YesNo->SetActive(false);
    // Captions from the last request must not carry over to the next one, so the defaults are put
    // back.
    OK_RTLTextBox->SetText(OKCaptionText);
    Yes_RTLTextBox->SetText(YesCaptionText);
    No_RTLTextBox->SetText(NoCaptionText);
}

void MessageBox::layoutText(Mode textMode) {
    engine::RectTransform& r = *Text->rect();
    if (textMode == Mode::SingleLine) {
        // One centred line, pushed down so it sits in the middle of the free space.
        // As wide as the porcelain allows, so a sentence such as "no advertisement found" stays on one line.
        r.SetSizeDelta({kSingleLineWidth, kTextSize.y - singleLineTopPadding});
        // With 60 of padding the height is 380 - 60 = 320 and the centre 95 - 30 = 65. The top
        // drops from 285 to 225 while the bottom stays at -95.
        r.SetAnchoredPosition({0.f, kTextY - singleLineTopPadding / 2.f});
        Text->SetFontSize(kSingleLineFontSize);
        Text->SetLineSpacing(1.f);
    } else {
        // The same Text serves both modes, so this branch must set again each property the other
        // one changes.
        r.SetSizeDelta(kTextSize);
        r.SetAnchoredPosition({0.f, kTextY});
        Text->SetFontSize(42);
        Text->SetLineSpacing(1.15f);
    }
    Text->SetAlignment(engine::TextAnchor::MiddleCenter);
    Text->SetWrap(true);  // a long "single line" still shows in full
}

void MessageBox::showNow(Request request) {
    MainAction = std::move(request.actions);
    buttons = request.buttons;
    mode = request.mode;
    Text->SetText(request.message);
    layoutText(request.mode);
    // Must come before the switch: it hides all the button sets and restores the default captions,
    // which the switch then overrides.
    resetGroups();

    auto placePair = [&](GameObject* first, GameObject* second) {
        // With halfSize 330 and a gap of 30, x is 180: the first button covers 15 to 345 and the
        // second -345 to -15.
        const float x = halfSize / 2.f + kButtonGap / 2.f;
        for (GameObject* b : {first, second}) b->rect().SetSizeDelta({halfSize, kButtonHeight});
        first->rect().SetAnchoredPosition({x, 0.f});
        second->rect().SetAnchoredPosition({-x, 0.f});
        for (GameObject* b : {first, second})
            b->Find("Caption")->rect().SetSizeDelta({halfSize - 20.f, kButtonHeight - 20.f});
    };
    switch (buttons) {
        case MsgButtons::OK:
            if (!request.caption1.empty()) OK_RTLTextBox->SetText(request.caption1);
            OK->rect().SetSizeDelta({normalSize, kButtonHeight});
            OK->Find("Caption")->rect().SetSizeDelta({normalSize - 20.f, kButtonHeight - 20.f});
            OK->SetActive(true);
            break;
        case MsgButtons::TryCancel:
            placePair(TryAgine, Cancel);
            TryCancel->SetActive(true);
            break;
        case MsgButtons::YesNoExit:
            placePair(YesEx, NoEx);
            YesNoExit->SetActive(true);
            break;
        case MsgButtons::YesNo:
            if (!request.caption1.empty()) Yes_RTLTextBox->SetText(request.caption1);
            if (!request.caption2.empty()) No_RTLTextBox->SetText(request.caption2);
            placePair(Yes, No);
            YesNo->SetActive(true);
            break;
    }

    IsShow = true;
    closing_ = false;
    gameObject()->SetAsLastSibling();  // above whatever the scene created after it
    bg->SetActive(true);
    parentText->SetActive(true);
    if (MainSceneBG) MainSceneBG->SetActive(true);
    rootGroup_->interactable = true;
    engine::StopTask(fadeTask_);
    // Starts from the present alpha, so a box caught part way does not jump. -2 tells fade that
    // there is no hiding to finish at its end.
    fadeTask_ = StartTask(fade(rootGroup_->alpha, 1.f, -2));
    if (!fadeTask_.valid()) rootGroup_->alpha = 1.f;  // no animation possible: show at once
}

void MessageBox::onButton(int place) {
    if (!IsShow || closing_) return;  // a second press while closing is ignored
    beginHide(place);
}

void MessageBox::beginHide(int place) {
    if (closing_) return;
    // Set before the fade starts, so later presses and Hide calls are ignored and the first choice
    // stands.
    closing_ = true;
    rootGroup_->interactable = false;  // still blocks presses to the scene below
    engine::StopTask(fadeTask_);
    fadeTask_ = StartTask(fade(rootGroup_->alpha, 0.f, place));
    // A task that could not start (object inactive) must not leave the box stuck.
    if (!fadeTask_.valid() && closing_) finishHide(place);
}

engine::Task MessageBox::fade(float from, float to, int placeWhenHidden) {
    // Real time: the box works while the game is paused (time scale 0).
    const float span = std::abs(to - from);
    // A full fade takes 0.2 s; one from alpha 0.5 to 0 takes 0.1 s. When from equals to, the loop
    // is skipped and the end values are set at once.
    const float duration = kFadeSeconds * span;
    float elapsed = 0.f;
    while (elapsed < duration) {
        const float p = elapsed / duration;
        const float a = from + (to - from) * p;
        rootGroup_->alpha = a;
        parentText->rect().SetLocalScale(kHiddenScale + (1.f - kHiddenScale) * a);
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    rootGroup_->alpha = to;
    parentText->rect().SetLocalScale(kHiddenScale + (1.f - kHiddenScale) * to);
    if (placeWhenHidden != -2) finishHide(placeWhenHidden);
}

void MessageBox::finishHide(int place) {
    // A second call for the same closing finds closing_ false and leaves, so an action cannot run
    // twice.
    if (!closing_) return;
    bg->SetActive(false);
    parentText->SetActive(false);
    if (MainSceneBG) MainSceneBG->SetActive(false);
    IsShow = false;
    closing_ = false;
    Action action;
    // A place of -1, or one past the supplied actions, leaves action empty. The action is moved
    // out because it may call Show, which can refill MainAction.
    if (place >= 0 && static_cast<std::size_t>(place) < MainAction.size()) action = std::move(MainAction[place]);
    MainAction.clear();
    resetGroups();
    // Runs with the box closed and its state reset, so a Show inside it can open a box at once if
    // none waits.
    if (action) action();
    showNextPending();
}

void MessageBox::showNextPending() {
    // The action just run may have opened a box of its own; then the queue waits for that one to
    // close.
    if (IsShow || closing_ || pending_.empty() || isDestroying()) return;
    Request next = std::move(pending_.front());
    pending_.pop_front();
    showNow(std::move(next));
}

// The order here must match the places given to makeButton, as PressLastButton passes the last
// index to onButton.
std::vector<engine::GameObject*> MessageBox::visibleButtons() const {
    switch (buttons) {
        case MsgButtons::OK: return {OK};
        case MsgButtons::TryCancel: return {TryAgine, Cancel};
        case MsgButtons::YesNoExit: return {YesEx, NoEx};
        case MsgButtons::YesNo: return {Yes, No};
    }
    return {};
}
