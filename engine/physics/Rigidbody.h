// A simulated body: the colliders on its object and below it (down to the next body) move
// with it. Dynamic bodies own their world pose; writing their transform teleports them.
// Kinematic bodies follow their transform (and parent) or MovePosition/MoveRotation.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace talon {

namespace detail {
class WorldImpl;
struct PhysObject;
}  // namespace detail

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // ---- settings ----
    float mass() const { return mass_; }
    void setMass(float value);
    float drag() const { return drag_; }
    void setDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    // Switchable at run time; a body made dynamic starts from rest.
    void setIsKinematic(bool value);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);
    bool freezeRotation() const;
    void setFreezeRotation(bool value);
    // In the object's space; the body turns about this point and the wheels of a vehicle
    // push against it. Defaults to the object's origin.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vector3 value);
    // Swept collision against fast motion (vehicles at speed).
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool value);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float value);
    // A body that may never sleep (a driven vehicle) stays simulated while at rest.
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool value);

    // ---- state ----
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body and its object now, as a teleport.
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    // Kinematic moves reached at the next step, pushing what is in the way. On a dynamic
    // body they teleport.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    // ---- forces (ignored while kinematic) ----
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Registration glue.
    Vector3 velocityField() const { return velocity(); }
    void setVelocityField(Vector3 v) { setVelocity(v); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    detail::PhysObject* ensureBuilt() const;
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_{0.0f};
    bool continuous_ = false;
    float maxAngularVelocity_ = 7.0f;
    bool canSleep_ = true;

    // Values given before the body exists, handed over when it is built.
    Vector3 initialVelocity_{0.0f};
    Vector3 initialAngularVelocity_{0.0f};

    // Accumulated over the coming step (world space); cleared after it.
    Vector3 pendingForce_{0.0f};
    Vector3 pendingTorque_{0.0f};
    Vector3 pendingAngularAcceleration_{0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_{0.0f};
    Quaternion moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    bool registered_ = false;
    detail::PhysObject* object_ = nullptr;
};

}  // namespace talon
