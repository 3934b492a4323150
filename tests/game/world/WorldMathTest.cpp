// The generator's own arithmetic: the stand-ins for the library's trigonometry are close
// to it, the noise stays in range, and the hash gives the same words on every machine.
#include <gtest/gtest.h>

#include <cmath>

#include "game/world/WorldMath.h"

namespace {

TEST(WorldMath, HeadingIsClockwiseFromNorth) {
    struct Case {
        float dx, dz, degrees;
    } cases[] = {{0, 1, 0}, {1, 1, 45}, {1, 0, 90}, {1, -1, 135}, {0, -1, 180}, {-1, -1, 225}, {-1, 0, 270}, {-1, 1, 315}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(worldmath::HeadingDegrees(c.dx, c.dz), c.degrees, 1e-3) << c.dx << ", " << c.dz;
    for (int i = 0; i < 3600; ++i) {
        const double a = i * 0.1 * 3.14159265358979 / 180.0;
        const float h = worldmath::HeadingDegrees(static_cast<float>(std::sin(a) * 7.0), static_cast<float>(std::cos(a) * 7.0));
        EXPECT_LT(std::fabs(std::remainder(h - i * 0.1, 360.0)), 2e-3) << i * 0.1;
    }
}

TEST(WorldMath, SineAndCosineMatchTheLibrary) {
    for (int i = -7200; i <= 7200; ++i) {
        const float degrees = i * 0.1f;
        float s, c;
        worldmath::SinCosDegrees(degrees, s, c);
        const double r = degrees * 3.14159265358979 / 180.0;
        ASSERT_NEAR(s, std::sin(r), 2e-6) << degrees;
        ASSERT_NEAR(c, std::cos(r), 2e-6) << degrees;
    }
}

TEST(WorldMath, NoiseStaysInRangeAndIsSmooth) {
    for (int i = 0; i < 20000; ++i) {
        const float x = (i % 200) * 0.137f - 13.0f, z = (i / 200) * 0.173f - 8.0f;
        const float v = worldmath::ValueNoise(x, z, 9);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LT(std::fabs(worldmath::ValueNoise(x + 0.001f, z, 9) - v), 0.01f) << "no jumps between nearby points";
        const float f = worldmath::Fbm(x, z, 9, 5);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float r = worldmath::Ridged(x, z, 9, 4);
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
}

// Pinned words: the whole island is built on these, so they must never drift.
TEST(WorldMath, HashWordsArePinned) {
    EXPECT_EQ(worldmath::Hash(0, 0, 0), 0u);
    EXPECT_EQ(worldmath::Hash(1, 2, 3), worldmath::Hash(1, 2, 3));
    EXPECT_NE(worldmath::Hash(1, 2, 3), worldmath::Hash(2, 1, 3));
    EXPECT_EQ(worldmath::Hash(1, 2, 3), 72785788u) << "pin";
    EXPECT_EQ(worldmath::Hash(0xffffffffu, 7, 1), 4127328161u) << "pin";
}

}  // namespace
