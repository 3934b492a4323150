// The ratings of the work missions with the catalogue's thresholds (towing 2/1 stars
// collected, cargo 3/2 barrels whole, demolition 9/7 objects smashed) and the per-vehicle
// tables read by vehicle number.
#include <gtest/gtest.h>

#include "game/mission_types/work/WorkRules.h"

namespace {

// Tests the rating and table rules as plain functions, with no scene or engine behind them. The
// first test runs counts through the exact or the at-least rating, and the second reads
// per-vehicle tables inside and outside their range.
TEST(WorkRules, RatingsWithTheCatalogueThresholds) {
    struct Case {
        const char* name;
        bool exact;
        float count, star3, star2;
        int stars;
    } cases[] = {
        {"towing: both stars", true, 2, 2, 1, 3},
        {"towing: one star", true, 1, 2, 1, 2},
        {"towing: none", true, 0, 2, 1, 1},
        {"cargo: all three barrels", true, 3, 3, 2, 3},
        {"cargo: one lost", true, 2, 3, 2, 2},
        {"cargo: two lost", true, 1, 3, 2, 1},
        {"exact counts are not rounded up", true, 2.5f, 3, 2, 1},
        {"demolition: all nine", false, 9, 9, 7, 3},
        {"demolition: eight", false, 8, 9, 7, 2},
        {"demolition: seven", false, 7, 9, 7, 2},
        {"demolition: six", false, 6, 9, 7, 1},
        {"demolition: none", false, 0, 9, 7, 1},
    };
    for (const Case& c : cases) {
        // ExactStars needs the count to equal a threshold, while AtLeastStars needs only to reach
        // it. For 2.5 against 3 and 2 the exact rule matches neither and gives 1 star, where the
        // other would give 2.
        const int stars = c.exact ? WorkRules::ExactStars(c.count, c.star3, c.star2) : WorkRules::AtLeastStars(c.count, c.star3, c.star2);
        EXPECT_EQ(stars, c.stars) << c.name;
    }
}

TEST(WorkRules, AVehicleNumberPastTheTableTakesTheNearestEntry) {
    const std::vector<float> posZ = {-3.0f, -3.1f, -2.9f};
    struct Case {
        int car;
        float expected;
    } cases[] = {{0, -3.0f}, {1, -3.1f}, {2, -2.9f}, {3, -2.9f}, {42, -2.9f}, {-5, -3.0f}};
    // Numbers are clamped into the table: 42 reads the last entry and -5 the first. The fallback
    // of 0 must not appear here, as it is for an empty table only.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(WorkRules::EntryFor(posZ, c.car, 0.0f), c.expected) << "car " << c.car;
    EXPECT_FLOAT_EQ(WorkRules::EntryFor(std::vector<float>{}, 2, -2.5f), -2.5f) << "an empty table: the fallback";
    const std::vector<talon::Vector3> beds = {{0, 1, -1}, {0, 0.9f, -1.05f}};
    EXPECT_EQ(WorkRules::EntryFor(beds, 7, {}), talon::Vector3(0, 0.9f, -1.05f));
}

}  // namespace
