/*
 * Exercises the engine's rotation functions: Euler angles to quaternion and back, look rotations,
 * axis and angle, interpolation, from-to rotations and the scale-rotate-move matrix. Expected
 * values are directions or rotations worked out by hand in degrees, with +z forward, +x right and
 * +y up. Larger tests loop over a local table and put the row's name or angles in a SCOPED_TRACE,
 * so a failure tells which row broke. Quaternions are compared as rotations, since q and -q turn
 * things the same way. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace talon {
namespace {

using testing::Near;
using testing::SameAngle;
using testing::SameRotation;

// Pins the sign of each angle by checking where the three axes end up. Positive yaw swings forward
// towards +x, positive pitch drops the nose and positive roll lifts the right side.
TEST(Rotation, YawTurnsForwardTowardsRight) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 forward, right, up;
    };
    // Worked row "roll then yaw": roll 90 takes right to +y and up to -x, then yaw 90 leaves +y
    // alone and takes -x to +z. Yaw before roll would give other axes, so this row fixes the
    // order.
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"yaw 90 faces +x", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"yaw 180 faces -z", {0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {"yaw -90 faces -x", {0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"roll 90 tips up to -x", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        // Roll first, then pitch, then yaw: the nose points where yaw and pitch say,
        // whatever the roll.
        {"pitch 90 then yaw 90", {90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
        {"roll then yaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Euler(c.euler);
        EXPECT_TRUE(Near(Forward(q), c.forward));
        EXPECT_TRUE(Near(Right(q), c.right));
        EXPECT_TRUE(Near(Up(q), c.up));
    }
}

TEST(Rotation, EulerAnglesReadBackInRange) {
    // Angles that are already in read-back form come back unchanged (mod 360).
    const Vector3 cases[] = {
        {0, 0, 0},       {0, 90, 0},     {0, 180, 0},     {0, 270, 0},   {0, 359.9f, 0},
        {30, 0, 0},      {330, 0, 0},    {0, 0, 90},      {0, 0, 180},   {0, 0, 270},
        {10, 20, 30},    {300, 200, 100}, {45, 359.9f, 359.9f}, {89, 45, 10}, {271, 120, 250},
        {0.1f, 0.1f, 0.1f}, {-30, -45, -60},
    };
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(::testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Vector3 back = EulerAngles(Euler(angles));
        // The range is half open: 0 may come back, 360 may not. SameAngle is used rather than
        // equality because -30 has to read back as 330 and -45 as 315.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_TRUE(SameAngle(back[i], angles[i], 2e-3f));
        }
    }
}

TEST(Rotation, EulerAnglesRebuildTheSameRotation) {
    // Including pitch beyond +-90 (read back as another triple) and gimbal lock, where only
    // the rotation, not the triple, is defined.
    const Vector3 cases[] = {
        {90, 0, 0},   {90, 30, 0},   {90, 30, 20},  {270, 0, 0},     {270, 45, 60},  {-90, 10, 80},
        {89.99f, 30, 20}, {90.01f, 200, 10}, {120, 0, 0}, {180, 0, 0}, {180, 90, 180}, {135, 270, 45},
        {359.9f, 359.9f, 359.9f}, {720, -450, 1000},
    };
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(::testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Quaternion q = Euler(angles);
        const Vector3 back = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Triples can't be compared here. Pitch 120 with no yaw or roll, for one, is the same
        // rotation as pitch 60, yaw 180, roll 180, so the read-back angles are turned into a
        // rotation again and that is compared.
        EXPECT_TRUE(SameRotation(Euler(back), q));
        // Read-back pitch stays between straight up and straight down: 0 to 90, or 270 up to 360.
        // Anything steeper has to be expressed through yaw and roll.
        EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f) << back.x;
    }
}

// At pitch +-90 yaw and roll share one axis, so just their sum or difference can be recovered. The
// read-back convention is to put it all in yaw and leave roll at 0: 30 - 20 = 10 looking straight
// down.
TEST(Rotation, GimbalLockReportsTheTurnAsYaw) {
    // Pitch +90: roll turns the other way round the same axis as yaw; pitch -90: the same way.
    EXPECT_TRUE(Near(EulerAngles(Euler(90, 30, 20)), {90, 10, 0}, 1e-2f));
    // Looking straight up the two add: 30 + 20 = 50, and the pitch of -90 reads back as 270.
    EXPECT_TRUE(Near(EulerAngles(Euler(-90, 30, 20)), {270, 50, 0}, 1e-2f));
}

TEST(Rotation, NearGimbalStillRebuildsTheRotation) {
    // Close to pitch +-90 yaw and roll come from tiny matrix entries; sweep through both locks.
    for (float lock : {90.0f, 270.0f}) {
        // Covers 0.2 degrees on either side of the lock in steps of 0.001; step 0 is the lock
        // itself. This catches a threshold that switches to the gimbal formula too early or too
        // late.
        for (int step = -200; step <= 200; ++step) {
            const float pitch = lock + step * 0.001f;
            SCOPED_TRACE(pitch);
            const Quaternion q = Euler(pitch, 30, 20);
            // An ASSERT, so the sweep ends at the first bad pitch instead of reporting hundreds of
            // neighbours.
            ASSERT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 1e-4f));
        }
    }
}

TEST(Rotation, LookRotationFacesForwardAndKeepsUp) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Vector3 expectedUp;
    };
    // Forward need not have unit length, as {5, 0, 0} shows. In the last row forward . up is -3
    // and forward squared is 2, so up loses -3/2 of forward: (0, 1, -3) + 1.5 * (1, 0, 1) = (1.5,
    // 1, -1.5).
    const Case cases[] = {
        {"along +z", {0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
        {"along +x", {5, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {"tilted down", {0, -1, 1}, {0, 1, 0}, Normalized(Vector3(0, 1, 1))},
        {"banked up", {0, 0, 1}, {1, 1, 0}, Normalized(Vector3(1, 1, 0))},
        // Up leaning back against the view keeps only its part across the view.
        {"up not perpendicular", {1, 0, 1}, {0, 1, -3}, Normalized(Vector3(1.5f, 1, -1.5f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(Forward(q), Normalized(c.forward)));
        EXPECT_TRUE(Near(Up(q), c.expectedUp, 1e-3f));
        // A quaternion that is not of unit length would scale whatever it turns, so the length is
        // checked apart from the directions.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
}

TEST(Rotation, LookRotationDegenerateInputs) {
    // A zero forward gives no direction to face, and the agreed answer is no rotation.
    EXPECT_TRUE(SameRotation(LookRotation(Vector3Zero), QuaternionIdentity));
    // Forward along up still faces forward, with a right-handed orthonormal frame.
    for (const Vector3& forward : {Vector3Up, Vector3Down, Vector3(0, 3, 0)}) {
        SCOPED_TRACE(forward.y);
        const Quaternion q = LookRotation(forward);
        EXPECT_TRUE(Near(Forward(q), Normalized(forward)));
        // With forward parallel to up, their cross product is zero and can't supply the right
        // axis. The fallback is world +x, so looking straight up puts the object's own up on -z,
        // and looking straight down puts it on +z.
        EXPECT_TRUE(Near(Right(q), Vector3Right));
        EXPECT_TRUE(Near(Cross(Up(q), Forward(q)), Right(q)));
    }
    // Here up is given and equals forward, so the +x fallback is no use as a right axis. The roll
    // is left open; it is enough that up ends perpendicular to the view.
    const Quaternion alongX = LookRotation(Vector3Right, Vector3Right);
    EXPECT_TRUE(Near(Forward(alongX), Vector3Right));
    EXPECT_NEAR(Dot(Up(alongX), Vector3Right), 0.0f, 1e-5f);
}

TEST(Rotation, LookRotationMatchesEulerYawAndPitch) {
    EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0)));
    // One down for one ahead is 45 degrees below the horizon, and looking down is positive pitch.
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), Euler(45, 0, 0)));
    // The degenerate straight-down look has to agree with Euler pitch 90, whose right axis is +x
    // as well.
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 0}), Euler(90, 0, 0)));
}

TEST(Rotation, AngleAxisAndAngle) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, Vector3Up), Euler(0, 90, 0)));
    // The axis is normalised first: its length of 5 must not change the 30 degrees. A zero axis,
    // next, yields the identity.
    EXPECT_TRUE(SameRotation(AngleAxis(30, {0, 0, 5}), Euler(0, 0, 30)));
    EXPECT_TRUE(SameRotation(AngleAxis(30, Vector3Zero), QuaternionIdentity));
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 100, 0)), 90.0f, 1e-3f);
    // The short way: 350 and 10 are 20 apart, and q and -q are no angle apart.
    EXPECT_NEAR(Angle(Euler(0, 350, 0), Euler(0, 10, 0)), 20.0f, 1e-3f);
    const Quaternion q = Euler(10, 20, 30);
    EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-3f);
    // Tests precision for tiny angles. The cosine of half of 0.01 degrees differs from 1 by about
    // 4e-9, which a float can't hold, so a plain arccosine of the dot product would return 0 and
    // miss the tolerance.
    EXPECT_NEAR(Angle(q, q * AngleAxis(0.01f, Vector3Up)), 0.01f, 1e-3f);
}

TEST(Rotation, SlerpAndRotateTowards) {
    const Quaternion from = Euler(0, 0, 0);
    const Quaternion to = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(from, to, 0.5f), Euler(0, 45, 0)));
    // Slerp clamps its parameter, so 2 acts like 1. SlerpUnclamped carries on at the same rate and
    // reaches 180.
    EXPECT_TRUE(SameRotation(Slerp(from, to, 2.0f), to));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(from, to, 2.0f), Euler(0, 180, 0)));
    // Short way even when the second quaternion is in the other hemisphere.
    EXPECT_TRUE(SameRotation(Slerp(from, -to, 0.5f), Euler(0, 45, 0)));

    // The step is an angle in degrees, not a fraction: 30 of the 90 degrees are covered. A step of
    // 200 exceeds what is left and stops at the target.
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30), Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 200), to));
    // With no angle left to cover there is nothing to divide the step by; the result must still be
    // the target.
    EXPECT_TRUE(SameRotation(RotateTowards(to, to, 5), to));
}

TEST(Rotation, FromToRotation) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    // The two opposite rows have a zero cross product, so the half turn needs an axis picked some
    // other way. They use z and x so that one fixed fallback axis can't serve both by luck unless
    // it is perpendicular to the two.
    const Case cases[] = {
        {"quarter turn", {0, 0, 1}, {1, 0, 0}},
        {"unnormalised", {0, 0, 3}, {0, 2, 2}},
        {"same", {1, 2, 3}, {1, 2, 3}},
        {"opposite z", {0, 0, 1}, {0, 0, -1}},
        {"opposite x", {1, 0, 0}, {-2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * Normalized(c.from), Normalized(c.to)));
        // The turn must be no larger than the angle between the vectors, which rules out an added
        // twist about the target. For {0, 0, 3} to {0, 2, 2} that is 45 degrees.
        EXPECT_NEAR(Angle(QuaternionIdentity, q), Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(SameRotation(FromToRotation(Vector3Zero, Vector3Up), QuaternionIdentity));
}

TEST(Rotation, TRSScalesThenRotatesThenMoves) {
    // The scale differs per axis to expose the order. (0, 0, 1) scales to (0, 0, 4), yaw turns it
    // to (4, 0, 0) and the move gives 14. Rotating before scaling would use the x factor and give
    // 12.
    const Matrix4 m = TRS({10, 0, 0}, Euler(0, 90, 0), {2, 3, 4});
    EXPECT_TRUE(Near(Vector3(m * Vector4(0, 0, 1, 1)), {14, 0, 0}));
    EXPECT_TRUE(Near(Vector3(m * Vector4(0, 1, 0, 1)), {10, 3, 0}));
    // A fourth component of 0 cancels the translation column, leaving scale and rotation.
    EXPECT_TRUE(Near(Vector3(m * Vector4(0, 0, 1, 0)), {4, 0, 0}));  // directions ignore position
}

}  // namespace
}  // namespace talon
