/*
 * Builds the settings and rate windows as object trees under a given canvas, and puts a tick and a
 * cross over a dish. Both window builders go the same way: open an awake batch, make a frame, add
 * the manager component, hand it the panel and dim, then fill in the button pointers it works
 * with. JudgementMarks stands apart from the windows: it polls the dish and the player's setting
 * on each Update and shows at most one mark.
 */
#include "scenes/MenuWindows.h"

#include <algorithm>

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "progression/RateUsWindowManager.h"
#include "progression/ResultWindow.h"
#include "puzzle/DishScript.h"
#include "scenes/MenuSprites.h"
#include "scenes/SceneKit.h"
#include "shell/SettingsManager.h"
#include "texts/GameTexts.h"

using engine::GameObject;
namespace M = MenuSprites;

namespace {

// Shows the tick while an arc is drawn and the cross while the wrong line is.
class JudgementMarks : public engine::Component {
public:
    // Of these three only dish is checked for null, so tick and cross must both be set before the
    // first Update.
    DishScript* dish = nullptr;
    GameObject* tick = nullptr;
    GameObject* cross = nullptr;
    void Update() override {
        bool wrong = false, right = false;
        // With the setting off or no dish, both flags stay false and the code below hides
        // whichever mark was showing.
        if (dish && SettingsManager::JudgementMarks()) {
            wrong = dish->wrongLine && dish->wrongLine->gameObject()->activeInHierarchy() &&
                    dish->wrongLine->fillAmount > 0.f;
            for (engine::Image* arc : dish->circularFrames)
                right = right || (arc && arc->gameObject()->activeInHierarchy() && arc->fillAmount > 0.f);
        }
        // The cross wins when wrong and right are both true. SetActive is called just on a change,
        // not on each frame.
        if (cross->activeSelf() != wrong) cross->SetActive(wrong);
        if (tick->activeSelf() != (right && !wrong)) tick->SetActive(right && !wrong);
    }
};

// The middle of a menu panel's glaze band (the panel picture's top band: from its
// frame's inner edge, about 0.058 of the shorter side below the top, for 0.11 of it).
float HeaderBandY(engine::Vec2 panelSize) {
    // 0.055 is half the band, added to reach its middle. A 900 by 1240 panel gives 620 - 900 *
    // 0.113 = 518.3, measured up from the panel's centre.
    const float side = std::min(panelSize.x, panelSize.y);
    return panelSize.y / 2 - side * (0.058f + 0.055f);
}

}  // namespace

namespace MenuWindows {

SettingsManager* BuildSettings(GameObject* canvas) {
    using namespace WindowBuild;
    // Holds back Awake while the window is built, so SettingsManager wakes with its content,
    // buttons and rows already set.
    engine::AwakeBatch batch;
    Frame frame = MakeFrame("SettingsWindow", canvas, {900, 1240}, M::SettingsPanel);
    frame.root->AddComponent<engine::Canvas>()->sortingOrder = 200;
    GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<SettingsManager>();
    window->SetContent(panel, frame.dim);
    engine::RtlText* title = Label("Title", panel, {0, HeaderBandY({900, 1240})}, {600, 90}, 60);
    title->SetText(texts::settings::kTitle);
    title->color = engine::Color::FromHex("#FFF6E2");
    window->CloseButton = ButtonNode("Close", panel, {370, 560}, {110, 110}, "button_close_small");
    // A caption's place here is its index in window->rows, so reordering the list also moves the
    // rows the manager sees.
    const char* names[] = {texts::settings::kMusic, texts::settings::kSounds, texts::settings::kLargeText,
                           texts::settings::kPersianDigits, texts::settings::kJudgementMarks};
    for (int i = 0; i < 5; ++i) {
        // Rows go down in steps of 170, the last at 360 - 4 * 170 = -320. At 140 high it ends at
        // -390, above the tutorial button's top at -415.
        const float y = 360.f - i * 170.f;
        engine::Button* row = scenekit::PictureButton("Row" + std::to_string(i), panel, {0, y}, {780, 140}, "");
        // Zero alpha hides the row's image, which stays a raycast target, so the whole 780 by 140
        // strip takes a press, not just the toggle.
        row->GetComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
        engine::RtlText* label = Label("Label", row->gameObject(), {90, 0}, {560, 110}, 50);
        label->SetText(names[i]);
        label->SetAlignment(engine::TextAnchor::MiddleRight);
        label->color = engine::Color::FromHex("#4A2C17");
        engine::Image* toggle = Picture("Toggle", row->gameObject(), {-290, 0}, {170, 86}, M::ToggleOn);
        window->rows[i] = {row, toggle};
    }
    window->OpenTutorialButton = ButtonNode("OpenTutorial", panel, {0, -480}, {560, 130}, M::ButtonBlue);
    Label("Caption", window->OpenTutorialButton->gameObject(), {0, 4}, {500, 100}, 44)
        ->SetText(texts::settings::kTutorialAgain);
    return window;
}

RateUsWindowManager* BuildRateWindow(GameObject* canvas) {
    using namespace WindowBuild;
    engine::AwakeBatch batch;
    Frame frame = MakeFrame("RateWindow", canvas, {860, 900}, M::RatePanel);
    // Above the settings window's 200, so this window is drawn over it if both are open.
    frame.root->AddComponent<engine::Canvas>()->sortingOrder = 210;
    GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<RateUsWindowManager>();
    window->SetContent(panel, frame.dim);
    engine::RtlText* title = Label("Title", panel, {0, HeaderBandY({860, 900})}, {600, 90}, 58);
    title->SetText(texts::rate::kTitle);
    title->color = engine::Color::FromHex("#FFF6E2");
    // Stars sit at -240, -120, 0, 120 and 240, centred on the panel. They are pictures without a
    // button.
    for (int s = 0; s < 5; ++s)
        Picture("Star" + std::to_string(s), panel, {(s - 2) * 120.f, 210}, {100, 100}, "star_on");
    engine::RtlText* text = Label("Message", panel, {0, 40}, {720, 200}, 42);
    text->SetWrap(true);
    text->SetText(RateUsWindowManager::kMessage);
    window->RateButton = ButtonNode("Rate", panel, {0, -150}, {560, 120}, M::ButtonGreen);
    Label("Caption", window->RateButton->gameObject(), {0, 4}, {500, 90}, 46)->SetText(texts::rate::kRate);
    window->LaterButton = ButtonNode("Later", panel, {150, -310}, {300, 110}, M::ButtonBlue);
    Label("Caption", window->LaterButton->gameObject(), {0, 4}, {260, 90}, 42)->SetText(texts::common::kLater);
    window->NeverButton = ButtonNode("Never", panel, {-180, -310}, {300, 110}, M::ButtonGrey);
    Label("Caption", window->NeverButton->gameObject(), {0, 4}, {260, 90}, 42)->SetText(texts::rate::kNever);
    return window;
}

void AddJudgementMarks(GameObject* dishArea, DishScript* dish) {
    // The component sits on this parent node, so hiding both marks does not deactivate the object
    // whose Update must show them again.
    GameObject* marks = scenekit::Node("JudgementMarks", dishArea, {0, 0}, {0, 0});
    auto* c = marks->AddComponent<JudgementMarks>();
    c->dish = dish;
    c->tick = scenekit::Picture("Tick", marks, {0, 0}, {160, 160}, M::MarkTick)->gameObject();
    c->cross = scenekit::Picture("Cross", marks, {0, 0}, {160, 160}, M::MarkCross)->gameObject();
    c->tick->SetActive(false);
    c->cross->SetActive(false);
}

}  // namespace MenuWindows
