#pragma once
// Keyframed clips and their players.
//
// AnimationClip: named tracks, each an AnimationCurve driving one property of the
// clip's object or of a descendant (path "" = the object itself, "Panel/Icon" =
// a descendant path). Properties: anchored position, size, scale, rotation, alpha
// (the object's CanvasGroup, else its Graphic colour), colour channels, fill amount.
// Its length is the last key time of any track.
//
// Animation: plays clips on its object. Play() starts (or restarts) a clip; the clip
// is sampled each Update with game time; at the end a Once clip holds its last frame
// and stops playing, Loop and PingPong go on until Stop().
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationCurve.h"

namespace engine {

enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    SizeX,
    SizeY,
    ScaleX,
    ScaleY,
    Scale,  // Scale: x and y together
    Rotation,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    FillAmount,
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    AnimationCurve curve;
};

class AnimationClip {
public:
    enum class PlayMode { Once, Loop, PingPong };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, PlayMode mode = PlayMode::Once) : name(std::move(name)), mode(mode) {}

    std::string name;
    PlayMode mode = PlayMode::Once;
    std::vector<AnimationTrack> tracks;

    AnimationClip& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    float length() const;
    // Writes every track's value at `time` (already wrapped) into the tree under
    // root. Tracks whose path is missing are skipped.
    void Sample(GameObject* root, float time) const;
    // Clip time for a play time, by mode.
    float WrapTime(float playTime) const;
};

class Animation : public Component {
public:
    // Played on Start when set.
    bool playAutomatically = false;

    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    const AnimationClip* GetClip(std::string_view name) const;
    // The first clip added when name is empty. False when there is no such clip.
    bool Play(std::string_view name = {});
    // Stops every clip where it is (the object keeps the values last sampled).
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Jumps the playing clip to a time and samples it.
    void SetTime(float seconds);
    float time() const { return time_; }

    void Start() override;
    void Update() override;

private:
    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    float time_ = 0;
};

}  // namespace engine
