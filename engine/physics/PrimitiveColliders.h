// The simple convex shapes: box, sphere and capsule, sized in the object's space and
// scaled with it.
#pragma once

#include "engine/physics/Collider.h"

namespace talon {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 value);
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    Vector3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float value);
    // Scaled by the largest scale axis, so it stays a sphere.
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float value);
    // End to end, caps included.
    float height() const { return height_; }
    void setHeight(float value);
    // Long axis: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int value);
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace talon
