/*
 * Checks the vector helpers against small hand-worked numbers: lengths, projections, angles,
 * stepping and damped motion. Much of it concerns degenerate input, such as zero vectors, zero
 * normals and targets already reached, where a careless division would yield NaN. Most checks are
 * single calls, while the damping test feeds position and velocity from one call into the next for
 * many frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

namespace talon {
namespace {

using testing::Near;

TEST(VectorMath, LengthsAndNormalizing) {
    EXPECT_FLOAT_EQ(Magnitude({3, 4, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector2(0, 0), Vector2(3, 4)), 5.0f);
    EXPECT_TRUE(Near(Normalized(Vector3(0, 0, 7)), {0, 0, 1}));
    // Too short to have a direction: zero, not NaN.
    EXPECT_EQ(Normalized(Vector3Zero), Vector3Zero);
    // The cut-off lies above 1e-6: a vector this short counts as having no direction, although
    // dividing by its length would still work.
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0, 0)), Vector3Zero);
    EXPECT_EQ(Normalized(Vector2Zero), Vector2Zero);
    // Length 10 is cut to 5, which halves the components and keeps the direction. The next vector
    // is already shorter than the limit and must not be stretched to it.
    EXPECT_TRUE(Near(ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Near(ClampMagnitude({0, 1, 0}, 5), {0, 1, 0}));
}

TEST(VectorMath, Projections) {
    // The normal has length 5, so the projection has to divide by its squared length; without that
    // far more than the y part would be removed.
    EXPECT_TRUE(Near(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    // A zero normal defines no plane, so nothing is removed. Project onto a zero vector, below,
    // goes the other way and gives zero.
    EXPECT_TRUE(Near(ProjectOnPlane({1, 2, 3}, Vector3Zero), {1, 2, 3}));
    EXPECT_TRUE(Near(Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(Project({1, 2, 3}, Vector3Zero), Vector3Zero));
    EXPECT_TRUE(Near(Reflect({1, -1, 0}, Vector3Up), {1, 1, 0}));
}

TEST(VectorMath, Angles) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // The sign is positive for a turn from forward towards right about up, matching positive yaw.
    // Opposite vectors have a zero cross product and so no sign of their own; the expected value
    // is +180.
    const Case cases[] = {
        {"forward to right", {0, 0, 1}, {1, 0, 0}, 90, 90},
        {"right to forward", {1, 0, 0}, {0, 0, 1}, 90, -90},
        {"unnormalised", {0, 0, 2}, {3, 0, 3}, 45, 45},
        {"same", {1, 2, 3}, {2, 4, 6}, 0, 0},
        {"opposite", {0, 0, 1}, {0, 0, -4}, 180, 180},
        {"zero vector", Vector3Zero, {1, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Angle(c.from, c.to), c.angle, 2e-2f);
        EXPECT_NEAR(SignedAngle(c.from, c.to, Vector3Up), c.signedAboutUp, 2e-2f);
    }
}

TEST(VectorMath, MoveTowardsAndLerp) {
    EXPECT_TRUE(Near(MoveTowards(Vector3Zero, {0, 0, 10}, 3), {0, 0, 3}));
    // Just 1 unit is left, less than the step of 3, so the move lands on the target rather than at
    // 12.
    EXPECT_TRUE(Near(MoveTowards(Vector3(0, 0, 9), {0, 0, 10}, 3), {0, 0, 10}));
    EXPECT_TRUE(Near(MoveTowards(Vector3(1, 1, 1), {1, 1, 1}, 3), {1, 1, 1}));
    // The distance is 5, so a step of 1 covers a fifth of it: (3 / 5, 4 / 5).
    const Vector2 step = MoveTowards(Vector2(0, 0), Vector2(3, 4), 1);
    EXPECT_NEAR(step.x, 0.6f, 1e-5f);
    EXPECT_NEAR(step.y, 0.8f, 1e-5f);
    EXPECT_TRUE(Near(Lerp(Vector3Zero, {10, 0, 0}, 1.5f), {10, 0, 0}));
    EXPECT_TRUE(Near(LerpUnclamped(Vector3Zero, {10, 0, 0}, 1.5f), {15, 0, 0}));
}

TEST(VectorMath, SmoothDampConvergesWithoutOvershootAndLimitsSpeed) {
    struct Case {
        const char* name;
        Vector3 target;
        float smoothTime, maxSpeed, dt;
    };
    // In "long frames" a frame lasts six smooth times, where a simple spring step would overshoot
    // or blow up. In "speed limited" 50 units at 4 per second take at least 12.5 seconds.
    const Case cases[] = {
        {"unlimited at 60 fps", {10, -4, 3}, 0.3f, Infinity, 1 / 60.0f},
        {"long frames", {1, 0, 0}, 0.05f, Infinity, 0.3f},
        {"speed limited", {0, 0, 50}, 0.2f, 4.0f, 1 / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 position = Vector3Zero;
        Vector3 velocity = Vector3Zero;
        float farthest = 0.0f;
        float fastest = 0.0f;
        // 1800 frames are 30 seconds at 60 fps, ample for the slowest case.
        for (int i = 0; i < 60 * 30; ++i) {
            const Vector3 next = SmoothDamp(position, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // Speed is taken from the distance really covered, so a limit applied to the reported
            // velocity alone would not pass.
            fastest = std::max(fastest, Distance(next, position) / c.dt);
            position = next;
            // Progress along the line to the target never passes it.
            farthest = std::max(farthest, Dot(position, Normalized(c.target)));
        }
        EXPECT_LE(farthest, Magnitude(c.target) + 1e-4f);
        EXPECT_TRUE(Near(position, c.target, 1e-3f));
        EXPECT_LT(Magnitude(velocity), 1e-2f);
        // An infinite limit has nothing to compare with, so the check is left to the limited case.
        if (std::isfinite(c.maxSpeed)) {
            EXPECT_LE(fastest, c.maxSpeed * 1.01f);
        }
    }
}

}  // namespace
}  // namespace talon
