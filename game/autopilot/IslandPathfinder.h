// How the autopilot crosses the island between missions: the cheapest way over the ground
// from where the truck stands to a place, as a player would pick it (roads and tracks where
// they go, open ground where they do not; never water, steep slopes, trees or buildings),
// found on the heightfield's own grid and thinned to a drivable line. Deterministic: the same
// island and the same two points give the same line.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "game/autopilot/Route.h"

class Island;

namespace autopilot {

struct CrossingSpeeds {
    float road = 22.0f;     // m/s on asphalt
    float track = 15.0f;    // on dirt tracks
    float open = 10.0f;     // across open ground
    float arrival = 3.5f;   // onto the destination
    float approach = 25.0f; // metres before it where the truck slows down for it
};

class IslandPathfinder {
public:
    explicit IslandPathfinder(const Island& island);

    // The waypoints from `from` to `to` with the speed allowed on the way to each (for
    // BuildRoute); empty when no way exists.
    std::vector<RoutePoint> Plan(talon::Vector3 from, talon::Vector3 to, const std::vector<KeepOut>& keepOut,
                                 const CrossingSpeeds& speeds = {}) const;

    // What a grid node costs to cross per metre (1 on asphalt), or < 0 where the truck must not go.
    float CostAt(float x, float z) const;

    // The pathfinder of the shared island, made on first use.
    static const IslandPathfinder* Shared();

private:
    enum Ground : uint8_t { kBlocked = 0, kAsphalt, kTrack, kOpen };

    int nodeOf(float x, float z) const;
    talon::Vector3 pointOf(int node) const;
    std::vector<int> search(int start, int goal, const std::vector<uint8_t>& closedOff) const;
    bool clearLine(int a, int b, float maxCost, const std::vector<uint8_t>& closedOff) const;
    std::vector<int> thin(const std::vector<int>& nodes, const std::vector<uint8_t>& closedOff) const;

    void laySurfaces(const Island& island);
    void layRoads(const Island& island);
    void blockObstacles(const Island& island);
    void blockDisc(talon::Vector2 centre, float radius);

    int samples_ = 0;
    float origin_ = 0.0f;
    float cell_ = 1.0f;
    std::vector<float> cost_;      // per node, per metre; < 0 blocked
    std::vector<uint8_t> ground_;  // per node, Ground
    std::vector<float> height_;    // per node

    // Reused by every search (the pathfinder is shared; searches run one at a time).
    struct Scratch {
        std::vector<float> best;
        std::vector<int> parent;
        std::vector<uint32_t> touched;   // search number that set best and parent
        std::vector<uint32_t> finished;  // search number that closed the node
        std::vector<std::pair<float, int>> open;
        std::vector<uint8_t> closedOff;  // kept out of by the current plan
        std::vector<int> closedList;     // which nodes closedOff has set
        uint32_t search = 0;
    };
    mutable Scratch scratch_;
};

}  // namespace autopilot
