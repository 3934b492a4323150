// A 2D affine transform for screen drawing and hit tests: x' = a·x + c·y + tx,
// y' = b·x + d·y + ty. The GUI matrix and the retained hierarchy both reduce to one.
#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace talon::ui {

struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyLinear(const Vector2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ other: `other` applies first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // Length scale of the transform (1 for rotations and translations).
    float Scale() const { return std::sqrt(std::fabs(Determinant())); }
    // No rotation or shear: text can snap to whole pixels and clip rectangles stay exact.
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
    // A degenerate transform (a scale of zero) inverts to one that maps everything far away,
    // so nothing drawn flat is ever hit.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0.0f, 0.0f, 0.0f, 0.0f, 1e30f, 1e30f};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static Affine2 Translation(const Vector2& t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2 Scaling(const Vector2& s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Turns +x towards +y: clockwise on a y-down screen, anticlockwise on a y-up canvas.
    static Affine2 Rotation(float degrees) {
        float r = degrees * 0.017453292519943295f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }
    // The x/y part of a 4×4 matrix (z ignored), and back.
    static Affine2 FromMatrix(const Matrix4& m) { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }
    Matrix4 ToMatrix() const {
        Matrix4 m(1.0f);
        m[0][0] = a;
        m[0][1] = b;
        m[1][0] = c;
        m[1][1] = d;
        m[3][0] = tx;
        m[3][1] = ty;
        return m;
    }
};

}  // namespace talon::ui
