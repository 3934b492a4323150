/*
 * Forwards the engine's step and frame-end calls to the Bullet world behind impl_, and tracks
 * which instance is current.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/WorldImpl.h"

namespace talon {

namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>()) {
    if (!current) current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Cleared before impl_ goes, so Current() gives null to code that runs during the teardown.
    if (current == this) current = nullptr;
    impl_.reset();
}

PhysicsWorld& PhysicsWorld::Instance() {
    // The constructor sets `current`, so the pointer is valid on the next line.
    if (!current) Engine::Get().AddSystem(std::make_shared<PhysicsWorld>());
    return *current;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::PhysicsStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::EndFrame() { impl_->FreeRemoved(); }

int PhysicsWorld::subSteps() const { return impl_->subSteps; }
// Counts below 1 become 1.
void PhysicsWorld::setSubSteps(int n) { impl_->subSteps = n < 1 ? 1 : n; }
void PhysicsWorld::setSolverIterations(int n) { impl_->world().getSolverInfo().m_numIterations = n < 1 ? 1 : n; }
void PhysicsWorld::Flush() { impl_->Flush(); }
int PhysicsWorld::bodyCount() const { return impl_->objectsInWorld(); }
int PhysicsWorld::stepCount() const { return impl_->stepCount(); }
int PhysicsWorld::heldObjectCount() const { return impl_->heldObjectCount(); }

}  // namespace talon
