#pragma once
// A curve of keyframes (time, value, in and out tangents) evaluated with cubic
// Hermite segments, as the usual engines' animation curves. An infinite tangent
// makes the segment a step. Outside the keys the wrap modes apply: ClampForever (the
// default: the end keys' values), Loop or PingPong. No keys evaluate to 0; one key to
// its value.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class WrapMode { ClampForever, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

    // Keeps the keys sorted by time; a key at an existing time is refused (-1).
    // Returns the new key's index.
    int AddKey(const Keyframe& key);
    // Adds a key with smooth automatic tangents (its neighbours keep theirs).
    int AddKey(float time, float value);
    // Replaces a key (re-sorting); returns its new index, or -1 when the time clashes.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    // Smooth tangents for one key: in = out. weight 0 gives the slope between the
    // neighbours (Catmull-Rom); weight 1 the incoming segment's slope, -1 the
    // outgoing one. An end key takes the slope of its only segment.
    void SmoothTangents(int index, float weight);
    // The "auto" mode: smooth tangents on every key, flattened at local extremes
    // and limited so that no segment overshoots its keys.
    void SetAutoTangents();

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    float AutoTangent(int index) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
