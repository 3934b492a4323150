// One wheel of a WheeledVehicle, on a child object of the chassis placed where the
// suspension is mounted (the wheel hangs straight below it, along the chassis' down).
// Its visual (the first child unless set) is moved to where the suspension puts the wheel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace talon {

class Transform;
namespace detail {
class VehicleRuntime;
}

class VehicleWheel : public Component {
public:
    float radius = 0.45f;
    float suspensionRestLength = 0.4f;  // mount to wheel centre with the spring unloaded
    bool steer = false;
    float steerFactor = 1.0f;  // -1 for wheels that steer the other way (rear steering)
    bool drive = true;
    bool brake = true;
    bool handbrake = false;
    Ref<Transform> visual;

    // ---- state after the last physics step ----
    bool isGrounded() const { return grounded_; }
    // Mount to wheel centre now.
    float suspensionLength() const { return suspensionLength_; }
    Vector3 contactPoint() const { return contactPoint_; }
    Vector3 contactNormal() const { return contactNormal_; }
    float steerAngle() const { return steerAngle_; }    // degrees, right positive
    float spinAngle() const { return spinDegrees_; }    // degrees rolled forward
    float skid() const { return skid_; }                // 0 gripping .. 1 sliding

protected:
    void Awake() override;

private:
    friend class detail::VehicleRuntime;
    bool grounded_ = false;
    float suspensionLength_ = 0.0f;
    Vector3 contactPoint_{0.0f};
    Vector3 contactNormal_{0.0f, 1.0f, 0.0f};
    float steerAngle_ = 0.0f;
    float spinDegrees_ = 0.0f;
    float skid_ = 0.0f;
    Quaternion visualRest_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace talon
