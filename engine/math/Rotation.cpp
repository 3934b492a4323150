#include "engine/math/Rotation.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"

namespace talon {

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Euler(float pitch, float yaw, float roll) {
    const Quaternion qx = glm::angleAxis(pitch * Deg2Rad, Vector3Right);
    const Quaternion qy = glm::angleAxis(yaw * Deg2Rad, Vector3Up);
    const Quaternion qz = glm::angleAxis(roll * Deg2Rad, Vector3Forward);
    return qy * qx * qz;
}

namespace {

// Angle in degrees wrapped into [0, 360); float rounding can land exactly on 360, and -0
// should read as 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    // Work in double: near pitch +-90 yaw and roll come from small matrix entries.
    const glm::dquat q = glm::normalize(glm::dquat(qIn.w, qIn.x, qIn.y, qIn.z));
    const glm::dmat3 m = glm::mat3_cast(q);  // m[column][row]
    // With R = Ry * Rx * Rz: R12 = -sin(pitch), R02 = sin(yaw)cos(pitch),
    // R22 = cos(yaw)cos(pitch), R10 = cos(pitch)sin(roll), R11 = cos(pitch)cos(roll).
    const double r02 = m[2][0], r12 = m[2][1], r22 = m[2][2];
    const double r10 = m[0][1], r11 = m[1][1];
    const double cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    const double pitch = std::atan2(-r12, cosPitch);
    double yaw;
    double roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only yaw -+ roll is defined. Report it all as yaw;
        // with roll 0, R00 = cos(yaw) and R20 = -sin(yaw).
        const double r00 = m[0][0], r20 = m[0][2];
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    }
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Vector3 Forward(const Quaternion& q) { return q * Vector3Forward; }
Vector3 Right(const Quaternion& q) { return q * Vector3Right; }
Vector3 Up(const Quaternion& q) { return q * Vector3Up; }

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3Zero) return QuaternionIdentity;
    Vector3 x = Normalized(Cross(up, z));
    if (x == Vector3Zero) {
        // Looking along up: any right works; prefer world right (or forward when looking
        // along x) so the answer is stable.
        x = Normalized(ProjectOnPlane(Vector3Right, z));
        if (x == Vector3Zero) x = Normalized(ProjectOnPlane(Vector3Forward, z));
    }
    const Vector3 y = Cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unitAxis = Normalized(axis);
    if (unitAxis == Vector3Zero) return QuaternionIdentity;
    return glm::angleAxis(degrees * Deg2Rad, unitAxis);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation stays accurate for tiny angles, where acos of a dot
    // product near 1 would round to zero.
    const Quaternion relative = glm::inverse(a) * b;
    const float sinHalf = glm::length(Vector3(relative.x, relative.y, relative.z));
    return 2.0f * std::atan2(sinHalf, std::fabs(relative.w)) * Rad2Deg;
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp takes the short way round (it flips b when the dot product is negative).
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vector3Zero || b == Vector3Zero) return QuaternionIdentity;
    const float cosine = Dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Cross(Vector3Right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vector3Up, a);
        return glm::angleAxis(PI, Normalized(axis));
    }
    // Half-angle form: (1 + cos, a x b) normalised is the rotation by the full angle.
    const Vector3 axis = Cross(a, b);
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace talon
