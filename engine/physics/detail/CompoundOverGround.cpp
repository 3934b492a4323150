#include "engine/physics/detail/CompoundOverGround.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <new>

namespace talon::detail {

namespace {

// Bullet's compound pair walks every child shape against the ground each step: their bounds,
// a triangle walk each, their contact manifolds refreshed. When the whole body is clear of the
// ground under it, no child has contacts to keep, every child already has its algorithm and
// stays within the ground's bounds, that walk changes nothing and finds nothing: it is skipped.
class CompoundOverGround : public btCompoundCollisionAlgorithm {
public:
    using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override {
        if (resultOut->m_closestPointDistanceThreshold == 0.0f && nothingToDo(body0Wrap, body1Wrap)) return;
        btCompoundCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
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
    bool nothingToDo(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap) {
        const btCollisionObjectWrapper* bodyWrap = m_isSwapped ? body1Wrap : body0Wrap;
        const btCollisionObjectWrapper* groundWrap = m_isSwapped ? body0Wrap : body1Wrap;
        const auto* compound = static_cast<const btCompoundShape*>(bodyWrap->getCollisionShape());
        if (compound->getUpdateRevision() != m_compoundShapeRevision) return false;
        if (m_childCollisionAlgorithms.size() != compound->getNumChildShapes()) return false;
        for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i) {
            btCollisionAlgorithm* child = m_childCollisionAlgorithms[i];
            if (!child) return false;  // Bullet would make it now
            thread_local btManifoldArray manifolds;
            manifolds.resize(0);
            child->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m)
                if (manifolds[m]->getNumContacts() > 0) return false;
        }
        // Every child's bounds lie within the body's; with those well inside the ground's, no
        // child's algorithm is let go.
        const btCollisionShape* ground = groundWrap->getCollisionShape();
        btVector3 bodyMin, bodyMax, groundMin, groundMax;
        compound->getAabb(bodyWrap->getWorldTransform(), bodyMin, bodyMax);
        ground->getAabb(groundWrap->getWorldTransform(), groundMin, groundMax);
        const btVector3 slack(0.1f, 0.1f, 0.1f);
        groundMin += slack;
        groundMax -= slack;
        if (!(bodyMin.x() > groundMin.x() && bodyMin.y() > groundMin.y() && bodyMin.z() > groundMin.z() &&
              bodyMax.x() < groundMax.x() && bodyMax.y() < groundMax.y() && bodyMax.z() < groundMax.z()))
            return false;
        // The bounds each child's triangle walk would use (its own, in the ground's space, grown by
        // the ground's margin) all lie within these.
        btVector3 lo, hi;
        compound->getAabb(groundWrap->getWorldTransform().inverse() * bodyWrap->getWorldTransform(), lo, hi);
        const btScalar grow = ground->getMargin() + 0.1f;
        lo -= btVector3(grow, grow, grow);
        hi += btVector3(grow, grow, grow);
        return !GroundMayReach(*ground, lo, hi);
    }
};

// Made in Bullet's pool of pair algorithms, whose slots fit its own compound algorithm.
static_assert(sizeof(CompoundOverGround) == sizeof(btCompoundCollisionAlgorithm));

}  // namespace

void UseCompoundOverGround(btCollisionDispatcher& dispatcher) {
    static CompoundOverGround::CreateFunc direct;
    static CompoundOverGround::CreateFunc swapped;
    swapped.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &direct);
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &swapped);
}

}  // namespace talon::detail
