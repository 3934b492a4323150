/*
 * Turns the objects of a running mission into something the autopilot can drive. ReadCourse
 * collects gates, stars, end gate and obstacles from the scene into a Course; CourseWaypoints then
 * orders them into points with speed limits, without looking at the scene again. The course is a
 * snapshot: positions are copied, so later changes in the scene do not reach it.
 */
#include "game/autopilot/CourseReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CheckMain.h"
#include "game/mission_types/checkpoint/CheckWarn.h"
#include "game/mission_types/checkpoint/ConeTouched.h"
#include "game/mission_types/checkpoint/GrassTouched.h"
#include "game/mission_types/checkpoint/ParcoursMain.h"
#include "game/mission_types/checkpoint/ParkingMain.h"
#include "game/mission_types/checkpoint/loseStunt.h"

namespace autopilot {
namespace {

constexpr float kApproach = 6.0f;  // metres before and after a gate driven straight through
// Half the side of the square that stands for a cone, 0.8 m across.
constexpr float kConeHalf = 0.4f;

// Degrees clockwise from +z seen from above: a forward of (1, 0, 0) gives 90.
float yawOf(const talon::Transform* t) {
    const talon::Vector3 f = t->forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

CourseGate gateOf(const talon::Transform* t) {
    CourseGate g;
    g.centre = t->position();
    g.forward = t->forward();
    // Flattened before normalizing, so that a tilted gate still gets its approach points the full
    // distance away on the ground. A gate facing straight up or down has no direction left and
    // takes +z.
    g.forward.y = 0.0f;
    if (glm::length(g.forward) < 1e-4f) g.forward = {0, 0, 1};
    g.forward = glm::normalize(g.forward);
    return g;
}

// A trigger box on the ground, as the footprint the route keeps out of.
Obstacle footprint(talon::GameObject* go) {
    Obstacle o;
    const talon::Transform* t = go->transform();
    const talon::Vector3 scale = t->lossyScale();
    // Without a box collider the footprint is a square of 1 m around the object's position.
    talon::Vector3 size(1.0f), centre(0.0f);
    if (auto* box = go->GetComponent<talon::BoxCollider>()) {
        size = box->size() * scale;
        centre = box->center() * scale;
    }
    // The collider's centre is an offset in the object's own axes, so it is turned with the object
    // before being added.
    const talon::Vector3 c = t->position() + t->rotation() * centre;
    o.centre = {c.x, c.z};
    // Mirrored objects have a negative scale; the half sizes must stay positive.
    o.halfSize = {std::fabs(size.x) * 0.5f, std::fabs(size.z) * 0.5f};
    o.yaw = yawOf(t);
    return o;
}

template <class T>
std::vector<T*> all() {
    return talon::Engine::Get().scene().FindObjectsOfType<T>();
}

// Starts at the gate due next, or at the first one when none is current, so a course can also be
// read halfway through.
void readGateChain(const CheckMain& referee, Course& course) {
    int way = 0;
    for (CheckWarn* gate = referee.currentCheck ? referee.currentCheck.get() : referee.firstCheck.get(); gate;
         gate = gate->nextCheck.get()) {
        CourseGate g = gateOf(gate->transform());
        // The speed arrays cover the whole chain while this walk may begin in the middle: with
        // currentWay 2, the first gate visited uses entry 2.
        const int index = referee.currentWay + way;
        // The last gate of the chain gets no window. Both speeds are set together, which
        // CourseWaypoints relies on when it tests only maxSpeed.
        if (referee.SpeedTrap && gate->nextCheck && referee.HasWindow(index)) {
            g.minSpeed = referee.minSpeed[index] / Config::SpeedAdjust;
            g.maxSpeed = referee.maxSpeed[index] / Config::SpeedAdjust;
        }
        course.gates.push_back(g);
        ++way;
        if (way > 1000) break;  // a chain that loops back on itself
    }
}

// The default limit is so high that it never binds, leaving the speed to the route's own limits.
RoutePoint point(const talon::Vector3& at, float maxSpeed = 1e9f) {
    RoutePoint p;
    p.at = at;
    p.maxSpeed = maxSpeed;
    return p;
}

}  // namespace

// The end gate and obstacles are collected even without a known referee; found then stays false
// and the caller decides whether the end gate is enough.
Course ReadCourse() {
    Course course;
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    if (mission) {
        if (auto* referee = mission->GetComponent<CheckMain>()) {
            readGateChain(*referee, course);
            course.found = true;
        }
        if (mission->GetComponent<ParcoursMain>() || mission->GetComponent<ParkingMain>()) {
            // Stars already picked up are left out here.
            for (ParcoursStar* s : mission->GetComponentsInChildren<ParcoursStar>())
                if (!s->already) course.stars.push_back(s->transform()->position());
            for (ParkingStar* s : mission->GetComponentsInChildren<ParkingStar>()) course.stars.push_back(s->transform()->position());
            course.found = true;
        }
    }
    if (talon::GameObject* end = talon::GameObject::Find("EndMission")) course.end = gateOf(end->transform());
    for (ConeTouched* cone : all<ConeTouched>()) {
        const talon::Vector3 p = cone->transform()->position();
        course.obstacles.push_back({{p.x, p.z}, {kConeHalf, kConeHalf}, 0.0f});
    }
    for (GrassTouched* grass : all<GrassTouched>()) course.obstacles.push_back(footprint(grass->gameObject()));
    for (loseStunt* zone : all<loseStunt>()) course.obstacles.push_back(footprint(zone->gameObject()));
    return course;
}

std::vector<RoutePoint> CourseWaypoints(const Course& course, const talon::Vector3& from, float runOut) {
    std::vector<RoutePoint> w{point(from)};
    for (const CourseGate& g : course.gates) {
        // A window's middle is the speed to hold on the way to its gate and through it.
        const float limit = g.maxSpeed ? 0.5f * (*g.minSpeed + *g.maxSpeed) : 1e9f;
        // Three points in line with the gate's facing make the truck cross it squarely. A gate at
        // z = 50 facing +z gives points at z = 44, 50 and 56; a window of 10 to 14 m/s limits all
        // three to 12.
        w.push_back(point(g.centre - g.forward * kApproach, limit));
        w.push_back(point(g.centre, limit));
        w.push_back(point(g.centre + g.forward * kApproach, limit));
    }
    std::vector<talon::Vector3> stars = course.stars;
    // The star search begins where the gates end, or at the truck when there are no gates.
    talon::Vector3 at = w.back().at;
    // Greedy and measured on the ground plane: from each star on to the closest one left. That is
    // simple and repeatable, but not necessarily the shortest tour.
    while (!stars.empty()) {
        auto nearest = std::min_element(stars.begin(), stars.end(), [&](const talon::Vector3& a, const talon::Vector3& b) {
            return glm::length(talon::Vector2(a.x - at.x, a.z - at.z)) < glm::length(talon::Vector2(b.x - at.x, b.z - at.z));
        });
        // Copied before the erase, which invalidates the iterator.
        at = *nearest;
        w.push_back(point(at));
        stars.erase(nearest);
    }
    if (course.end) {
        const CourseGate& e = *course.end;
        // Straight in when there is room; a gate right after the last star is driven at.
        if (glm::length(talon::Vector2(e.centre.x - at.x, e.centre.z - at.z)) > 2.5f * kApproach)
            w.push_back(point(e.centre - e.forward * kApproach));
        w.push_back(point(e.centre));
        // The point past the gate carries a limit of 0.5 m/s, so the truck crosses the end gate
        // still moving and slows down beyond it.
        w.push_back(point(e.centre + e.forward * runOut, 0.5f));
    }
    return w;
}

}  // namespace autopilot
