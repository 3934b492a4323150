// The plain records physics hands to game code: query hits, contacts, and the options of
// forces and queries. No Bullet types: game code only ever sees these.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace talon {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Every layer: the default mask of queries.
inline constexpr int kAllLayers = ~0;

// How a force or torque is applied: over the step (Force, Acceleration) or at once
// (Impulse, VelocityChange); the Acceleration and VelocityChange modes ignore mass.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Per-axis freezing of a body's motion (world axes), as bit flags.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

struct RaycastHit {
    Vector3 point{0.0f};       // where the ray (or the swept sphere) touched the collider
    Vector3 normal{0.0f};      // surface normal there, pointing back toward the caster
    float distance = 0.0f;     // along the direction; for a sphere cast, how far its centre went
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;  // the body's transform if the collider has one, else its own
};

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};      // points from the other collider toward this side
    float separation = 0.0f;   // negative while penetrating
};

// What each side of a touching pair receives: everything is about the other side.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // its body, if any
    GameObject* gameObject = nullptr;   // the body's object if there is one, else the collider's
    Transform* transform = nullptr;
    // This side's velocity minus the other's at the first contact point, taken before the
    // step in which they touched: what an impact speed is measured from.
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    float relativeSpeed() const;
};

}  // namespace talon
