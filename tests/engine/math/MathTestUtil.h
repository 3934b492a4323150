// Comparisons shared by the maths tests: vectors within a tolerance, and rotations compared by
// what they do to the basis (q and -q are the same rotation).
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace talon::testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-4f) {
    for (const Vector3& axis : {Vector3Right, Vector3Up, Vector3Forward}) {
        ::testing::AssertionResult result = Near(actual * axis, expected * axis, tolerance);
        if (!result) return result;
    }
    return ::testing::AssertionSuccess();
}

// Angles in degrees equal modulo 360.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 1e-3f) {
    if (std::fabs(DeltaAngle(actual, expected)) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

}  // namespace talon::testing
