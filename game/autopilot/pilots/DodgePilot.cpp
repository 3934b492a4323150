// The autopilot on the wrong-way road: down the middle of the road, between the two lanes
// of oncoming cars, to the end gate; it edges aside from a car that wanders into its way
// and slows while one is close.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ai/AIMain.h"
#include "game/ai/Waypoint.h"
#include "game/ai/Waypoints_Holder.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PursuitDriver.h"
#include "game/autopilot/pilots/RoadLine.h"
#include "game/core/Config.h"

namespace {

constexpr float kAimAhead = 14.0f;    // metres along the road
constexpr float kLookAhead = 45.0f;   // cars nearer than this are watched
constexpr float kCruise = 13.0f;      // m/s
constexpr float kCareful = 7.0f;      // m/s while a car is close to the line
constexpr float kClear = 2.6f;        // metres between the truck's line and a car's centre that are safe
constexpr float kShifts[] = {0.0f, -1.2f, 1.2f, -2.0f, 2.0f};

struct Road {
    std::vector<talon::Vector3> line;  // the middle of the road, toward the end gate
    talon::Vector3 goal{0.0f};
    size_t cursor = 0;
};

Road& State() {
    static Road road;
    return road;
}

float Flat(const talon::Vector3& a, const talon::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

PursuitDriver* Driver() {
    talon::GameObject* go = talon::GameObject::Find("Autopilot");
    if (!go) go = talon::GameObject::Create("Autopilot");
    auto* driver = go->GetComponent<PursuitDriver>();
    return driver ? driver : go->AddComponent<PursuitDriver>();
}

// The smallest sideways gap to a car ahead from the line through `from` toward `to`.
float Clearance(const talon::Vector3& from, const talon::Vector3& to, const std::vector<talon::Vector3>& cars) {
    talon::Vector2 dir(to.x - from.x, to.z - from.z);
    const float len = glm::length(dir);
    if (len < 1e-3f) return 1e9f;
    dir /= len;
    float best = 1e9f;
    for (const talon::Vector3& c : cars) {
        const talon::Vector2 d(c.x - from.x, c.z - from.z);
        const float along = glm::dot(d, dir);
        if (along < -3.0f || along > kLookAhead) continue;
        best = std::min(best, std::fabs(d.x * dir.y - d.y * dir.x));
    }
    return best;
}

std::optional<PursuitDriver::Aim> NextAim() {
    Road& r = State();
    talon::GameObject* truck = talon::GameObject::Find("Player");
    if (!truck || r.line.empty()) return std::nullopt;
    const talon::Vector3 p = truck->transform()->position();
    while (r.cursor + 1 < r.line.size() && Flat(r.line[r.cursor], p) < kAimAhead) ++r.cursor;
    const talon::Vector3 base = r.line[r.cursor];
    std::vector<talon::Vector3> cars;
    for (AIMain* car : talon::Engine::Get().scene().FindObjectsOfType<AIMain>())
        if (car->isActiveAndEnabled()) cars.push_back(car->transform()->position());
    const talon::Vector3 forward = glm::normalize(talon::Vector3(base.x - p.x, 0.0f, base.z - p.z) + talon::Vector3(1e-4f, 0, 0));
    const talon::Vector3 right(forward.z, 0.0f, -forward.x);
    talon::Vector3 aim = base;
    float clearance = -1.0f;
    for (float shift : kShifts) {
        const talon::Vector3 candidate = base + right * shift;
        const float c = Clearance(p, candidate, cars);
        if (c > clearance + 0.3f) {  // the middle unless a side is clearly better
            clearance = c;
            aim = candidate;
        }
        if (c > 1e8f) break;
    }
    return PursuitDriver::Aim{aim, clearance < kClear ? kCareful : kCruise};
}

bool Begin(const OneMission&) {
    talon::GameObject* truck = talon::GameObject::Find("Player");
    talon::GameObject* end = talon::GameObject::Find("EndMission");
    const auto holders = talon::Engine::Get().scene().FindObjectsOfType<Waypoints_Holder>();
    if (!truck || !end || holders.empty()) return false;
    Road& r = State();
    r = Road{};
    // The traffic's lanes run toward the truck: their middle, the other way round.
    std::vector<talon::Vector3> lanes;
    for (const auto& w : holders.front()->waypoints)
        if (w) lanes.push_back(w->transform()->position());
    std::reverse(lanes.begin(), lanes.end());
    if (lanes.size() < 2) return false;
    r.goal = end->transform()->position();
    const size_t first = autopilot::NearestIndex(lanes, truck->transform()->position());
    const size_t last = autopilot::NearestIndex(lanes, r.goal);
    for (size_t i = first; i <= last && i < lanes.size(); ++i) r.line.push_back(lanes[i]);
    // Through the end gate and on a little.
    const talon::Vector3 along = glm::normalize(r.goal - r.line.back() + talon::Vector3(1e-4f, 0, 0));
    r.line.push_back(r.goal);
    r.line.push_back(r.goal + along * 30.0f);
    Driver()->aim = NextAim;
    return true;
}

void End() {
    Driver()->aim = nullptr;
    State() = Road{};
}

const bool registered = RegisterPilotAtStart(Config::typeDodge, MissionPilot{Begin, nullptr, End, 200.0});

}  // namespace
