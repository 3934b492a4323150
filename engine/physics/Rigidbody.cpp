/*
 * Keeps the settings and state of a simulated body and passes them on to its Bullet body through
 * the physics world. OnEnable and OnDisable announce the body to the world, and the state methods
 * fetch the Bullet body through ensureBuilt; when that gives null they fall back on the initial
 * values or the transform. Continuous forces and kinematic moves are only gathered in members
 * here, while impulses and velocity changes act on the Bullet body at once. Most setters store
 * first and notify the world afterwards, so the world reads the new value.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

using detail::FromBt;
using detail::ToBt;

// The world may already be gone at this point, so it is looked up with CurrentWorld rather than
// EnsureWorld, which OnEnable uses.
Rigidbody::~Rigidbody() {
    if (registered_)
        if (auto* w = detail::CurrentWorld()) w->BodyDisabled(this);
}

void Rigidbody::OnEnable() { detail::EnsureWorld().BodyEnabled(this); }

void Rigidbody::OnDisable() {
    if (auto* w = detail::CurrentWorld()) w->BodyDisabled(this);
}

// Gives null while the body is not registered or no world exists. Callers have to handle that
// case, and fetch the object anew on each call instead of keeping the pointer.
detail::PhysObject* Rigidbody::ensureBuilt() const {
    if (!registered_) return nullptr;
    auto* w = detail::CurrentWorld();
    return w ? w->BodyObject(this) : nullptr;
}

void Rigidbody::settingsChanged() {
    // Without a built object there is nothing to update yet; the value already sits in its member.
    if (!registered_ || !object_) return;
    if (auto* w = detail::CurrentWorld()) w->BodyChanged(this);
}

// ---- settings ---------------------------------------------------------------------------

void Rigidbody::setMass(float value) {
    // The floor keeps the mass above zero, because AddForce divides impulses by it.
    mass_ = std::max(value, 1e-4f);
    settingsChanged();
}
void Rigidbody::setDrag(float value) {
    drag_ = std::max(value, 0.0f);
    settingsChanged();
}
void Rigidbody::setAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    settingsChanged();
}
void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    settingsChanged();
}
void Rigidbody::setIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // A target queued by MovePosition or MoveRotation belongs to the kinematic mode, so a switch
    // in either direction drops it.
    hasMovePosition_ = hasMoveRotation_ = false;
    settingsChanged();
}
void Rigidbody::setConstraints(int flags) {
    // Bits outside FreezeAll are masked off, so unknown flags are never stored.
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    settingsChanged();
}
bool Rigidbody::freezeRotation() const {
    // True only when every rotation bit is set; a body frozen about a single axis reads false.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}
void Rigidbody::setFreezeRotation(bool value) {
    // Touches only the rotation bits, so frozen position axes survive in both directions.
    setConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}
void Rigidbody::setCenterOfMass(Vector3 value) {
    centerOfMass_ = value;
    // Moving the centre shifts the body's origin against the object's, so this reports a reshape
    // instead of a plain settings change.
    if (registered_ && object_)
        if (auto* w = detail::CurrentWorld()) w->BodyReshaped(this);
}
void Rigidbody::setContinuousCollision(bool value) {
    continuous_ = value;
    settingsChanged();
}
void Rigidbody::setMaxAngularVelocity(float value) { maxAngularVelocity_ = std::max(value, 0.0f); }
void Rigidbody::setCanSleep(bool value) {
    canSleep_ = value;
    settingsChanged();
}

// ---- state ------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    detail::PhysObject* o = ensureBuilt();
    return o ? FromBt(o->body->getLinearVelocity()) : initialVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    detail::PhysObject* o = ensureBuilt();
    if (!o) {
        initialVelocity_ = v;
        return;
    }
    // Once the body is built, a kinematic one ignores velocities set from outside, as its motion
    // comes from its moves.
    if (isKinematic_) return;
    o->body->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so a new motion would have no
    // effect. A zero velocity leaves a sleeper asleep.
    if (v != Vector3(0.0f)) o->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    detail::PhysObject* o = ensureBuilt();
    return o ? FromBt(o->body->getAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    detail::PhysObject* o = ensureBuilt();
    if (!o) {
        initialAngularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    o->body->setAngularVelocity(ToBt(w));
    if (w != Vector3(0.0f)) o->body->activate(true);
}

Vector3 Rigidbody::position() const {
    detail::PhysObject* o = ensureBuilt();
    if (!o) return transform()->position();
    // Bullet's transform sits at the centre of mass, and the offset leads there from the object's
    // origin, so its inverse leads back. With an unrotated body at (0, 5, 0) and an offset of (0,
    // 1, 0) the object is at (0, 4, 0).
    return FromBt((o->body->getWorldTransform() * o->offset.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    detail::PhysObject* o = ensureBuilt();
    if (!o) return transform()->rotation();
    // The offset is not taken out here, so this equals the object's rotation only as long as the
    // offset carries no rotation of its own.
    return glm::normalize(FromBt(o->body->getWorldTransform().getRotation()));
}

void Rigidbody::setPosition(const Vector3& p) {
    // Only the position is passed; the null pointer marks the rotation as not given. An
    // unregistered body has just its transform to move.
    if (auto* w = detail::CurrentWorld(); w && registered_) w->TeleportBody(this, &p, nullptr);
    else transform()->setPosition(p);
}

void Rigidbody::setRotation(const Quaternion& q) {
    if (auto* w = detail::CurrentWorld(); w && registered_) w->TeleportBody(this, nullptr, &q);
    else transform()->setRotation(q);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    detail::PhysObject* o = ensureBuilt();
    return o ? FromBt(o->body->getCenterOfMassPosition()) : transform()->TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    detail::PhysObject* o = ensureBuilt();
    if (!o) return initialVelocity_;
    // Bullet wants the arm from the centre of mass in world axes and adds spin cross arm to the
    // linear velocity. A spin of (0, 2, 0) at arm (1, 0, 0) contributes (0, 0, -2).
    return FromBt(o->body->getVelocityInLocalPoint(ToBt(worldPoint) - o->body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!isKinematic_) {
        setPosition(p);
        return;
    }
    // Only the latest target counts: a second call before the step replaces the first.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!isKinematic_) {
        setRotation(q);
        return;
    }
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(q);
}

// ---- forces -----------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Stored as a force so that both modes share one sum: an acceleration of 10 on a mass
            // of 2 adds 20.
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 4 on a mass of 2 changes the velocity by 2, while a velocity change is
            // taken as it is.
            Vector3 dv = mode == ForceMode::Impulse ? force / mass_ : force;
            detail::PhysObject* o = ensureBuilt();
            if (!o) {
                initialVelocity_ += dv;
                return;
            }
            // The linear factor scales the change per axis, so an axis whose factor is 0 does not
            // pick up speed.
            o->body->setLinearVelocity(o->body->getLinearVelocity() + ToBt(dv) * o->body->getLinearFactor());
            o->body->activate(true);
            break;
        }
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from the torque, since turning it into one takes the inertia tensor and
            // not just the mass.
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            detail::PhysObject* o = ensureBuilt();
            if (!o) {
                // An angular impulse needs the inertia of a built body, so before that only a
                // velocity change can be kept.
                if (mode == ForceMode::VelocityChange) initialAngularVelocity_ += torque;
                return;
            }
            btRigidBody& body = *o->body;
            if (mode == ForceMode::Impulse) body.applyTorqueImpulse(ToBt(torque));
            else body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque) * body.getAngularFactor());
            body.activate(true);
            break;
        }
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    // The mass-free modes act as the force this body's mass would need.
    bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // With mass 2, a velocity change of 3 becomes an impulse of 6, which AddForce divides by the
    // mass to get 3 again. The torque below is computed from the same scaled value, so push and
    // spin match.
    Vector3 f = massFree ? force * mass_ : force;
    ForceMode m = (mode == ForceMode::Force || mode == ForceMode::Acceleration) ? ForceMode::Force : ForceMode::Impulse;
    // Measured from the centre of mass, so a force through that point adds no spin.
    Vector3 arm = worldPoint - worldCenterOfMass();
    AddForce(f, m);
    AddTorque(glm::cross(arm, f), m);
}

bool Rigidbody::IsSleeping() const {
    detail::PhysObject* o = ensureBuilt();
    return o && !isKinematic_ && o->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (detail::PhysObject* o = ensureBuilt()) o->body->activate(true);
}

void Rigidbody::Sleep() {
    detail::PhysObject* o = ensureBuilt();
    if (!o || isKinematic_) return;
    o->body->setLinearVelocity(btVector3(0, 0, 0));
    o->body->setAngularVelocity(btVector3(0, 0, 0));
    // A body that may not sleep is brought to rest but stays active.
    if (canSleep_) o->body->setActivationState(ISLAND_SLEEPING);
}

TALON_REGISTER(Rigidbody, TypeBuilder<Rigidbody>("Rigidbody")
                              .property("mass", &Rigidbody::mass, &Rigidbody::setMass)
                              .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
                              .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
                              .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
                              .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
                              .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
                              .property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation)
                              .property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass)
                              .property("continuousCollision", &Rigidbody::continuousCollision,
                                        &Rigidbody::setContinuousCollision)
                              .property("maxAngularVelocity", &Rigidbody::maxAngularVelocity,
                                        &Rigidbody::setMaxAngularVelocity)
                              .property("velocity", &Rigidbody::velocityField, &Rigidbody::setVelocityField));

}  // namespace talon
