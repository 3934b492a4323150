// A body made of several shapes over the island's ground (its heightfield, the triangle meshes of
// its scenery): Bullet's compound pair, where a part clear of the ground under it sits the step out.
#pragma once

class btCollisionDispatcher;
class btCollisionShape;
class btVector3;

namespace talon::detail {

// Whether a heightfield shape HeightfieldCollider built, or a triangle mesh, may have a triangle
// within these bounds (in the shape's own space); true for any other shape.
bool GroundMayReach(const btCollisionShape& shape, const btVector3& aabbMin, const btVector3& aabbMax);

// Compound bodies against heightfields and triangle meshes go through that algorithm from now on.
void UseCompoundOverGround(btCollisionDispatcher& dispatcher);

}  // namespace talon::detail
