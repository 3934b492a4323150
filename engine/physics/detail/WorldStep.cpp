// One physics step: what the game moved, forces, Bullet, poses written back, events.
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldHelpers.h"

namespace talon::detail {

// ---- stepping -----------------------------------------------------------------------------

void WorldImpl::TeleportBody(Rigidbody* rb, const Vector3* position, const Quaternion* rotation) {
    PhysObject* o = BodyObject(rb);
    Transform* t = rb->transform();
    if (position) t->setPosition(*position);
    if (rotation) t->setRotation(*rotation);
    if (!o) return;
    // The offset leads from the transform's frame to Bullet's: unrotated at (10, 0, 0) with an
    // offset of (0, 1, 0), the body lands at (10, 1, 0). writeBackAfterStep applies the inverse.
    btTransform pose = worldPose(t) * o->offset;
    o->body->setCenterOfMassTransform(pose);
    // For a kinematic object, setCenterOfMassTransform leaves the old pose here, and Bullet would
    // turn the jump into a velocity.
    o->body->setInterpolationWorldTransform(pose);
    o->body->activate(true);
    if (o->inWorld) world_->updateSingleAabb(o->body.get());
    // Records our own writes, so syncBeforeStep does not take them for a second teleport and
    // notify the listener again.
    o->seenOwnWrites = t->writeCount();
    o->seenChainVersion = ChainVersion(t);
    o->seenParentVersion = ChainVersion(t->parent());
    if (o->bodyListener) o->bodyListener->OnTeleported();
}

void WorldImpl::syncBeforeStep() {
    const ObjectLists& l = lists();
    for (PhysObject* op : l.bodies) {
        PhysObject& o = *op;
        btRigidBody& body = *o.body;
        {
            Rigidbody* rb = o.rigidbody;
            if (!rb->isKinematic()) {
                // Looks at the transform's own writes only: a moving parent does not drag a
                // dynamic body along, and writeBackAfterStep restores its world pose.
                if (o.transform->writeCount() != o.seenOwnWrites) {
                    // The game wrote the pose: a teleport, velocities kept.
                    btTransform pose = worldPose(o.transform) * o.offset;
                    body.setCenterOfMassTransform(pose);
                    body.setInterpolationWorldTransform(pose);
                    body.activate(true);
                    world_->updateSingleAabb(&body);
                    o.seenOwnWrites = o.transform->writeCount();
                    o.seenChainVersion = ChainVersion(o.transform);
                    if (o.bodyListener) o.bodyListener->OnTeleported();
                }
                continue;
            }
            // A pending move wins over a transform write made before the same step: the write is
            // passed over here and then overwritten in writeBackAfterStep, which also clears the
            // flags.
            if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
                btTransform target = body.getWorldTransform();
                if (rb->hasMovePosition_) target.setOrigin(ToBt(rb->movePosition_) + target.getBasis() * o.offset.getOrigin());
                if (rb->hasMoveRotation_) {
                    // Despite its name, com is the transform's origin, the point the rotation
                    // turns about. With the body at (5, 1, 0) and an offset of (0, 1, 0) it is (5,
                    // 0, 0); a turn from no rotation to 90 degrees about z then puts the body at
                    // (4, 0, 0).
                    btVector3 com = target.getOrigin() - target.getBasis() * o.offset.getOrigin();
                    target.setRotation(ToBt(rb->moveRotation_));
                    target.setOrigin(com + target.getBasis() * o.offset.getOrigin());
                }
                // Only the target: Bullet derives the push velocity from where it was.
                body.setWorldTransform(target);
                body.activate(true);
                continue;
            }
            uint64_t version = ChainVersion(o.transform);
            // With own count 4 and parent count 6 the seen version is 10. A parent write makes it
            // 11 while the own count stays 4, which marks a carried move and not a teleport.
            if (version != o.seenChainVersion) {
                btTransform pose = worldPose(o.transform) * o.offset;
                body.setWorldTransform(pose);
                // Written by the game: a teleport. Carried by a moving parent: a move, so
                // Bullet gives it the velocity that pushes (and pulls joints) along.
                if (o.transform->writeCount() != o.seenOwnWrites) body.setInterpolationWorldTransform(pose);
                body.activate(true);
                world_->updateSingleAabb(&body);
                o.seenChainVersion = version;
                o.seenOwnWrites = o.transform->writeCount();
            }
        }
    }
    for (PhysObject* o : l.riders) {
        btTransform pose = worldPose(o->transform) * o->offset;
        o->body->setWorldTransform(pose);
        o->body->setInterpolationWorldTransform(pose);
    }
    // Scenery comes in long runs of siblings (the tiles of one island): their parents' part of
    // the chain is summed once a run.
    const Transform* lastParent = nullptr;
    uint64_t lastParentVersion = 0;
    for (PhysObject* op : l.still) {
        PhysObject& o = *op;
        btRigidBody& body = *o.body;
        const Transform* parent = o.transform->parent();
        if (parent != lastParent || !parent) {
            lastParent = parent;
            lastParentVersion = ChainVersion(parent);
        }
        // Equals ChainVersion of the transform without walking the parents again: own count 2 and
        // a parent sum of 7 give 9.
        uint64_t version = o.transform->writeCount() + lastParentVersion;
        if (version != o.seenChainVersion) {
            body.setWorldTransform(worldPose(o.transform) * o.offset);
            body.setInterpolationWorldTransform(body.getWorldTransform());
            // Bounds must be refreshed by hand, since scenery held in the broadphase alone is
            // missing from the list Bullet walks.
            world_->updateSingleAabb(&body);
            o.seenChainVersion = version;
        }
    }
}

void WorldImpl::applyPendingForces(float dt) {
    // Runs before every substep because Bullet clears its forces after each stepSimulation. The
    // pending values stay until writeBackAfterStep, so all substeps get the same push.
    for (Rigidbody* rb : bodies_) {
        PhysObject* o = rb->object_;
        if (!o || rb->isKinematic()) continue;
        btRigidBody& body = *o->body;
        bool pushed = false;
        if (rb->pendingForce_ != Vector3(0.0f)) {
            body.applyCentralForce(ToBt(rb->pendingForce_));
            pushed = true;
        }
        if (rb->pendingTorque_ != Vector3(0.0f)) {
            body.applyTorque(ToBt(rb->pendingTorque_));
            pushed = true;
        }
        if (rb->pendingAngularAcceleration_ != Vector3(0.0f)) {
            // Changes velocity directly, so mass and inertia play no part: 3 rad/s² over a substep
            // of 0.01 s adds 0.03 rad/s. The angular factor keeps locked axes still.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(rb->pendingAngularAcceleration_) * dt * body.getAngularFactor());
            pushed = true;
        }
        if (pushed) body.activate();
        btScalar maxW = rb->maxAngularVelocity();
        btVector3 w = body.getAngularVelocity();
        // Scales the whole vector, keeping the spin axis: a speed of 20 with a limit of 7 is
        // multiplied by 7/20. A limit of zero or less means none.
        if (maxW > 0.0f && w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
    }
}

void WorldImpl::writeBackAfterStep() {
    // Parents first, so a child body's world pose is not shifted by its parent's write.
    std::vector<std::pair<int, PhysObject*>>& order = writeOrder_;
    order.clear();
    for (PhysObject* op : lists().bodies) {
        PhysObject& o = *op;
        Rigidbody* rb = o.rigidbody;
        // A kinematic body is written back only after a requested move, as otherwise its transform
        // is the source. A sleeping dynamic body is still written when its parent changed, or it
        // would be carried along.
        bool moved = rb->isKinematic() ? (rb->hasMovePosition_ || rb->hasMoveRotation_)
                                       : (o.body->isActive() || ChainVersion(o.transform->parent()) != o.seenParentVersion);
        if (moved) order.emplace_back(depthOf(o.transform), &o);
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, op] : order) {
        PhysObject& o = *op;
        btTransform pose = o.body->getWorldTransform() * o.offset.inverse();
        const btQuaternion q = pose.getRotation();
        o.transform->SetPositionAndRotation(FromBt(pose.getOrigin()), glm::normalize(FromBt(q)));
        o.seenOwnWrites = o.transform->writeCount();
        // Ancestors with bodies were written earlier in this order, so the sum already holds their
        // new counts.
        o.seenChainVersion = ChainVersion(o.transform);
        o.seenParentVersion = ChainVersion(o.transform->parent());
        o.rigidbody->hasMovePosition_ = false;
        o.rigidbody->hasMoveRotation_ = false;
    }
    for (Rigidbody* rb : bodies_) {
        rb->pendingForce_ = Vector3(0.0f);
        rb->pendingTorque_ = Vector3(0.0f);
        rb->pendingAngularAcceleration_ = Vector3(0.0f);
    }
}

void WorldImpl::Step(float dt) {
    Flush();
    // Queued changes have been applied by now, even with a dt of zero, but nothing moves and no
    // events go out.
    if (dt <= 0.0f) return;
    syncBeforeStep();
    // A copy: a participant may come or go while they are told.
    stepParticipants_ = participants_;
    for (StepParticipant* p : stepParticipants_) p->BeforeStep(dt);
    // Read after BeforeStep so that velocities set by participants count, and through lists()
    // again because they may have added or destroyed objects.
    for (PhysObject* op : lists().bodies) {
        PhysObject& o = *op;
        o.preLinear = o.body->getLinearVelocity();
        o.preAngular = o.body->getAngularVelocity();
        o.preCenter = o.body->getCenterOfMassPosition();
    }
    stepping_ = true;
    // Values below 1 count as one substep. A dt of 0.02 with subSteps at 4 runs four steps of
    // 0.005.
    int n = std::max(subSteps, 1);
    float sub = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        applyPendingForces(sub);
        // Zero as the maximum makes Bullet take exactly one step of this length, with no time
        // carried over to the next call.
        world_->stepSimulation(sub, 0, sub);
    }
    stepping_ = false;
    writeBackAfterStep();
    stepParticipants_ = participants_;
    for (StepParticipant* p : stepParticipants_) p->AfterStep(dt);
    ++steps_;
    // Events come last, once poses are written and stepping_ is false, so handlers see the
    // finished step. They are collected once per Step, however many substeps ran.
    contacts_.Collect(*dispatcher_);
    contacts_.Deliver();
}

}  // namespace talon::detail
