// Bearing, elevation and distances from a mover to a target, as steering and the HUD arrow
// read them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Param2Point.h"

namespace {

using talon::Vector3;

// Checks what one calculParam call leaves in a Param2Point. A table of positions and headings goes
// through one parameterised test of the horizontal bearing: an offset along +x seen from heading 0
// is 90 degrees, the heading is taken off, and the result is folded into the range above -180 up
// to and including 180. Plain tests then cover the distances, the sign of the elevation, a target
// straight overhead and the values before the first call.
struct BearingCase {
    const char* name;
    Vector3 p1, p2;
    // Heading in degrees, taken off the direction to the target. It may lie outside one turn: 90 -
    // (-630) = 720, which folds to 0.
    float initAngle;
    float angleXZ;
};

// clang-format off
const BearingCase kBearings[] = {
    {"right_of_north",        {0, 0, 0},   {1, 0, 0},    0,    90},
    {"left_of_north",         {0, 0, 0},   {-1, 0, 0},   0,    -90},
    {"ahead",                 {0, 0, 0},   {0, 0, 5},    0,    0},
    {"behind_is_plus_180",    {0, 0, 0},   {0, 0, -5},   0,    180},
    {"heading_270_to_east",   {0, 0, 0},   {1, 0, 0},    270,  180},
    {"heading_90_to_west",    {0, 0, 0},   {-1, 0, 0},   90,   180},
    {"heading_90_to_east",    {0, 0, 0},   {1, 0, 0},    90,   0},
    {"heading_350_to_north",  {0, 0, 0},   {0, 0, 1},    350,  10},
    {"heading_10_to_north",   {0, 0, 0},   {0, 0, 1},    10,   -10},
    {"heading_past_a_turn",   {0, 0, 0},   {1, 0, 0},    -630, 0},
    {"north_east",            {5, 1, 5},   {6, 9, 6},    0,    45},
    {"south_west",            {0, 0, 0},   {-2, 0, -2},  0,    -135},
    // Cosines that round to exactly +-1: arccos must still answer.
    {"hair_right_of_ahead",   {0, 0, 0},   {1e-20f, 0, 5},  0, 0},
    {"hair_left_of_behind",   {0, 0, 0},   {-1e-20f, 0, -5}, 0, 180},
    {"hair_left_of_ahead",    {0, 0, 0},   {-1e-20f, 0, 5}, 0, 0},
};
// clang-format on

class Param2PointBearing : public ::testing::TestWithParam<BearingCase> {};

TEST_P(Param2PointBearing, AngleXZ) {
    const BearingCase& c = GetParam();
    Param2Point p;
    p.calculParam(c.p1, c.p2, c.initAngle);
    // An arccos argument rounded just past 1 would give NaN; stopping here names that cause
    // instead of three failed comparisons.
    ASSERT_FALSE(std::isnan(p.angleXZ));
    EXPECT_NEAR(p.angleXZ, c.angleXZ, 1e-3f);
    // Open below and closed above, so straight behind has a single value: east seen from heading
    // 270 is 90 - 270 = -180 and must come out as 180.
    EXPECT_GT(p.angleXZ, -180.0f);
    EXPECT_LE(p.angleXZ, 180.0f);
}

INSTANTIATE_TEST_SUITE_P(Bearings, Param2PointBearing, ::testing::ValuesIn(kBearings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Param2Point, DistancesElevationAndDifference) {
    Param2Point p;
    p.calculParam({1, 2, 3}, {4, 6, 7}, 0);  // dx 3, dy 4, dz 4
    // The height stays out of it: sqrt(3*3 + 4*4) = 5 from dx and dz.
    EXPECT_FLOAT_EQ(p.distanceXZ, 5.0f);
    EXPECT_FLOAT_EQ(p.distanceY, 4.0f);
    EXPECT_FLOAT_EQ(p.vDiff.x, 3.0f);
    EXPECT_FLOAT_EQ(p.vDiff.y, 4.0f);
    EXPECT_FLOAT_EQ(p.vDiff.z, 4.0f);
    // Higher target, negative elevation: atan(4/5) in degrees, sign flipped.
    EXPECT_NEAR(p.angleXY, -38.65981f, 1e-3f);
    // The larger of the horizontal distance 5 and the height difference 4, not the length of the
    // 3D vector.
    EXPECT_FLOAT_EQ(p.maxDistance(), 5.0f);

    // The target is now 10 lower and 1 away, so the elevation turns positive: atan(10/1) is about
    // 84.29 degrees.
    p.calculParam({0, 10, 0}, {1, 0, 0}, 0);
    EXPECT_NEAR(p.angleXY, 84.28941f, 1e-3f);
    EXPECT_FLOAT_EQ(p.maxDistance(), 10.0f);  // the drop outweighs the horizontal step
}

TEST(Param2Point, TargetStraightAboveHasNoAngles) {
    Param2Point p;
    p.calculParam({0, 0, 0}, {1, 0, 1}, 0);  // leave non-zero angles behind first
    // With no horizontal offset there is no direction to measure. Both angles must be written as
    // 0, neither kept from the call before nor left at minus the heading of 45.
    p.calculParam({2, 0, 2}, {2, 7, 2}, 45);
    EXPECT_EQ(p.angleXZ, 0.0f);
    EXPECT_EQ(p.angleXY, 0.0f);
    EXPECT_EQ(p.distanceXZ, 0.0f);
    EXPECT_EQ(p.distanceY, 7.0f);
    EXPECT_EQ(p.maxDistance(), 7.0f);
}

TEST(Param2Point, StartsAtZero) {
    const Param2Point p;
    EXPECT_EQ(p.angleXZ, 0.0f);
    EXPECT_EQ(p.angleXY, 0.0f);
    EXPECT_EQ(p.distanceXZ, 0.0f);
    EXPECT_EQ(p.distanceY, 0.0f);
    EXPECT_EQ(p.vDiff, Vector3(0.0f));
}

}  // namespace
