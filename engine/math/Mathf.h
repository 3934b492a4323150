// Scalar helpers with the semantics game code ported from a Unity-style engine expects:
// clamped lerps, wrapped angles in degrees, critically damped smoothing, Unity rounding.
#pragma once

#include <concepts>
#include <limits>

namespace talon {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Smallest positive float, as Mathf.Epsilon (not the machine epsilon).
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

float Clamp(float value, float min, float max);
// Integer clamp as a template so that Clamp(someFloat, 0, 1) picks the float version
// instead of being ambiguous.
template <std::integral T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Where value sits between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Steps current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference target - current, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp the short way round the circle; t clamped.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Critically damped spring towards target that reaches it in about smoothTime seconds,
// with its speed limited to maxSpeed (pass Infinity for none) and never overshooting.
// currentVelocity carries the spring's state between calls. deltaTime is explicit so that
// callers decide which clock drives it; at deltaTime 0 nothing moves.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
// The same on angles in degrees, going the short way round.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);

// Equal up to float rounding: a relative tolerance of about 1e-6.
bool Approximately(float a, float b);
// +1 for zero and positive values, -1 for negative ones.
float Sign(float f);

float Round(float f);  // halves to even
float Floor(float f);
float Ceil(float f);
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4). Out-of-range values saturate to the
// int limits and NaN gives 0, so a stray value cannot cause undefined behaviour.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

}  // namespace talon
