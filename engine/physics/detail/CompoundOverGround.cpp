#include "engine/physics/detail/CompoundOverGround.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <new>
#include <vector>

namespace talon::detail {

namespace {

// Stands in, for one step, for a child's algorithm that would find nothing and change nothing.
class IdleChild : public btCollisionAlgorithm {
public:
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray&) override {}
};

// Bullet's compound pair walks every child shape against the ground each step: their bounds,
// a triangle walk each, their contact manifolds refreshed. A child clear of the ground under it
// (no contacts kept, its algorithm already made, its bounds well inside the ground's so that
// Bullet keeps that algorithm) would find nothing and change nothing: it sits the step out.
// When every child does, the whole walk is skipped.
class CompoundOverGround : public btCompoundCollisionAlgorithm {
public:
    using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override {
        // One list per depth: a child that is itself a compound comes through here again.
        thread_local std::vector<btAlignedObjectArray<btCollisionAlgorithm*>> lists;
        thread_local size_t depth = 0;
        if (lists.size() <= depth) lists.resize(depth + 1);
        btAlignedObjectArray<btCollisionAlgorithm*>& resting = lists[depth];
        const bool closestPoints = resultOut->m_closestPointDistanceThreshold != 0.0f;
        const Plan plan = closestPoints ? Plan::Walk : planStep(body0Wrap, body1Wrap, resting);
        if (plan == Plan::Skip) return;
        static IdleChild idle;
        if (plan == Plan::WalkWithoutResting)
            for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i)
                if (resting[i]) m_childCollisionAlgorithms[i] = &idle;
        ++depth;
        btCompoundCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
        --depth;
        if (plan == Plan::WalkWithoutResting)
            for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i)
                if (resting[i]) m_childCollisionAlgorithms[i] = resting[i];
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundOverGround));
            return new (memory) CompoundOverGround(ci, body0Wrap, body1Wrap, m_swapped);
        }
    };

private:
    enum class Plan { Walk, WalkWithoutResting, Skip };

    // Marks in `resting` the algorithms of the children that sit this step out (null for the
    // others): Skip when no child has anything to do, Walk when none may rest.
    Plan planStep(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                  btAlignedObjectArray<btCollisionAlgorithm*>& resting) {
        const btCollisionObjectWrapper* bodyWrap = m_isSwapped ? body1Wrap : body0Wrap;
        const btCollisionObjectWrapper* groundWrap = m_isSwapped ? body0Wrap : body1Wrap;
        const auto* compound = static_cast<const btCompoundShape*>(bodyWrap->getCollisionShape());
        const int count = m_childCollisionAlgorithms.size();
        if (compound->getUpdateRevision() != m_compoundShapeRevision || count != compound->getNumChildShapes()) return Plan::Walk;
        resting.resize(count);
        const btCollisionShape* ground = groundWrap->getCollisionShape();
        btVector3 groundMin, groundMax;
        ground->getAabb(groundWrap->getWorldTransform(), groundMin, groundMax);
        const btVector3 slack(0.1f, 0.1f, 0.1f);
        const btTransform& bodyPose = bodyWrap->getWorldTransform();
        const btTransform inGround = groundWrap->getWorldTransform().inverse() * bodyPose;
        // The bounds a child's triangle walk would use (its own, in the ground's space, grown by
        // the ground's margin) lie within these.
        const btScalar grow = ground->getMargin() + 0.1f;
        const btVector3 margin(grow, grow, grow);
        // One look at the whole body first: its bounds hold every part's, so clear of the ground
        // and well inside its bounds, every part is; with none touching, there is nothing to do.
        btVector3 bodyLo, bodyHi;
        compound->getAabb(inGround, bodyLo, bodyHi);
        const bool bodyClear = !GroundMayReach(*ground, bodyLo - margin, bodyHi + margin);
        compound->getAabb(bodyPose, bodyLo, bodyHi);
        if (bodyClear && within(bodyLo, bodyHi, groundMin + slack, groundMax - slack)) {
            bool idle = true;
            for (int i = 0; i < count && idle; ++i) idle = m_childCollisionAlgorithms[i] && !touching(*m_childCollisionAlgorithms[i]);
            if (idle) return Plan::Skip;
        }
        int restingCount = 0;
        bool busy = false;
        for (int i = 0; i < count; ++i) {
            resting[i] = nullptr;
            const btCollisionShape* shape = compound->getChildShape(i);
            const btTransform& local = compound->getChildTransform(i);
            btVector3 lo, hi;
            shape->getAabb(bodyPose * local, lo, hi);
            btCollisionAlgorithm* child = m_childCollisionAlgorithms[i];
            if (!child) {
                // Bullet makes one for a child that reaches the ground's bounds; else it has nothing to do.
                busy = busy || TestAabbAgainstAabb2(lo, hi, groundMin - slack, groundMax + slack);
                continue;
            }
            // Well inside the ground's bounds, Bullet keeps the child's algorithm after the walk.
            const bool inside = within(lo, hi, groundMin + slack, groundMax - slack);
            shape->getAabb(inGround * local, lo, hi);
            if (!inside || touching(*child) || (!bodyClear && GroundMayReach(*ground, lo - margin, hi + margin))) {
                busy = true;
                continue;
            }
            resting[i] = child;
            ++restingCount;
        }
        if (!busy) return Plan::Skip;
        return restingCount > 0 ? Plan::WalkWithoutResting : Plan::Walk;
    }

    static bool within(const btVector3& lo, const btVector3& hi, const btVector3& boundsMin, const btVector3& boundsMax) {
        return lo.x() > boundsMin.x() && lo.y() > boundsMin.y() && lo.z() > boundsMin.z() && hi.x() < boundsMax.x() &&
               hi.y() < boundsMax.y() && hi.z() < boundsMax.z();
    }

    static bool touching(btCollisionAlgorithm& child) {
        thread_local btManifoldArray manifolds;
        manifolds.resize(0);
        child.getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m)
            if (manifolds[m]->getNumContacts() > 0) return true;
        return false;
    }

};

// Made in Bullet's pool of pair algorithms, whose slots fit its own compound algorithm.
static_assert(sizeof(CompoundOverGround) == sizeof(btCompoundCollisionAlgorithm));

}  // namespace

void UseCompoundOverGround(btCollisionDispatcher& dispatcher) {
    static CompoundOverGround::CreateFunc direct;
    static CompoundOverGround::CreateFunc swapped;
    swapped.m_swapped = true;
    for (int ground : {TERRAIN_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, ground, &direct);
        dispatcher.registerCollisionCreateFunc(ground, COMPOUND_SHAPE_PROXYTYPE, &swapped);
    }
}

}  // namespace talon::detail
