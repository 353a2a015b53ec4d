/*
 * Builds the level scene's lesson layer under one HelpSimulatorManager and hands it each piece to
 * run. BuildTutorial lays down the dimming sheet, then a front canvas with the lesson steps, fade
 * sheet, hand, guide with its bubble and buttons, and finally fills the lesson pools. Lesson turns
 * a table of StepSpec rows into UIHelpItem objects, all sharing one hand and the same three guide
 * points. The hand and the points must exist before the first Lesson call, since each step stores
 * pointers to them. Nothing is played here; the manager and the items only receive their settings.
 */
#include "scenes/MainSceneTutorial.h"

#include <string>

#include "engine/ui/Animation.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "puzzle/HelpSimulatorManager.h"
#include "scenes/MenuSprites.h"
#include "scenes/SceneKit.h"
#include "texts/GameTexts.h"

using engine::GameObject;
using namespace scenekit;
namespace M = MenuSprites;

namespace {

constexpr float W = engine::kCanvasWidth;
constexpr float H = engine::kCanvasHeight;

// One row of a lesson table. The rows below are filled by position, so reordering the fields or
// inserting one in the middle silently shifts their values; values left out keep the defaults
// given here.
struct StepSpec {
    const char* message;
    engine::RectTransform* element = nullptr;
    engine::Button* click = nullptr;
    bool tile = false;
    // Read together with tile: the intro's two tile steps have no element and differ here, 0 for
    // the first and 1 for the second.
    int letter = 0;
    int guide = 0;  // where the guide stands: 0 high, 1 over the dish, 2 low
    bool hideBG = false;
};

// Makes one pool named name under parent, with a child per row in table order: two rows give Step0
// and Step1. handPool must already have the hand as its first child, and each guide value must be
// a valid index into guides, as the lookup has no range check. pause is applied to every step of
// the lesson.
GameObject* Lesson(const char* name, GameObject* parent, const std::vector<StepSpec>& steps, GameObject* handPool,
                   const std::vector<engine::RectTransform*>& guides, bool pause) {
    GameObject* pool = Node(name, parent, {0, 0}, {W, H});
    int i = 0;
    for (const StepSpec& s : steps) {
        GameObject* go = Node(std::string("Step") + std::to_string(i++), pool, {0, 0}, {150, 150});
        engine::Image* hit = HitArea("Hit", go, {0, 0}, {150, 150});
        // Stretched over its step, so the press area takes the step's size instead of staying at
        // 150 by 150.
        hit->rect()->Stretch();
        auto* item = go->AddComponent<UIHelpItem>();
        item->ownButton = hit->gameObject()->AddComponent<engine::Button>();
        item->MSG = s.message;
        // Null for tile steps and for the gift-on-dish step, which have no fixed scene element to
        // point at.
        item->rectTransformItem = s.element;
        item->clickItem = s.click;
        item->isMiniDish = s.tile;
        item->miniDishOrderWordIntex = s.letter;
        item->isPauseGameWhenEnabled = pause;
        item->HideBG = s.hideBG;
        item->helpMessagePointer = guides[static_cast<std::size_t>(s.guide)];
        item->handPointer = handPool->GetChild(0);
        // The condition groups as (tile or click), then the choice: the first intro step has
        // neither and gets 0.8, the tap-a-letter step gets 0.3.
        item->forceShowTime = s.tile || s.click ? 0.3f : 0.8f;
    }
    return pool;
}

}  // namespace

// The steps keep the raw pointers taken from t, so the scene elements must be built before this
// call and must outlive the lessons; t itself is only read here.
void BuildTutorial(GameObject* canvas, const TutorialTargets& t) {
    GameObject* root = Node("HelpSimulator", canvas, {0, 0}, {W, H});
    root->AddComponent<engine::Canvas>()->sortingOrder = 400;
    auto* help = root->AddComponent<HelpSimulatorManager>();
    GameObject* content = Node("Content", root, {0, 0}, {W, H});
    help->content = content;

    engine::Image* back = Picture("Background", content, {0, 0}, {W, H}, M::HelpDim, true);
    help->backgroundCanvasGroup = back->gameObject()->AddComponent<engine::CanvasGroup>();

    // Above the lifted element: the steps' hit areas, the fade layer, the hand, the guide.
    GameObject* front = Node("Front", content, {0, 0}, {W, H});
    // Placed relative to kLiftedOrder rather than to the 400 above, so the front stays over a
    // lifted element if that constant changes.
    front->AddComponent<engine::Canvas>()->sortingOrder = HelpSimulatorManager::kLiftedOrder + 10;
    GameObject* lessons = Node("Lessons", front, {0, 0}, {W, H});
    engine::Image* fade = Picture("FadeBG", front, {0, 0}, {W, H}, M::HelpDim, true);
    help->fadeBGCanvasGroup = fade->gameObject()->AddComponent<engine::CanvasGroup>();

    GameObject* handPool = Node("HandsPointerPool", front, {0, 0}, {150, 150});
    help->HandsPointerPool = handPool->transform();
    // The fingertip (the picture's top, a little left of its middle) touches the pool's
    // point: the bottom edge of the element.
    engine::Image* hand = Picture("Hand", handPool, {10, -70}, {150, 150}, M::HelpHand);
    auto* bob = hand->gameObject()->AddComponent<engine::Animation>();
    engine::AnimationClip tapping("HandTap", engine::AnimationClip::PlayMode::Loop);
    // Moves 18 units up and back in 0.7 seconds. With a 150-unit picture the top edge swings from
    // -5 to 13 around the pool's point, and equal first and last keys make the loop seamless.
    tapping.AddTrack("", engine::AnimatedProperty::AnchoredPositionY,
                     engine::AnimationCurve({{0, -80}, {0.35f, -62}, {0.7f, -80}}));
    bob->AddClip(tapping);
    bob->playAutomatically = true;
    // Starts hidden; there is one hand for all steps, not one each.
    hand->gameObject()->SetActive(false);

    GameObject* avatar = Node("HelpAvatar", front, {0, 470}, {1000, 300});
    help->HelpAvatar = avatar->AddComponent<engine::CanvasGroup>();
    // Starts fully transparent, so the guide and bubble don't show before a lesson does.
    help->HelpAvatar->alpha = 0;
    help->helpAvatarRT = avatar->transform();
    // The bubble keeps 80 units from the screen's left edge, the text 50 from the bubble's.
    Picture("Bubble", avatar, {-100, 0}, {740, 290}, M::HelpBubble);
    Picture("Guide", avatar, {375, 10}, {220, 220}, M::HelpAvatar);
    engine::RtlText* message = Label("TextMessage", avatar, {-100, 4}, {640, 250}, 38, "#4A2C17", true);
    message->SetWrap(true);
    message->SetAlignment(engine::TextAnchor::MiddleRight);
    help->TextMessage = message;
    engine::Button* next = PictureButton("ShowNextHelp", avatar, {-330, -200}, {300, 110}, M::HelpNext);
    Label("Caption", next->gameObject(), {0, 4}, {260, 90}, 44, "#FFF6E2")->SetText(texts::tutorial::kNext);
    help->ShowNextHelp = next;
    help->NextHelpButtonCG = next->gameObject()->AddComponent<engine::CanvasGroup>();
    next->gameObject()->SetActive(false);
    // The challenge-bar step's own button: the bar is explained before the level
    // starts, and pressing it hands the level to the player until the timer runs.
    engine::Button* start =
        PictureButton("ShowNextHelpInChallengeBarDecsription", avatar, {-330, -200}, {300, 110}, M::HelpNext);
    Label("Caption", start->gameObject(), {0, 4}, {260, 90}, 44, "#FFF6E2")->SetText(texts::tutorial::kStart);
    start->gameObject()->AddComponent<engine::CanvasGroup>();
    help->ShowNextHelpInChallengeBarDecsription = start;
    // Occupies the same spot as the next button, so both start inactive and would overlap if shown
    // together.
    start->gameObject()->SetActive(false);

    // Zero-size nodes used purely as positions; their order must match the guide values 0, 1 and 2
    // in StepSpec.
    const std::vector<engine::RectTransform*> guides = {Node("GuideHigh", front, {0, 420}, {0, 0})->transform(),
                                                        Node("GuideDish", front, {0, 0}, {0, 0})->transform(),
                                                        Node("GuideLow", front, {0, -560}, {0, 0})->transform()};

    help->HelpItemsPool1 = Lesson("HelpItemsPool1", lessons,
                                  {{texts::tutorial::kIntroWord, t.katibe, nullptr, false, 0, 1},
                                   {texts::tutorial::kIntroTapLetter, nullptr, nullptr, true, 0},
                                   {texts::tutorial::kIntroNextLetter, nullptr, nullptr, true, 1},
                                   {texts::tutorial::kIntroReadOrder, t.dish, nullptr, false, 0, 2}},
                                  handPool, guides, false);
    help->HelpItemsPool2 = Lesson("HelpItemsPool2", lessons,
                                  {{texts::tutorial::kTurnTiming, t.dish, nullptr, false, 0, 2},
                                   {texts::tutorial::kTurnCollide, t.dish, nullptr, false, 0, 2}},
                                  handPool, guides, false);
    help->HelpItemsPool3 = Lesson(
        "HelpItemsPool3", lessons,
        {{texts::tutorial::kTimer, t.thermometer, nullptr, false, 0, 2},
         {texts::tutorial::kResetTimer, t.resetTimer ? t.resetTimer->rect() : nullptr, t.resetTimer, false, 0, false}},
        handPool, guides, false);
    // In a challenge run the lesson starts with the run's progress bar (the guide
    // stands high, under the top bar).
    help->HelpItemsPool3Challenge = Lesson(
        "HelpItemsPool3Challenge", lessons,
        {{texts::tutorial::kChallengeBar, t.challengeBar, nullptr, false, 0, 0},
         {texts::tutorial::kChallengeTimer, t.thermometer, nullptr, false, 0, 2},
         {texts::tutorial::kResetTimer, t.resetTimer ? t.resetTimer->rect() : nullptr, t.resetTimer, false, 0, false}},
        handPool, guides, false);
    // The reshuffle step points at its button but passes no click target, unlike the word-help
    // step, so it also gets the longer 0.8.
    help->HelpItemsPool5 =
        Lesson("HelpItemsPool5", lessons,
               {{texts::tutorial::kHelpWord, t.helpWord ? t.helpWord->rect() : nullptr, t.helpWord, false, 0, false},
                {texts::tutorial::kReshuffle, t.reshuffle ? t.reshuffle->rect() : nullptr, nullptr, false, 0, false},
                {texts::tutorial::kMoreAids, t.katibe, nullptr, false, 0, 1}},
               handPool, guides, true);
    help->HelpItemsPoolGift = Lesson("HelpItemsPoolGift", lessons,
                                     {{texts::tutorial::kGiftOnDish, nullptr, nullptr, false, 0, 2},
                                      {texts::tutorial::kGiftsCollect, t.giftSlot, nullptr, false, 0, 2}},
                                     handPool, guides, true);
    // Each of these may be null in the targets; null ones are left out, so the list holds only
    // real objects.
    for (GameObject* go : {t.coinBar, t.backButton, t.settingsButton})
        if (go) help->hiddenDuringLesson.push_back(go);
}
