// Rotations the engine way: Euler angles (pitch x, yaw y, roll z) in degrees applied roll,
// then pitch, then yaw (Ry * Rx * Rz), so yaw 90 turns +z onto +x; read-back in [0, 360).
#pragma once

#include "engine/math/Vector.h"

namespace talon {

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float pitch, float yaw, float roll);
// Angles that rebuild q through Euler(), each in [0, 360). Pitch comes back in
// [0, 90] or [270, 360). At pitch +-90 yaw and roll turn about the same axis; roll is then
// reported as 0 and the whole turn as yaw.
Vector3 EulerAngles(const Quaternion& q);

Vector3 Forward(const Quaternion& q);  // q * (0, 0, 1)
Vector3 Right(const Quaternion& q);    // q * (1, 0, 0)
Vector3 Up(const Quaternion& q);       // q * (0, 1, 0)

// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives identity; a forward parallel to up keeps right as close to world +x
// as possible (or +z when forward is along x) so the result is still well defined.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3Up);

// Turn by `degrees` about `axis` (right-handed about the axis; yaw about +y turns +z to +x).
// A zero axis gives identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Smallest angle in degrees, [0, 180], that turns a onto b.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
// Spherical interpolation the short way round; t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Turns from towards to by at most maxDegreesDelta, never past it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
// Shortest rotation turning direction `from` onto direction `to`; identity if either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Local-to-parent matrix of a pose: scale first, then rotate, then translate.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace talon
