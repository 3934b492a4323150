// The command record of a vehicle, player or computer-driven: steer, motor, brake and
// handbrake inputs and the forward speed limit, read by the vehicle physics every step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace talon {
class WheeledVehicle;
}

class CarControl : public talon::Component {
public:
    talon::Ref<talon::GameObject> CenterOfMass;  // editor data
    float maxSpeed = 0.0f;
    float steerInput = 0.0f;      // -1 full left .. +1 full right
    float motorInput = 0.0f;      // -1 full reverse .. +1 full forward
    float handbrakeInput = 0.0f;  // 0 .. 1
    float brakeInput = 0.0f;      // 0 .. 1
    bool cantControl = false;
    bool AICar = false;
    talon::Ref<talon::WheeledVehicle> car;

protected:
    void Awake() override;
};
