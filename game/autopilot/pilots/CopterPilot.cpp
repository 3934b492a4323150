// The autopilot in the copter chase: it drives after the helicopter on the ground, along a
// route planned on the map toward the waypoints the helicopter is flying to (roads where
// they lead there, open fields where they do not, round trees and water), keeps its speed
// near the helicopter's while it is close and hurries when it falls behind, and once the
// rating is set drives onto the parking pad.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/app/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/ai/heli/AiPhysique.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/GroundPlanner.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/Route.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/copter/FollowMeCopter.h"
#include "game/mission_types/copter/ParcoursInit.h"
#include "game/world/IslandGenerator.h"

namespace {

using autopilot::RoutePoint;
using talon::Vector3;

constexpr int kWaypointsAhead = 3;
constexpr float kReplanEvery = 0.5f;        // seconds between speed updates of the route
constexpr float kParkingKeepOut = 9.0f;      // metres round the parking pad while scoring
constexpr float kLandingKeepOut = 13.0f;     // round a helicopter on the ground
constexpr float kGroundSearch = 30.0f;       // for a drivable point under a waypoint

struct Chase {
    talon::Ref<FollowMeCopter> copter;
    talon::Ref<AiPhysique> flight;
    talon::Ref<talon::Transform> parking;
    std::unique_ptr<autopilot::GroundPlanner> planner;
    std::vector<RoutePoint> path;     // the ground plan being driven
    size_t progress = 0;              // the plan's point the truck has got to
    talon::Ref<ParcoursInit> plannedFor;  // the waypoint the plan was made for
    bool toParking = false;
    float sinceUpdate = 0.0f;
    int mission = 0;
    bool flightShot = false, landedShot = false;
};

Chase& State() {
    static Chase chase;
    return chase;
}

talon::Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

Vector3 TruckPosition() {
    talon::GameObject* player = talon::GameObject::Find("Player");
    return player ? player->transform()->position() : Vector3(0.0f);
}

// The helicopter's next waypoints while the way on is certain (no branch, scoring not over).
std::vector<const ParcoursInit*> WaypointsAhead(const ParcoursInit* from) {
    std::vector<const ParcoursInit*> out;
    for (const ParcoursInit* p = from; p && static_cast<int>(out.size()) < kWaypointsAhead;) {
        out.push_back(p);
        const std::vector<ParcoursInit*> next = p->Next();
        if (next.size() != 1 || p->isLastScoring) break;
        p = next.front();
    }
    return out;
}

std::vector<autopilot::KeepOut> KeepOuts(const Chase& c, bool parkingToo) {
    std::vector<autopilot::KeepOut> out;
    if (parkingToo && c.parking) out.push_back({Flat(c.parking->position()), kParkingKeepOut});
    if (FollowMeCopter* copter = c.copter.get()) {
        const Vector3 heli = copter->transform()->position();
        // A helicopter standing on the ground (before take-off or landed) is in the way.
        if (copter->isFinnished || heli.y - IslandGenerator::Shared()->HeightAt(heli.x, heli.z) < 4.0f)
            out.push_back({Flat(heli), kLandingKeepOut});
        if (copter->isFinnished || copter->StopScoring)
            for (const ParcoursInit* p = copter->currentPos.get(); p; p = p->Next().empty() ? nullptr : p->Next().front()) {
                if (p->Next().empty()) out.push_back({Flat(p->transform()->position()), kLandingKeepOut});
                if (p->Next().size() > 1) break;
            }
    }
    return out;
}

void Append(std::vector<RoutePoint>& path, const autopilot::GroundPlan& plan) {
    for (const RoutePoint& p : plan.points)
        if (path.empty() || glm::length(Flat(p.at) - Flat(path.back().at)) > 0.5f) path.push_back(p);
}

void PlanChase(Chase& c) {
    c.path.clear();
    c.progress = 0;
    c.plannedFor = c.copter->currentPos;
    Vector3 from = TruckPosition();
    const auto keepOut = KeepOuts(c, true);
    for (const ParcoursInit* p : WaypointsAhead(c.plannedFor.get())) {
        const Vector3 w = p->transform()->position();
        const Vector3 ground = c.planner->NearestDrivable(w.x, w.z, kGroundSearch);
        Append(c.path, c.planner->Plan(from, ground, keepOut));
        from = ground;
    }
}

// Onto the parking pad straight along its facing, from some way before it (going round the
// pad itself to get there).
void PlanParking(Chase& c) {
    constexpr float kRunUp = 30.0f;     // metres of straight before the pad
    constexpr float kPadKeepOut = 15.0f;  // no coming at it from the side
    c.toParking = true;
    c.path.clear();
    c.progress = 0;
    const talon::Transform* pad = c.parking.get();
    const Vector3 centre = pad->position(), along = pad->forward();
    std::vector<autopilot::KeepOut> keepOut = KeepOuts(c, false);
    keepOut.push_back({Flat(centre), kPadKeepOut});
    Append(c.path, c.planner->Plan(TruckPosition(), centre - along * kRunUp, keepOut));
    c.path.push_back(RoutePoint{centre - along * (kRunUp * 0.5f), 5.0f});
    c.path.push_back(RoutePoint{centre, 4.0f});
    c.path.push_back(RoutePoint{centre + along * 2.0f, 2.0f});
}

std::vector<RoutePoint> ParkingRoute(const Chase& c) {
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = 12.0f;
    limits.clearance = 0.0f;
    return autopilot::BuildRoute(c.path, {}, limits);
}

// The speed to drive at now: the helicopter's while close, more when behind, less when
// the truck has run ahead of it.
float CruiseSpeed(const Chase& c) {
    const Vector3 truck = TruckPosition(), heli = c.copter->transform()->position();
    const float gap = glm::length(Flat(heli) - Flat(truck));
    const float heliSpeed = c.flight ? std::fabs(c.flight->vitesseZ) : 9.0f;
    // Ahead is nearer the waypoint both are making for.
    const ParcoursInit* target = c.copter->currentPos.get();
    const talon::Vector2 goal = target ? Flat(target->transform()->position()) : Flat(heli);
    const bool heliAhead = glm::length(goal - Flat(heli)) < glm::length(goal - Flat(truck));
    if (heliAhead) return std::clamp(heliSpeed + 0.35f * (gap - 10.0f), 5.0f, 26.0f);
    return std::clamp(heliSpeed - 0.3f * (gap - 5.0f), 0.0f, std::max(heliSpeed, 3.0f));
}

// The rest of the plan from the point nearest the truck, at the speed wanted now. Only a
// little way on from the last such point: a plan that doubles back passes near itself.
void DriveRest(Chase& c, float cruise) {
    constexpr size_t kSearchAhead = 6;
    if (c.path.empty()) return;
    const talon::Vector2 truck = Flat(TruckPosition());
    size_t nearest = c.progress;
    float best = 1e30f;
    for (size_t i = c.progress; i < std::min(c.path.size(), c.progress + kSearchAhead); ++i) {
        const float d = glm::length(Flat(c.path[i].at) - truck);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    c.progress = nearest;
    std::vector<RoutePoint> rest = {RoutePoint{TruckPosition(), cruise}};
    for (size_t i = nearest + 1; i < c.path.size(); ++i) rest.push_back(c.path[i]);
    if (rest.size() < 2) rest.push_back(c.path.back());
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = std::max(cruise, 0.5f);
    limits.clearance = 0.0f;
    AutopilotDriver()->Drive(autopilot::BuildRoute(rest, {}, limits));
}

// With --shots DIR in a window: the helicopter in flight seen from behind the truck, and
// landed as the truck rolls onto the parking pad.
void TakeShot(const Chase& c, const char* what) {
    const auto& extra = talon::App::options().extra;
    const auto dir = extra.find("shots");
    if (dir == extra.end() || dir->second.empty()) return;
    std::filesystem::create_directories(dir->second);
    std::string file = "M";
    file += std::to_string(c.mission);
    file += what;
    talon::SaveFrameScreenshot((std::filesystem::path(dir->second) / file).string());
}

// Whether the driving camera has the helicopter well inside its picture.
bool CameraSees(const Vector3& point) {
    talon::GameObject* eye = talon::GameObject::Find("Main Camera");
    auto* camera = eye ? eye->GetComponent<talon::Camera>() : nullptr;
    if (!camera) return false;
    const Vector3 local = eye->transform()->InverseTransformPoint(point);
    if (local.z < 5.0f) return false;
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView * 0.5f)) * 0.75f;
    return std::fabs(local.y / local.z) < halfHeight && std::fabs(local.x / local.z) < halfHeight * 1.4f;
}

void MaybeTakeShots(Chase& c) {
    talon::GameObject* player = talon::GameObject::Find("Player");
    if (!player || !c.copter) return;
    const Vector3 truck = player->transform()->position(), heli = c.copter->transform()->position();
    const Vector3 middle = heli + Vector3(0.0f, 2.0f, 0.0f);
    const float airborne = heli.y - IslandGenerator::Shared()->HeightAt(heli.x, heli.z);
    if (!c.flightShot && !c.copter->StopScoring && c.copter->wait1sec >= 3.0f && airborne > 8.0f && CameraSees(middle)) {
        c.flightShot = true;
        TakeShot(c, "-flight.png");
    }
    if (!c.landedShot && c.copter->isFinnished && c.parking && glm::length(Flat(c.parking->position()) - Flat(truck)) < 5.0f) {
        c.landedShot = true;
        TakeShot(c, "-landed.png");
    }
}

bool Begin(const OneMission& m) {
    Chase& c = State();
    c = Chase{};
    c.mission = m.Id;
    talon::GameObject* heli = talon::GameObject::Find("AI");
    auto island = IslandGenerator::Shared();
    if (!heli || !island) return false;
    c.copter = heli->GetComponent<FollowMeCopter>();
    c.flight = heli->GetComponent<AiPhysique>();
    if (talon::GameObject* end = talon::GameObject::Find("EndMission")) c.parking = end->transform();
    if (!c.copter || !c.parking || !c.copter->currentPos) return false;
    c.planner = std::make_unique<autopilot::GroundPlanner>(island);
    PlanChase(c);
    DriveRest(c, 8.0f);
    return true;
}

void EveryFrame(const OneMission&) {
    Chase& c = State();
    FollowMeCopter* copter = c.copter.get();
    if (!copter || !c.parking) return;
    MaybeTakeShots(c);
    c.sinceUpdate += talon::Time::deltaTime;
    if (!c.toParking && (copter->StopScoring || copter->isFinnished)) {
        PlanParking(c);
        AutopilotDriver()->Drive(ParkingRoute(c));
        c.sinceUpdate = 0.0f;
        return;
    }
    // Round again when the truck has run past the pad without getting onto it.
    if (c.toParking) {
        if (AutopilotDriver()->arrived() && c.sinceUpdate > 3.0f) {
            c.sinceUpdate = 0.0f;
            PlanParking(c);
            AutopilotDriver()->Drive(ParkingRoute(c));
        }
        return;
    }
    if (copter->currentPos.get() != c.plannedFor.get()) {
        PlanChase(c);
        c.sinceUpdate = kReplanEvery;
    }
    if (c.sinceUpdate >= kReplanEvery) {
        c.sinceUpdate = 0.0f;
        DriveRest(c, CruiseSpeed(c));
    }
}

void End() {
    Chase& c = State();
    c = Chase{};
}

const bool registered = RegisterPilotAtStart(Config::typeFollowMe, MissionPilot{Begin, EveryFrame, End, 420.0});

}  // namespace
