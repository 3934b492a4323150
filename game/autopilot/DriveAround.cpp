#include "game/autopilot/DriveAround.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/IslandPathfinder.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/MissionSession.h"
#include "game/core/Config.h"
#include "game/missions/StartMission.h"

namespace {

// Long legs over roads and tracks, round the island and back.
constexpr int kTour[] = {3, 10, 4, 2, 16, 22, 7, 6, 19, 1, 5, 11, 21, 13, 23, 18, 25, 8, 9, 12, 17, 14};

std::vector<autopilot::KeepOut> EveryPad() {
    std::vector<autopilot::KeepOut> out;
    if (talon::GameObject* missions = talon::GameObject::Find("Missions"))
        for (StartMission* pad : missions->GetComponentsInChildren<StartMission>(true)) {
            const talon::Vector3 p = pad->transform()->position();
            out.push_back({{p.x, p.z}, 8.5f});
        }
    return out;
}

bool Driving() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }

// A pad took the truck (one it was left standing on by an earlier run, say): close its briefing as a
// player would and drive on; a truck held by a briefing is not free driving. True when one was closed.
bool LeavePadThatTookTheTruck() {
    if (Config::Step != Config::stepLoadingMission) return false;
    MissionSession::PressWhenReady("onClickAbortMission", 10.0);
    MissionSession::RunUntil([] { return Config::MissionStep == Config::mstepNone && Driving(); }, 10.0);
    return true;
}

}  // namespace

double DriveAround(double seconds) {
    const double start = talon::Time::time;
    const autopilot::IslandPathfinder* pathfinder = autopilot::IslandPathfinder::Shared();
    AutoDriver* driver = AutopilotDriver();
    talon::GameObject* player = talon::GameObject::Find("Player");
    if (!pathfinder || !driver || !player) {
        talon::Log::Warning("drive-around: no island, driver or truck");
        return 0.0;
    }
    MissionSession::RunUntil(Driving, 30.0);
    const std::vector<autopilot::KeepOut> pads = EveryPad();
    for (size_t leg = 0; talon::Time::time - start < seconds; ++leg) {
        StartMission* pad = MissionSession::PadOf(kTour[leg % std::size(kTour)]);
        if (!pad || !pad->ReSpawn) continue;
        std::vector<autopilot::RoutePoint> waypoints =
            pathfinder->Plan(player->transform()->position(), pad->ReSpawn->position(), pads);
        if (waypoints.size() < 2) continue;
        autopilot::RouteLimits limits;
        limits.cruiseSpeed = 22.0f;
        driver->Drive(autopilot::BuildRoute(waypoints, {}, limits));
        // A leg the truck cannot finish (stuck on something) ends in time; the next starts from there.
        float length = 0.0f;
        for (size_t i = 1; i < waypoints.size(); ++i) length += glm::length(waypoints[i].at - waypoints[i - 1].at);
        const double left = std::min(seconds - (talon::Time::time - start), length / 6.0 + 30.0);
        MissionSession::RunUntil(
            [driver] {
                if (Config::Step == Config::stepRefuel) MissionSession::PressButtonFor("onClickLoadingRefuelEnd");
                // The leg ends there; the next one is planned from where the truck stands.
                return LeavePadThatTookTheTruck() || driver->arrived();
            },
            left);
    }
    driver->Stop();
    return talon::Time::time - start;
}
