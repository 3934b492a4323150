// Inside the physics system: the Bullet world and the bookkeeping that ties Bullet's
// collision objects to colliders, bodies and transforms. Only physics sources include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace talon {

class Collider;
class Rigidbody;
class Transform;
class Joint;

namespace detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Something that acts on the world around each step (vehicles, ropes).
class StepParticipant {
public:
    virtual ~StepParticipant() = default;
    virtual void BeforeStep(float) {}
    virtual void AfterStep(float) {}
    // The world is going away: drop every Bullet object that refers to it.
    virtual void WorldGone() {}
};

// Something built on a body (a vehicle): told when the game teleports it (wheel contacts
// must start over) and before the body goes away.
class BodyListener {
public:
    virtual ~BodyListener() = default;
    virtual void OnTeleported() = 0;
    virtual void OnBodyGone() = 0;
};

enum class ObjectKind { Body, Scenery, Trigger };

// One Bullet collision object and what it stands for.
struct PhysObject {
    ObjectKind kind = ObjectKind::Scenery;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound
    // Body: compound child index -> collider; Scenery/Trigger: the one collider.
    std::vector<Collider*> colliders;
    Rigidbody* rigidbody = nullptr;  // Body: its owner; Trigger: the body it rides with
    Transform* transform = nullptr;  // where the pose comes from
    btTransform offset = btTransform::getIdentity();  // object frame -> Bullet frame
    uint64_t seenOwnWrites = 0;       // the transform's write count after our own last write
    uint64_t seenChainVersion = 0;    // summed write counts of it and its parents
    uint64_t seenParentVersion = 0;
    int layers = 0;        // bits of its colliders' layers
    int collidesWith = 0;  // bits of the layers they collide with
    bool inWorld = false;
    bool broadphaseOnly = false;  // in the world: scenery in Bullet's broadphase alone
    bool dynamic() const;  // a body that is not kinematic
    // Velocities before the step, for impact speeds.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    btVector3 preCenter{0, 0, 0};
    std::vector<Joint*> joints;
    BodyListener* bodyListener = nullptr;
    bool removed = false;  // out of the world, freed at the next compaction

    Collider* colliderAt(int childIndex) const;
    bool hasTrigger() const;
};

uint64_t ChainVersion(const Transform* t);
// Two colliders' ids, smaller first.
std::pair<uint64_t, uint64_t> PairKey(const Collider* a, const Collider* b);

// Which pairs the broadphase hands on: the layer matrix, ignored pairs, one body's own
// parts, and the rule that something must have a body for anything to happen.
struct PairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    std::set<std::pair<uint64_t, uint64_t>> ignored;  // collider ids, smaller first
    bool ignores(const PhysObject& a, const PhysObject& b) const;
};

// Trigger and contact pairs from one step to the next.
class ContactTracker {
public:
    void Collect(btCollisionDispatcher& dispatcher);
    void Deliver();
    // A collider left the world: forget its pairs without exit events.
    void Forget(const Collider* collider);
    void Clear();
    size_t pairCount() const { return previous_.size(); }

private:
    struct Pair {
        uint64_t keyA = 0, keyB = 0;  // collider ids, smaller first
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Vector3 relativeVelocity{0.0f};  // a's minus b's
        std::vector<ContactPoint> contacts;  // normals toward a
        bool operator<(const Pair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    };
    enum class Phase { Enter, Stay, Exit };
    void deliverPair(const Pair& pair, Phase phase);
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    void Step(float dt);
    void Flush();

    // ---- registration (from component hooks) ----
    void ColliderEnabled(Collider* c);
    void ColliderDisabled(Collider* c);
    void ColliderChanged(Collider* c);
    void BodyEnabled(Rigidbody* rb);
    void BodyDisabled(Rigidbody* rb);
    void BodyChanged(Rigidbody* rb);   // mass, kinematic, constraints ...
    void BodyReshaped(Rigidbody* rb);  // centre of mass: the parts move
    void JointChanged(Joint* j);
    void JointRemoved(Joint* j);
    void AddParticipant(StepParticipant* p);
    void RemoveParticipant(StepParticipant* p);

    PhysObject* BodyObject(const Rigidbody* rb);
    // Moves a body (and its transform) now.
    void TeleportBody(Rigidbody* rb, const Vector3* position, const Quaternion* rotation);
    void ApplyBodySettings(PhysObject& o);
    void RebuildCollisionMasks();
    void SetIgnored(Collider* a, Collider* b, bool ignore);
    void GravityChanged();

    btDiscreteDynamicsWorld& world() { return *world_; }
    PairFilter& filter() { return filter_; }
    uint64_t NextColliderId() { return ++lastColliderId_; }
    int stepCount() const { return steps_; }
    // Objects held, removed ones not yet freed among them.
    int heldObjectCount() const { return static_cast<int>(objects_.size()); }
    // Objects in the world (scenery among them, which Bullet's own list leaves out).
    int objectsInWorld() const;
    // Frees the removed objects now (between steps): a world whose time stands still (a
    // paused game) would otherwise keep every unloaded scene's shapes.
    void FreeRemoved();
    int subSteps = 1;
    bool stepping() const { return stepping_; }

private:
    // `prebuilt`: its shape, built already (see prebuildShapes); else built here.
    void attachCollider(Collider* c, std::unique_ptr<btCollisionShape> prebuilt = nullptr);
    std::vector<std::unique_ptr<btCollisionShape>> prebuildShapes(const std::vector<Collider*>& batch) const;
    void detachCollider(Collider* c);
    void rebuildBody(Rigidbody* rb);
    void createBody(Rigidbody* rb);
    void destroyBody(Rigidbody* rb);
    void destroyObject(PhysObject* o);
    void addToWorld(PhysObject& o);
    void removeFromWorld(PhysObject& o);
    void refreshLayers(PhysObject& o);
    void syncBeforeStep();
    void writeBackAfterStep();
    void applyPendingForces(float dt);
    void buildJoints();
    void releaseJointsOf(PhysObject& o);
    PhysObject* newObject(ObjectKind kind);
    // The objects by what each step does with them, rebuilt after objects come or go.
    struct ObjectLists {
        std::vector<PhysObject*> bodies;  // Body kind
        std::vector<PhysObject*> riders;  // triggers riding with a body
        std::vector<PhysObject*> still;   // scenery and free-standing triggers
    };
    const ObjectLists& lists();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;
    ContactTracker contacts_;

    std::vector<std::unique_ptr<PhysObject>> objects_;  // creation order
    ObjectLists lists_;
    bool listsDirty_ = true;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Joint*> dirtyJoints_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> bodies_;        // enabled, creation order
    std::vector<StepParticipant*> participants_;
    // Kept from step to step so that a step allocates nothing.
    std::vector<StepParticipant*> stepParticipants_;
    std::vector<std::pair<int, PhysObject*>> writeOrder_;
    uint64_t lastColliderId_ = 0;
    int steps_ = 0;
    bool stepping_ = false;
    bool flushing_ = false;
};

// The world, if one exists (nullptr after the engine dropped it).
WorldImpl* CurrentWorld();
WorldImpl& EnsureWorld();

}  // namespace detail
}  // namespace talon
