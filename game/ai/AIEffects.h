// The effects an AI car leaves behind (blown up, or hit on the wrong-way road): a copy of
// an effect resource where the car is, its bursts fired at once, cleared away later.
#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace AIEffects {

inline constexpr float kRise = 2.0f;      // above the car
inline constexpr float kLifetime = 4.0f;  // seconds before the copy is removed

void Burst(const std::string& resource, const talon::Vector3& carPosition, const talon::Quaternion& carRotation);

}  // namespace AIEffects
