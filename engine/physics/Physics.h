// Scene queries and world settings: rays and sphere sweeps with layer masks, overlap
// tests, the layer collision matrix and gravity.
#pragma once

#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace talon {

class Physics {
public:
    // Longest ray a query traces when asked for "no limit".
    static constexpr float kMaxQueryDistance = 20000.0f;

    // The closest hit along the ray within maxDistance on the layers of layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kMaxQueryDistance, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxQueryDistance,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxQueryDistance, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray: the first collider it would touch. Colliders already
    // overlapping the sphere at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kMaxQueryDistance, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix (all pairs collide by default). Affects contacts and
    // triggers, not queries.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // `layer` collides with the layers whose bits `mask` has and ignores the rest (both ways).
    static void SetLayerCollisionMask(int layer, int mask);
    // Bits of the layers that `layer` collides with.
    static int CollisionMaskOf(int layer);
    static void ResetLayerCollisions();
    // Stops (or restarts) contacts and trigger events between two colliders.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);

    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // Trigger colliders count as hits for queries that use the global setting.
    static inline bool queriesHitTriggers = true;
};

}  // namespace talon
