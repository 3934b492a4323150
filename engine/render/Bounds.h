// Axis-aligned boxes and view frustums: what culling tests objects against.
#pragma once

#include <array>

#include "engine/math/Vector.h"

namespace talon {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    bool valid = false;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    Vector3 size() const { return max - min; }
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    // The box around this one after a transform (for world bounds of a mesh).
    Bounds Transformed(const Matrix4& m) const;
    bool Contains(const Vector3& p) const;
};

// Six planes (left, right, bottom, top, near, far), normals pointing inside.
class Frustum {
public:
    Frustum() = default;
    // From a GL-style view-projection matrix.
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const Bounds& box) const;
    bool ContainsSphere(const Vector3& center, float radius) const;

private:
    std::array<Vector4, 6> planes_{};
};

}  // namespace talon
