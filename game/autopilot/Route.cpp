#include "game/autopilot/Route.h"

#include <algorithm>
#include <cmath>

namespace autopilot {
namespace {

talon::Vector2 xz(const talon::Vector3& v) { return {v.x, v.z}; }

// Into the obstacle's own frame (x across, z along its yaw) and back.
talon::Vector2 toLocal(const Obstacle& o, talon::Vector2 p) {
    const float a = glm::radians(o.yaw);
    const talon::Vector2 d = p - o.centre;
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

talon::Vector2 toWorld(const Obstacle& o, talon::Vector2 local) {
    const float a = glm::radians(o.yaw);
    const float c = std::cos(a), s = std::sin(a);
    return o.centre + talon::Vector2(local.x * c + local.y * s, -local.x * s + local.y * c);
}

std::vector<RoutePoint> sample(const std::vector<RoutePoint>& waypoints, float spacing) {
    std::vector<RoutePoint> out;
    if (waypoints.empty()) return out;
    out.push_back(waypoints.front());
    for (size_t i = 1; i < waypoints.size(); ++i) {
        const RoutePoint& a = waypoints[i - 1];
        const RoutePoint& b = waypoints[i];
        const float length = glm::length(xz(b.at) - xz(a.at));
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int k = 1; k < steps; ++k) {
            RoutePoint p;
            p.at = glm::mix(a.at, b.at, static_cast<float>(k) / steps);
            p.maxSpeed = b.maxSpeed;  // a waypoint's limit holds on the way to it
            out.push_back(p);
        }
        out.push_back(b);
    }
    return out;
}

// One run of consecutive samples inside an obstacle goes round one side: the side nearest
// to the run's middle sample, so the line does not zig-zag through.
void pushOut(std::vector<RoutePoint>& route, const Obstacle& o, float margin) {
    const talon::Vector2 grown = o.halfSize + talon::Vector2(margin);
    size_t i = 0;
    while (i < route.size()) {
        if (!Inside(o, xz(route[i].at), margin)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < route.size() && Inside(o, xz(route[end].at), margin)) ++end;
        const talon::Vector2 mid = toLocal(o, xz(route[(i + end - 1) / 2].at));
        const float toX = grown.x - std::fabs(mid.x), toZ = grown.y - std::fabs(mid.y);
        const bool acrossX = toX <= toZ;
        const float side = acrossX ? (mid.x >= 0.0f ? 1.0f : -1.0f) : (mid.y >= 0.0f ? 1.0f : -1.0f);
        for (size_t k = i; k < end; ++k) {
            talon::Vector2 local = toLocal(o, xz(route[k].at));
            if (acrossX) local.x = side * (grown.x + 0.05f);
            else local.y = side * (grown.y + 0.05f);
            const talon::Vector2 w = toWorld(o, local);
            route[k].at.x = w.x;
            route[k].at.z = w.y;
        }
        i = end;
    }
}

// The speed a bend through sample i allows, from the circle through its neighbours.
float bendSpeed(const std::vector<RoutePoint>& route, size_t i, float lateralAccel) {
    if (i == 0 || i + 1 >= route.size()) return 1e9f;
    const int reach = 3;  // neighbours a few samples away smooth out the sampling noise
    const size_t a = i >= static_cast<size_t>(reach) ? i - reach : 0;
    const size_t b = std::min(route.size() - 1, i + reach);
    const talon::Vector2 p0 = xz(route[a].at), p1 = xz(route[i].at), p2 = xz(route[b].at);
    const float d01 = glm::length(p1 - p0), d12 = glm::length(p2 - p1), d02 = glm::length(p2 - p0);
    const talon::Vector2 u = p1 - p0, v = p2 - p1;
    const float cross = std::fabs(u.x * v.y - u.y * v.x);
    if (cross < 1e-4f || d01 < 1e-3f || d12 < 1e-3f) return 1e9f;
    const float radius = d01 * d12 * d02 / (2.0f * cross);
    return std::sqrt(lateralAccel * radius);
}

}  // namespace

bool Inside(const Obstacle& o, talon::Vector2 p, float margin) {
    const talon::Vector2 local = toLocal(o, p);
    return std::fabs(local.x) < o.halfSize.x + margin && std::fabs(local.y) < o.halfSize.y + margin;
}

std::vector<RoutePoint> BuildRoute(const std::vector<RoutePoint>& waypoints, const std::vector<Obstacle>& obstacles,
                                   const RouteLimits& limits) {
    std::vector<RoutePoint> route = sample(waypoints, limits.spacing);
    for (const Obstacle& o : obstacles) pushOut(route, o, limits.clearance);
    for (size_t i = 0; i < route.size(); ++i)
        route[i].maxSpeed = std::min({route[i].maxSpeed, limits.cruiseSpeed, bendSpeed(route, i, limits.lateralAccel)});
    // Backwards: every point no faster than what still lets the truck brake for the next.
    for (size_t i = route.size(); i-- > 1;) {
        const float d = glm::length(xz(route[i].at) - xz(route[i - 1].at));
        const float reachable = std::sqrt(route[i].maxSpeed * route[i].maxSpeed + 2.0f * limits.braking * d);
        route[i - 1].maxSpeed = std::min(route[i - 1].maxSpeed, reachable);
    }
    return route;
}

}  // namespace autopilot
