/*
 * Keeps a single fill bar alive while a run moves from level scene to level scene. Build makes the
 * objects, and Awake decides whether this copy stays and starts listening for scene loads.
 * SetToLevel turns a level number into a right inset, which moveFill animates and applyInset
 * converts to sizes and positions. Show, Hide and the reset task share the canvas group's alpha
 * through fadeTask_, while fill animations go through fillTask_. Update runs apart from both and
 * sets the sorting order and the shade each frame.
 */
#include "progression/ChallengeProgressbarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "online/RemoteConfig.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeRules.h"
#include "puzzle/HelpSimulatorManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/MessageBox.h"
#include "shell/WindowManger.h"

ChallengeProgressbarManager* ChallengeProgressbarManager::instance = nullptr;

namespace {

constexpr float kBarWidth = ChallengeProgressbarManager::kBarSize.x;
constexpr float kBarHeight = ChallengeProgressbarManager::kBarSize.y;
constexpr float kDishSide = 76.f;
constexpr int kSeasonPictures = 4;

// Falls back to the old config data when none is loaded yet, and counts as false if there is still
// none after that.
bool ChallengeMode() {
    if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
    return RemoteConfig::loadedData && RemoteConfig::loadedData->IsChallengeBased();
}

}  // namespace

void ChallengeProgressbarManager::Awake() {
    // A rejected copy returns before it registers or publishes anything, so its OnDestroy has no
    // listener to remove and leaves the instance of the staying bar alone.
    if (!ChallengeMode() || (instance && instance != this)) {
        engine::Destroy(gameObject());
        return;
    }
    PublishAs(instance);
    keeping_ = true;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The listener holds an object reference rather than a bare this, so a load event that comes
    // after the bar's end is ignored.
    engine::ObjectRef<ChallengeProgressbarManager> self(this);
    sceneListener_ = engine::SceneManager::sceneLoaded.AddListener([self](engine::Scene& scene, engine::LoadSceneMode) {
        ChallengeProgressbarManager* bar = self.get();
        if (!bar) return;
        if (scene.name() == kLevelScene) {
            bar->collectWindows(scene);
            return;
        }
        // Cleared before the destroy call, so nobody can reach the departing bar through instance,
        // whenever its OnDestroy runs.
        if (instance == bar) instance = nullptr;
        engine::Destroy(bar->gameObject());
    });
    listening_ = true;
    // The listener hears only later loads, so the windows of the scene already active are gathered
    // here.
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) collectWindows(*scene);
    // Empty and unseen until the session shows it.
    applyInset(progresbar ? progresbar->sizeDelta().x - margin : 0.f);
    // Both insets start equal, so TargetInset does not report a move that was not asked for. With
    // a width of 460 and a margin of 24 they are 436, which leaves a fill of 24.
    targetInset_ = inset_;
    if (canvasGroup) canvasGroup->alpha = alphaStartValue;
    refreshMiniDish();
}

void ChallengeProgressbarManager::OnDestroy() {
    if (listening_) engine::SceneManager::sceneLoaded.RemoveListener(sceneListener_);
    listening_ = false;
    if (instance == this) instance = nullptr;
}

void ChallengeProgressbarManager::collectWindows(engine::Scene& scene) {
    // The list describes one scene at a time. The bar outlives its scenes, so entries of the
    // previous one are dropped before the new roots are searched.
    windows_.clear();
    for (engine::GameObject* root : scene.GetRootGameObjects())
        for (WindowManger* window : root->GetComponentsInChildren<WindowManger>(true)) windows_.emplace_back(window);
}

void ChallengeProgressbarManager::applyShade(bool covered) {
    // Update calls this each frame; the early return limits the walk over the bar's images to the
    // frames where the state changes.
    if (covered == shaded_) return;
    shaded_ = covered;
    // The windows' dimming is black at 60 %: the same as drawing the bar at 40 %.
    const engine::Color tint = covered ? engine::Color(0.4f, 0.4f, 0.4f, 1.f) : engine::Color::white();
    if (progresbar)
        for (engine::Image* image : progresbar->gameObject()->GetComponentsInChildren<engine::Image>(true))
            image->color = tint;
}

void ChallengeProgressbarManager::Update() {
    // A lesson step pointing at the bar's place lifts the bar above the lesson's dimming.
    bool pointed = false;
    if (HelpSimulatorManager* help = HelpSimulatorManager::instance)
        if (UIHelpItem* step = help->currentItem(); step && step->IsShown() && step->rectTransformItem &&
                                                    step->rectTransformItem->gameObject()->name() == kLessonPlace)
            pointed = true;
    // The order is written again every frame, so it falls back to 1 by itself once the lesson step
    // is over. A value set elsewhere would not last.
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>())
        canvas->sortingOrder = pointed ? HelpSimulatorManager::kLiftedOrder : 1;
    bool covered = MessageBox::IsShowing();
    // The references can outlive their windows, hence the usable() test before the state is read.
    // A window in any state but Hidden counts, including one still opening or closing.
    for (const auto& window : windows_)
        if (window.usable() && window->state() != WindowManger::WindowState::Hidden) covered = true;
    applyShade(covered && !pointed);
}

// An exact comparison: a bar in the middle of a fade does not count as shown. It also ties
// alphaEndValue to 1, since with another end value this would stay false.
bool ChallengeProgressbarManager::IsShow() const { return canvasGroup && canvasGroup->alpha == 1.f; }

// Turns the inset into a fill that keeps its left edge on the bar's left edge. For width 460 and
// inset 333 the fill is 127 wide, its centre is at -230 + 63.5 = -166.5, and the dish sits at the
// head, -230 + 127 = -103. An inset wider than the bar gives a fill of 0, not a negative size.
void ChallengeProgressbarManager::applyInset(float inset) {
    inset_ = inset;
    if (!progresbar || !progresbarFill) return;
    const float width = progresbar->sizeDelta().x;
    const float fill = std::max(0.f, width - inset);
    progresbarFill->SetSizeDelta({fill, progresbarFill->sizeDelta().y});
    progresbarFill->SetAnchoredPosition({-width / 2 + fill / 2, 0});
    if (miniDishBG) miniDishBG->rect()->SetAnchoredPosition({-width / 2 + fill, 0});
}

engine::Task ChallengeProgressbarManager::moveFill(float target, float seconds,
                                                   std::optional<engine::AnimationCurve> curve) {
    // Starts from the inset as it is now, so a move that replaces an unfinished one carries on
    // from there without a jump.
    const float from = inset_;
    float t = 0;
    // With seconds at 0 or below the loop is skipped and the fill goes straight to the target, so
    // the division inside never meets a zero.
    while (t < seconds) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        const float p = std::clamp(t / seconds, 0.f, 1.f);
        const float k = curve ? curve->Evaluate(p) : p;
        applyInset(from + (target - from) * k);
    }
    // Lands on the exact target even when the curve does not end at 1.
    applyInset(target);
}

void ChallengeProgressbarManager::SetToLevel(int levelCount, int currentIndex, bool isForce) {
    if (!progresbar) return;
    targetInset_ = ChallengeRules::FillRightInset(progresbar->sizeDelta().x, margin, levelCount, currentIndex);
    engine::StopTask(fillTask_);
    if (isForce)
        fillTask_ = MyAnimationClass::Run(moveFill(targetInset_, 0.2f, std::nullopt), this);
    else
        fillTask_ = MyAnimationClass::Run(moveFill(targetInset_, speed, fillTransationAnimation), this);
}

void ChallengeProgressbarManager::Show() {
    // A bar already fully shown is left alone, because the fade below is given alphaStartValue to
    // begin from and would make it blink.
    if (!canvasGroup || IsShow()) return;
    engine::StopTask(fadeTask_);
    fadeTask_ = MyAnimationClass::Run(
        MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, alphaStartValue, alphaEndValue, alphaSpeed), this);
}

void ChallengeProgressbarManager::Hide() {
    if (!canvasGroup) return;
    engine::StopTask(fadeTask_);
    fadeTask_ =
        MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, alphaStartValue, alphaSpeed), this);
}

// Empties the bar while it is faded out, so the player does not see it jump back. The running move
// is stopped before the inset is set, or it would fill the bar again. The dish is picked after the
// fade, from the run that is current by then.
engine::Task ChallengeProgressbarManager::reset() {
    if (canvasGroup) co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, alphaStartValue, alphaSpeed);
    engine::StopTask(fillTask_);
    applyInset(progresbar ? progresbar->sizeDelta().x - margin : 0.f);
    targetInset_ = inset_;
    refreshMiniDish();
    if (canvasGroup)
        co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, alphaStartValue, alphaEndValue, alphaSpeed);
}

void ChallengeProgressbarManager::ResetChallengebar() {
    engine::StopTask(fadeTask_);
    // Kept in fadeTask_ like the plain fades, so a later fade can replace it and two tasks do not
    // drive the alpha together.
    fadeTask_ = MyAnimationClass::Run(reset(), this);
}

void ChallengeProgressbarManager::refreshMiniDish() {
    if (!miniDishBG) return;
    int season = 0;
    if (const ChallengeItem* run = ChallengeItem::CurrentActiveChallenge.get()) season = run->SeasonIndex;
    // Wraps the season into 0..3, for negative values too: 5 gives 1, and -1 gives (-1 + 4) % 4 =
    // 3. Without a run the picture is that of season 0.
    season = ((season % kSeasonPictures) + kSeasonPictures) % kSeasonPictures;
    miniDishBG->sprite = engine::Sprite::Create("challenge_bar_dish_" + std::to_string(season), kDishSide, kDishSide);
}

ChallengeProgressbarManager* ChallengeProgressbarManager::Build(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateGameObject("ChallengeProgressbar");
    root->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    root->AddComponent<engine::Canvas>()->sortingOrder = 1;
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // The bar is display only: neither the group nor its images take touches, so what lies beneath
    // stays reachable.
    group->blocksRaycasts = false;

    engine::GameObject* bar = engine::GameObject::Create("Bar", root);
    bar->rect().SetAnchoredPosition(kBarPosition);
    bar->rect().SetSizeDelta({kBarWidth, kBarHeight});
    auto* back = bar->AddComponent<engine::Image>();
    back->sprite = engine::Sprite::Create("challenge_bar_back", kBarWidth, kBarHeight);
    back->raycastTarget = false;

    engine::GameObject* fill = engine::GameObject::Create("Fill", bar);
    // The width is a placeholder that applyInset replaces; the height of 32 is kept, as applyInset
    // reuses the current one.
    fill->rect().SetSizeDelta({0, kBarHeight - 12});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->sprite = engine::Sprite::Create("challenge_bar_fill", kBarWidth, kBarHeight - 12);
    fillImage->raycastTarget = false;

    engine::GameObject* dish = engine::GameObject::Create("MiniDish", bar);
    dish->rect().SetSizeDelta({kDishSide, kDishSide});
    auto* dishImage = dish->AddComponent<engine::Image>();
    dishImage->sprite = engine::Sprite::Create("challenge_bar_dish_0", kDishSide, kDishSide);
    dishImage->raycastTarget = false;

    // Awake runs when the component is added: the scene values first.
    engine::AwakeBatch batch;
    auto* manager = root->AddComponent<ChallengeProgressbarManager>();
    manager->progresbar = bar->transform();
    manager->progresbarFill = fill->transform();
    manager->canvasGroup = group;
    manager->miniDishBG = dishImage;
    // The result can be a bar that Awake turns away, in a later level scene or outside challenge
    // mode. Use `instance` for the bar that stays.
    return manager;
}
