/*
 * Drives the plaque: Awake parks it and makes sure both clips exist, one call slides it in,
 * another slides it out, and the timer calls play the clips. Both slides share moveTask_, so a new
 * one stops the one under way, and each starts from a fixed position wherever the plaque was.
 * Awake has to come before them, because they use the plaque and the animation player it finds.
 */
#include "puzzle/MainTextScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/animation/MyAnimationClass.h"

namespace {

engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    engine::AnimationCurve c;
    // The pairs are (time, value); tangents are set once all keys are in, as they depend on the
    // neighbouring keys.
    for (auto [t, v] : keys) c.AddKey(t, v);
    c.SetAutoTangents();
    return c;
}

}  // namespace

void MainTextScript::Awake() {
    if (!KatibeRectTransform) KatibeRectTransform = rect();
    // Parked above the screen: two plaque heights up in the parent's anchored space.
    KatibeOutPosition_x = 0.f;
    // A plaque 300 high parks at y = 600. The height is read only here, so the plaque needs its
    // final size by now.
    KatibeOutPosition_y = 2.f * KatibeRectTransform->size().y;
    KatibeRectTransform->SetAnchoredPosition({KatibeOutPosition_x, KatibeOutPosition_y});
    if (!animation) animation = KatibeRectTransform->gameObject()->GetComponent<engine::Animation>();
    if (!animation) animation = KatibeRectTransform->gameObject()->AddComponent<engine::Animation>();
    ensureClips();
}

void MainTextScript::ensureClips() {
    using engine::AnimatedProperty;
    using engine::AnimationClip;
    if (!animation->GetClip(kLoadingClip)) {
        // The timer starts: the plaque gives a short nod.
        AnimationClip clip(kLoadingClip);
        clip.AddTrack("", AnimatedProperty::Scale, Keys({{0.f, 1.f}, {0.15f, 1.08f}, {0.35f, 0.97f}, {0.5f, 1.f}}));
        animation->AddClip(std::move(clip));
    }
    if (!animation->GetClip(kUnloadingClip)) {
        // The level ends: the plaque settles and dims a little.
        AnimationClip clip(kUnloadingClip);
        clip.AddTrack("", AnimatedProperty::Scale, Keys({{0.f, 1.f}, {0.2f, 1.05f}, {0.5f, 1.f}}));
        clip.AddTrack("", AnimatedProperty::ColorA, Keys({{0.f, 1.f}, {0.5f, 0.85f}}));
        animation->AddClip(std::move(clip));
    }
}

void MainTextScript::Text(std::string_view value) {
    // The word is kept even without a MainText, so the getter still returns it.
    text = std::string(value);
    if (MainText) MainText->SetText(text);
}

void MainTextScript::SetMotaradefImage() {
    if (MotaradefAndMotazadImage) MotaradefAndMotazadImage->sprite = MotaradefSprite;
}

void MainTextScript::SetMotazadfImage() {
    if (MotaradefAndMotazadImage) MotaradefAndMotazadImage->sprite = MotazadSprite;
}

void MainTextScript::KatibeGoToGame(float delay, std::string_view /*secendWord*/) {
    MyAnimationClass::Stop(moveTask_, this);
    // Parking comes before the delay, so the plaque waits out of view even if it was on screen.
    KatibeRectTransform->SetAnchoredPosition({KatibeOutPosition_x, KatibeOutPosition_y});
    moveTask_ = MyAnimationClass::Run(goToGame(delay), this);
}

engine::Task MainTextScript::goToGame(float delay) {
    // The delay belongs to the same task as the slide, so stopping moveTask_ also cancels a slide
    // that has not begun.
    co_await MyAnimationClass::DelayAction(delay, {});
    co_await MyAnimationClass::MoveRectTransform(KatibeRectTransform, {0.f, 0.f}, KatibeGoToGameAnimation.Speed,
                                                 KatibeGoToGameAnimation.Transation);
}

void MainTextScript::GoOutOfGame() {
    MyAnimationClass::Stop(moveTask_, this);
    // An unfinished slide-in jumps to its end first, so the way out is the full distance.
    KatibeRectTransform->SetAnchoredPosition({0.f, 0.f});
    moveTask_ = MyAnimationClass::Run(
        MyAnimationClass::MoveRectTransform(KatibeRectTransform, {KatibeOutPosition_x, KatibeOutPosition_y},
                                            GoToOutGameAnimation.Speed, GoToOutGameAnimation.Transation),
        this);
}

void MainTextScript::PlayStartTimerAnimation() {
    isLoaded = true;
    animation->Play(kLoadingClip);
}

void MainTextScript::PlayEndTimerAnimation() {
    if (!isLoaded) return;
    animation->Play(kUnloadingClip);
}
