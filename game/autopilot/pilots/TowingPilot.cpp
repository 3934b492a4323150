// How the autopilot tows: along the course's line to the hitching zone, slowing to a crawl
// into it and standing there while the rope goes on; then, with the car on the rope, gently
// along the line to the base through the stars.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rope.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PilotShot.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/work/TowingMission.h"

namespace {

constexpr float kToTheCar = 12.0f;     // m/s on the way to the broken car
constexpr float kIntoTheZone = 2.5f;   // m/s for the last metres into the zone
constexpr float kZoneApproach = 14.0f; // metres before the zone's middle driven slowly
constexpr float kTowing = 8.0f;        // m/s with a car on the rope
constexpr float kRunOut = 15.0f;
constexpr double kTowShotAfter = 4.0;   // seconds of towing before the picture,
constexpr double kTowShotLatest = 30.0; // taken in a bend (the rope seen from the side) or by then
constexpr float kBendDegrees = 18.0f;

enum class Phase { ToTheCar, Waiting, Towing };

Phase phase = Phase::ToTheCar;
double towingSince = 0.0;
bool towShot = false;
float worstStretch = 0.0f;

autopilot::RouteLimits Limits(float cruise, float lateral) {
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = cruise;
    limits.lateralAccel = lateral;
    limits.braking = 3.0f;
    return limits;
}

autopilot::RoutePoint Point(const talon::Vector3& at, float maxSpeed = 1e9f) {
    autopilot::RoutePoint p;
    p.at = at;
    p.maxSpeed = maxSpeed;
    return p;
}

float FlatDistance(const talon::Vector3& a, const talon::Vector3& b) { return glm::length(talon::Vector2(a.x - b.x, a.z - b.z)); }

// The points of the course's line `name` (under "Mission"), from the truck on.
std::vector<autopilot::RoutePoint> LineFrom(const char* name, const talon::Vector3& from) {
    std::vector<autopilot::RoutePoint> out{Point(from)};
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    talon::Transform* line = mission ? mission->transform()->Find(name) : nullptr;
    if (!line) return {};
    for (talon::Transform* p : line->children()) out.push_back(Point(p->position()));
    return out;
}

TowingMission* Referee() {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    return mission ? mission->GetComponent<TowingMission>() : nullptr;
}

talon::Vector3 TruckAt() {
    talon::GameObject* player = talon::GameObject::Find("Player");
    return player ? player->transform()->position() : talon::Vector3(0.0f);
}

bool BeginTowing(const OneMission&) {
    phase = Phase::ToTheCar;
    towShot = false;
    worstStretch = 0.0f;
    TowingMission* referee = Referee();
    std::vector<autopilot::RoutePoint> line = LineFrom("RouteToCar", TruckAt());
    if (!referee || !referee->zone || line.size() < 2) return false;
    // Crawl over the last stretch: the truck is held where it enters the zone.
    const talon::Vector3 zone = referee->zone->transform()->position();
    for (autopilot::RoutePoint& p : line)
        if (FlatDistance(p.at, zone) < kZoneApproach) p.maxSpeed = kIntoTheZone;
    line.back().maxSpeed = 0.5f;
    AutopilotDriver()->Drive(autopilot::BuildRoute(line, {}, Limits(kToTheCar, 3.5f)));
    return true;
}

void StartTow(TowingMission& referee) {
    std::vector<autopilot::RoutePoint> line = LineFrom("RouteToBase", TruckAt());
    if (line.size() < 2 || !referee.EndMission) return;
    const talon::Vector3 end = referee.EndMission->transform()->position();
    talon::Vector3 forward = referee.EndMission->transform()->forward();
    forward.y = 0.0f;
    line.push_back(Point(end + glm::normalize(forward) * kRunOut, 0.5f));
    AutopilotDriver()->Drive(autopilot::BuildRoute(line, {}, Limits(kTowing, 2.0f)));
    phase = Phase::Towing;
    towingSince = talon::Time::time;
}

// The car on the rope trails off the truck's line: the picture shows the rope from the side.
bool InABend() {
    talon::GameObject* player = talon::GameObject::Find("Player");
    talon::GameObject* car = talon::GameObject::Find(TowingMission::ropeCarName);
    talon::Transform* towed = car ? car->transform()->Find("TowedCar") : nullptr;
    if (!player || !towed) return false;
    talon::Vector3 forward = player->transform()->forward(), toTruck = player->transform()->position() - towed->position();
    forward.y = toTruck.y = 0.0f;
    if (glm::length(toTruck) < 1e-3f || glm::length(forward) < 1e-3f) return false;
    const float cosine = glm::dot(glm::normalize(forward), glm::normalize(toTruck));
    return cosine < std::cos(glm::radians(kBendDegrees));
}

void WatchTheTow(const OneMission& m) {
    TowingMission* referee = Referee();
    if (!referee) return;
    if (phase == Phase::ToTheCar && referee->insideZone) {
        AutopilotDriver()->Stop();  // held in the zone: nothing to steer
        phase = Phase::Waiting;
    }
    if (phase != Phase::Towing && referee->towing()) StartTow(*referee);
    if (phase != Phase::Towing) return;
    if (talon::GameObject* car = talon::GameObject::Find(TowingMission::ropeCarName))
        if (talon::Transform* rope = car->transform()->Find("Rope"))
            if (auto* r = rope->gameObject()->GetComponent<talon::Rope>()) worstStretch = std::max(worstStretch, r->LargestStretch());
    if (!towShot && PilotShot::Wanted() && talon::Time::time > towingSince + kTowShotAfter && (InABend() || talon::Time::time > towingSince + kTowShotLatest))
        towShot = PilotShot::Take(m.Id, "tow");
}

void EndTowing() { phase = Phase::ToTheCar; }

const bool registered = RegisterPilotAtStart(Config::typeTowingCar, MissionPilot{BeginTowing, WatchTheTow, EndTowing, 200.0});

}  // namespace
