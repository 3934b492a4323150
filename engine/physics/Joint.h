// Joints between a body (the Rigidbody on the joint's object) and another body, or the
// world when none is connected: fixed, hinge and ball-and-socket.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class btTypedConstraint;

namespace talon {

class Rigidbody;
namespace detail {
class WorldImpl;
struct PhysObject;
}  // namespace detail

class Joint : public Component {
public:
    ~Joint() override;

    // The other body; none ties the joint to a fixed point in the world.
    Ref<Rigidbody> connectedBody;
    // The pivot, in this object's space.
    Vector3 anchor{0.0f};
    // The pivot in the connected body's space (world space without one); worked out from
    // `anchor` where the bodies stand when the joint is made, unless auto-configure is off.
    Vector3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    // Whether the two bodies still collide with each other.
    bool enableCollision = false;

    // Call after changing the fields at run time.
    void Rebuild();

    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) = 0;

protected:
    Joint();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    std::unique_ptr<btTypedConstraint> constraint_;
    bool registered_ = false;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) override;
};

// Turns about `axis` (this object's space) through the anchor, optionally within limits.
class HingeJoint : public Joint {
public:
    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float minAngle = -45.0f;  // degrees
    float maxAngle = 45.0f;
    std::unique_ptr<btTypedConstraint> CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) override;
};

// Keeps the anchors together and lets the bodies turn freely about it (rope links).
class BallJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) override;
};

}  // namespace talon
