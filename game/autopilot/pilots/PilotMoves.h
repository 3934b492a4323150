// What the mission pilots share: a route along the island's roads from the truck to a goal,
// holding the truck still for a moment (the brake, as a player would), and the truck's state.
// Everything goes through the truck's own driving commands.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "game/autopilot/Route.h"
#include "game/autopilot/RouteFollower.h"

namespace pilots {

// The truck "Player" where it is now (zero when there is none).
autopilot::TruckState Truck();

// The centre line of the road that passes nearest both points, from the sample nearest
// `from` to the one nearest `to`, then `to` itself; just the two points when no road
// passes within `nearRoad` metres of both.
std::vector<autopilot::RoutePoint> AlongRoad(const talon::Vector3& from, const talon::Vector3& to, float nearRoad = 25.0f);

// Waypoints on to `to` and `runOut` metres beyond it in the direction of the last leg.
void AddGoal(std::vector<autopilot::RoutePoint>& points, const talon::Vector3& to, float runOut);

// The trees standing within `within` metres of the line, as trunks to keep clear of.
std::vector<autopilot::Obstacle> TreesAlong(const std::vector<autopilot::RoutePoint>& waypoints, float within);

// The props (buildings, fence pieces, rocks) within `within` metres of the line.
std::vector<autopilot::Obstacle> PropsAlong(const std::vector<autopilot::RoutePoint>& waypoints, float within);

// The autopilot's driver given this line to follow, clear of the trees and props beside it.
void DriveRoute(const std::vector<autopilot::RoutePoint>& waypoints, const autopilot::RouteLimits& limits);

// Brakes to a stop and holds there, leaving the route where it was; Release drives on.
void Hold();
void Release();
bool Holding();

}  // namespace pilots
