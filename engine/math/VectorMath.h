// Vector helpers with Unity-style semantics: degrees for angles, a zero vector stays zero
// when normalised, and steps that never go past their target.
#pragma once

#include "engine/math/Vector.h"

namespace talon {

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// Unit vector along v; vectors shorter than 1e-5 give zero rather than NaN.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);
// v with its length limited to maxLength.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
// Steps current towards target by at most maxDistanceDelta, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);

// v projected onto the line along onNormal; zero when onNormal is zero.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
// v with its component along planeNormal removed; v itself when the normal is zero.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);

// Unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
float Angle(const Vector3& from, const Vector3& to);
// The same angle, signed by the turn's direction about axis: the engine's yaw direction is
// positive, so from +z to +x about +y gives +90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Vector version of SmoothDamp (see Mathf.h); maxSpeed limits the length of the velocity.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime);

}  // namespace talon
