// The autopilot at the wheel of the real truck on the real island: it follows a winding
// line through the fairground passing every waypoint close by, holds a speed it is given,
// and stops at the end of its route.
#include <gtest/gtest.h>

#include <cmath>

#include "IslandDriveFixture.h"
#include "game/autopilot/AutoDriver.h"

using autopilot::RoutePoint;
using autopilot_test::AutopilotOnIsland;

namespace {

RoutePoint Point(float x, float y, float z, float maxSpeed = 1e9f) {
    RoutePoint p;
    p.at = {x, y, z};
    p.maxSpeed = maxSpeed;
    return p;
}

TEST_F(AutopilotOnIsland, TheAutopilotPassesEveryWaypointOfAWindingLineAndStopsAtTheEnd) {
    Config::Step = Config::stepInGameButNotReady;
    const Placement& start = Pad(13).start;
    Place(start);
    Frames(25);
    const float y = start.position.y;
    // A slalom-like weave south-east through the fairground, then back north.
    const std::vector<RoutePoint> waypoints = {
        Point(start.position.x, y, start.position.z), Point(268, y, -900), Point(262, y, -925), Point(280, y, -945),
        Point(272, y, -970),  Point(300, y, -985),  Point(330, y, -960), Point(335, y, -920), Point(320, y, -890)};
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = 14.0f;
    auto* driver = talon::GameObject::Create("Autopilot")->AddComponent<AutoDriver>();
    driver->Drive(autopilot::BuildRoute(waypoints, {}, limits));

    std::vector<float> closest(waypoints.size(), 1e9f);
    float topSpeed = 0.0f;
    int frames = 0;
    for (; frames < 50 * 60 && !driver->arrived(); ++frames) {
        Frames(1);
        const talon::Vector3 p = truck->transform()->position();
        for (size_t i = 0; i < waypoints.size(); ++i)
            closest[i] = std::min(closest[i], std::hypot(p.x - waypoints[i].at.x, p.z - waypoints[i].at.z));
        topSpeed = std::max(topSpeed, truck->GetComponent<CarPhysics>()->Speed);
    }
    ASSERT_TRUE(driver->arrived()) << "still driving after a minute";
    for (size_t i = 1; i < waypoints.size(); ++i) EXPECT_LT(closest[i], 2.0f) << "waypoint " << i;
    EXPECT_LT(topSpeed, limits.cruiseSpeed + 1.5f);
    EXPECT_GT(topSpeed, limits.cruiseSpeed - 3.0f) << "it gets going";
    Frames(200);
    EXPECT_LT(std::fabs(truck->GetComponent<CarPhysics>()->Speed), 0.5f) << "stopped at the end, not backing up";
    EXPECT_GT(truck->transform()->up().y, 0.9f);
}

}  // namespace
