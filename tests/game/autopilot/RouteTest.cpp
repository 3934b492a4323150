// The autopilot's route: obstacles are gone round on one side, bends and slower points
// ahead lower the planned speed in time to brake for them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/Route.h"

using autopilot::BuildRoute;
using autopilot::Obstacle;
using autopilot::RouteLimits;
using autopilot::RoutePoint;

namespace {

// Puts the point on level ground at height 0. The default speed is so high that it sets no limit
// of its own, leaving the route's limits to decide.
RoutePoint At(float x, float z, float maxSpeed = 1e9f) {
    RoutePoint p;
    p.at = {x, 0.0f, z};
    p.maxSpeed = maxSpeed;
    return p;
}

TEST(Route, EverySampleStaysClearOfTheObstaclesAndRoundsEachOnOneSide) {
    struct Case {
        const char* name;
        Obstacle obstacle;
        float expectedSide;  // sign of x where the line passes the obstacle
    };
    // The line to be bent runs along x = 0 from z 0 to z 100. Each obstacle reaches across or
    // close to it, and the shorter way round lies on the side away from its middle, so a middle at
    // positive x expects a negative side.
    const Case cases[] = {
        {"cone just right of the line", {{0.6f, 50.0f}, {0.3f, 0.3f}, 0.0f}, -1.0f},
        {"cone just left of the line", {{-0.6f, 50.0f}, {0.3f, 0.3f}, 0.0f}, 1.0f},
        {"wide zone across the line, its middle right", {{3.0f, 50.0f}, {6.0f, 4.0f}, 0.0f}, -1.0f},
        {"turned box across the line", {{1.0f, 50.0f}, {5.0f, 1.0f}, 30.0f}, -1.0f},
    };
    RouteLimits limits;
    for (const Case& c : cases) {
        const auto route = BuildRoute({At(0, 0), At(0, 100)}, {c.obstacle}, limits);
        bool passed = false;
        for (size_t i = 0; i < route.size(); ++i) {
            const RoutePoint& p = route[i];
            // The 0.01 taken off keeps rounding from failing a sample that lies right on the
            // clearance.
            EXPECT_FALSE(autopilot::Inside(c.obstacle, {p.at.x, p.at.z}, limits.clearance - 0.01f)) << c.name << " at z " << p.at.z;
            // Where the line crosses the obstacle's level, it is on the expected side.
            if (i == 0) continue;
            const RoutePoint& q = route[i - 1];
            const float level = c.obstacle.centre.y;
            // A positive product means both samples lie on the same side of the obstacle's level,
            // so this piece does not cross it. Equal z values are skipped because the next line
            // divides by their difference.
            if ((q.at.z - level) * (p.at.z - level) > 0.0f || q.at.z == p.at.z) continue;
            // Interpolates x at the crossing: from (-1, 49) to (-2, 51) with the level at 50 it
            // gives -1 - 1 * 1 / 2 = -1.5, the negative side.
            const float x = q.at.x + (p.at.x - q.at.x) * (level - q.at.z) / (p.at.z - q.at.z);
            EXPECT_EQ(x > 0.0f ? 1.0f : -1.0f, c.expectedSide) << c.name;
            passed = true;
        }
        // Without this, a route that never crossed the level would pass with its side unchecked.
        EXPECT_TRUE(passed) << c.name;
        EXPECT_NEAR(route.back().at.z, 100.0f, 1e-3f) << c.name << ": the end stays where it was";
    }
}

TEST(Route, ASlowPointAheadIsBrakedForAndAHairpinSlowsTheBend) {
    RouteLimits limits;
    limits.cruiseSpeed = 30.0f;
    limits.braking = 5.0f;
    const auto straight = BuildRoute({At(0, 0), At(0, 100), At(0, 200, 10.0f)}, {}, limits);
    for (const RoutePoint& p : straight) {
        const float toSlow = 200.0f - p.at.z;
        // The highest speed from which the truck can still brake to 10 in the distance left. At 40
        // before the slow point it is sqrt(100 + 2 * 5 * 40), about 22.4; at 80 it reaches 30, so
        // farther back the cruise speed is the limit.
        const float allowed = std::sqrt(10.0f * 10.0f + 2.0f * limits.braking * toSlow);
        EXPECT_LE(p.maxSpeed, allowed + 1e-3f) << "at z " << p.at.z;
        EXPECT_LE(p.maxSpeed, limits.cruiseSpeed);
    }
    EXPECT_NEAR(straight.front().maxSpeed, 30.0f, 1e-3f) << "far from the slow point the cruise speed holds";

    // The two long legs are 10 apart, so turning from one into the other leaves room for a half
    // circle of radius 5.
    const auto hairpin = BuildRoute({At(0, 0), At(0, 100), At(10, 100), At(10, 0)}, {}, limits);
    float slowest = 1e9f;
    for (const RoutePoint& p : hairpin) slowest = std::min(slowest, p.maxSpeed);
    EXPECT_LT(slowest, 8.0f) << "a 5 m radius turn is taken slowly";
}

}  // namespace
