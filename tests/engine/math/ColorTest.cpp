/*
 * Checks colours as floats and as bytes: constants, arithmetic, blending, tolerant equality and
 * conversion between the two forms.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Color.h"

namespace talon {
namespace {

TEST(Color, DefaultsAndConstants) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);
    EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color::grey, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::yellow.ToBytes(), (Color32{255, 235, 4, 255}));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The product is taken per channel, alpha included.
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0), Color(0.5f, 0.25f, 0.2f, 0));
    EXPECT_EQ(Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Lerp(Color::black, Color::white, 3.0f), Color::white);
    // Unclamped, t = 2 goes twice the way from clear: 2 * 0.5 = 1 in red and alpha.
    EXPECT_EQ(LerpUnclamped(Color::clear, Color(0.5f, 0, 0, 0.5f), 2.0f), Color(1, 0, 0, 1));
}

TEST(Color, EqualityToleratesRoundingOnly) {
    EXPECT_EQ(Color(0.1f + 0.2f, 0, 0, 1), Color(0.3f, 0, 0, 1));
    // Neighbouring byte values lie 1/255, about 0.004, apart; the tolerance must stay below that.
    EXPECT_NE(Color::FromBytes(100, 0, 0), Color::FromBytes(101, 0, 0));
}

TEST(Color, BytesRoundTripAndClamp) {
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<uint8_t>(v);
        const Color32 bytes{b, b, b, b};
        ASSERT_EQ(bytes.ToColor().ToBytes(), bytes) << v;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Out-of-range channels clamp, 0.5 * 255 = 127.5 rounds up to 128, and NaN becomes 0.
    EXPECT_EQ(Color(1.5f, -0.5f, 0.5f, nan).ToBytes(), (Color32{255, 0, 128, 0}));
    EXPECT_EQ(Color::FromBytes(255, 0, 51, 255), Color(1, 0, 0.2f, 1));
}

}  // namespace
}  // namespace talon
