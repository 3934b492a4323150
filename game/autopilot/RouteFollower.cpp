#include "game/autopilot/RouteFollower.h"

#include <algorithm>
#include <cmath>

namespace autopilot {
namespace {

talon::Vector2 xz(const talon::Vector3& v) { return {v.x, v.z}; }

// Signed angle in degrees from `from` to `to` in the ground plane, positive to the right.
float bearing(talon::Vector2 from, talon::Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;  // > 0: `to` is left of `from` (x right, z forward)
    const float dot = from.x * to.x + from.y * to.y;
    return -glm::degrees(std::atan2(cross, dot));
}

}  // namespace

void RouteFollower::SetRoute(std::vector<RoutePoint> route) {
    route_ = std::move(route);
    index_ = 0;
    finished_ = route_.size() < 2;
}

void RouteFollower::advance(const TruckState& truck) {
    const talon::Vector2 p = xz(truck.position);
    // Past the end of a segment (projection beyond its far point): on to the next.
    while (index_ + 1 < route_.size()) {
        const talon::Vector2 a = xz(route_[index_].at), b = xz(route_[index_ + 1].at);
        const talon::Vector2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? glm::dot(p - a, ab) / len2 : 1.0f;
        if (t < 1.0f) break;
        ++index_;
    }
    if (index_ + 1 >= route_.size()) finished_ = true;
}

talon::Vector3 RouteFollower::lookAheadPoint(float distance) const {
    // From the truck's projection on its segment, `distance` further along the line.
    size_t i = index_;
    talon::Vector3 from = route_[i].at;
    float left = distance;
    while (i + 1 < route_.size()) {
        const talon::Vector3 to = route_[i + 1].at;
        const float seg = glm::length(xz(to) - xz(from));
        if (seg >= left) return glm::mix(from, to, seg > 1e-6f ? left / seg : 1.0f);
        left -= seg;
        from = to;
        ++i;
    }
    return route_.back().at;
}

DriveCommand RouteFollower::Step(const TruckState& truck) {
    DriveCommand command;
    if (finished_) return command;
    advance(truck);
    if (finished_) return command;
    const RoutePoint& next = route_[index_ + 1];
    targetSpeed_ = std::min({route_[index_].maxSpeed, next.maxSpeed, speedCap_});

    const float speed = std::max(truck.speed, 0.0f);
    talon::Vector3 target = lookAheadPoint(tuning_.lookAheadBase + tuning_.lookAheadPerSpeed * speed);
    if (lane_ != 0.0f) {
        const talon::Vector2 along = xz(next.at) - xz(route_[index_].at);
        if (glm::length(along) > 1e-4f) {
            const talon::Vector2 d = glm::normalize(along);
            target += talon::Vector3(d.y, 0.0f, -d.x) * lane_;  // right of the direction of travel
        }
    }
    talon::Vector2 heading = xz(truck.forward);
    if (glm::length(heading) < 1e-4f) heading = {0.0f, 1.0f};
    const float angle = bearing(glm::normalize(heading), xz(target) - xz(truck.position));
    command.steer = std::clamp(angle * tuning_.steerPerDegree, -1.0f, 1.0f);

    // Pointing far off the line (after a bump or a stall): come round slowly.
    if (std::fabs(angle) > 60.0f) targetSpeed_ = std::min(targetSpeed_, 6.0f);
    float throttle = (targetSpeed_ - truck.speed) * tuning_.speedGain;
    // Never ask for reverse: below walking pace a negative throttle would back the truck up.
    if (truck.speed < 1.5f) throttle = std::max(throttle, 0.15f);
    command.throttle = std::clamp(throttle, -1.0f, 1.0f);
    return command;
}

}  // namespace autopilot
