#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace talon::detail {

namespace {

template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The world pose of a transform without its scale, which Bullet keeps in the shapes.
btTransform worldPose(const Transform* t) { return ToBt(t->position(), t->rotation()); }

Vector3 absScale(const Transform* t) { return glm::abs(t->lossyScale()); }

int depthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Unity-style drag (velocity scaled by 1 / (1 + drag * dt) each step) as Bullet's damping
// (velocity scaled by (1 - damping) ^ dt), so authored drag values keep their feel.
btScalar dampingFromDrag(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

std::pair<uint64_t, uint64_t> PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->id(), y = b->id();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

uint64_t ChainVersion(const Transform* t) {
    uint64_t v = 0;
    for (; t; t = t->parent()) v += t->writeCount();
    return v;
}

bool PhysObject::dynamic() const { return kind == ObjectKind::Body && rigidbody && !rigidbody->isKinematic(); }

Collider* PhysObject::colliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    if (kind == ObjectKind::Body && childIndex >= 0 && childIndex < static_cast<int>(colliders.size()))
        return colliders[static_cast<size_t>(childIndex)];
    return colliders.front();
}

bool PhysObject::hasTrigger() const { return kind == ObjectKind::Trigger; }

// ---- pair filter ------------------------------------------------------------------------

bool PairFilter::ignores(const PhysObject& a, const PhysObject& b) const {
    for (const Collider* ca : a.colliders)
        for (const Collider* cb : b.colliders) {
            if (ignored.count(PairKey(ca, cb))) return true;
        }
    return false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* co0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* co1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    auto* a = co0 ? static_cast<PhysObject*>(co0->getUserPointer()) : nullptr;
    auto* b = co1 ? static_cast<PhysObject*>(co1->getUserPointer()) : nullptr;
    if (!a || !b)
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;  // one body's own parts
    if (!(a->collidesWith & b->layers) || !(b->collidesWith & a->layers)) return false;
    bool trigger = a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger;
    if (trigger) {
        if (!a->rigidbody && !b->rigidbody) return false;  // scenery never reports to scenery
    } else if (!a->dynamic() && !b->dynamic()) {
        return false;  // kinematic and static things pass through each other silently
    }
    return ignored.empty() || !ignores(*a, *b);
}

// ---- world ------------------------------------------------------------------------------

WorldImpl::WorldImpl() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(Physics::gravity()));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Scenery does not move by itself: only what we move gets new bounds.
    world_->setForceUpdateAllAabbs(false);
    // Long joint chains (ropes) need more passes than Bullet's default to stay together;
    // with few constraints and contacts the extra passes cost next to nothing.
    world_->getSolverInfo().m_numIterations = 20;
}

WorldImpl::~WorldImpl() {
    for (StepParticipant* p : std::vector<StepParticipant*>(participants_)) p->WorldGone();
    participants_.clear();
    for (Joint* j : joints_) {
        if (j->constraint_) world_->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        j->registered_ = false;
    }
    for (auto& o : objects_) {
        if (o->inWorld) world_->removeRigidBody(o->body.get());
        for (Collider* c : o->colliders) {
            c->object_ = nullptr;
            c->owner_ = nullptr;
            c->registered_ = false;
        }
        if (o->kind == ObjectKind::Body && o->rigidbody) {
            o->rigidbody->object_ = nullptr;
            o->rigidbody->registered_ = false;
        }
    }
    for (Collider* c : dirtyColliders_) c->registered_ = false;
    for (Rigidbody* rb : bodies_) rb->registered_ = false;
    objects_.clear();
}

PhysObject* WorldImpl::newObject(ObjectKind kind) {
    objects_.push_back(std::make_unique<PhysObject>());
    objects_.back()->kind = kind;
    listsDirty_ = true;
    return objects_.back().get();
}

const WorldImpl::ObjectLists& WorldImpl::lists() {
    if (!listsDirty_) return lists_;
    // Freed here rather than one at a time: a scene unload removes thousands at once.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->removed; }), objects_.end());
    lists_ = {};
    for (auto& o : objects_) {
        if (o->kind == ObjectKind::Body) lists_.bodies.push_back(o.get());
        else if (o->kind == ObjectKind::Trigger && o->rigidbody) lists_.riders.push_back(o.get());
        else lists_.still.push_back(o.get());
    }
    listsDirty_ = false;
    return lists_;
}

void WorldImpl::addToWorld(PhysObject& o) {
    if (o.inWorld) return;
    world_->addRigidBody(o.body.get(), o.layers, o.collidesWith);
    o.inWorld = true;
}

void WorldImpl::removeFromWorld(PhysObject& o) {
    if (!o.inWorld) return;
    world_->removeRigidBody(o.body.get());
    o.inWorld = false;
}

void WorldImpl::refreshLayers(PhysObject& o) {
    o.layers = 0;
    o.collidesWith = 0;
    for (Collider* c : o.colliders) {
        int layer = c->layer();
        o.layers |= 1 << layer;
        o.collidesWith |= Physics::CollisionMaskOf(layer);
    }
}

void WorldImpl::destroyObject(PhysObject* o) {
    if (BodyListener* l = o->bodyListener) {
        o->bodyListener = nullptr;
        l->OnBodyGone();
    }
    releaseJointsOf(*o);
    removeFromWorld(*o);
    for (Collider* c : o->colliders) contacts_.Forget(c);
    o->colliders.clear();
    o->rigidbody = nullptr;
    o->removed = true;
    listsDirty_ = true;
}

// ---- registration -----------------------------------------------------------------------

void WorldImpl::ColliderEnabled(Collider* c) {
    c->registered_ = true;
    if (std::find(dirtyColliders_.begin(), dirtyColliders_.end(), c) == dirtyColliders_.end())
        dirtyColliders_.push_back(c);
}

void WorldImpl::ColliderDisabled(Collider* c) {
    eraseValue(dirtyColliders_, c);
    detachCollider(c);
    c->registered_ = false;
}

void WorldImpl::ColliderChanged(Collider* c) {
    if (c->registered_) ColliderEnabled(c);
}

void WorldImpl::BodyEnabled(Rigidbody* rb) {
    rb->registered_ = true;
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) == dirtyBodies_.end()) dirtyBodies_.push_back(rb);
    // Colliders below it that were scenery (or parts of a body further up) now belong to it.
    for (Collider* c : rb->GetComponentsInChildren<Collider>())
        if (c->registered_) ColliderEnabled(c);
}

void WorldImpl::BodyDisabled(Rigidbody* rb) {
    eraseValue(dirtyBodies_, rb);
    eraseValue(bodies_, rb);
    std::vector<Collider*> parts;
    if (PhysObject* o = rb->object_) parts = o->colliders;
    for (auto& o : objects_)
        if (o->kind == ObjectKind::Trigger && o->rigidbody == rb) parts.push_back(o->colliders.front());
    destroyBody(rb);
    rb->registered_ = false;
    // Whatever is still enabled finds its new owner (or becomes scenery).
    for (Collider* c : parts)
        if (c->registered_) ColliderEnabled(c);
}

void WorldImpl::BodyChanged(Rigidbody* rb) {
    if (PhysObject* o = rb->object_) ApplyBodySettings(*o);
}

void WorldImpl::BodyReshaped(Rigidbody* rb) {
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) == dirtyBodies_.end()) dirtyBodies_.push_back(rb);
}

void WorldImpl::JointChanged(Joint* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    if (std::find(dirtyJoints_.begin(), dirtyJoints_.end(), j) == dirtyJoints_.end()) dirtyJoints_.push_back(j);
    j->registered_ = true;
}

void WorldImpl::JointRemoved(Joint* j) {
    eraseValue(dirtyJoints_, j);
    eraseValue(joints_, j);
    if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    for (auto& o : objects_) eraseValue(o->joints, j);
    j->registered_ = false;
}

void WorldImpl::AddParticipant(StepParticipant* p) {
    if (std::find(participants_.begin(), participants_.end(), p) == participants_.end()) participants_.push_back(p);
}

void WorldImpl::RemoveParticipant(StepParticipant* p) { eraseValue(participants_, p); }

PhysObject* WorldImpl::BodyObject(const Rigidbody* rb) {
    if (!rb->registered_) return nullptr;
    if (!rb->object_ || std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) != dirtyBodies_.end()) Flush();
    return rb->object_;
}

// ---- building ---------------------------------------------------------------------------

void WorldImpl::Flush() {
    if (flushing_ || stepping_) return;
    flushing_ = true;
    // Colliders first: they tell bodies what they are made of.
    while (!dirtyColliders_.empty()) {
        std::vector<Collider*> batch;
        batch.swap(dirtyColliders_);
        std::sort(batch.begin(), batch.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
        for (Collider* c : batch) {
            detachCollider(c);
            if (c->registered_) attachCollider(c);
        }
    }
    std::vector<Rigidbody*> bodies;
    bodies.swap(dirtyBodies_);
    for (Rigidbody* rb : bodies)
        if (rb->registered_) rebuildBody(rb);
    buildJoints();
    flushing_ = false;
}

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

static Rigidbody* owningBody(Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isAlive()) return rb;
    }
    return nullptr;
}

void WorldImpl::attachCollider(Collider* c) {
    Rigidbody* rb = owningBody(c);
    if (rb && !rb->registered_) rb = nullptr;  // not enabled yet: it collects us when it is
    if (!c->isTrigger() && rb && c->canMove()) {
        c->owner_ = rb;
        if (!rb->object_) createBody(rb);
        PhysObject* o = rb->object_;
        o->colliders.push_back(c);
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
    o->offset = btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale + c->shapeOrigin(scale)));
    o->shape = c->BuildShape(scale);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, o->shape.get());
    info.m_friction = c->friction();
    info.m_restitution = c->bounciness();
    o->body = std::make_unique<btRigidBody>(info);
    o->body->setUserPointer(o);
    o->body->setWorldTransform(worldPose(c->transform()) * o->offset);
    int flags = o->body->getCollisionFlags();
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (o->rigidbody) {
        // Rides with its body: moved by us each step, so it must stay awake to be tested.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        o->body->setActivationState(DISABLE_DEACTIVATION);
    }
    o->body->setCollisionFlags(flags);
    o->seenChainVersion = ChainVersion(o->transform);
    c->object_ = o;
    refreshLayers(*o);
    addToWorld(*o);
}

void WorldImpl::createBody(Rigidbody* rb) {
    PhysObject* o = newObject(ObjectKind::Body);
    o->rigidbody = rb;
    o->transform = rb->transform();
    o->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, o->shape.get());
    o->body = std::make_unique<btRigidBody>(info);
    o->body->setUserPointer(o);
    rb->object_ = o;
    o->offset = btTransform(btQuaternion::getIdentity(), ToBt(rb->centerOfMass()));
    o->body->setWorldTransform(worldPose(o->transform) * o->offset);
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
    removeFromWorld(o);
    o.parts.clear();
    // A new centre of mass moves the Bullet frame, not the object.
    btTransform objectPose = o.body->getWorldTransform() * o.offset.inverse();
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
        btTransform rel = ToBt(inverseRot * (ct->position() - bodyPos), inverseRot * ct->rotation());
        locals.push_back(toBodyFrame * rel *
                         btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale + c->shapeOrigin(scale))));
        o.parts.push_back(c->BuildShape(scale));
        c->childIndex_ = static_cast<int>(i);
    }
    // A single part at the body's own frame needs no compound around it.
    if (o.parts.size() == 1 && locals[0] == btTransform::getIdentity()) {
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
        o.body->setFriction(o.colliders.front()->friction());
        o.body->setRestitution(o.colliders.front()->bounciness());
    }
    refreshLayers(o);
    ApplyBodySettings(o);
}

void WorldImpl::ApplyBodySettings(PhysObject& o) {
    Rigidbody* rb = o.rigidbody;
    btRigidBody& body = *o.body;
    bool wasInWorld = o.inWorld;
    removeFromWorld(o);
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
        float mass = std::max(rb->mass(), 1e-4f);
        if (empty) inertia *= mass;
        else o.shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        if (wasKinematic) {
            // Released from a kinematic hold: it starts from rest, not with the speed Bullet
            // derived from its scripted moves.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.forceActivationState(rb->canSleep() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
    float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
    body.setDamping(dampingFromDrag(rb->drag(), dt), dampingFromDrag(rb->angularDrag(), dt));
    int c = rb->constraints();
    using namespace RigidbodyConstraints;
    body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (rb->useGravity()) {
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
    for (auto& other : objects_)
        if (other->kind == ObjectKind::Trigger && other->rigidbody == rb) riders.push_back(other.get());
    for (PhysObject* r : riders) {
        r->colliders.front()->object_ = nullptr;
        destroyObject(r);
    }
    if (!o) return;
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
            o->body->setGravity(world_->getGravity());
            o->body->activate();
        }
}

void WorldImpl::RebuildCollisionMasks() {
    for (auto& o : objects_) {
        bool was = o->inWorld;
        removeFromWorld(*o);
        refreshLayers(*o);
        if (was) addToWorld(*o);
    }
}

// ---- joints -------------------------------------------------------------------------------

void WorldImpl::releaseJointsOf(PhysObject& o) {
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
        if (j->constraint_) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            for (auto& o : objects_) eraseValue(o->joints, j);
        }
        Rigidbody* own = j->GetComponent<Rigidbody>();
        PhysObject* a = own ? own->object_ : nullptr;
        Rigidbody* other = j->connectedBody.get();
        PhysObject* b = other && other->registered_ ? other->object_ : nullptr;
        if (!a || (other && !b)) continue;  // waits for its bodies
        j->constraint_ = j->CreateConstraint(*a, b);
        if (!j->constraint_) continue;
        world_->addConstraint(j->constraint_.get(), !j->enableCollision);
        a->joints.push_back(j);
        if (b) b->joints.push_back(j);
    }
}

// ---- stepping -----------------------------------------------------------------------------

void WorldImpl::TeleportBody(Rigidbody* rb, const Vector3* position, const Quaternion* rotation) {
    PhysObject* o = BodyObject(rb);
    Transform* t = rb->transform();
    if (position) t->setPosition(*position);
    if (rotation) t->setRotation(*rotation);
    if (!o) return;
    btTransform pose = worldPose(t) * o->offset;
    o->body->setCenterOfMassTransform(pose);
    o->body->setInterpolationWorldTransform(pose);
    o->body->activate(true);
    if (o->inWorld) world_->updateSingleAabb(o->body.get());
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
            if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
                btTransform target = body.getWorldTransform();
                if (rb->hasMovePosition_) target.setOrigin(ToBt(rb->movePosition_) + target.getBasis() * o.offset.getOrigin());
                if (rb->hasMoveRotation_) {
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
    for (PhysObject* op : l.still) {
        PhysObject& o = *op;
        btRigidBody& body = *o.body;
        uint64_t version = ChainVersion(o.transform);
        if (version != o.seenChainVersion) {
            body.setWorldTransform(worldPose(o.transform) * o.offset);
            body.setInterpolationWorldTransform(body.getWorldTransform());
            world_->updateSingleAabb(&body);
            o.seenChainVersion = version;
        }
    }
}

void WorldImpl::applyPendingForces(float dt) {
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
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(rb->pendingAngularAcceleration_) * dt * body.getAngularFactor());
            pushed = true;
        }
        if (pushed) body.activate();
        btScalar maxW = rb->maxAngularVelocity();
        btVector3 w = body.getAngularVelocity();
        if (maxW > 0.0f && w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
    }
}

void WorldImpl::writeBackAfterStep() {
    // Parents first, so a child body's world pose is not shifted by its parent's write.
    std::vector<std::pair<int, PhysObject*>> order;
    for (PhysObject* op : lists().bodies) {
        PhysObject& o = *op;
        Rigidbody* rb = o.rigidbody;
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
    if (dt <= 0.0f) return;
    syncBeforeStep();
    for (StepParticipant* p : std::vector<StepParticipant*>(participants_)) p->BeforeStep(dt);
    for (PhysObject* op : lists().bodies) {
        PhysObject& o = *op;
        o.preLinear = o.body->getLinearVelocity();
        o.preAngular = o.body->getAngularVelocity();
        o.preCenter = o.body->getCenterOfMassPosition();
    }
    stepping_ = true;
    int n = std::max(subSteps, 1);
    float sub = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        applyPendingForces(sub);
        world_->stepSimulation(sub, 0, sub);
    }
    stepping_ = false;
    writeBackAfterStep();
    for (StepParticipant* p : std::vector<StepParticipant*>(participants_)) p->AfterStep(dt);
    ++steps_;
    contacts_.Collect(*dispatcher_);
    contacts_.Deliver();
}

// ---- the world of the running engine ------------------------------------------------------

WorldImpl* CurrentWorld() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->impl() : nullptr;
}

WorldImpl& EnsureWorld() { return PhysicsWorld::Instance().impl(); }

}  // namespace talon::detail
