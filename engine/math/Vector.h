// Vector, quaternion and matrix types of the engine: GLM underneath, with the engine's
// conventions (y up, +z forward, +x right, yaw clockwise seen from above).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace talon {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Named directions, so code reads "Vector3Up" rather than a bare (0, 1, 0).
inline constexpr Vector3 Vector3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3Back{0.0f, 0.0f, -1.0f};
inline constexpr Vector2 Vector2Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2One{1.0f, 1.0f};

// GLM's constructor order is (w, x, y, z).
inline constexpr Quaternion QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace talon
