/*
 * Owns the order of a waypoint path and applies work to the whole of it: scaling speeds, linking
 * AIChecks groups into a route, and adding, grounding or deleting points. List order is what
 * counts, since setChecks links each point's group to the one after it. Awake records the base
 * speeds that Update multiplies, so a change to percentspeed made elsewhere is overwritten on the
 * next frame while useInreaseSpeed is on.
 */
#include "game/ai/Waypoints_Holder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/ai/AIChecks.h"
#include "game/ai/Waypoint.h"

namespace {
AIChecks* groupOn(const talon::Ref<Waypoint>& point) { return point ? point->GetComponent<AIChecks>() : nullptr; }
}  // namespace

void Waypoints_Holder::Awake() {
    if (useInreaseSpeed) {
        speeds.clear();
        // An empty entry still gets a speed, which keeps both lists on the same index.
        for (const auto& p : waypoints) speeds.push_back(p ? p->percentspeed : 100.0f);
    }
    if (checksMod) setChecks();
}

void Waypoints_Holder::Update() {
    if (!useInreaseSpeed) return;
    // Scaling starts from the stored base, so it does not build up: 100 with increaseX 1.5 stays
    // at 150 frame after frame. The second bound covers points added after Awake, which have no
    // base speed.
    for (size_t i = 0; i < waypoints.size() && i < speeds.size(); ++i)
        if (Waypoint* p = waypoints[i].get()) p->percentspeed = speeds[i] * increaseX;
}

// Only nextId is written, so it does not matter whether the groups have gathered their own points
// yet.
void Waypoints_Holder::setChecks() {
    const size_t n = waypoints.size();
    // Writing i + 1 < n avoids n - 1, which would wrap round on an empty list. If the next point
    // has no group, nextId becomes empty and the route ends there.
    for (size_t i = 0; i + 1 < n; ++i)
        if (AIChecks* group = groupOn(waypoints[i])) group->nextId = groupOn(waypoints[i + 1]);
    // Closing the ring leaves no last group, so cars on it keep finding a next one.
    if (n > 0 && circleChecks)
        if (AIChecks* last = groupOn(waypoints[n - 1])) last->nextId = groupOn(waypoints[0]);
}

// Creates a point under the holder and appends it; if no object can be made, the list stays
// unchanged.
Waypoint* Waypoints_Holder::newPoint(const talon::Vector3& at) {
    talon::GameObject* go = wayinst.empty() ? talon::GameObject::Create("w")
                                            : talon::Resources::Instantiate(wayinst, at, transform()->rotation());
    if (!go) return nullptr;
    go->transform()->SetParent(transform(), true);
    // Needed for the object from Create, which was not given a place when it was made.
    go->transform()->SetPositionAndRotation(at, transform()->rotation());
    auto* point = go->GetComponent<Waypoint>();
    // The resource may come without a Waypoint, and the list can only hold objects that have one.
    if (!point) point = go->AddComponent<Waypoint>();
    waypoints.emplace_back(point);
    // Named after the append, so numbering starts at w1.
    go->setName("w" + std::to_string(waypoints.size()));
    return point;
}

void Waypoints_Holder::addwaypoint(bool editorcamera) {
    // Read before newPoint, which appends and would make the new point the last one.
    const Waypoint* last = waypoints.empty() ? nullptr : waypoints.back().get();
    Waypoint* point = newPoint(transform()->position());
    // A new point starts on top of the previous one. The first point, or one added with
    // editorcamera, stays at the holder's place.
    if (point && last && !editorcamera)
        point->transform()->SetPositionAndRotation(last->transform()->position(), last->transform()->rotation());
}

void Waypoints_Holder::checkRay(const talon::Vector3& pos) {
    posToSpawn = pos;
    newPoint(pos);
}

void Waypoints_Holder::groundall() {
    for (const auto& p : waypoints)
        if (p) p->ToGround();
}

void Waypoints_Holder::deleteallwaypoints() {
    // Destroys from the end backwards, then empties the list so that no dead references remain.
    for (auto it = waypoints.rbegin(); it != waypoints.rend(); ++it)
        if (*it) talon::Destroy((*it)->gameObject());
    waypoints.clear();
}

TALON_REGISTER(Waypoints_Holder, talon::TypeBuilder<Waypoints_Holder>("Waypoints_Holder")
                                     .field("EditMode", &Waypoints_Holder::EditMode)
                                     .field("AirMode", &Waypoints_Holder::AirMode)
                                     .field("showPoint", &Waypoints_Holder::showPoint)
                                     .field("showLines", &Waypoints_Holder::showLines)
                                     .field("color", &Waypoints_Holder::color)
                                     .field("waypoints", &Waypoints_Holder::waypoints)
                                     .field("colorizeWaypoints", &Waypoints_Holder::colorizeWaypoints)
                                     .field("loopGizmos", &Waypoints_Holder::loopGizmos)
                                     .field("wayinst", &Waypoints_Holder::wayinst)
                                     .field("posToSpawn", &Waypoints_Holder::posToSpawn)
                                     .field("nowPoint", &Waypoints_Holder::nowPoint)
                                     .field("useInreaseSpeed", &Waypoints_Holder::useInreaseSpeed)
                                     .field("increaseX", &Waypoints_Holder::increaseX)
                                     .field("speeds", &Waypoints_Holder::speeds)
                                     .field("checksMod", &Waypoints_Holder::checksMod)
                                     .field("circleChecks", &Waypoints_Holder::circleChecks)
                                     .method("setChecks", &Waypoints_Holder::setChecks)
                                     .method("groundall", &Waypoints_Holder::groundall)
                                     .method("deleteallwaypoints", &Waypoints_Holder::deleteallwaypoints));
