// The physics engine system: one Bullet world for the scene, stepped once per fixed step
// after FixedUpdate. Before the step it takes over what the game moved (teleports,
// kinematic targets, scenery); after it, it writes the bodies' poses back and delivers
// trigger and collision events to both sides.
#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace talon {

namespace detail {
class WorldImpl;
}

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine, created and registered on first use.
    static PhysicsWorld& Instance();
    // nullptr when there is none (nothing physical exists).
    static PhysicsWorld* Current();

    int order() const override { return -100; }
    void PhysicsStep(float dt) override;
    // What was removed during the frame is freed at its end, stepped or not.
    void EndFrame() override;

    // Bullet sub-steps per fixed step (stiffer springs, faster bodies).
    int subSteps() const;
    void setSubSteps(int n);
    // Solver passes per sub-step: more keep long joint chains tighter.
    void setSolverIterations(int n);

    // Applies pending changes (new or removed colliders and bodies, joints) now.
    void Flush();

    // Counters for benchmarks and tests.
    int bodyCount() const;
    int stepCount() const;
    // Physics objects held, including removed ones not yet freed.
    int heldObjectCount() const;

    detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace talon
