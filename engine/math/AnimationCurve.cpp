/*
 * Builds and samples keyframe curves. Evaluate holds the end values outside the key range and
 * otherwise finds the two neighbouring keys by binary search and blends them with Hermite. That
 * search needs keys in increasing time, an order AddKey keeps by inserting at the sorted position.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace talon {

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float duration = timeEnd - timeStart;
    const float slope = duration == 0.0f ? 0.0f : (valueEnd - valueStart) / duration;
    // With both inner tangents equal to the slope the cubic collapses to a straight line: from (0,
    // 0) to (2, 10) the slope is 5, and time 1 gives 1.25 + 5 - 1.25 = 5.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Tangents default to 0, so the blend is 3s^2 - 2s^3: a quarter of the way along, the value
    // has covered only about 0.156 of the rise.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

namespace {

float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float duration = right.time - left.time;
    if (!(duration > 0.0f)) return left.value;  // out-of-order keys: hold rather than divide by 0
    if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) return left.value;
    const float s = (time - left.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the scaling by
    // duration.
    return h00 * left.value + h10 * left.outTangent * duration + h01 * right.value +
           h11 * right.inTangent * duration;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Written so that a NaN time lands on the first key instead of past the end.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time, so a time exactly on a key starts that key's
    // segment at s = 0 and returns its value.
    const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    // Sorted keys never get here after the two range checks; with unsorted keys this keeps right -
    // 1 and right inside the vector.
    if (right == keys.begin() || right == keys.end()) return keys.back().value;
    return Hermite(*(right - 1), *right, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The first key not earlier than the new one is both the insertion point and the only place an
    // equal time can sit.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) return -1;
    // insert() may reallocate, so take begin() only after it.
    const auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

}  // namespace talon
