// Building the world from components: colliders to collision objects and body parts,
// body settings, joints, ignored pairs and layer masks.
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldHelpers.h"

namespace talon::detail {

// ---- building ---------------------------------------------------------------------------

void WorldImpl::Flush() {
    // A call made during a flush or a step does nothing; the queues keep their entries for a later
    // call. The order matters: attaching colliders creates bodies and queues them, rebuilding
    // gives those bodies their shapes, and joints need the finished bodies.
    if (flushing_ || stepping_) return;
    flushing_ = true;
    // Colliders first: they tell bodies what they are made of.
    while (!dirtyColliders_.empty()) {
        // The queue is swapped out, so colliders marked dirty during this work get another round
        // of the loop. Sorting by id makes the order of creation independent of the order in which
        // they were marked.
        std::vector<Collider*> batch;
        batch.swap(dirtyColliders_);
        std::sort(batch.begin(), batch.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
        std::vector<std::unique_ptr<btCollisionShape>> prebuilt = prebuildShapes(batch);
        for (size_t i = 0; i < batch.size(); ++i) {
            // Detaching comes first in either case: a changed collider is attached afresh, and one
            // no longer registered simply stays detached.
            detachCollider(batch[i]);
            if (batch[i]->registered_) attachCollider(batch[i], std::move(prebuilt[i]));
        }
    }
    std::vector<Rigidbody*> bodies;
    bodies.swap(dirtyBodies_);
    for (Rigidbody* rb : bodies)
        if (rb->registered_) rebuildBody(rb);
    buildJoints();
    flushing_ = false;
}

// Undoes either form of attachment: a collider with its own collision object (scenery or trigger)
// loses that object, and one that is part of a body is taken off the body's list. The body is then
// queued, so its shape gets rebuilt without the collider.
void WorldImpl::detachCollider(Collider* c) {
    if (c->object_) {
        PhysObject* o = c->object_;
        c->object_ = nullptr;
        destroyObject(o);
    }
    if (Rigidbody* owner = c->owner_) {
        if (PhysObject* o = owner->object_) eraseValue(o->colliders, c);
        contacts_.Forget(c);
        if (owner->registered_ && std::find(dirtyBodies_.begin(), dirtyBodies_.end(), owner) == dirtyBodies_.end())
            dirtyBodies_.push_back(owner);
    }
    c->owner_ = nullptr;
    c->childIndex_ = -1;
}

// Finds the nearest live Rigidbody, starting at the collider's own object and going up through the
// parents. It may return one that is not registered; attachCollider then treats the collider as
// having no body instead of looking further up.
static Rigidbody* owningBody(Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isAlive()) return rb;
    }
    return nullptr;
}

// A scene's scenery meshes (a big island has hundreds) have their trees built side by side;
// the world takes them in the batch's order as before, so the world is the same.
std::vector<std::unique_ptr<btCollisionShape>> WorldImpl::prebuildShapes(const std::vector<Collider*>& batch) const {
    // One slot per batch entry. A slot left null tells attachCollider to build the shape itself.
    std::vector<std::unique_ptr<btCollisionShape>> shapes(batch.size());
    std::vector<size_t> costly;
    std::vector<Vector3> scales;
    for (size_t i = 0; i < batch.size(); ++i)
        if (batch[i]->registered_ && batch[i]->costlyToBuild()) {
            costly.push_back(i);
            // Scales are read here, on the calling thread, so the parallel tasks need not read
            // transforms for them.
            scales.push_back(absScale(batch[i]->transform()));
        }
    // A single costly shape has nothing to run beside, so it is left to attachCollider.
    if (costly.size() < 2) return shapes;
    // Each task writes its own slot, so the tasks share no output.
    ParallelFor(costly.size(), [&](size_t k) { shapes[costly[k]] = batch[costly[k]]->BuildShape(scales[k]); });
    return shapes;
}

// A solid, movable collider under a registered body becomes a part of that body. Any other
// collider gets a collision object of its own, as a trigger or as scenery.
void WorldImpl::attachCollider(Collider* c, std::unique_ptr<btCollisionShape> prebuilt) {
    Rigidbody* rb = owningBody(c);
    if (rb && !rb->registered_) rb = nullptr;  // not enabled yet: it collects us when it is
    // The shape is not built here but in rebuildBody, so a body that gains ten colliders in one
    // batch is rebuilt once.
    if (!c->isTrigger() && rb && c->canMove()) {
        c->owner_ = rb;
        if (!rb->object_) createBody(rb);
        PhysObject* o = rb->object_;
        o->colliders.push_back(c);
        // Id order keeps the child indices stable and decides which collider is at the front,
        // whose friction and bounciness the whole body takes.
        std::sort(o->colliders.begin(), o->colliders.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
        if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) == dirtyBodies_.end()) dirtyBodies_.push_back(rb);
        return;
    }
    if (!c->isTrigger() && rb && !c->canMove())
        Log::Warning("physics: " + c->name() + ": a concave collider cannot move with a body; kept as scenery");
    // Its own collision object: scenery, or a trigger (riding with its body if it has one).
    PhysObject* o = newObject(c->isTrigger() ? ObjectKind::Trigger : ObjectKind::Scenery);
    o->colliders.push_back(c);
    o->rigidbody = c->isTrigger() ? rb : nullptr;
    o->transform = c->transform();
    Vector3 scale = absScale(c->transform());
    // Shift from the object's origin to the shape's, in world units but along the object's axes.
    // With centre (0,1,0), scale 2 and no shape origin it is (0,2,0); multiplying it after the
    // world pose turns it with the object.
    o->offset = btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale + c->shapeOrigin(scale)));
    o->shape = prebuilt ? std::move(prebuilt) : c->BuildShape(scale);
    // Zero mass makes Bullet treat the object as static.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, o->shape.get());
    info.m_friction = c->friction();
    info.m_restitution = c->bounciness();
    o->body = std::make_unique<btRigidBody>(info);
    o->body->setUserPointer(o);
    o->body->setWorldTransform(worldPose(c->transform()) * o->offset);
    int flags = o->body->getCollisionFlags();
    // Contacts are still found, which ContactTracker needs, but they push nothing.
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (o->rigidbody) {
        // Rides with its body: moved by us each step, so it must stay awake to be tested.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        o->body->setActivationState(DISABLE_DEACTIVATION);
    }
    o->body->setCollisionFlags(flags);
    o->seenChainVersion = ChainVersion(o->transform);
    c->object_ = o;
    // Must come before adding: Bullet takes an object's collision group and mask at the moment it
    // enters the world.
    refreshLayers(*o);
    addToWorld(*o);
}

// Makes the Bullet body with an empty shape and does not add it to the world. rebuildBody later
// supplies the real shape, and ApplyBodySettings the inertia and the entry into the world.
void WorldImpl::createBody(Rigidbody* rb) {
    PhysObject* o = newObject(ObjectKind::Body);
    o->rigidbody = rb;
    o->transform = rb->transform();
    o->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, o->shape.get());
    o->body = std::make_unique<btRigidBody>(info);
    o->body->setUserPointer(o);
    rb->object_ = o;
    // Bullet places a body by its centre of mass, so offset leads from the object's origin to that
    // point.
    o->offset = btTransform(btQuaternion::getIdentity(), ToBt(rb->centerOfMass()));
    o->body->setWorldTransform(worldPose(o->transform) * o->offset);
    // The constructor left this at the identity. For a kinematic body Bullet derives speed from
    // the difference between the two poses, so a stale one would look like a huge jump from the
    // origin.
    o->body->setInterpolationWorldTransform(o->body->getWorldTransform());
    o->body->setLinearVelocity(ToBt(rb->initialVelocity_));
    o->body->setAngularVelocity(ToBt(rb->initialAngularVelocity_));
    o->seenOwnWrites = o->transform->writeCount();
    o->seenChainVersion = ChainVersion(o->transform);
    o->seenParentVersion = ChainVersion(o->transform->parent());
}

void WorldImpl::rebuildBody(Rigidbody* rb) {
    if (!rb->object_) createBody(rb);
    PhysObject& o = *rb->object_;
    // The body stays out of the world until its new shape is set: clearing the parts frees shapes
    // that the old compound still points to.
    removeFromWorld(o);
    o.parts.clear();
    // A new centre of mass moves the Bullet frame, not the object.
    btTransform objectPose = o.body->getWorldTransform() * o.offset.inverse();
    // The object's pose had to be taken with the old offset before this line replaces it. If the
    // centre moves from (0,0,0) to (0,-0.5,0), the Bullet frame drops by 0.5 and the object stays
    // where it was.
    o.offset = btTransform(btQuaternion::getIdentity(), ToBt(rb->centerOfMass()));
    o.body->setCenterOfMassTransform(objectPose * o.offset);
    o.body->setInterpolationWorldTransform(o.body->getWorldTransform());
    const Transform* bodyT = o.transform;
    Quaternion inverseRot = glm::inverse(bodyT->rotation());
    Vector3 bodyPos = bodyT->position();
    btTransform toBodyFrame = o.offset.inverse();
    std::vector<btTransform> locals;
    for (size_t i = 0; i < o.colliders.size(); ++i) {
        Collider* c = o.colliders[i];
        const Transform* ct = c->transform();
        Vector3 scale = absScale(ct);
        // Pose of the collider relative to the body's object, with the body's rotation removed but
        // distances left in world units, because scale goes into the shape itself.
        btTransform rel = ToBt(inverseRot * (ct->position() - bodyPos), inverseRot * ct->rotation());
        // Read right to left: shape origin to collider, collider to object, object to centre of
        // mass. With the centre of mass at (0,0.5,0) and an unrotated collider at (0,1,0) without
        // a shift of its own, the part lands at (0,0.5,0).
        locals.push_back(toBodyFrame * rel *
                         btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale + c->shapeOrigin(scale))));
        o.parts.push_back(c->BuildShape(scale));
        // Same index as the part's place in the compound, since both follow the order of
        // o.colliders.
        c->childIndex_ = static_cast<int>(i);
    }
    // A single part at the body's own frame needs no compound around it.
    if (o.parts.size() == 1 && locals[0] == btTransform::getIdentity()) {
        // Ownership moves from parts to shape. In the compound case parts must keep it, as the
        // compound holds bare pointers to its children.
        o.shape = std::move(o.parts[0]);
        o.parts.clear();
    } else if (o.parts.empty()) {
        o.shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(o.parts.size()));
        for (size_t i = 0; i < o.parts.size(); ++i) compound->addChildShape(locals[i], o.parts[i].get());
        o.shape = std::move(compound);
    }
    o.body->setCollisionShape(o.shape.get());
    if (!o.colliders.empty()) {
        // A Bullet body has a single friction and restitution, so the collider with the lowest id
        // speaks for all parts.
        o.body->setFriction(o.colliders.front()->friction());
        o.body->setRestitution(o.colliders.front()->bounciness());
    }
    refreshLayers(o);
    // Comes last because the inertia is computed from the new shape, and because this call puts
    // the body back into the world.
    ApplyBodySettings(o);
}

// Carries the Rigidbody's settings over to Bullet. The body is taken out and added again because
// Bullet sorts bodies by their static and kinematic flags, and reads the gravity flag, when they
// are added.
void WorldImpl::ApplyBodySettings(PhysObject& o) {
    Rigidbody* rb = o.rigidbody;
    btRigidBody& body = *o.body;
    bool wasInWorld = o.inWorld;
    removeFromWorld(o);
    // Has to be read before the flags are rewritten below.
    bool wasKinematic = body.isKinematicObject();
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    bool empty = o.colliders.empty();
    if (rb->isKinematic()) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // A zero mass makes Bullet call it static; kinematic is what it is.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ACTIVE_TAG);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        // The floor keeps a body of zero mass dynamic, since Bullet would make it static.
        float mass = std::max(rb->mass(), 1e-4f);
        // An empty shape has no extent to compute inertia from, so the mass stands on each axis:
        // mass 5 gives (5,5,5).
        if (empty) inertia *= mass;
        else o.shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        if (wasKinematic) {
            // Released from a kinematic hold: it starts from rest, not with the speed Bullet
            // derived from its scripted moves.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Forced, because plain setActivationState does not replace DISABLE_DEACTIVATION, and a
        // body allowed to sleep again would stay awake.
        body.forceActivationState(rb->canSleep() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
    float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
    // The damping is worked out for this step length, so a later change of fixedDeltaTime takes
    // effect when the settings are applied again.
    body.setDamping(dampingFromDrag(rb->drag(), dt), dampingFromDrag(rb->angularDrag(), dt));
    int c = rb->constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 stops motion along that axis: FreezePositionY alone gives (1,0,1).
    body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (rb->useGravity()) {
        // The flag decides whether Bullet hands the world's gravity to the body on adding, so it
        // must be right before addToWorld. setGravity turns acceleration into force using the mass
        // and therefore follows setMassProps.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (rb->continuousCollision() && !empty) {
        btVector3 center;
        btScalar radius;
        o.shape->getBoundingSphere(center, radius);
        // Sweeping starts when a step moves the body further than a quarter of its bounding
        // radius: with radius 0.5, beyond 0.125, using a sphere of 0.1. A threshold of 0 turns it
        // off.
        body.setCcdMotionThreshold(radius * 0.25f);
        body.setCcdSweptSphereRadius(radius * 0.2f);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
    (void)wasInWorld;
    addToWorld(o);
}

void WorldImpl::destroyBody(Rigidbody* rb) {
    PhysObject* o = rb->object_;
    // Triggers riding with it stop riding; they are rebuilt by whoever owns them next.
    std::vector<PhysObject*> riders;
    // Gathered first and destroyed afterwards, so objects_ is not changed while it is being
    // walked. This runs even when the body has no object, because attaching a trigger does not
    // create one.
    for (auto& other : objects_)
        if (other->kind == ObjectKind::Trigger && other->rigidbody == rb) riders.push_back(other.get());
    for (PhysObject* r : riders) {
        r->colliders.front()->object_ = nullptr;
        destroyObject(r);
    }
    if (!o) return;
    // The colliders are left with no owner and are not queued here.
    for (Collider* c : o->colliders) {
        c->owner_ = nullptr;
        c->childIndex_ = -1;
    }
    rb->object_ = nullptr;
    destroyObject(o);
}

void WorldImpl::SetIgnored(Collider* a, Collider* b, bool ignore) {
    if (ignore) filter_.ignored.insert(PairKey(a, b));
    else filter_.ignored.erase(PairKey(a, b));
    // Existing pairs were accepted under the old rule: let the broadphase ask again.
    for (Collider* c : {a, b}) {
        // A collider has its own object or is part of its owner's. With neither in the world there
        // are no pairs to redo.
        PhysObject* o = c->object_ ? c->object_ : (c->owner_ ? c->owner_->object_ : nullptr);
        if (o && o->inWorld) {
            removeFromWorld(*o);
            addToWorld(*o);
        }
    }
}

void WorldImpl::GravityChanged() {
    world_->setGravity(ToBt(Physics::gravity()));
    for (auto& o : objects_)
        if (o->kind == ObjectKind::Body && o->rigidbody->useGravity()) {
            // Bullet's world passes new gravity on to active bodies only, so sleeping ones get it
            // here, and are woken or they would hang where they rest.
            o->body->setGravity(world_->getGravity());
            o->body->activate();
        }
}

void WorldImpl::RebuildCollisionMasks() {
    for (auto& o : objects_) {
        bool was = o->inWorld;
        // Group and mask are fixed on entry to the world, so each object leaves and returns. Those
        // that were outside are refreshed but stay outside.
        removeFromWorld(*o);
        refreshLayers(*o);
        if (was) addToWorld(*o);
    }
}

// ---- joints -------------------------------------------------------------------------------

void WorldImpl::releaseJointsOf(PhysObject& o) {
    // Walks a copy, because the loop erases the joint from every object's list, including this
    // one. Each constraint leaves the world before it is freed, and a joint still registered is
    // queued for buildJoints to make again.
    for (Joint* j : std::vector<Joint*>(o.joints)) {
        if (j->constraint_) world_->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        for (auto& other : objects_) eraseValue(other->joints, j);
        if (j->registered_ && std::find(dirtyJoints_.begin(), dirtyJoints_.end(), j) == dirtyJoints_.end())
            dirtyJoints_.push_back(j);
    }
    o.joints.clear();
}

void WorldImpl::buildJoints() {
    std::vector<Joint*> batch;
    batch.swap(dirtyJoints_);
    for (Joint* j : batch) {
        if (!j->registered_) continue;
        // A joint queued while already built is taken down completely first, including its entries
        // in the objects' lists, so it is not listed twice.
        if (j->constraint_) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            for (auto& o : objects_) eraseValue(o->joints, j);
        }
        Rigidbody* own = j->GetComponent<Rigidbody>();
        PhysObject* a = own ? own->object_ : nullptr;
        Rigidbody* other = j->connectedBody.get();
        PhysObject* b = other && other->registered_ ? other->object_ : nullptr;
        // A joint with no connected body goes on with b null. One whose connected body has no
        // object yet is skipped, so that it is not built as if it had no partner.
        if (!a || (other && !b)) continue;  // waits for its bodies
        j->constraint_ = j->CreateConstraint(*a, b);
        if (!j->constraint_) continue;
        // Bullet's argument means the opposite, to disable collisions between the linked bodies,
        // hence the negation.
        world_->addConstraint(j->constraint_.get(), !j->enableCollision);
        // Listed on both bodies, so releaseJointsOf finds the joint from either end.
        a->joints.push_back(j);
        if (b) b->joints.push_back(j);
    }
}

}  // namespace talon::detail
