#include "game/autopilot/MissionSession.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/IslandPathfinder.h"
#include "game/autopilot/MissionPilots.h"
#include "game/core/Config.h"
#include "game/missions/MissionButton.h"
#include "game/missions/StartMission.h"

namespace MissionSession {
namespace {
constexpr float kPadKeepOut = 8.5f;       // metres round another pad's middle: its trigger and the truck's half length
constexpr float kPlanningSpeed = 6.0f;    // m/s the time allowed for a drive assumes, all in all
constexpr double kDriveSlack = 60.0;      // seconds on top of that
constexpr int kAttempts = 4;              // plans from where the truck stands, if a drive ends off the pad
constexpr double kWaitAtEnd = 3.0;        // seconds stopped at the end of a line before planning again

bool EnteredPad() { return Config::Step == Config::stepLoadingMission; }

// Every other pad would start its own mission on the way.
std::vector<autopilot::KeepOut> OtherPads(const StartMission& pad) {
    std::vector<autopilot::KeepOut> out;
    talon::GameObject* missions = talon::GameObject::Find("Missions");
    if (!missions) return out;
    for (StartMission* other : missions->GetComponentsInChildren<StartMission>(true)) {
        if (other == &pad) continue;
        const talon::Vector3 p = other->transform()->position();
        out.push_back({{p.x, p.z}, kPadKeepOut});
    }
    return out;
}

float LengthOf(const std::vector<autopilot::RoutePoint>& route) {
    float length = 0.0f;
    for (size_t i = 1; i < route.size(); ++i)
        length += std::hypot(route[i].at.x - route[i - 1].at.x, route[i].at.z - route[i - 1].at.z);
    return length;
}

// An empty tank on the way opens the refuel screen: Go, as a player would.
void RefuelWhenAsked() {
    if (Config::Step == Config::stepRefuel) PressButtonFor("onClickLoadingRefuelEnd");
}
}  // namespace

StartMission* PadOf(int mission) {
    talon::GameObject* missions = talon::GameObject::Find("Missions");
    if (!missions) return nullptr;
    for (StartMission* pad : missions->GetComponentsInChildren<StartMission>(true))
        if (pad->ID == mission) return pad;
    return nullptr;
}

std::vector<autopilot::RoutePoint> RouteToPad(const StartMission& pad, talon::Vector3 from) {
    const autopilot::IslandPathfinder* pathfinder = autopilot::IslandPathfinder::Shared();
    if (!pathfinder) return {};
    const std::vector<autopilot::RoutePoint> waypoints = pathfinder->Plan(from, pad.transform()->position(), OtherPads(pad));
    if (waypoints.size() < 2) return {};
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = 22.0f;
    limits.lateralAccel = 4.0f;
    return autopilot::BuildRoute(waypoints, {}, limits);
}

// Another pad took the truck (it stood on one when the last mission ended, say): close
// that briefing as a player would, and go on from there.
bool LeaveWrongPad(const StartMission& pad) {
    if (!EnteredPad() || Config::currentMISSION.Id == pad.ID) return false;
    talon::Log::Message("autoplay: on the way to pad " + std::to_string(pad.ID) + " pad " +
                     std::to_string(Config::currentMISSION.Id) + " took the truck; closing its briefing");
    PressWhenReady("onClickAbortMission", 10.0);
    RunUntil([] { return Config::MissionStep == Config::mstepNone && Config::Step != Config::stepLoadingMission; }, 10.0);
    return true;
}

bool DriveOntoPad(const StartMission& pad) {
    talon::GameObject* player = talon::GameObject::Find("Player");
    AutoDriver* driver = AutopilotDriver();
    if (!player || !driver) return false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (EnteredPad() && !LeaveWrongPad(pad)) break;
        std::vector<autopilot::RoutePoint> route = RouteToPad(pad, player->transform()->position());
        if (route.empty()) break;
        const double allowed = LengthOf(route) / kPlanningSpeed + kDriveSlack;
        driver->Drive(std::move(route));
        double stoppedSince = -1.0;
        RunUntil(
            [&] {
                RefuelWhenAsked();
                if (EnteredPad()) return true;
                if (!driver->arrived()) return false;
                if (stoppedSince < 0.0) stoppedSince = talon::Time::time;
                return talon::Time::time - stoppedSince > kWaitAtEnd;
            },
            allowed);
        driver->Stop();
    }
    driver->Stop();
    return EnteredPad() && Config::currentMISSION.Id == pad.ID;
}

bool PressButtonFor(const std::string& handler) {
    for (MissionButton* link : talon::Engine::Get().scene().FindObjectsOfType<MissionButton>()) {
        if (link->operation != handler) continue;
        auto* button = link->gameObject()->GetComponent<talon::ui::Button>();
        if (button && button->Press()) return true;
    }
    return false;
}

bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = talon::Time::time + seconds;
    // Game time stands still while paused: a frame budget ends the wait all the same.
    const float frameTime = std::max(talon::App::options().frameTime, 1e-3f);
    long long framesLeft = static_cast<long long>(seconds / frameTime) * 2 + 120;
    while (!done()) {
        if (talon::App::quitRequested() || talon::Time::time > until || --framesLeft < 0) return false;
        talon::App::StepFrame();
    }
    return true;
}

bool PressWhenReady(const std::string& handler, double seconds) {
    return RunUntil([&] { return PressButtonFor(handler); }, seconds);
}

}  // namespace MissionSession
