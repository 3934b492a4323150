/*
 * Checks the scalar maths helpers: clamping, interpolation, wrapping, angles, damping, rounding
 * and comparison. Most tests walk a table of inputs and expected results, with SCOPED_TRACE naming
 * the failing row. The damping tests instead step a simulated value frame by frame through
 * RunSmoothDamp and judge the whole run, since a good final value could hide an overshoot on the
 * way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MathTestUtil.h"

namespace talon {
namespace {

TEST(Mathf, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);          // int version stays int
    EXPECT_FLOAT_EQ(Clamp(0.5f, 0, 1), 0.5f);  // float value, int bounds: the float version
    EXPECT_FLOAT_EQ(Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);

    EXPECT_FLOAT_EQ(Lerp(10, 20, 0.25f), 12.5f);
    // Lerp limits t to 0..1, so t = 2 stops at the end value, where LerpUnclamped carries on to
    // 30.
    EXPECT_FLOAT_EQ(Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    // A range may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0.0f);  // empty range: no division by zero

    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10.0f);  // never past the target
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat never reaches length, so 360 over 360 wraps to 0, while PingPong turns round there
    // and returns 360. Past the turn it counts back, 370 giving 720 - 370 = 350, and negative
    // input is mirrored, -10 giving 10.
    const Case cases[] = {
        {0, 360, 0, 0},     {370, 360, 10, 350}, {-10, 360, 350, 10}, {360, 360, 0, 360},
        {3, 2, 1, 1},       {4, 2, 0, 0},        {5, 2, 1, 1},        {-0.5f, 2, 1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t << " over " << c.length);
        EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-4f);
        EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-4f);
    }
}

TEST(Mathf, DeltaAngleWrapsToTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // From 179 to -179 the plain difference is -358, which wraps to 2. An exact half turn has no
    // shorter side and comes out as +180, even for a target of -180.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},    {350, 10, 20},   {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {0, 540, 180},   {720, 10, 10},   {-350, 10, 0},  {179, -179, 2},
        {-179, 179, -2}, {0, 359.9f, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        const float delta = DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.delta, 1e-3f);
        EXPECT_GE(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(Mathf, LerpAndMoveTowardsAngleGoTheShortWay) {
    struct Case {
        float a, b, t, expected;
    };
    // The result is the start plus a share of the short way and is not wrapped: 350 to 10 is +20,
    // so halfway is 360 and not 0. t is limited to 0..1, so 2 gives the target and -1 the start.
    const Case lerps[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45},
        {0, 90, 2.0f, 90},    {90, 0, -1, 90},    {-170, 170, 0.5f, -180},
    };
    for (const Case& c : lerps) {
        SCOPED_TRACE(::testing::Message() << "lerp " << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.expected, 1e-3f);
    }
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-3f);
    // A step of 30 exceeds the 20 degrees left, so it must stop on the target; 10 and 370 are both
    // accepted.
    EXPECT_TRUE(testing::SameAngle(MoveTowardsAngle(350, 10, 30), 10));
    EXPECT_NEAR(MoveTowardsAngle(10, 350, 5), 5.0f, 1e-3f);
}

// Steps a float spring with a fixed frame time and records what a caller would see.
struct DampRun {
    float value;
    float velocity = 0.0f;
    float maxStep = 0.0f;
    bool monotonic = true;
    bool overshot = false;
    bool finite = true;
};

DampRun RunSmoothDamp(float from, float to, float smoothTime, float maxSpeed, float dt, int frames,
                      float startVelocity = 0.0f) {
    DampRun run{from};
    run.velocity = startVelocity;
    // Multiplying by the direction lets the same checks serve rising and falling runs. Sign(0) is
    // 1, so it is never zero.
    const float direction = Sign(to - from);
    for (int i = 0; i < frames; ++i) {
        // velocity is passed by reference and updated by the call; it has to carry over to the
        // next frame for the motion to be smooth.
        const float next = SmoothDamp(run.value, to, run.velocity, smoothTime, maxSpeed, dt);
        run.finite = run.finite && std::isfinite(next) && std::isfinite(run.velocity);
        run.monotonic = run.monotonic && (next - run.value) * direction >= 0.0f;
        // Strictly greater, so landing exactly on the target is not an overshoot.
        run.overshot = run.overshot || (next - to) * direction > 0.0f;
        run.maxStep = std::max(run.maxStep, std::fabs(next - run.value));
        run.value = next;
    }
    return run;
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        const char* name;
        float from, to, smoothTime, maxSpeed, dt, startVelocity;
    };
    // The hard cases: a frame six times as long as the smooth time, a start speed of 100 that
    // would cover 1.67 units in one frame with only 1 to go, and a smooth time of zero, which must
    // not lead to a division by zero.
    const Case cases[] = {
        {"upwards at 60 fps", 0, 10, 0.3f, Infinity, 1 / 60.0f, 0},
        {"downwards at 60 fps", 10, -5, 0.5f, Infinity, 1 / 60.0f, 0},
        {"frames longer than the smoothing", 0, 1, 0.05f, Infinity, 0.3f, 0},
        {"already racing towards the target", 0, 1, 0.3f, Infinity, 1 / 60.0f, 100},
        {"zero smooth time", 0, 1, 0, Infinity, 1 / 60.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DampRun run = RunSmoothDamp(c.from, c.to, c.smoothTime, c.maxSpeed, c.dt, 600, c.startVelocity);
        EXPECT_TRUE(run.finite);
        EXPECT_TRUE(run.monotonic);
        EXPECT_FALSE(run.overshot);
        EXPECT_NEAR(run.value, c.to, 1e-3f);
        EXPECT_NEAR(run.velocity, 0.0f, 1e-2f);
    }
}

// With steps of 0.01 s, 50 frames make one smooth time of 0.5 s and 150 frames make three.
TEST(Mathf, SmoothDampReachesAboutTheTargetInSmoothTime) {
    // Critically damped: most of the way after one smooth time, nearly there after three.
    EXPECT_NEAR(RunSmoothDamp(0, 1, 0.5f, Infinity, 0.01f, 50).value, 0.6f, 0.05f);
    EXPECT_GT(RunSmoothDamp(0, 1, 0.5f, Infinity, 0.01f, 150).value, 0.98f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    const float dt = 1 / 60.0f;
    // At 5 units per second the 100 units take at least 20 s; running for 25 s leaves time to slow
    // down and settle.
    const DampRun run = RunSmoothDamp(0, 100, 0.2f, 5.0f, dt, 60 * 25);
    EXPECT_LE(run.maxStep / dt, 5.0f * 1.01f);
    EXPECT_NEAR(run.value, 100.0f, 1e-2f);
    EXPECT_FALSE(run.overshot);
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeStandsStill) {
    // A paused game calls with deltaTime 0, also when the value already rests on its target.
    for (float from : {0.0f, 3.0f}) {
        SCOPED_TRACE(from);
        float velocity = 0.0f;
        // Compared exactly, as nothing may move. Deriving the velocity by dividing by the frame
        // time would give 0 / 0, a NaN, for the value already on its target.
        EXPECT_EQ(SmoothDamp(from, 3.0f, velocity, 0.3f, Infinity, 0.0f), from);
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 300; ++i) {
        const float next = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Infinity, 1 / 60.0f);
        ASSERT_GE(next, angle);  // up through 360, never back down through 180
        angle = next;
    }
    // The angle is left unwrapped and climbs from 350 towards 370, so it is compared modulo 360.
    EXPECT_TRUE(testing::SameAngle(angle, 10.0f));
}

// Exact halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
TEST(Mathf, RoundingFollowsUnity) {
    struct Case {
        float f;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},    {-2.5f, -2, -3, -2}, {0.5f, 0, 0, 1},
        {1.4f, 1, 1, 2},    {1.6f, 2, 1, 2},    {-0.5f, 0, -1, 0},   {-1.6f, -2, -2, -1},
        {7.0f, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(RoundToInt(c.f), c.round);
        EXPECT_EQ(FloorToInt(c.f), c.floor);
        EXPECT_EQ(CeilToInt(c.f), c.ceil);
    }
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Converting an out-of-range float to int is undefined in C++, so these inputs must be caught
    // first: too large or small gives the nearest limit, NaN gives 0.
    EXPECT_EQ(RoundToInt(1e20f), kMax);
    EXPECT_EQ(FloorToInt(-1e20f), kMin);
    EXPECT_EQ(CeilToInt(Infinity), kMax);
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignAndApproximately) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-3.0f), -1.0f);
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(1000.0f, 1000.0001f));  // relative tolerance
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // The tolerance shrinks with the values compared, so next to zero even 1e-10 counts as
    // different.
    EXPECT_FALSE(Approximately(0.0f, 1e-10f));
    EXPECT_NEAR(90 * Deg2Rad, PI / 2, 1e-6f);
    EXPECT_NEAR(PI * Rad2Deg, 180.0f, 1e-4f);
}

}  // namespace
}  // namespace talon
