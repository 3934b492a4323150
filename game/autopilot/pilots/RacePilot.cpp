// The autopilot in a race: it drives the racing line (the opponents' route round the
// circuit) from where the truck stands through every gate of the lap to the finish gate,
// and keeps to the other lane while it overtakes a car ahead, holding back behind one it
// cannot pass yet instead of pushing it (a car spun round by a knock stays where it is).
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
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

// The racing line gate by gate: the route's groups from the truck on to each gate of the
// chain in turn (a lap comes round the loop once per pass of the chain), then a run-out.
std::vector<autopilot::RoutePoint> RacingLine(const std::vector<talon::Vector3>& loop, CheckWarn* first,
                                             const talon::Vector3& from, int laps) {
    std::vector<autopilot::RoutePoint> w{At(from)};
    size_t i = autopilot::NearestIndex(loop, from);
    talon::Vector3 last = from;
    for (int lap = 0; lap < laps; ++lap) {
        int guard = 0;
        for (CheckWarn* gate = first; gate && guard < 1000; gate = gate->nextCheck.get(), ++guard) {
            const talon::Vector3 g = gate->transform()->position();
            const size_t stop = autopilot::NearestIndex(loop, g);
            while (i != stop) {
                i = (i + 1) % loop.size();
                if (i != stop) w.push_back(At(loop[i]));
            }
            w.push_back(At(g));
            last = g;
        }
    }
    const talon::Vector3 along = glm::normalize(loop[(i + 1) % loop.size()] - last);
    w.push_back(At(last + along * kRunOut, 0.5f));
    return w;
}

constexpr float kWatchAhead = 28.0f;  // metres: opponents nearer than this ahead are passed
constexpr float kPassSide = 3.0f;     // metres beside the line the truck passes at
constexpr float kCarWidth = 2.6f;     // metres between centres that touch, side by side

// Each frame: the lane and the speed that pass the nearest opponent ahead without a knock.
void MakeRoom(const OneMission&) {
    RaceCheckpoint* referee = Referee();
    talon::GameObject* truck = talon::GameObject::Find("Player");
    if (!referee || !truck) return;
    autopilot::RouteFollower& follower = AutopilotDriver()->follower();
    const autopilot::TruckState state = AutopilotDriver()->State();
    talon::Vector2 f(state.forward.x, state.forward.z);
    if (glm::length(f) < 1e-4f) return;
    f = glm::normalize(f);
    const AIMain* nearest = nullptr;
    float nearestAlong = kWatchAhead, nearestAcross = 0.0f;
    for (const auto& ref : referee->AIcars) {
        const AIMain* car = ref.get();
        if (!car || !car->isActiveAndEnabled()) continue;
        const talon::Vector3 at = car->transform()->position();
        const talon::Vector2 d(at.x - state.position.x, at.z - state.position.z);
        const float along = glm::dot(d, f), across = f.y * d.x - f.x * d.y;  // across: + to the right
        if (along < -4.0f || along > nearestAlong || std::fabs(across) > 6.0f) continue;
        nearest = car;
        nearestAlong = along;
        nearestAcross = across;
    }
    if (!nearest) {
        follower.SetLane(0.0f);
        follower.CapSpeed(1e9f);
        return;
    }
    // Pass on the side away from it, and close in on it only when there is room beside it.
    const float lane = nearestAcross > 0.0f ? -kPassSide : kPassSide;
    follower.SetLane(lane);
    const bool inTheWay = std::fabs(nearestAcross) < kCarWidth;  // not yet beside it
    const auto* body = nearest->GetComponent<talon::Rigidbody>();
    const float theirs = body ? glm::length(body->velocity()) : 0.0f;
    follower.CapSpeed(inTheWay && nearestAlong > 0.0f && nearestAlong < 12.0f ? std::max(theirs - 0.5f, 3.0f) : 1e9f);
}

bool Begin(const OneMission& m) {
    RaceCheckpoint* referee = Referee();
    talon::GameObject* truck = talon::GameObject::Find("Player");
    if (!referee || !truck || referee->AIcars.empty() || !referee->AIcars.front()) return false;
    const std::vector<talon::Vector3> loop = autopilot::RouteLine(referee->AIcars.front()->firstCheck.get());
    if (loop.size() < 3 || !referee->firstCheck) return false;
    const int laps = std::max(1, static_cast<int>(m.opt1));
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = 26.0f;
    limits.lateralAccel = 4.5f;
    AutopilotDriver()->Drive(
        autopilot::BuildRoute(RacingLine(loop, referee->firstCheck.get(), truck->transform()->position(), laps), {}, limits));
    return true;
}

void End() {
    autopilot::RouteFollower& follower = AutopilotDriver()->follower();
    follower.SetLane(0.0f);
    follower.CapSpeed(1e9f);
}

const bool registered = RegisterPilotAtStart(Config::typeRace, MissionPilot{Begin, MakeRoom, End, 300.0});

}  // namespace
