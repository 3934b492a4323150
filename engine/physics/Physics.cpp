/*
 * Answers rays, sphere sweeps and overlap tests against the current Bullet world, and keeps the
 * layer matrix and gravity. A query fetches the world through queryWorld, which flushes pending
 * changes, then runs a Bullet test with a callback that filters by QueryRules: first whole
 * objects, then the collider of the part that was hit. The matrix and gravity live in file-level
 * variables, so they can be set with no world present; changes are passed on to the current world
 * if there is one.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/CompoundOverGround.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

using detail::FromBt;
using detail::ObjectKind;
using detail::PhysObject;
using detail::ToBt;

namespace {

std::array<int, 32> defaultMatrix() {
    std::array<int, 32> m;
    m.fill(~0);
    return m;
}
// Row a, bit b tells whether layers a and b collide. The same fact is also in row b, bit a, and
// setLayerPair keeps the two equal.
std::array<int, 32> layerMatrix = defaultMatrix();
Vector3 gravityValue{0.0f, -9.81f, 0.0f};

// What a query accepts: colliders on the mask's layers, triggers only if asked.
struct QueryRules {
    int mask;
    bool triggers;

    // A coarse test on the whole object: one collider on an accepted layer lets it through. An
    // object with colliders on layers 0 and 8 passes a mask of 256 (layer 8 alone), and colliderOf
    // then turns down hits on its layer 0 part. Objects without a user pointer are left out.
    bool acceptsObject(const btCollisionObject* co) const {
        auto* o = static_cast<const PhysObject*>(co->getUserPointer());
        if (!o) return false;
        if (!triggers && o->kind == ObjectKind::Trigger) return false;
        for (const Collider* c : o->colliders)
            if (mask & (1 << c->layer())) return true;
        return false;
    }
    Collider* colliderOf(const btCollisionObject* co, int part) const {
        auto* o = static_cast<const PhysObject*>(co->getUserPointer());
        Collider* c = o ? o->colliderAt(part) : nullptr;
        return c && (mask & (1 << c->layer())) ? c : nullptr;
    }
};

bool hitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// For a compound Bullet puts the child's number in m_triangleIndex, for a mesh the triangle's;
// colliderAt turns it into a collider. -1 stands for a hit without such details.
int partOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryRules rules;
    Collider* collider = nullptr;
    ClosestRay(const btVector3& from, const btVector3& to, QueryRules r) : ClosestRayResultCallback(from, to), rules(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.acceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = rules.colliderOf(r.m_collisionObject, partOf(r.m_localShapeInfo));
        // Returning the fraction unchanged leaves the ray at its present length, so a part on a
        // refused layer does not hide a collider behind it.
        if (!c) return m_closestHitFraction;
        // Bullet reports only hits nearer than the closest so far, so the last collider stored
        // belongs to the hit the base class keeps.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct AllRay : btCollisionWorld::RayResultCallback {
    QueryRules rules;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    AllRay(const btVector3& f, const btVector3& t, QueryRules r) : rules(r), from(f), to(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.acceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = rules.colliderOf(r.m_collisionObject, partOf(r.m_localShapeInfo));
        if (!c) return 1.0f;
        m_collisionObject = r.m_collisionObject;
        RaycastHit hit;
        hit.collider = c;
        // Bullet may give the normal in the object's space; the object's rotation then brings it
        // into the world.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.normalized());
        // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray 40 long is a point 10
        // away.
        btVector3 p = from.lerp(to, r.m_hitFraction);
        hit.point = FromBt(p);
        hit.distance = (p - from).length();
        // Several parts of one compound can be crossed: keep one hit per collider.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
        if (same == hits.end()) hits.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
        return 1.0f;  // keep going: every hit counts
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    QueryRules rules;
    Collider* collider = nullptr;
    btVector3 sweptMin, sweptMax;  // round everything the swept shape passes through
    // Boxes both end points, then widens the box by `reach` on every side. A sweep from the origin
    // to (10, 0, 0) with a reach of 1 gives (-1, -1, -1) to (11, 1, 1).
    ClosestSweep(const btVector3& from, const btVector3& to, btScalar reach, QueryRules r)
        : ClosestConvexResultCallback(from, to), rules(r), sweptMin(from), sweptMax(from) {
        sweptMin.setMin(to);
        sweptMax.setMax(to);
        sweptMin -= btVector3(reach, reach, reach);
        sweptMax += btVector3(reach, reach, reach);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return rules.acceptsObject(co) && groundMayBeHit(*co);
    }
    // Ground (a heightfield, a scenery mesh) with no triangle where the shape passes is not
    // walked triangle by triangle.
    bool groundMayBeHit(const btCollisionObject& co) const {
        const btCollisionShape& shape = *co.getCollisionShape();
        if (!shape.isConcave()) return true;
        btVector3 lo, hi;
        btTransformAabb(sweptMin, sweptMax, 0.0f, co.getWorldTransform().inverse(), lo, hi);
        return detail::GroundMayReach(shape, lo, hi);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = rules.colliderOf(r.m_hitCollisionObject, partOf(r.m_localShapeInfo));
        // As with rays, a refused part must not shorten the sweep.
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    QueryRules rules;
    std::vector<Collider*> found;
    explicit Overlaps(QueryRules r) : rules(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.acceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int index1) override {
        // Bullet also reports points that are near but still apart; only a distance of 0 or less
        // counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        Collider* c = rules.colliderOf(other->getCollisionObject(), index1);
        // One collider can give many contact points, yet it is listed once.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Flushing first lets a query see colliders added, changed or removed since the last step. With no
// world it returns null and creates none, and the queries then report nothing.
detail::WorldImpl* queryWorld() {
    detail::WorldImpl* w = detail::CurrentWorld();
    if (w) w->Flush();
    return w;
}

// Guards glm::normalize against a zero direction, which would give NaN. The limit is on the
// squared length, so directions of about 1e-6 or shorter are refused. NaN input fails the
// comparisons and is refused too.
bool validRay(const Vector3& direction, float maxDistance) {
    return maxDistance > 0.0f && glm::dot(direction, direction) > 1e-12f;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    Rigidbody* rb = rigidbody();
    return rb ? rb->transform() : collider->transform();
}

float Collision::relativeSpeed() const { return glm::length(relativeVelocity); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl* w = queryWorld();
    if (!w || !validRay(direction, maxDistance)) return false;
    // An infinite distance is cut to kMaxQueryDistance, which keeps the end point finite. The
    // fraction Bullet returns is relative to this cut length, so `hit.distance` is worked out from
    // it and not from maxDistance.
    float length = std::min(maxDistance, kMaxQueryDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * length);
    ClosestRay cb(from, to, {layerMask, hitsTriggers(triggers)});
    w->world().rayTest(from, to, cb);
    // On a miss `hit` is left as the caller passed it.
    if (!cb.hasHit() || !cb.collider) return false;
    hit.collider = cb.collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl* w = queryWorld();
    if (!w || !validRay(direction, maxDistance)) return {};
    float length = std::min(maxDistance, kMaxQueryDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * length);
    AllRay cb(from, to, {layerMask, hitsTriggers(triggers)});
    w->world().rayTest(from, to, cb);
    // Bullet reports hits in no useful order. The stable sort puts the nearest first and keeps
    // equal distances in the order they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Equal end points give a distance of 0, which validRay turns into a miss. A segment longer
    // than kMaxQueryDistance is tested only up to that length.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl* w = queryWorld();
    if (!w || !validRay(direction, maxDistance) || radius <= 0.0f) return false;
    float length = std::min(maxDistance, kMaxQueryDistance);
    Vector3 dir = glm::normalize(direction);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    // The sphere's bounds reach its radius and margin out from its centre; a little more for rounding.
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), radius + sphere.getMargin() + 0.1f, {layerMask, hitsTriggers(triggers)});
    w->world().convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    hit.collider = cb.collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // How far the centre travelled, not how far away the touched point is: a sphere of radius 0.5
    // sent straight at a wall 10 away gives about 9.5.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    detail::WorldImpl* w = queryWorld();
    if (!w || radius <= 0.0f) return {};
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it and its shape can live on the stack for the
    // length of the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb({layerMask, hitsTriggers(triggers)});
    w->world().contactTest(&probe, cb);
    // Sorting by id makes the result independent of the order in which Bullet visits objects.
    std::sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    return cb.found;
}

namespace {
// One entry of the matrix, both ways; true if it changed.
bool setLayerPair(int a, int b, bool collide) {
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    const int before = layerMatrix[ua] & (1 << b);
    layerMatrix[ua] = collide ? layerMatrix[ua] | (1 << b) : layerMatrix[ua] & ~(1 << b);
    layerMatrix[ub] = collide ? layerMatrix[ub] | (1 << a) : layerMatrix[ub] & ~(1 << a);
    return before != (layerMatrix[ua] & (1 << b));
}

// Every object is taken out of the world and put back with its new masks: only when the
// matrix did change.
void matrixChanged() {
    if (auto* w = detail::CurrentWorld()) w->RebuildCollisionMasks();
}
}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    if (setLayerPair(layer1, layer2, !ignore)) matrixChanged();
}

void Physics::SetLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer > 31) return;
    bool changed = false;
    // The call stands on the right of |=, so it runs for every layer even after a change was
    // found, and the masks are rebuilt at most once. A mask of 5 for layer 2 keeps its pairs with
    // layers 0 and 2 and clears the other 30.
    for (int other = 0; other < 32; ++other) changed |= setLayerPair(layer, other, (mask & (1 << other)) != 0);
    if (changed) matrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range reads as not ignored here, while CollisionMaskOf gives it a mask that
    // collides with nothing.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !(layerMatrix[static_cast<size_t>(layer1)] & (1 << layer2));
}

int Physics::CollisionMaskOf(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return layerMatrix[static_cast<size_t>(layer)];
}

void Physics::ResetLayerCollisions() {
    layerMatrix = defaultMatrix();
    if (auto* w = detail::CurrentWorld()) w->RebuildCollisionMasks();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    // The pair is handed to the world and not kept in this file, so it goes through EnsureWorld
    // where the matrix and gravity settle for CurrentWorld.
    detail::EnsureWorld().SetIgnored(a, b, ignore);
}

Vector3 Physics::gravity() { return gravityValue; }

void Physics::setGravity(const Vector3& g) {
    // Stored before the world is told, since GravityChanged is not given the new value.
    gravityValue = g;
    if (auto* w = detail::CurrentWorld()) w->GravityChanged();
}

}  // namespace talon
