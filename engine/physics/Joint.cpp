/*
 * Turns joint components into Bullet constraints and keeps the physics world told of them.
 * Enabling and Rebuild both report through JointChanged, while disabling and destruction report
 * JointRemoved. Each CreateConstraint expresses the joint's anchor in the frames of the bodies it
 * ties, as they stand at that moment, so the bodies must be in their intended poses first. The
 * constraints refer to the bodies without owning them, so the bodies must outlive them.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

using detail::FromBt;
using detail::ToBt;

Joint::Joint() = default;

Joint::~Joint() {
    if (registered_)
        if (auto* w = detail::CurrentWorld()) w->JointRemoved(this);
}

void Joint::OnEnable() { detail::EnsureWorld().JointChanged(this); }

void Joint::OnDisable() {
    if (auto* w = detail::CurrentWorld()) w->JointRemoved(this);
}

// Does nothing until the joint is registered; enabling it later reads the current settings anyway.
void Joint::Rebuild() {
    if (registered_)
        if (auto* w = detail::CurrentWorld()) w->JointChanged(this);
}

namespace {

// The pivot in each body's Bullet frame: ours from `anchor`, theirs from where that point
// stands now (auto-configure) or from `connectedAnchor`.
struct Pivots {
    btVector3 own;
    btVector3 other;
    btVector3 world;
};

Pivots pivotsOf(const Joint& j, detail::PhysObject& own, detail::PhysObject* other) {
    Pivots p;
    Vector3 worldAnchor = j.transform()->TransformPoint(j.anchor);
    p.world = ToBt(worldAnchor);
    // The inverse body transform takes a world point into the body's frame: with an unrotated body
    // at x = 2, a world anchor at x = 5 becomes 3.
    p.own = own.body->getWorldTransform().inverse() * p.world;
    btVector3 connectedWorld = p.world;
    if (!j.autoConfigureConnectedAnchor) {
        // Without a second body, connectedAnchor is taken as a world position.
        connectedWorld = other ? ToBt(other->transform->TransformPoint(j.connectedAnchor)) : ToBt(j.connectedAnchor);
    }
    p.other = other ? other->body->getWorldTransform().inverse() * connectedWorld : connectedWorld;
    return p;
}

}  // namespace

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) {
    Pivots p = pivotsOf(*this, own, other);
    btTransform frameA(btQuaternion::getIdentity(), p.own);
    btTransform worldFrame = own.body->getWorldTransform() * frameA;
    if (other) {
        // Derived from the present poses, so the joint holds the bodies as they are now and starts
        // with no error to pull out. With both unrotated, own at x = 2, other at x = 5 and the
        // anchor on own's origin, frameB sits at x = -3.
        btTransform frameB = other->body->getWorldTransform().inverse() * worldFrame;
        return std::make_unique<btFixedConstraint>(*own.body, *other->body, frameA, frameB);
    }
    // The fixed body stands at the world origin, so the world frame serves as its local frame
    // unchanged.
    return std::make_unique<btFixedConstraint>(*own.body, btTypedConstraint::getFixedBody(), frameA, worldFrame);
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) {
    Pivots p = pivotsOf(*this, own, other);
    btVector3 worldAxis = ToBt(glm::normalize(transform()->TransformDirection(axis)));
    // Only the rotation is undone, because an axis is a direction and must not pick up the body's
    // position.
    btVector3 axisA = own.body->getWorldTransform().getBasis().inverse() * worldAxis;
    std::unique_ptr<btHingeConstraint> hinge;
    if (other) {
        btVector3 axisB = other->body->getWorldTransform().getBasis().inverse() * worldAxis;
        hinge = std::make_unique<btHingeConstraint>(*own.body, *other->body, p.own, p.other, axisA, axisB);
    } else {
        hinge = std::make_unique<btHingeConstraint>(*own.body, p.own, axisA);
    }
    // Limits are stored in degrees and Bullet takes radians: 90 becomes about 1.571.
    if (useLimits) hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    return hinge;
}

std::unique_ptr<btTypedConstraint> BallJoint::CreateConstraint(detail::PhysObject& own, detail::PhysObject* other) {
    Pivots p = pivotsOf(*this, own, other);
    if (other) return std::make_unique<btPoint2PointConstraint>(*own.body, *other->body, p.own, p.other);
    return std::make_unique<btPoint2PointConstraint>(*own.body, p.own);
}

// The concrete joints below name Joint as their base instead of listing these shared fields again.
TALON_REGISTER(Joint, TypeBuilder<Joint>("Joint")
                          .field("connectedBody", &Joint::connectedBody)
                          .field("anchor", &Joint::anchor)
                          .field("connectedAnchor", &Joint::connectedAnchor)
                          .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
                          .field("enableCollision", &Joint::enableCollision));
TALON_REGISTER(FixedJoint, TypeBuilder<FixedJoint>("FixedJoint").base("Joint"));
TALON_REGISTER(HingeJoint, TypeBuilder<HingeJoint>("HingeJoint")
                               .base("Joint")
                               .field("axis", &HingeJoint::axis)
                               .field("useLimits", &HingeJoint::useLimits)
                               .field("minAngle", &HingeJoint::minAngle)
                               .field("maxAngle", &HingeJoint::maxAngle));
TALON_REGISTER(BallJoint, TypeBuilder<BallJoint>("BallJoint").base("Joint"));

}  // namespace talon
