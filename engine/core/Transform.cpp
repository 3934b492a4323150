/*
 * Keeps each object's pose relative to its parent and works out world values on request by walking
 * up the parent chain. World setters convert into the parent's space and end in the local setters,
 * which store the value and call touched. Parent and child links are kept on both sides, so
 * SetParent and detachFromParent change them together and raise the shared hierarchy generation.
 * Nothing computed for the world is stored here, so a moved parent shows in its children at once.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace talon {

Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Normalized on each store, so rounding errors from repeated Rotate calls do not build up into
    // a rotation that also scales.
    localRotation_ = glm::normalize(q);
    touched();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    touched();
}
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Euler(degrees)); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

// Multiplies axis by axis and ignores rotation, so it cannot express the skew of a rotated child
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vector3& p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. With the
    // parent turned 90 degrees about an axis and a target of 120 about the same axis, the local
    // turn is 30.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const Vector3& degrees) { setRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::forward() const { return Forward(rotation()); }
Vector3 Transform::right() const { return Right(rotation()); }
Vector3 Transform::up() const { return Up(rotation()); }

Matrix4 Transform::localToWorldMatrix() const {
    // Read from right to left: scale, then rotate, then move, the same order as TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, outermost parent first, then move, rotation and scale.
// An axis with scale 0 has lost its coordinate, so 0 is returned for it instead of dividing by
// zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const {
    // Subtracting the transformed origin cancels the translation and leaves rotation and scale;
    // TransformDirection applies rotation only.
    return TransformPoint(v) - TransformPoint(Vector3(0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion r = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * r);
    else setRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = AngleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(LookRotation(direction, worldUp));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    ++GameObject::hierarchyGeneration_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose is taken before the links change, because afterwards these calls would go
    // through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    ++GameObject::hierarchyGeneration_;
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // Under a parent scale of 4, a world scale of 2 becomes a local 0.5. Where the parent's
        // scale is 0 no local value can restore it, so the world value is stored as it is.
        auto safeDiv = [](float v, float s) { return s == 0.0f ? v : v / s; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    touched();
    if (gameObject() && gameObject()->scene()) gameObject()->scene()->RefreshActivation(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Empty segments are skipped, so "a//b" equals "a/b". Each step takes the first child with the
// name that is not marked for destruction and never goes back: if that child lacks the next
// segment, a later sibling of the same name is not tried. An empty path gives null, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (!child->gameObject()->destroyRequested() && child->gameObject()->name() == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which SetParent's cycle test can rely on.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index means the place among the others: with three
    // siblings, 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace talon
