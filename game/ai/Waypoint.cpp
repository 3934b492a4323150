/*
 * Lets a single waypoint extend its path, drop onto the ground and report its marker colour. The
 * path itself belongs to the Waypoints_Holder on the parent object, so adding a point is passed up
 * to it.
 */
#include "game/ai/Waypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/ai/Waypoints_Holder.h"

void Waypoint::addWaypoint(bool cameraEditor) {
    talon::Transform* parent = transform()->parent();
    // A point with no parent, or whose parent has no holder, does nothing.
    if (auto* holder = parent ? parent->gameObject()->GetComponent<Waypoints_Holder>() : nullptr) holder->addwaypoint(cameraEditor);
}

void Waypoint::ToGround() {
    talon::RaycastHit found;
    // The ray starts at the point and goes straight down, so ground above it is not found. On a
    // miss the point stays put and hit becomes false.
    hit = talon::Physics::Raycast(transform()->position(), talon::Vector3(0.0f, -1.0f, 0.0f), found);
    if (hit) transform()->setPosition(found.point);
}

talon::Color Waypoint::markerColor() const {
    if (!isTurn) return color;
    // The default colour (1, 0, 1) becomes (0.5, 0.25, 1) for a turn; nothing is clamped here.
    return talon::Color(color.r - 0.5f, color.g + 0.25f, color.b, color.a);
}

TALON_REGISTER(Waypoint, talon::TypeBuilder<Waypoint>("Waypoint")
                             .field("holderId", &Waypoint::holderId)
                             .field("id", &Waypoint::id)
                             .field("percentspeed", &Waypoint::percentspeed)
                             .field("changedist", &Waypoint::changedist)
                             .field("radius", &Waypoint::radius)
                             .field("color", &Waypoint::color)
                             .field("isTurn", &Waypoint::isTurn)
                             .field("Turns", &Waypoint::Turns)
                             .field("useByChecker", &Waypoint::useByChecker)
                             .field("disabledForSpawn", &Waypoint::disabledForSpawn)
                             .field("hit", &Waypoint::hit)
                             .field("NextAngle", &Waypoint::NextAngle)
                             .method("ToGround", &Waypoint::ToGround));
