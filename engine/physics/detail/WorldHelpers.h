// Small helpers the world's source files share: poses without scale, drag conversion.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon::detail {

template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The world pose of a transform without its scale, which Bullet keeps in the shapes.
inline btTransform worldPose(const Transform* t) { return ToBt(t->position(), t->rotation()); }

inline Vector3 absScale(const Transform* t) { return glm::abs(t->lossyScale()); }

inline int depthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Unity-style drag (velocity scaled by 1 / (1 + drag * dt) each step) as Bullet's damping
// (velocity scaled by (1 - damping) ^ dt), so authored drag values keep their feel.
inline btScalar dampingFromDrag(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace talon::detail
