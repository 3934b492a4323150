/*
 * Links a collider's lifetime and settings to the physics world. Enabling registers it, creating
 * the world if need be; disabling and destruction use only a world that still exists. Setters
 * store their value first, then report through ShapeChanged, which does nothing while the collider
 * is unregistered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

namespace {
uint64_t lastColliderId = 0;
}

// Incremented before use, so ids start at 1.
Collider::Collider() : id_(++lastColliderId) {}

Collider::~Collider() {
    if (registered_)
        if (auto* w = detail::CurrentWorld()) w->ColliderDisabled(this);
}

void Collider::OnEnable() { detail::EnsureWorld().ColliderEnabled(this); }

void Collider::OnDisable() {
    if (auto* w = detail::CurrentWorld()) w->ColliderDisabled(this);
}

void Collider::ShapeChanged() {
    if (registered_)
        if (auto* w = detail::CurrentWorld()) w->ColliderChanged(this);
}

void Collider::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::setCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void Collider::setFriction(float value) {
    friction_ = value;
    ShapeChanged();
}

void Collider::setBounciness(float value) {
    bounciness_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (owner_) return owner_;
    if (object_ && object_->rigidbody) return object_->rigidbody;
    // Not built yet: the body it will join.
    if (!registered_) return nullptr;
    // Starts at the collider's own transform, so a live body there wins over one on a parent;
    // bodies no longer alive are passed over.
    for (Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isAlive()) return rb;
    return nullptr;
}

int Collider::layer() const { return gameObject()->layer(); }

}  // namespace talon
