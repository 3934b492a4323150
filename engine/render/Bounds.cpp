/*
 * Grows, transforms and queries axis-aligned boxes, and tests boxes and spheres against six planes
 * taken from a matrix. A box holds no volume until its first point makes it valid. The frustum
 * tests reject only what lies wholly behind one plane, so an object just outside a corner can
 * still pass.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace talon {

void Bounds::Encapsulate(const Vector3& p) {
    if (!valid) {
        min = max = p;
        valid = true;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    if (!b.valid) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    if (!valid) return *this;
    // Arvo's method: the new centre plus the absolute matrix applied to the extents.
    Vector3 c = Vector3(m * Vector4(center(), 1.0f));
    Vector3 e = extents();
    Vector3 ne(0.0f);
    // glm indexes by column first. Half sizes (2, 1, 0) turned 90 degrees about z come out as (1,
    // 2, 0).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) ne[row] += std::fabs(m[col][row]) * e[col];
    Bounds out;
    out.min = c - ne;
    out.max = c + ne;
    out.valid = true;
    return out;
}

bool Bounds::Contains(const Vector3& p) const {
    return valid && p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

Frustum::Frustum(const Matrix4& m) {
    // Gribb-Hartmann: rows of the combined matrix.
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes_[0] = row(3) + row(0);
    planes_[1] = row(3) - row(0);
    planes_[2] = row(3) + row(1);
    planes_[3] = row(3) - row(1);
    planes_[4] = row(3) + row(2);
    planes_[5] = row(3) - row(2);
    for (auto& p : planes_) {
        float len = glm::length(Vector3(p));
        // Unit normals turn the plane value into a distance, which ContainsSphere compares with
        // the radius.
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    // A box with no known extent is kept rather than culled.
    if (!box.valid) return true;
    for (const auto& p : planes_) {
        // The box corner furthest along the plane normal.
        Vector3 v(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
        if (glm::dot(Vector3(p), v) + p.w < 0) return false;
    }
    return true;
}

// Also true for a sphere that only partly reaches inside.
bool Frustum::ContainsSphere(const Vector3& center, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace talon
