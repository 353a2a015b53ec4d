/*
 * Builds, edits and evaluates a piecewise cubic curve over one vector of keys in ascending time
 * order. The constructors sort the keys and AddKey inserts in place, so Evaluate can find a
 * segment by binary search and Slope can treat index neighbours as time neighbours. Tangents are
 * stored as value change per unit of time. SmoothTangents and SetAutoTangents compute them from
 * the keys as they are at the call, so a later edit of a neighbour does not refresh them.
 */
#include "engine/ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys at equal times, which the constructors accept, give 0 instead of a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.f;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order: the curve arrives at the first one's
    // value and leaves from the last one's.
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so only the start key is kept and valueEnd is
    // dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}};
    // Facing tangents equal to the chord's slope turn the cubic into a straight line: from (0, 0)
    // to (2, 10), s is 5.
    const float s = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0, s}, Keyframe{timeEnd, valueEnd, s, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}};
    // Flat tangents at both ends reduce the cubic to 3s^2 - 2s^3: a quarter of the way in time is
    // about 0.16 of the way in value.
    return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, value, 0, 0}};
    return AnimationCurve{Keyframe{timeStart, value, 0, 0}, Keyframe{timeEnd, value, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (keys_.size() == 1) return keys_.front().value;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    const float length = last.time - first.time;
    // Folds a time outside the keys back between them. With keys from 1 to 3, a time of 3.5
    // becomes 1.5 under Loop and 2.5 under PingPong.
    auto wrap = [&](WrapMode mode, float t) {
        switch (mode) {
            case WrapMode::Loop: return first.time + Mathf::Repeat(t - first.time, length);
            case WrapMode::PingPong: return first.time + Mathf::PingPong(t - first.time, length);
            case WrapMode::ClampForever: break;
        }
        return t;
    };
    if (time < first.time) {
        if (preWrapMode == WrapMode::ClampForever) return first.value;
        time = wrap(preWrapMode, time);
    } else if (time > last.time) {
        if (postWrapMode == WrapMode::ClampForever) return last.value;
        time = wrap(postWrapMode, time);
    }
    // This also takes a wrapped time that lands on the last key. Past this line an ordinary time
    // has a later key, so upper_bound finds one to dereference.
    if (time >= last.time) return last.value;
    // First key after `time`; the segment starts one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return first.value;
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // A step holds the start value until the next key; infinity must not reach the sum below.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // s runs from 0 at k0 to 1 at k1, so the tangents are multiplied by dt to match. Halfway
    // between values 0 and 10 with dt 2, outTangent 4 and inTangent 0, the result is 0.125 * 4 * 2
    // + 0.5 * 10 = 6.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key that is not earlier, so it alone needs checking for a clash, and
    // inserting before it keeps the order.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe{time, value, 0, 0});
    if (index >= 0) SmoothTangents(index, 0.f);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Checked before the erase, so a refused move leaves the curve unchanged. The key's own time
    // is skipped, since it may stay where it is.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    const size_t i = static_cast<size_t>(index);
    float t = 0;
    if (keys_.size() > 1) {
        if (i == 0) {
            t = Slope(keys_[0], keys_[1]);
        } else if (i + 1 == keys_.size()) {
            t = Slope(keys_[i - 1], keys_[i]);
        } else {
            const float chord = Slope(keys_[i - 1], keys_[i + 1]);
            const float in = Slope(keys_[i - 1], keys_[i]);
            const float out = Slope(keys_[i], keys_[i + 1]);
            weight = Mathf::Clamp(weight, -1.f, 1.f);
            // With a chord slope of 2, an incoming slope of 4 and an outgoing slope of 0, weight
            // 0.5 gives 3 and -0.5 gives 1.
            t = weight >= 0 ? chord + (in - chord) * weight : chord + (out - chord) * -weight;
        }
    }
    keys_[i].inTangent = keys_[i].outTangent = t;
}

// First guess for SetAutoTangents, before limiting. The index is not checked here, so it must be
// valid.
float AnimationCurve::AutoTangent(int index) const {
    const size_t i = static_cast<size_t>(index);
    if (keys_.size() < 2) return 0.f;
    if (i == 0) return Slope(keys_[0], keys_[1]);
    if (i + 1 == keys_.size()) return Slope(keys_[i - 1], keys_[i]);
    const float in = Slope(keys_[i - 1], keys_[i]);
    const float out = Slope(keys_[i], keys_[i + 1]);
    if (in == 0 || out == 0 || (in > 0) != (out > 0)) return 0.f;  // a local extreme stays flat
    return Slope(keys_[i - 1], keys_[i + 1]);
}

void AnimationCurve::SetAutoTangents() {
    const int n = length();
    // Held apart from the keys until every segment is limited, because an inner key belongs to two
    // segments and may be shrunk twice.
    std::vector<float> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) t[static_cast<size_t>(i)] = AutoTangent(i);
    // Fritsch-Carlson: shrink tangents until every segment stays within its keys.
    // Shrinking a key only ever helps the segment before it.
    for (int i = 0; i + 1 < n; ++i) {
        const size_t a = static_cast<size_t>(i), b = a + 1;
        const float m = Slope(keys_[a], keys_[b]);
        // Between equal values a sloped tangent would leave the level, so both ends go flat.
        if (m == 0) {
            t[a] = t[b] = 0;
            continue;
        }
        const float alpha = t[a] / m, beta = t[b] / m;
        const float r = alpha * alpha + beta * beta;
        // Scales the pair of tangent-to-slope ratios back to length 3. With m = 1 and tangents 0
        // and 5, r is 25, tau is 0.6 and the tangents become 0 and 3.
        if (r > 9.f) {
            const float tau = 3.f / std::sqrt(r);
            t[a] = tau * alpha * m;
            t[b] = tau * beta * m;
        }
    }
    for (int i = 0; i < n; ++i) {
        keys_[static_cast<size_t>(i)].inTangent = t[static_cast<size_t>(i)];
        keys_[static_cast<size_t>(i)].outTangent = t[static_cast<size_t>(i)];
    }
}

}  // namespace engine
