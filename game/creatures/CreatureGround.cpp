/*
 * Finds ground height with a downward ray and falls back to the point's own height.
 */
#include "game/creatures/CreatureGround.h"

#include "engine/physics/Physics.h"

namespace CreatureGround {

namespace {
constexpr float kProbeAbove = 3.0f;
// Starting 3 above the point, the ray reaches 9 below it.
constexpr float kProbeLength = 12.0f;
}  // namespace

float HeightBelow(const talon::Vector3& p) {
    talon::RaycastHit hit;
    if (talon::Physics::Raycast(p + talon::Vector3(0.0f, kProbeAbove, 0.0f), {0.0f, -1.0f, 0.0f}, hit, kProbeLength, kGroundMask))
        return hit.point.y;
    return p.y;
}

talon::Vector3 OnGround(const talon::Vector3& p) { return {p.x, HeightBelow(p), p.z}; }

}  // namespace CreatureGround
