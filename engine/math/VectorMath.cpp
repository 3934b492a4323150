/*
 * Vector arithmetic over GLM: lengths, directions, interpolation, bounded steps, projections,
 * angles and a damped spring. The functions keep no state of their own; SmoothDamp relies on its
 * caller to hold the velocity and pass it back on the next call. Several compare squared lengths
 * first and take a square root only once the result needs it. Where a tiny length would end up as
 * a divisor, an early return gives a fallback instead.
 */
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace talon {

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Distance(const Vector2& a, const Vector2& b) { return std::sqrt(glm::dot(a - b, a - b)); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

// Below this length a direction is noise; glm::normalize would divide by (nearly) zero.
static constexpr float kNormalizeMin = 1e-5f;

Vector3 Normalized(const Vector3& v) {
    const float length = Magnitude(v);
    return length > kNormalizeMin ? v / length : Vector3Zero;
}

Vector2 Normalized(const Vector2& v) {
    const float length = std::sqrt(glm::dot(v, v));
    return length > kNormalizeMin ? v / length : Vector2Zero;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = SqrMagnitude(v);
    // A zero vector with maxLength 0 also leaves here (0 <= 0), so the division below never sees a
    // zero length.
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    // Squaring loses the sign, so a negative step is kept out of the reach test: at distance 3 a
    // step of -5 would pass as 9 <= 25 and snap to the target. Instead it moves 5 units away from
    // it.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = glm::dot(toTarget, toTarget);
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = SqrMagnitude(onNormal);
    if (sqrLength < 1e-12f) return Vector3Zero;
    // Dividing by the squared length lets onNormal have any length, not just 1.
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrLength = SqrMagnitude(planeNormal);
    if (sqrLength < 1e-12f) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // Needs a unit normal, since nothing here divides by its length: (1, -1, 0) off (0, 1, 0)
    // gives (1, 1, 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    const float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.1 give omega 4, x
    // 0.4 and decay of about 0.670.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limit the distance the spring pulls over, which limits its speed.
    const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    const Vector3 target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Past the target (moving away from where we came from): stop on it.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        // Left as it was, the velocity would carry the next call past the target.
        currentVelocity = Vector3Zero;
    }
    return output;
}

}  // namespace talon
