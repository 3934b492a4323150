// The line the autopilot drives: points on the ground with the speed allowed there, made
// from the waypoints a course gives (gates, stars, the end gate), kept clear of what must
// not be touched (cones, grass, crash zones) and given a speed profile it can brake for.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace autopilot {

// A disc to keep out of on the way (another mission's pad or a trigger that must not be driven
// into yet); both planners take a list of them.
struct KeepOut {
    talon::Vector2 centre{0.0f};
    float radius = 0.0f;
};

struct RoutePoint {
    talon::Vector3 at{0.0f};
    float maxSpeed = 1e9f;  // m/s allowed on the way to this point and when passing it
};

// A box on the ground to keep out of, in the xz plane: centre, half sizes along its own
// x and z, and its yaw (degrees clockwise from +z).
struct Obstacle {
    talon::Vector2 centre{0.0f};
    talon::Vector2 halfSize{0.5f};
    float yaw = 0.0f;
};

struct RouteLimits {
    float cruiseSpeed = 20.0f;   // m/s on open stretches
    float lateralAccel = 4.5f;   // m/s^2 the truck holds in a bend without sliding
    float braking = 5.0f;        // m/s^2 it plans to brake with
    float clearance = 1.6f;      // metres kept between the truck's centre line and an obstacle
    float spacing = 2.0f;        // metres between route samples
};

// Samples the waypoints every `spacing` metres (a waypoint's speed limit holds on the
// samples leading to it), pushes samples out of the obstacles grown by `clearance` (always to the side a
// crossing's middle is nearest), then plans the speed: bends, waypoint limits, and braking
// distance ahead of every slower point.
std::vector<RoutePoint> BuildRoute(const std::vector<RoutePoint>& waypoints, const std::vector<Obstacle>& obstacles,
                                   const RouteLimits& limits);

// Whether a ground point lies inside the obstacle grown by `margin`.
bool Inside(const Obstacle& o, talon::Vector2 p, float margin);

}  // namespace autopilot
