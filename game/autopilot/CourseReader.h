// What the autopilot reads of a running course: the gates of the referee's chain in order
// with their speed windows, the stars to pick up, the end gate, and what must not be
// touched (cones, grass, crash zones); turned into the waypoints of its route.
#pragma once

#include <optional>
#include <vector>

#include "game/autopilot/Route.h"

namespace autopilot {

struct CourseGate {
    talon::Vector3 centre{0.0f};
    talon::Vector3 forward{0.0f, 0.0f, 1.0f};
    std::optional<float> minSpeed, maxSpeed;  // m/s, on speed-trap gates with a window
};

struct Course {
    std::vector<CourseGate> gates;          // in the order they must be passed
    std::vector<talon::Vector3> stars;      // not yet picked up
    std::optional<CourseGate> end;          // the end gate
    std::vector<Obstacle> obstacles;
    bool found = false;                     // a referee the autopilot knows was there
};

// The course of the mission resource in the scene (the referee on "Mission").
Course ReadCourse();

// Waypoints from `from` (the truck's position): through each gate straight along its
// facing, the stars nearest first, then the end gate and a run-out to stop in. Speed
// windows become the limit on the way to and through their gate.
std::vector<RoutePoint> CourseWaypoints(const Course& course, const talon::Vector3& from, float runOut);

}  // namespace autopilot
