// A curve of keyframes evaluated with cubic Hermite segments, for authored response curves
// (steering by speed, volume by distance …). Before the first key and after the last it holds
// the end value.
#pragma once

#include <utility>
#include <vector>

namespace talon {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key. An infinite slope makes the
    // segment a step: it holds the left key's value up to the right key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    // Keys in increasing time. Loaders fill this directly; AddKey keeps the order.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends, an S in between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 with no keys, the key's value with one key.
    float Evaluate(float time) const;
    // Inserts in time order and returns the new key's index; -1 (and nothing added) if a key
    // already sits at that time, since two keys at one time make the segment between them void.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int length() const { return static_cast<int>(keys.size()); }
};

}  // namespace talon
