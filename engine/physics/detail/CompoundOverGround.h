// A body made of several shapes over the island's heightfield: Bullet's compound pair, with
// nothing to do in a step where the body is clear of the ground under it.
#pragma once

class btCollisionDispatcher;
class btCollisionShape;
class btVector3;

namespace talon::detail {

// Whether a heightfield shape HeightfieldCollider built may have a triangle within these bounds
// (in the shape's own space); true for any other shape.
bool GroundMayReach(const btCollisionShape& shape, const btVector3& aabbMin, const btVector3& aabbMax);

// Compound bodies against heightfields go through the algorithm below from now on.
void UseCompoundOverGround(btCollisionDispatcher& dispatcher);

}  // namespace talon::detail
