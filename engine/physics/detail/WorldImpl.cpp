/*
 * Owns the Bullet world and the PhysObjects that tie its collision objects to colliders,
 * rigidbodies and joints. Registration calls mostly record the component and queue it in a dirty
 * list, and Flush runs at the start of each step or when BodyObject needs a current object.
 * Destroyed objects leave Bullet at once but stay in objects_, marked removed, until lists() next
 * rebuilds, so raw PhysObject pointers must not be kept across that. While Bullet works, it calls
 * back into PairFilter, which finds the PhysObject through the collision object's user pointer and
 * decides whether two things may meet.
 */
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
#include "engine/physics/detail/CompoundOverGround.h"
#include "engine/physics/detail/WorldHelpers.h"

namespace talon::detail {


// The order of the arguments does not matter: ids 7 and 3 give (3, 7) either way, so one entry in
// the ignored set covers the pair.
std::pair<uint64_t, uint64_t> PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->id(), y = b->id();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Sums the write counts from t up to the root, so a write anywhere on the chain changes the
// result: counts 2, 5 and 1 give 8, and one more write to the middle transform gives 9. Null gives
// 0, which lets callers pass the parent of a root.
uint64_t ChainVersion(const Transform* t) {
    uint64_t v = 0;
    for (; t; t = t->parent()) v += t->writeCount();
    return v;
}

bool PhysObject::dynamic() const { return kind == ObjectKind::Body && rigidbody && !rigidbody->isKinematic(); }

// A child index means something only for a Body, whose colliders stand in the order of the
// compound's children. Other kinds, and an index out of range such as -1, fall back to the first
// collider. Null comes back once destroyObject has emptied the list.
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

// Bullet asks when two bounds begin to overlap and then caches the pair, so a later change to
// layers or ignored pairs does not by itself touch pairs it already holds.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* co0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* co1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    auto* a = co0 ? static_cast<PhysObject*>(co0->getUserPointer()) : nullptr;
    auto* b = co1 ? static_cast<PhysObject*>(co1->getUserPointer()) : nullptr;
    // Without a PhysObject on both sides, only Bullet's usual group and mask test is left to
    // decide.
    if (!a || !b)
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;  // one body's own parts
    // Both sides must agree. A collider on layer 3 carries bit 8, so the other object's
    // collidesWith needs bit 8, and the same must hold the other way round.
    if (!(a->collidesWith & b->layers) || !(b->collidesWith & a->layers)) return false;
    bool trigger = a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger;
    // A trigger pair needs a rigidbody on just one side, so a kinematic body can set off triggers,
    // while a solid pair needs a dynamic body.
    if (trigger) {
        if (!a->rigidbody && !b->rigidbody) return false;  // scenery never reports to scenery
    } else if (!a->dynamic() && !b->dynamic()) {
        return false;  // kinematic and static things pass through each other silently
    }
    return ignored.empty() || !ignores(*a, *b);
}

// ---- world ------------------------------------------------------------------------------

WorldImpl::WorldImpl() {
    // Pools for a few hundred touching pairs, not Bullet's 4096 (4 MB held for the whole run);
    // past them Bullet allocates as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // Each part keeps raw pointers to those built before it. The members are declared in this same
    // order, so destruction runs backwards and the world goes before its solver, broadphase,
    // dispatcher and configuration.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    UseCompoundOverGround(*dispatcher_);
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

// Participants go first, while the world still works, then the constraints, then the bodies they
// joined. Components can outlive the world, so their back pointers and registered_ flags are
// cleared; BodyObject then returns null for a rigidbody.
WorldImpl::~WorldImpl() {
    // Loops over a copy, so a participant that calls RemoveParticipant from WorldGone does not
    // upset the iteration.
    for (StepParticipant* p : std::vector<StepParticipant*>(participants_)) p->WorldGone();
    participants_.clear();
    for (Joint* j : joints_) {
        if (j->constraint_) world_->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        j->registered_ = false;
    }
    for (auto& o : objects_) {
        removeFromWorld(*o);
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
    // A queued collider may have no object yet, and the loop above reaches only those that do.
    for (Collider* c : dirtyColliders_) c->registered_ = false;
    for (Rigidbody* rb : bodies_) rb->registered_ = false;
    objects_.clear();
}

// The pointer stays good while objects_ grows, since the vector holds unique_ptrs. lists() sorts
// by kind and rigidbody, so a Trigger's rigidbody must be set before the next rebuild.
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

// Does nothing during a step or a flush, when callers further up may still be using objects that
// are marked removed.
void WorldImpl::FreeRemoved() {
    if (listsDirty_ && !stepping_ && !flushing_) lists();
}

// Scenery and free-standing triggers stand still unless the game moves them (and then we give
// them their new bounds). Bullet walks the world's list of objects several times a step (bounds,
// islands, sleep states), and on an island nearly every object is scenery: those stand in the
// broadphase alone, where rays, sweeps and pairs find them just the same.
void WorldImpl::addToWorld(PhysObject& o) {
    if (o.inWorld) return;
    btRigidBody& body = *o.body;
    // Remembered in the object because removeFromWorld has to undo the same path that was taken
    // here.
    o.broadphaseOnly = o.kind != ObjectKind::Body && !o.rigidbody && body.isStaticObject();
    if (o.broadphaseOnly) {
        body.setActivationState(ISLAND_SLEEPING);  // as Bullet's world has every static body
        btVector3 lo, hi;
        // The bounds come from the body's current pose, so that must be set before the object is
        // added. The proxy carries the body as its client object, which PairFilter relies on.
        body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
        body.setBroadphaseHandle(broadphase_->createProxy(lo, hi, body.getCollisionShape()->getShapeType(), &body, o.layers,
                                                          o.collidesWith, dispatcher_.get()));
    } else {
        world_->addRigidBody(&body, o.layers, o.collidesWith);
    }
    o.inWorld = true;
}

void WorldImpl::removeFromWorld(PhysObject& o) {
    if (!o.inWorld) return;
    btRigidBody& body = *o.body;
    if (o.broadphaseOnly) {
        if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
            // Cached pairs hold collision data from the dispatcher, so they are cleaned while the
            // proxy still exists.
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
            broadphase_->destroyProxy(proxy, dispatcher_.get());
            body.setBroadphaseHandle(nullptr);
        }
    } else {
        world_->removeRigidBody(&body);
    }
    o.inWorld = false;
}

int WorldImpl::objectsInWorld() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->inWorld; }));
}

// Merges the bits of all the object's colliders: layers 2 and 5 give 4 | 32 = 36. Bullet's proxy
// keeps the values handed over in addToWorld, whereas PairFilter reads these fields directly.
void WorldImpl::refreshLayers(PhysObject& o) {
    o.layers = 0;
    o.collidesWith = 0;
    for (Collider* c : o.colliders) {
        int layer = c->layer();
        o.layers |= 1 << layer;
        o.collidesWith |= Physics::CollisionMaskOf(layer);
    }
}

// The order matters: the listener hears while the body is still in the world, joints let go before
// the body leaves, and contacts are forgotten while the collider list is still filled. The memory
// itself is freed later by lists().
void WorldImpl::destroyObject(PhysObject* o) {
    if (BodyListener* l = o->bodyListener) {
        // Cleared before the call, so the listener cannot be told twice if OnBodyGone leads back
        // here.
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
    // Taken off the queue too, so that a collider enabled and disabled again before a flush leaves
    // no pointer behind.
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
    // Gathered before destroyBody, because destroying an object empties its collider list.
    std::vector<Collider*> parts;
    if (PhysObject* o = rb->object_) parts = o->colliders;
    // Triggers riding with the body are objects of their own, absent from the body's colliders, so
    // they are found by their rigidbody. Removed objects have that set to null and are passed
    // over.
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

// Only queues the rebuild; BodyObject sees the rigidbody in dirtyBodies_ and flushes before it
// hands out an object.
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
    // Bullet keeps a raw pointer to the constraint, so it must leave the world before it is freed.
    if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    for (auto& o : objects_) eraseValue(o->joints, j);
    j->registered_ = false;
}

void WorldImpl::AddParticipant(StepParticipant* p) {
    if (std::find(participants_.begin(), participants_.end(), p) == participants_.end()) participants_.push_back(p);
}

void WorldImpl::RemoveParticipant(StepParticipant* p) { eraseValue(participants_, p); }

// Null for an unregistered rigidbody. One with no object yet, or with a queued rebuild, triggers a
// Flush first, so the caller gets the object as it stands after the pending changes.
PhysObject* WorldImpl::BodyObject(const Rigidbody* rb) {
    if (!rb->registered_) return nullptr;
    if (!rb->object_ || std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) != dirtyBodies_.end()) Flush();
    return rb->object_;
}

// ---- the world of the running engine ------------------------------------------------------

WorldImpl* CurrentWorld() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->impl() : nullptr;
}

WorldImpl& EnsureWorld() { return PhysicsWorld::Instance().impl(); }

}  // namespace talon::detail
