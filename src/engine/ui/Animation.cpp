/*
 * Plays keyframe clips on a tree of game objects. Play picks a clip by index and applies its first
 * moment; each Update then advances the time, wraps it by the clip's mode and writes every track's
 * curve value to its target. A negative playing_ means nothing plays, and stopping leaves the
 * objects as last written.
 */
#include "engine/ui/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

float AnimationClip::length() const {
    float len = 0;
    for (const auto& t : tracks)
        if (!t.curve.keys().empty()) len = std::max(len, t.curve.keys().back().time);
    return len;
}

float AnimationClip::WrapTime(float playTime) const {
    const float len = length();
    // Also keeps a zero length out of the repeat calls. For length 2 and play time 2.5, Once gives
    // 2, Loop 0.5 and PingPong 1.5.
    if (len <= 0) return 0;
    switch (mode) {
        case PlayMode::Once: return std::clamp(playTime, 0.f, len);
        case PlayMode::Loop: return Mathf::Repeat(playTime, len);
        case PlayMode::PingPong: return Mathf::PingPong(playTime, len);
    }
    return playTime;
}

namespace {
// Single-axis properties write the other axes back unchanged, so separate X and Y tracks can drive
// one object. A missing component makes the track do nothing.
void Apply(GameObject* go, AnimatedProperty p, float v) {
    RectTransform& rt = go->rect();
    auto graphic = [&] { return go->GetComponent<Graphic>(); };
    switch (p) {
        case AnimatedProperty::AnchoredPositionX: rt.SetAnchoredPosition({v, rt.anchoredPosition().y}); break;
        case AnimatedProperty::AnchoredPositionY: rt.SetAnchoredPosition({rt.anchoredPosition().x, v}); break;
        case AnimatedProperty::SizeX: rt.SetSizeDelta({v, rt.sizeDelta().y}); break;
        case AnimatedProperty::SizeY: rt.SetSizeDelta({rt.sizeDelta().x, v}); break;
        case AnimatedProperty::ScaleX: rt.SetLocalScale(Vec3{v, rt.localScale().y, rt.localScale().z}); break;
        case AnimatedProperty::ScaleY: rt.SetLocalScale(Vec3{rt.localScale().x, v, rt.localScale().z}); break;
        case AnimatedProperty::Scale: rt.SetLocalScale(Vec3{v, v, rt.localScale().z}); break;
        case AnimatedProperty::Rotation: rt.SetLocalRotation(v); break;
        case AnimatedProperty::Alpha:
            // A CanvasGroup takes precedence over the object's own graphic; ColorA, in contrast,
            // goes to the graphic directly.
            if (auto* cg = go->GetComponent<CanvasGroup>())
                cg->alpha = v;
            else if (auto* g = graphic())
                g->color.a = v;
            break;
        case AnimatedProperty::ColorR:
            if (auto* g = graphic()) g->color.r = v;
            break;
        case AnimatedProperty::ColorG:
            if (auto* g = graphic()) g->color.g = v;
            break;
        case AnimatedProperty::ColorB:
            if (auto* g = graphic()) g->color.b = v;
            break;
        case AnimatedProperty::ColorA:
            if (auto* g = graphic()) g->color.a = v;
            break;
        case AnimatedProperty::FillAmount:
            if (auto* img = go->GetComponent<Image>()) img->fillAmount = v;
            break;
    }
}
}  // namespace

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    for (const auto& t : tracks) {
        // Looked up at every sample, so a target may appear or vanish during play; a path that
        // finds nothing is skipped.
        GameObject* target = t.path.empty() ? root : root->Find(t.path);
        if (target) Apply(target, t.property, t.curve.Evaluate(time));
    }
}

void Animation::AddClip(AnimationClip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replaced in place, so playing_ keeps its meaning; if this clip is playing, the new
            // one continues at the current time.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    int index = -1;
    if (name.empty()) {
        if (!clips_.empty()) index = 0;
    } else {
        for (size_t i = 0; i < clips_.size(); ++i)
            if (clips_[i].name == name) index = static_cast<int>(i);
    }
    // An unknown name leaves the current clip playing.
    if (index < 0) return false;
    playing_ = index;
    time_ = 0;
    clips_[static_cast<size_t>(index)].Sample(gameObject(), 0);
    return true;
}

void Animation::Stop() { playing_ = -1; }

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::SetTime(float seconds) {
    if (playing_ < 0) return;
    // Stored unwrapped: a Once clip set past its end shows its last pose and stops at the next
    // Update.
    time_ = seconds;
    const auto& clip = clips_[static_cast<size_t>(playing_)];
    clip.Sample(gameObject(), clip.WrapTime(time_));
}

void Animation::Start() {
    // A clip started before Start runs is not restarted.
    if (playAutomatically && playing_ < 0) Play();
}

void Animation::Update() {
    if (playing_ < 0) return;
    time_ += Time::deltaTime();
    const auto& clip = clips_[static_cast<size_t>(playing_)];
    clip.Sample(gameObject(), clip.WrapTime(time_));
    // Tested after sampling, so a Once clip of length 2 that reaches 2.1 still writes its exact
    // pose at 2 before it stops.
    if (clip.mode == AnimationClip::PlayMode::Once && time_ >= clip.length()) playing_ = -1;
}

}  // namespace engine
