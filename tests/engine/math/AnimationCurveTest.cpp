#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace talon {
namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(::testing::Message() << "at " << s.time);
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f);
    }
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});
    ExpectSamples(AnimationCurve({Keyframe(2, 7, 3, 3)}), {{-1, 7}, {2, 7}, {9, 7}});
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeys) {
    ExpectSamples(AnimationCurve::Linear(1, 2, 3, 6), {{-100, 2}, {0.999f, 2}, {1, 2}, {3, 6}, {3.5f, 6}, {1e9f, 6}});
}

TEST(AnimationCurve, HelpersBetweenKeys) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 10), {{0.5f, 2.5f}, {1, 5}, {1.5f, 7.5f}});
    ExpectSamples(AnimationCurve::Constant(0, 4, 3), {{0, 3}, {1, 3}, {3.9f, 3}});
    // Smoothstep: flat at both ends, symmetric about the middle.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    ExpectSamples(AnimationCurve::EaseInOut(10, 5, 12, 1), {{11, 3}});
}

TEST(AnimationCurve, HermiteUsesTangentsPerSecond) {
    // Slopes are per second, so a two-second segment with slope 1 at both ends is a line.
    ExpectSamples(AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 2, 1, 0)}), {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}});
    // A leaving slope of 2 into a flat arrival: h10(0.5) * 2 = 0.25.
    ExpectSamples(AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(1, 0, 0, 0)}), {{0.5f, 0.25f}});
    // Several keys: each segment uses its own pair, and keys are hit exactly.
    const AnimationCurve hill({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0), Keyframe(4, 4)});
    ExpectSamples(hill, {{1, 1}, {2, 0}, {1.5f, 0.5f}, {3, 2}, {0.5f, 0.5f}});
}

TEST(AnimationCurve, InfiniteTangentSteps) {
    const AnimationCurve stepped({Keyframe(0, 1, 0, Infinity), Keyframe(1, 5, 0, 0)});
    ExpectSamples(stepped, {{0.5f, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, BadInputStaysFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(AnimationCurve::Linear(0, 1, 1, 2).Evaluate(nan), 1.0f);
    // Keys loaded out of order or with a repeated time: some value, never NaN or a crash.
    const AnimationCurve messy({Keyframe(0, 0), Keyframe(2, 2), Keyframe(1, 1), Keyframe(1, 5), Keyframe(3, 3)});
    for (float t = -1; t < 4; t += 0.25f) EXPECT_TRUE(std::isfinite(messy.Evaluate(t))) << t;
    ExpectSamples(AnimationCurve::Linear(1, 3, 1, 8), {{0, 3}, {1, 3}, {2, 8}});
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key already sits there
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys[1], Keyframe(1, 10));
    EXPECT_EQ(curve.keys[2].time, 2.0f);
}

}  // namespace
}  // namespace talon
