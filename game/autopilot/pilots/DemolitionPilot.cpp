// How the autopilot clears the road: it drives through every breakable object still
// standing, nearest first, and on through the end gate.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/CourseReader.h"
#include "game/autopilot/MissionPilots.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/work/DemolitionOne.h"
#include "game/autopilot/pilots/PilotShot.h"
#include "engine/core/Time.h"

namespace {

constexpr float kRunOut = 25.0f;

autopilot::RouteLimits DemolitionLimits() {
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = 12.0f;
    limits.lateralAccel = 3.5f;
    return limits;
}

bool BeginDemolition(const OneMission&) {
    autopilot::Course course = autopilot::ReadCourse();
    for (DemolitionOne* thing : talon::Engine::Get().scene().FindObjectsOfType<DemolitionOne>())
        if (!thing->isDead) course.stars.push_back(thing->transform()->position());
    talon::GameObject* player = talon::GameObject::Find("Player");
    if (!player || !course.end || course.stars.empty()) return false;
    const talon::Vector3 from = player->transform()->position();
    AutopilotDriver()->Drive(autopilot::BuildRoute(autopilot::CourseWaypoints(course, from, kRunOut), {}, DemolitionLimits()));
    return true;
}

// With --shots: the second object a moment after it burst (the first is still close to the
// camera's swing from the start).
constexpr float kShotScore = 2.0f;
constexpr double kShotDelay = 0.35;
double burstAt = -1.0;
bool shotTaken = false;

void WatchForBurst(const OneMission& m) {
    if (shotTaken || !PilotShot::Wanted()) return;
    if (burstAt < 0.0 && Config::currentScore >= kShotScore) burstAt = talon::Time::time;
    if (burstAt >= 0.0 && talon::Time::time >= burstAt + kShotDelay) shotTaken = PilotShot::Take(m.Id, "burst");
}

void EndDemolition() {
    burstAt = -1.0;
    shotTaken = false;
}

const bool registered =
    RegisterPilotAtStart(Config::typeDemolitionCount, MissionPilot{BeginDemolition, WatchForBurst, EndDemolition, 120.0});

}  // namespace
