#include "game/core/Param2Point.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadToDeg = 57.29578f;

// Folds any angle into (-180, 180]. Yaw read-back is already in [0, 360), but callers may
// pass sums of headings, so one fold step is not always enough.
float WrapHalfTurn(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}

}  // namespace

void Param2Point::calculParam(const talon::Vector3& p1, const talon::Vector3& p2, float initAngle) {
    vDiff = p2 - p1;
    distanceXZ = std::sqrt(vDiff.x * vDiff.x + vDiff.z * vDiff.z);
    distanceY = vDiff.y;
    if (distanceXZ == 0.0f) {
        angleXZ = 0.0f;
        angleXY = 0.0f;
        return;
    }

    // Compass bearing of the target, clockwise from +z. Rounding can push the cosine a hair
    // past +-1, where arccos has no answer.
    float bearing;
    if (vDiff.x != 0.0f) {
        const float cosine = std::clamp(vDiff.z / distanceXZ, -1.0f, 1.0f);
        bearing = std::acos(cosine) * kRadToDeg;
    } else {
        bearing = vDiff.z <= 0.0f ? 180.0f : 0.0f;
    }
    if (vDiff.x < 0.0f) bearing = 360.0f - bearing;

    angleXZ = WrapHalfTurn(bearing - initAngle);
    angleXY = std::atan(distanceY / distanceXZ) * -kRadToDeg;
}

float Param2Point::maxDistance() const { return std::max(distanceXZ, std::abs(distanceY)); }
