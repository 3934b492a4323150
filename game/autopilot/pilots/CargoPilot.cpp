// How the autopilot carries a load: gently along the course's line (easy in the bends,
// slow over every bump) to the destination gate, watching the barrels in the mirror.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PilotShot.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"

namespace {

constexpr float kCruise = 10.0f;        // m/s on the open road with a load
constexpr float kOverBumps = 4.0f;     // m/s over a bump
constexpr float kBumpReach = 9.0f;     // metres either side of a bump driven at that speed
constexpr float kRunOut = 20.0f;
constexpr double kBedShotAfter = 4.0;  // seconds of driving before the picture of the load

autopilot::RouteLimits CargoLimits() {
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = kCruise;
    limits.lateralAccel = 2.2f;
    limits.braking = 3.0f;
    return limits;
}

std::vector<talon::Vector3> ChildrenPositions(const char* name) {
    std::vector<talon::Vector3> out;
    if (talon::GameObject* go = talon::GameObject::Find(name))
        for (talon::Transform* child : go->transform()->children()) out.push_back(child->position());
    return out;
}

float FlatDistance(const talon::Vector3& a, const talon::Vector3& b) { return glm::length(talon::Vector2(a.x - b.x, a.z - b.z)); }

autopilot::RoutePoint Point(const talon::Vector3& at, float maxSpeed = 1e9f) {
    autopilot::RoutePoint p;
    p.at = at;
    p.maxSpeed = maxSpeed;
    return p;
}

double startedAt = 0.0;
bool bedShot = false;

bool BeginCargo(const OneMission&) {
    talon::GameObject* player = talon::GameObject::Find("Player");
    talon::GameObject* gate = talon::GameObject::Find("EndMission");
    const std::vector<talon::Vector3> line = ChildrenPositions("Route");
    if (!player || !gate || line.empty()) return false;
    const std::vector<talon::Vector3> bumps = ChildrenPositions("Bumps");
    std::vector<autopilot::RoutePoint> waypoints{Point(player->transform()->position())};
    for (const talon::Vector3& p : line) waypoints.push_back(Point(p));
    const talon::Vector3 end = gate->transform()->position();
    // The line runs on past the gate: stop following it there and run out straight.
    while (waypoints.size() > 2 && FlatDistance(waypoints.back().at, end) > 1.0f &&
           FlatDistance(waypoints[waypoints.size() - 2].at, end) < FlatDistance(waypoints.back().at, waypoints[waypoints.size() - 2].at))
        waypoints.pop_back();
    talon::Vector3 forward = gate->transform()->forward();
    forward.y = 0.0f;
    waypoints.push_back(Point(end));
    waypoints.push_back(Point(end + glm::normalize(forward) * kRunOut, 0.5f));
    std::vector<autopilot::RoutePoint> route = autopilot::BuildRoute(waypoints, {}, CargoLimits());
    // Slow over the bumps, and brake for them in time: the planner's profile is redone by
    // marking the samples near each bump before the speeds are planned again.
    for (autopilot::RoutePoint& p : route)
        for (const talon::Vector3& b : bumps)
            if (FlatDistance(p.at, b) < kBumpReach) p.maxSpeed = std::min(p.maxSpeed, kOverBumps);
    route = autopilot::BuildRoute(route, {}, CargoLimits());
    AutopilotDriver()->Drive(route);
    startedAt = talon::Time::time;
    bedShot = false;
    return true;
}

void WatchTheLoad(const OneMission& m) {
    if (bedShot || !PilotShot::Wanted() || talon::Time::time < startedAt + kBedShotAfter) return;
    bedShot = PilotShot::Take(m.Id, "bed");
}

const bool registered = RegisterPilotAtStart(Config::typeCargo, MissionPilot{BeginCargo, WatchTheLoad, {}, 150.0});

}  // namespace
