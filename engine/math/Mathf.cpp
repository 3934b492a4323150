/*
 * Scalar helpers that keep no state of their own; the spring's velocity lives with the caller of
 * SmoothDamp. The angle functions all go through DeltaAngle, which wraps with Repeat, and the
 * integer conversions share one saturating cast.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace talon {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // Floor rather than truncation makes negatives wrap upwards: -30 over 360 gives 330. The clamp
    // catches results that rounding pushes just outside.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 stays 4 within the period of 6 and folds back to 3 - 1 = 2.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, so the short way is -20; exactly 180 stays
    // positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 by at most 15 it gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Cheap, accurate stand-in for exp(-omega * dt) over the range games use.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Limiting the distance the spring sees is what limits its speed; target is then shifted to
    // match, so the real one is saved first for the landing test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Landing beyond the target means the step overshot: stop on it. The velocity is then zero
    // by definition; computing it as a difference over deltaTime would give 0/0 when paused
    // at the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // Moves the target to within half a turn of current, so the plain spring takes the short way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(float a, float b) {
    // The Epsilon term keeps the tolerance above zero when both values are 0, where the strict
    // comparison would otherwise fail.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float Round(float f) { return std::nearbyint(f); }
float Floor(float f) { return std::floor(f); }
float Ceil(float f) { return std::ceil(f); }

namespace {
// Converting an out-of-range float to int is undefined; saturate instead.
int SaturatingToInt(float whole) {
    if (std::isnan(whole)) return 0;
    // 2147483648 is exact as a float while the largest int is not, hence >= here. The lower limit
    // is itself a valid int, so that test is strict.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
}  // namespace

int RoundToInt(float f) { return SaturatingToInt(Round(f)); }
int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

}  // namespace talon
