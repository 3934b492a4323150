// The arithmetic of checkpoint courses as tables: speed windows with their bounds, the
// gauge's request and colours, the final time's rounding and the two star ratings.
#include <gtest/gtest.h>

#include "game/mission_types/checkpoint/CourseRules.h"

namespace {

// 79.99 and 120.01 lie just outside, so a bound made strict or loosened by a small margin shows up
// here.
TEST(CourseRules, BothBoundsOfASpeedWindowAreInside) {
    struct Case {
        float speed;
        bool inside;
    } cases[] = {{80.0f, true}, {120.0f, true}, {100.0f, true}, {79.99f, false}, {120.01f, false}, {0.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(CourseRules::InsideWindow(c.speed, 80.0f, 120.0f), c.inside) << c.speed;
}

// The request is the share of the window covered: 100 in 80-120 gives 20 / 40 = 0.5. It stops at 0
// below the floor but not at 1 above the ceiling, where 140 gives 1.5; the gauge does that
// clamping. The last two rows pin a window of zero width, which must still give a finite result.
TEST(CourseRules, GaugeRequestRunsFromTheFloorToTheCeilingAndBeyond) {
    struct Case {
        float speed, min, max, request;
    } cases[] = {{50, 80, 120, 0}, {80, 80, 120, 0}, {100, 80, 120, 0.5f}, {120, 80, 120, 1}, {140, 80, 120, 1.5f},
                 {90, 90, 90, 0}, {91, 90, 90, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CourseRules::GaugeRequest(c.speed, c.min, c.max), c.request) << c.speed << " in " << c.min << "-" << c.max;
}

TEST(CourseRules, GaugeColourBands) {
    const talon::Color g(0, 1, 0), y(1, 1, 0), r(1, 0, 0);
    // The band edges themselves (0.15, 0.2, 0.8, 0.85) belong to no coloured band: green.
    struct Case {
        // Red lies below 0.15 and above 0.85, yellow strictly between 0.15 and 0.2 and between 0.8
        // and 0.85.
        float value;
        const talon::Color& colour;
    } cases[] = {{0.0f, r}, {0.1f, r}, {0.15f, g}, {0.17f, y}, {0.2f, g}, {0.5f, g},
                 {0.8f, g}, {0.82f, y}, {0.85f, g}, {0.9f, r}, {1.0f, r}};
    for (const Case& c : cases) EXPECT_EQ(CourseRules::GaugeColour(c.value, g, y, r), c.colour) << c.value;
}

// A whole bound is written without decimals, while 42.5 keeps its fraction.
TEST(CourseRules, SignTextGivesEachBoundInItsShortestForm) {
    EXPECT_EQ(CourseRules::WindowText(80, 120), "80-120");
    EXPECT_EQ(CourseRules::WindowText(42.5f, 60), "42.5-60");
}

TEST(CourseRules, FinalTimeKeepsOneDecimalAndSendsExactHalvesToTheEvenTenth) {
    struct Case {
        float seconds, rounded;
    } cases[] = {{12.25f, 12.2f}, {12.75f, 12.8f}, {12.24f, 12.2f}, {12.26f, 12.3f}, {0.05f, 0.1f}, {59.96f, 60.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CourseRules::RoundToTenth(c.seconds), c.rounded) << c.seconds;
}

// The limit of 45 itself is still in time. A touch costs one star, but being late gives one star
// whether or not anything was touched.
TEST(CourseRules, TimeTrialRatings) {
    struct Case {
        const char* name;
        bool touched;
        float time;
        int stars;
    } cases[] = {{"untouched, in time", false, 44.0f, 3}, {"untouched, exactly the limit", false, 45.0f, 3},
                 {"touched, in time", true, 30.0f, 2},    {"untouched, late", false, 45.1f, 1},
                 {"touched, late", true, 80.0f, 1}};
    for (const Case& c : cases) EXPECT_EQ(CourseRules::TimeTrialStars(c.touched, c.time, 45.0f), c.stars) << c.name;
}

// The arguments 2 and 1 are the thresholds for three and two stars. Both are inclusive, and
// collecting more than the upper one stays at three.
TEST(CourseRules, StarCourseRatingsWithTheCatalogueThresholds) {
    struct Case {
        float collected;
        int stars;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
    for (const Case& c : cases) EXPECT_EQ(CourseRules::CollectedStars(c.collected, 2, 1), c.stars) << c.collected;
}

}  // namespace
