// The base of every collision shape on an object. A collider belongs to the nearest
// Rigidbody above it (or on its own object); without one it is static scenery. Triggers
// report overlaps instead of colliding.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class btCollisionShape;

namespace talon {

class Rigidbody;
namespace detail {
class WorldImpl;
class ContactTracker;
struct PhysObject;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    // Offset of the shape from the object's origin, in the object's (scaled) space.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    float friction() const { return friction_; }
    void setFriction(float value);
    float bounciness() const { return bounciness_; }
    void setBounciness(float value);

    // The body this collider moves with, or nullptr for scenery.
    Rigidbody* attachedRigidbody() const;
    int layer() const;
    // Creation order: a stable identity for ordering events.
    uint64_t id() const { return id_; }

    // Builds the shape in the collider's own frame (center not applied) at this scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    // Concave shapes (triangle meshes, heightfields) can only be scenery or triggers.
    virtual bool canMove() const { return true; }
    // True for a shape slow enough to build (a concave mesh's tree) that the world builds a
    // batch of them side by side; BuildShape must then only read the collider, and log nothing.
    virtual bool costlyToBuild() const { return false; }
    // Where the built shape's own origin sits in the collider's frame (scaled space).
    virtual Vector3 shapeOrigin(const Vector3&) const { return Vector3(0.0f); }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Shape parameters changed: rebuild before the next step or query.
    void ShapeChanged();

private:
    friend class detail::WorldImpl;
    friend class detail::ContactTracker;

    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    uint64_t id_ = 0;
    bool registered_ = false;
    // Where the world keeps it: its own object (scenery, trigger) or a part of a body.
    detail::PhysObject* object_ = nullptr;
    int childIndex_ = -1;
    Rigidbody* owner_ = nullptr;
};

}  // namespace talon
