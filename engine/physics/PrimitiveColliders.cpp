/*
 * Turns the stored sizes of box, sphere and capsule colliders into Bullet shapes, and registers
 * these types and their common base with the type registry. A setter stores its value and then
 * calls ShapeChanged; BuildShape combines the stored values with the scale it is given and hands
 * the caller a new shape to own. Scale signs are dropped and tiny dimensions raised to a floor, so
 * mirrored or flattened objects still get a shape with some volume.
 */
#include "engine/physics/PrimitiveColliders.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

namespace {
// Bullet's default margin (0.04) would round small shapes visibly; keep it below a tenth
// of the smallest dimension.
float marginFor(float smallest) { return std::clamp(smallest * 0.1f, 0.001f, 0.04f); }
}  // namespace

void BoxCollider::setSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    // Bullet takes half extents, so size (2, 1, 0) at scale (1, -3, 1) gives (1, 1.5, 0.001): the
    // mirrored axis turns positive and the flat one keeps a sliver of thickness.
    Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-3f));
    auto shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    // The margin lies inside the box's extents; setting it keeps the outer size.
    shape->setMargin(marginFor(2.0f * std::min({half.x, half.y, half.z})));
    return shape;
}

void SphereCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    // With radius 0.5 and scale (1, -3, 2) the factor is 3 and the sphere's radius 1.5.
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(radius_ * s, 1e-3f));
}

void CapsuleCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CapsuleCollider::setHeight(float value) {
    height_ = value;
    ShapeChanged();
}
void CapsuleCollider::setDirection(int value) {
    // BuildShape indexes the scale vector with this value, so it has to stay within 0 to 2.
    direction_ = std::clamp(value, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    Vector3 s = glm::abs(scale);
    int d = direction_;
    float along = s[d];
    // The two axes across the long one are found by wrapping: for d = 2 they are 0 and 1. The
    // larger scale wins, because the cross-section must stay round.
    float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    float r = std::max(radius_ * across, 1e-3f);
    // Bullet's capsule height leaves out the caps, so both radii come off. Height 2 and radius 0.5
    // give a cylinder of 1; once the caps alone reach the full height it is 0 and the shape is a
    // sphere.
    float cylinder = std::max(height_ * along - 2.0f * r, 0.0f);
    if (d == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

TALON_REGISTER(Collider, TypeBuilder<Collider>("Collider")
                             .property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
                             .property("center", &Collider::center, &Collider::setCenter)
                             .property("friction", &Collider::friction, &Collider::setFriction)
                             .property("bounciness", &Collider::bounciness, &Collider::setBounciness));
TALON_REGISTER(BoxCollider, TypeBuilder<BoxCollider>("BoxCollider")
                                .base("Collider")
                                .property("size", &BoxCollider::size, &BoxCollider::setSize));
TALON_REGISTER(SphereCollider, TypeBuilder<SphereCollider>("SphereCollider")
                                   .base("Collider")
                                   .property("radius", &SphereCollider::radius, &SphereCollider::setRadius));
TALON_REGISTER(CapsuleCollider, TypeBuilder<CapsuleCollider>("CapsuleCollider")
                                    .base("Collider")
                                    .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
                                    .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
                                    .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection));

}  // namespace talon
