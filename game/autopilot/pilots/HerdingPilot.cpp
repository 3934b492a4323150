// The autopilot on the herding mission: to each waiting wolf in turn, nearest first, coming
// up behind it (on the side away from its way out) slowly enough to stop short, so that it
// runs off without being touched; it waits while a running wolf is in its lane.
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PilotMoves.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/animals/BirdExt.h"
#include "game/mission_types/animals/WolfCheck.h"
#include "game/mission_types/animals/WolfOne.h"

namespace {

constexpr float kCruise = 9.0f;        // m/s across the farm
constexpr float kCreep = 3.5f;         // m/s over the last metres to a wolf
constexpr float kBehind = 7.0f;        // metres behind a wolf the truck aims for (it runs at 10)
constexpr float kSlowStretch = 14.0f;
constexpr float kLaneHalf = 2.6f;      // metres either side of the truck's centre line
constexpr float kLaneAhead = 9.0f;     // a wolf this near ahead in the lane: wait

talon::Vector3 flat(talon::Vector3 v) {
    v.y = 0.0f;
    return v;
}

struct Herd {
    talon::Ref<BirdExt> referee;
    talon::Ref<WolfOne> target;
};
std::shared_ptr<Herd> gHerd;

bool waiting(const WolfOne* w) { return w && !w->isOut && !w->isAlmostOut; }

// The end of a wolf's way out (where it will be safe).
talon::Vector3 safePlace(const WolfOne* w) {
    const WolfCheck* c = w->currentCheck.get();
    for (int guard = 0; c && c->nextId && guard < 64; ++guard) c = c->nextId.get();
    return c ? c->transform()->position() : w->transform()->position();
}

// Near ones first, and of those the ones with the longest way out, so that the truck sweeps
// the farm towards its exit and the last wolf sent has the shortest run.
WolfOne* nextWolf(const talon::Vector3& from) {
    WolfOne* best = nullptr;
    float bestCost = 1e9f;
    for (auto& ref : gHerd->referee->allChildren) {
        WolfOne* w = ref.get();
        if (!waiting(w)) continue;
        const talon::Vector3 at = w->transform()->position();
        const float cost = glm::length(flat(at - from)) - glm::length(flat(safePlace(w) - at));
        if (cost < bestCost) bestCost = cost, best = w;
    }
    return best;
}

// From the truck to a point behind the wolf, slowing over the last stretch.
void approach(WolfOne* wolf) {
    const talon::Vector3 at = wolf->transform()->position();
    talon::Vector3 away = flat(wolf->vGoal - at);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : talon::Vector3(0, 0, 1);
    const talon::Vector3 stop = at - away * kBehind;
    const talon::Vector3 from = pilots::Truck().position;
    std::vector<autopilot::RoutePoint> line = pilots::AlongRoad(from, stop);
    line.pop_back();
    const float leg = glm::length(flat(stop - line.back().at));
    if (leg > kSlowStretch) line.push_back({glm::mix(stop, line.back().at, kSlowStretch / leg)});
    line.push_back({stop, kCreep});
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = kCruise;
    pilots::DriveRoute(line, limits);
}

bool wolfInLane() {
    const autopilot::TruckState truck = pilots::Truck();
    talon::Vector3 f = flat(truck.forward);
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : talon::Vector3(0, 0, 1);
    for (auto& ref : gHerd->referee->allChildren) {
        const WolfOne* w = ref.get();
        if (!w || w->isOut) continue;
        const talon::Vector3 d = flat(w->transform()->position() - truck.position);
        const float ahead = glm::dot(d, f), side = d.x * f.z - d.z * f.x;
        if (ahead > 0.0f && ahead < kLaneAhead && std::fabs(side) < kLaneHalf) return true;
    }
    return false;
}

bool Begin(const OneMission&) {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    BirdExt* referee = mission ? mission->GetComponent<BirdExt>() : nullptr;
    if (!referee || referee->allChildren.empty()) return false;
    gHerd = std::make_shared<Herd>();
    gHerd->referee = referee;
    return true;
}

void EveryFrame(const OneMission&) {
    Herd* herd = gHerd.get();
    if (!herd || !herd->referee) return;
    if (!waiting(herd->target.get())) {
        herd->target = nextWolf(pilots::Truck().position);
        if (WolfOne* next = herd->target.get()) approach(next);
    }
    if (!herd->target || wolfInLane()) pilots::Hold();
    else if (pilots::Holding()) pilots::Release();
    // Stopped short and it still waits: a little nearer.
    if (herd->target && AutopilotDriver()->arrived() && std::fabs(pilots::Truck().speed) < 0.5f) approach(herd->target.get());
}

void End() { gHerd.reset(); }

const bool registered = RegisterPilotAtStart(Config::typeBirds, MissionPilot{Begin, EveryFrame, End, 200.0});

}  // namespace
