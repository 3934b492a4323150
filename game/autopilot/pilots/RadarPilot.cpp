// The autopilot in a chase: along the fleeing car's road to the bonus star, then after
// the car, and once close, into it and pushing until it is stopped.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PursuitDriver.h"
#include "game/autopilot/pilots/RoadLine.h"
#include "game/core/Config.h"
#include "game/mission_types/chase/RadarMain.h"
#include "game/mission_types/chase/RadarStar.h"

namespace {

constexpr float kLineReach = 18.0f;   // a point of the road line counts as passed this near
constexpr float kStarReach = 30.0f;   // from here straight at the star
constexpr float kCloseIn = 45.0f;     // from here straight at the car
constexpr float kOpenSpeed = 30.0f;   // m/s along the road

struct Chase {
    std::vector<talon::Vector3> line;
    size_t cursor = 0;
    talon::Ref<RadarMain> referee;
    talon::Ref<RadarStar> star;
};

Chase& State() {
    static Chase chase;
    return chase;
}

float Flat(const talon::Vector3& a, const talon::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

PursuitDriver* Driver() {
    talon::GameObject* go = talon::GameObject::Find("Autopilot");
    if (!go) go = talon::GameObject::Create("Autopilot");
    auto* driver = go->GetComponent<PursuitDriver>();
    return driver ? driver : go->AddComponent<PursuitDriver>();
}

std::optional<PursuitDriver::Aim> NextAim() {
    Chase& c = State();
    talon::GameObject* truck = talon::GameObject::Find("Player");
    RadarMain* referee = c.referee.get();
    if (!truck || !referee || referee->isFinnished || !referee->myAICar) return std::nullopt;
    const talon::Vector3 p = truck->transform()->position();
    while (c.cursor + 1 < c.line.size() && Flat(c.line[c.cursor], p) < kLineReach) ++c.cursor;
    const bool starLeft = c.star && !c.star->already && c.star->gameObject()->activeSelf();
    if (starLeft) {
        const talon::Vector3 s = c.star->transform()->position();
        if (Flat(s, p) < kStarReach) return PursuitDriver::Aim{s, kOpenSpeed};
        return PursuitDriver::Aim{c.line[c.cursor], kOpenSpeed};
    }
    talon::Transform* car = referee->myAICar->transform();
    if (Flat(car->position(), p) < kCloseIn) {
        return PursuitDriver::Aim{car->position() + car->forward() * 2.0f, kOpenSpeed};
    }
    return PursuitDriver::Aim{c.line[c.cursor], kOpenSpeed};
}

bool Begin(const OneMission&) {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    RadarMain* referee = mission ? mission->GetComponent<RadarMain>() : nullptr;
    if (!referee || !referee->myAICar) return false;
    Chase& c = State();
    c = Chase{};
    c.referee = referee;
    c.star = mission->GetComponentInChildren<RadarStar>(true);
    c.line = autopilot::RouteLine(referee->myAICar->firstCheck.get());
    if (c.line.empty()) return false;
    Driver()->aim = NextAim;
    return true;
}

void End() {
    Driver()->aim = nullptr;
    State() = Chase{};
}

const bool registered = RegisterPilotAtStart(Config::typeRadar, MissionPilot{Begin, nullptr, End, 240.0});

}  // namespace
