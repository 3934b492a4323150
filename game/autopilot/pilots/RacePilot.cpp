// The autopilot in a race: it drives the racing line (the opponents' route round the
// circuit) from where the truck stands through every gate of the lap to the finish gate,
// and keeps to the other lane while it overtakes a car ahead.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/RoadLine.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/checkpoint/CheckWarn.h"
#include "game/mission_types/race/RaceCheckpoint.h"

namespace {

constexpr float kRunOut = 30.0f;

RaceCheckpoint* Referee() {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    return mission ? mission->GetComponent<RaceCheckpoint>() : nullptr;
}

autopilot::RoutePoint At(const talon::Vector3& p, float speed = 1e9f) {
    autopilot::RoutePoint r;
    r.at = p;
    r.maxSpeed = speed;
    return r;
}

CheckWarn* FinishGate(CheckWarn* first) {
    CheckWarn* g = first;
    for (int guard = 0; g && g->nextCheck && guard < 1000; ++guard) g = g->nextCheck.get();
    return g;
}

bool Begin(const OneMission& m) {
    RaceCheckpoint* referee = Referee();
    talon::GameObject* truck = talon::GameObject::Find("Player");
    if (!referee || !truck || referee->AIcars.empty() || !referee->AIcars.front()) return false;
    const std::vector<talon::Vector3> loop = autopilot::RouteLine(referee->AIcars.front()->firstCheck.get());
    CheckWarn* finish = FinishGate(referee->firstCheck.get());
    if (loop.size() < 3 || !finish) return false;
    const talon::Vector3 from = truck->transform()->position();
    const talon::Vector3 end = finish->transform()->position();
    std::vector<autopilot::RoutePoint> waypoints{At(from)};
    // From the group ahead of the truck round the lap(s) to the group before the finish gate.
    const size_t start = (autopilot::NearestIndex(loop, from) + 1) % loop.size();
    const size_t stop = autopilot::NearestIndex(loop, end);
    const int laps = std::max(1, static_cast<int>(m.opt1));
    size_t i = start;
    for (int lap = 0; lap < laps; ++lap) {
        do {
            waypoints.push_back(At(loop[i]));
            i = (i + 1) % loop.size();
        } while (i != stop);
    }
    const talon::Vector3 along = glm::normalize(end - loop[(stop + loop.size() - 1) % loop.size()]);
    waypoints.push_back(At(end));
    waypoints.push_back(At(end + along * kRunOut, 0.5f));
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = 26.0f;
    limits.lateralAccel = 4.5f;
    AutopilotDriver()->Drive(autopilot::BuildRoute(waypoints, {}, limits));
    return true;
}

const bool registered = RegisterPilotAtStart(Config::typeRace, MissionPilot{Begin, nullptr, nullptr, 300.0});

}  // namespace
