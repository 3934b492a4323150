// A ground route for the autopilot between two points of the island, the way a driver
// would pick it from the map: along roads and tracks where they go, across open fields
// where they do not, round trees, buildings and water (bridges are road), never up a slope
// the truck cannot climb. A* on a grid of 3 m cells over the part of the island between
// the two points.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "game/autopilot/Route.h"

class Island;

namespace autopilot {

struct GroundPlan {
    std::vector<RoutePoint> points;  // from the start to the goal, on the ground, with speeds
    bool found = false;
};

struct GroundCosts {
    float cell = 3.0f;            // metres
    float margin = 120.0f;        // around the two points' box
    float maxSpan = 1400.0f;      // larger windows are cut to this
    float offRoad = 1.7f;         // cost per metre off the road (a road's centre line is 1)
    float treeClearance = 3.4f;   // metres from a trunk
    float propClearance = 2.6f;   // metres from a building, fence or rock
    float maxSlope = 0.42f;       // rise over run
    float roadSpeed = 22.0f;      // m/s planned on roads
    float fieldSpeed = 12.0f;     // m/s planned across country
};

class GroundPlanner {
public:
    explicit GroundPlanner(std::shared_ptr<const Island> island, GroundCosts costs = {});

    // The route from `from` to `to`; not found when the goal cannot be reached inside the
    // window (then `points` is the straight line, for want of better).
    GroundPlan Plan(const talon::Vector3& from, const talon::Vector3& to, const std::vector<KeepOut>& keepOut = {}) const;

    // The nearest cell centre to (x, z) that can be driven on, within `radius`; (x, z) itself when none.
    talon::Vector3 NearestDrivable(float x, float z, float radius) const;

    bool Drivable(float x, float z) const;

private:
    float costAt(float x, float z, bool& onRoad) const;

    std::shared_ptr<const Island> island_;
    GroundCosts costs_;
};

}  // namespace autopilot
