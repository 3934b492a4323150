// The autopilot on the hiker rescues: to the hiker by the stars on the way, stopped in her
// pick-up zone until she has climbed aboard, then to the base by the other stars.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/pilots/PilotMoves.h"
#include "game/core/Config.h"
#include "game/core/OneMission.h"
#include "game/mission_types/rescue/ManBrain.h"
#include "game/mission_types/rescue/rescueStar.h"
#include "game/missions/EndMissionNew.h"

namespace {

constexpr float kCruise = 11.0f;    // m/s over the hillsides
constexpr float kStopShort = 9.0f;  // metres short of the hiker the truck aims to stop
constexpr float kSlowStretch = 12.0f;
constexpr float kArriveSpeed = 3.0f;  // m/s into her zone: the handbrake holds it there

talon::Vector3 flat(const talon::Vector3& v) { return {v.x, 0.0f, v.z}; }
float apart(const talon::Vector3& a, const talon::Vector3& b) { return glm::length(flat(a) - flat(b)); }

struct Rescue {
    enum class Phase { ToHiker, Waiting, ToBase } phase = Phase::ToHiker;
    talon::Ref<ManBrain> hiker;
    talon::Vector3 hikerAt{0.0f}, baseAt{0.0f};
    std::vector<talon::Vector3> outbound, homebound;  // stars, in the order they are taken
};

std::shared_ptr<Rescue> gRescue;

// Each star on the leg it lengthens least, nearest first along that leg.
void shareStars(Rescue& r, const talon::Vector3& from, const std::vector<talon::Vector3>& stars) {
    for (const talon::Vector3& s : stars) {
        const float out = apart(from, s) + apart(s, r.hikerAt) - apart(from, r.hikerAt);
        const float home = apart(r.hikerAt, s) + apart(s, r.baseAt) - apart(r.hikerAt, r.baseAt);
        (out <= home ? r.outbound : r.homebound).push_back(s);
    }
    auto order = [](std::vector<talon::Vector3>& v, const talon::Vector3& start) {
        std::sort(v.begin(), v.end(), [&](const auto& a, const auto& b) { return apart(start, a) < apart(start, b); });
    };
    order(r.outbound, from);
    order(r.homebound, r.hikerAt);
}

// Through `via` to `to`; with no run-out it stops at `to`, slowing to `arriveSpeed` over the
// last few metres only (a limit holds on the whole stretch leading to its point).
void drive(const talon::Vector3& from, const std::vector<talon::Vector3>& via, const talon::Vector3& to, float runOut,
           float arriveSpeed = 1e9f) {
    std::vector<autopilot::RoutePoint> line{{from}};
    for (const talon::Vector3& s : via) line.push_back({s});
    // The last stretch keeps to a road where one joins the two ends.
    const std::vector<autopilot::RoutePoint> last = pilots::AlongRoad(line.back().at, to);
    line.insert(line.end(), last.begin() + 1, last.end() - 1);
    if (runOut > 0.0f) {
        pilots::AddGoal(line, to, runOut);
    } else {
        const talon::Vector3 before = line.back().at;
        const float leg = apart(before, to);
        if (leg > kSlowStretch) line.push_back({glm::mix(to, before, kSlowStretch / leg)});
        line.push_back({to, arriveSpeed});
    }
    autopilot::RouteLimits limits;
    limits.cruiseSpeed = kCruise;
    pilots::DriveRoute(line, limits);
}

bool Begin(const OneMission&) {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    talon::GameObject* root = mission ? mission->transform()->root()->gameObject() : nullptr;
    ManBrain* hiker = root ? root->GetComponentInChildren<ManBrain>(true) : nullptr;
    EndMissionNew* base = root ? root->GetComponentInChildren<EndMissionNew>(true) : nullptr;
    if (!hiker || !base) return false;
    gRescue = std::make_shared<Rescue>();
    gRescue->hiker = hiker;
    gRescue->hikerAt = hiker->transform()->position();
    gRescue->baseAt = base->transform()->position();
    std::vector<talon::Vector3> stars;
    for (rescueStar* s : root->GetComponentsInChildren<rescueStar>()) stars.push_back(s->transform()->position());
    const talon::Vector3 from = pilots::Truck().position;
    shareStars(*gRescue, from, stars);
    // Into her zone and short of her: she walks the last metres herself.
    const talon::Vector3 last = gRescue->outbound.empty() ? from : gRescue->outbound.back();
    const talon::Vector3 approach = flat(gRescue->hikerAt - last);
    const float length = glm::length(approach);
    const talon::Vector3 stop = length > kStopShort ? gRescue->hikerAt - approach * (kStopShort / length) : last;
    drive(from, gRescue->outbound, stop, 0.0f, kArriveSpeed);
    return true;
}

void EveryFrame(const OneMission&) {
    Rescue* r = gRescue.get();
    if (!r) return;
    ManBrain* hiker = r->hiker.get();
    const bool aboard = !hiker || !hiker->gameObject()->activeSelf();
    switch (r->phase) {
        case Rescue::Phase::ToHiker:
            if (aboard || hiker->stepAnim >= ManBrain::kWalking) r->phase = Rescue::Phase::Waiting;
            break;
        case Rescue::Phase::Waiting:
            if (!aboard) {
                pilots::Hold();  // still for her to walk up and climb
                break;
            }
            pilots::Release();
            drive(pilots::Truck().position, r->homebound, r->baseAt, 10.0f);
            r->phase = Rescue::Phase::ToBase;
            break;
        case Rescue::Phase::ToBase: break;
    }
}

void End() { gRescue.reset(); }

const bool registered = RegisterPilotAtStart(Config::typeRescueHiker, MissionPilot{Begin, EveryFrame, End, 240.0});

}  // namespace
