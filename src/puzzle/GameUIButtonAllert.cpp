/*
 * Runs one looping alert clip on a button and restores the button's look afterwards. Awake fills
 * the references and clips that are still unset, and ShowAllert and HideAllert then work from
 * those fields. AllertIsShow and currentIndexClip record what is playing, so asking again for the
 * same alert does not restart it.
 */
#include "puzzle/GameUIButtonAllert.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace {

// The curve ends on the value it starts from, so a loop repeats without a jump: Pulse(0.9f, 1.f,
// 1.1f) gives 1 at time 0, 1.1 at 0.45 and 1 again at 0.9.
engine::AnimationCurve Pulse(float period, float low, float high) {
    engine::AnimationCurve c;
    c.AddKey(0.f, low);
    c.AddKey(period / 2.f, high);
    c.AddKey(period, low);
    c.SetAutoTangents();
    return c;
}

}  // namespace

std::vector<engine::AnimationClip> GameUIButtonAllert::DefaultClips() {
    using engine::AnimatedProperty;
    using engine::AnimationClip;
    AnimationClip gentle("ButtonAllertPulse", AnimationClip::PlayMode::Loop);
    gentle.AddTrack("", AnimatedProperty::Scale, Pulse(0.9f, 1.f, 1.1f));

    AnimationClip urgent("ButtonAllertUrgent", AnimationClip::PlayMode::Loop);
    urgent.AddTrack("", AnimatedProperty::Scale, Pulse(0.5f, 1.f, 1.18f));
    urgent.AddTrack("", AnimatedProperty::ColorG, Pulse(0.5f, 1.f, 0.7f));
    urgent.AddTrack("", AnimatedProperty::ColorB, Pulse(0.5f, 1.f, 0.55f));
    return {std::move(gentle), std::move(urgent)};
}

void GameUIButtonAllert::Awake() {
    if (!rectTransform) rectTransform = rect();
    if (!image) image = GetComponent<engine::Image>();
    if (!animation) animation = GetComponent<engine::Animation>();
    if (!animation) animation = gameObject()->AddComponent<engine::Animation>();
    if (clips.empty()) clips = DefaultClips();
}

void GameUIButtonAllert::ShowAllert(int clipIndex) {
    // The index alone is not enough: it is 0 before the first alert and after a hide, so without
    // the flag ShowAllert(0) would return here.
    if (AllertIsShow && currentIndexClip == clipIndex) return;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size()) || !animation) {
        engine::Log::Warning("GameUIButtonAllert: " + name() + " has no alert clip " + std::to_string(clipIndex));
        return;
    }
    currentIndexClip = clipIndex;
    animation->AddClip(clips[static_cast<std::size_t>(clipIndex)]);
    animation->Play(clips[static_cast<std::size_t>(clipIndex)].name);
    AllertIsShow = true;
}

void GameUIButtonAllert::HideAllert() {
    if (!AllertIsShow) return;
    AllertIsShow = false;
    currentIndexClip = 0;
    if (animation) animation->Stop();
    if (image) image->color = engine::Color::white();
    if (rectTransform) rectTransform->SetLocalScale(1.f);
}
