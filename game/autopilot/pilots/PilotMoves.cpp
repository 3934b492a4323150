/*
 * Builds routes for the autopilot's driver and lets a pilot pause it. Waypoints come from
 * AlongRoad, AddGoal may extend them, and DriveRoute looks up the trees near the line before it
 * hands over the finished route. Hold and Release only switch the driver's flag and leave the
 * route alone. Roads and trees come from the shared island; without one the line is just its two
 * ends and has no obstacles.
 */
#include "game/autopilot/pilots/PilotMoves.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/MissionPilots.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PlayerMove.h"
#include "game/vehicle/PlayerMoveCommands.h"
#include "game/world/Island.h"
#include "game/world/IslandGenerator.h"

namespace pilots {
namespace {

constexpr int kSkipSamples = 2;
constexpr float kTrunkHalf = 3.0f;    // metres either side of a tree: wide, as the truck cuts a detour's corners
constexpr float kTreeSearch = 10.0f;  // trees and props this near the line are kept clear of
constexpr float kPropMargin = 1.5f;   // metres more round a building or a fence piece

float flatDistance(const talon::Vector3& a, const talon::Vector3& b) { return glm::length(talon::Vector2(a.x - b.x, a.z - b.z)); }

// An empty line leaves `distance` at the float maximum, so the range test in AlongRoad drops that
// road before index 0 is used.
size_t nearestSample(const std::vector<talon::Vector3>& line, const talon::Vector3& p, float& distance) {
    size_t best = 0;
    distance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < line.size(); ++i) {
        const float d = flatDistance(line[i], p);
        if (d < distance) distance = d, best = i;
    }
    return best;
}

}  // namespace

autopilot::TruckState Truck() {
    autopilot::TruckState s;
    talon::GameObject* player = talon::GameObject::Find("Player");
    if (!player) return s;
    s.position = player->transform()->position();
    s.forward = player->transform()->forward();
    if (auto* physics = player->GetComponent<CarPhysics>()) s.speed = physics->Speed;
    return s;
}

std::vector<autopilot::RoutePoint> AlongRoad(const talon::Vector3& from, const talon::Vector3& to, float nearRoad) {
    std::vector<autopilot::RoutePoint> points{{from}};
    const auto island = IslandGenerator::Shared();
    const RoadPath* best = nullptr;
    size_t a = 0, b = 0;
    float bestCost = std::numeric_limits<float>::max();
    if (island) {
        for (const RoadPath& road : island->roads().paths()) {
            float df = 0.0f, dt = 0.0f;
            const size_t i = nearestSample(road.centre, from, df), j = nearestSample(road.centre, to, dt);
            // Roads compete on the sum of both gaps: 4 m and 6 m beat 1 m and 12 m.
            if (df > nearRoad || dt > nearRoad || df + dt >= bestCost) continue;
            bestCost = df + dt, best = &road, a = i, b = j;
        }
    }
    if (best) {
        const int step = b >= a ? 1 : -1;
        // From a sample a little ahead: the nearest one may be just behind the truck.
        for (int skip = 0; skip < kSkipSamples && a != b; ++skip) a += step;
        // The end test sits inside the body because b can be 0 and i is unsigned, so counting down
        // could never go below it. With a = 10 and b = 4 the skip moves a to 8, and samples 8, 7,
        // 6, 5, 4 are added.
        for (size_t i = a;; i += step) {
            points.push_back({best->centre[i]});
            if (i == b) break;
        }
    }
    points.push_back({to});
    return points;
}

void AddGoal(std::vector<autopilot::RoutePoint>& points, const talon::Vector3& to, float runOut) {
    const talon::Vector3 last = points.empty() ? to : points.back().at;
    talon::Vector3 dir = to - last;
    dir.y = 0.0f;
    // Normalising a zero vector would give NaN; an empty list also ends up here.
    if (glm::length(dir) < 1e-3f) dir = {0.0f, 0.0f, 1.0f};
    points.push_back({to});
    points.push_back({to + glm::normalize(dir) * runOut});
}

std::vector<autopilot::Obstacle> TreesAlong(const std::vector<autopilot::RoutePoint>& waypoints, float within) {
    std::vector<autopilot::Obstacle> trunks;
    const auto island = IslandGenerator::Shared();
    if (!island) return trunks;
    for (const TreeInstance& tree : island->trees()) {
        const talon::Vector2 p(tree.position.x, tree.position.z);
        for (size_t i = 0; i + 1 < waypoints.size(); ++i) {
            const talon::Vector2 a(waypoints[i].at.x, waypoints[i].at.z), b(waypoints[i + 1].at.x, waypoints[i + 1].at.z);
            const talon::Vector2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // The nearest point of the leg, clamped to its ends: for a leg from (0, 0) to (10, 0)
            // and a tree at (14, 3), 1.4 becomes 1 and the distance is 5. A leg of no length
            // counts as its start.
            const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            if (glm::length(a + ab * t - p) > within) continue;
            autopilot::Obstacle trunk;
            trunk.centre = p;
            trunk.halfSize = talon::Vector2(kTrunkHalf);
            trunks.push_back(trunk);
            // One trunk is enough for a tree that stands near several legs.
            break;
        }
    }
    return trunks;
}

void DriveRoute(const std::vector<autopilot::RoutePoint>& waypoints, const autopilot::RouteLimits& limits) {
    AutopilotDriver()->Drive(autopilot::BuildRoute(waypoints, TreesAlong(waypoints, kTreeSearch), limits));
}

// Each call sends one command chosen from the speed at that moment, so a pilot repeats it every
// frame while the way is blocked.
void Hold() {
    AutoDriver* driver = AutopilotDriver();
    driver->driving = false;
    talon::GameObject* player = talon::GameObject::Find("Player");
    auto* move = player ? player->GetComponent<PlayerMove>() : nullptr;
    if (!move) return;
    PlayerMoveCommands commands(*move);
    // The brake down to a crawl, then nothing: a held brake at a standstill would reverse.
    commands.Forward(Truck().speed > 0.8f ? -1.0f : 0.0f);
    commands.Turn(0.0f);
}

void Release() { AutopilotDriver()->driving = true; }

bool Holding() { return !AutopilotDriver()->driving; }

}  // namespace pilots
