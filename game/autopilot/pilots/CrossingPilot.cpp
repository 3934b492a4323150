// The autopilot on the crossing-animal runs: along the road to the goal, braking for an
// animal that is on the road ahead or about to step onto it, and on once it is across.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PilotMoves.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/animals/SanglierOne.h"
#include "game/missions/EndMission.h"

namespace {

constexpr float kCruise = 13.0f;       // m/s on the forest tracks
constexpr float kLookAhead = 26.0f;    // metres ahead in which an animal makes it brake
constexpr float kLaneHalf = 4.5f;      // the truck's lane, either side of its centre line
constexpr float kApproachHalf = 9.0f;  // an animal walking in from this far is about to cross

struct Seen {
    float ahead, side;
};

Seen Relative(const autopilot::TruckState& truck, const talon::Vector3& p) {
    talon::Vector2 f(truck.forward.x, truck.forward.z);
    if (glm::length(f) < 1e-4f) f = {0.0f, 1.0f};
    f = glm::normalize(f);
    const talon::Vector2 d(p.x - truck.position.x, p.z - truck.position.z);
    return {glm::dot(d, f), d.x * f.y - d.y * f.x};
}

// A live animal in the lane ahead, or one moving that will be in it soon.
bool AnimalInTheWay() {
    const autopilot::TruckState truck = pilots::Truck();
    for (SanglierOne* animal : talon::Engine::Get().scene().FindObjectsOfType<SanglierOne>()) {
        if (animal->isDead) continue;
        const Seen s = Relative(truck, animal->transform()->position());
        if (s.ahead < -1.0f || s.ahead > kLookAhead) continue;
        if (std::fabs(s.side) < kLaneHalf) return true;
        const bool crossing = animal->isActivate && (animal->typeMoveSlow || animal->typeMoveFast);
        if (crossing && std::fabs(s.side) < kApproachHalf) return true;
    }
    return false;
}

bool Begin(const OneMission&) {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    auto* gate = mission ? mission->transform()->root()->gameObject()->GetComponentInChildren<EndMission>() : nullptr;
    if (!gate) return false;
    const talon::Vector3 goal = gate->transform()->position();
    std::vector<autopilot::RoutePoint> line = pilots::AlongRoad(pilots::Truck().position, goal);
    pilots::AddGoal(line, goal, 25.0f);
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = kCruise;
    pilots::DriveRoute(line, limits);
    return true;
}

void EveryFrame(const OneMission&) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (AnimalInTheWay()) pilots::Hold();
    else if (pilots::Holding()) pilots::Release();
}

const bool registered = RegisterPilotAtStart(Config::typePedestrian, MissionPilot{Begin, EveryFrame, nullptr, 90.0});

}  // namespace
