// Steering by tilting the device: the accelerometer's sideways reading as a steering value,
// full lock at maxPitch degrees, level being straight (there is no calibration).
#pragma once

#include "engine/core/Component.h"

class InputGyro : public talon::Component {
public:
    float pitchReal = 0.0f;  // degrees, about +-90 with the device standing on an edge
    float pitch = 0.0f;      // -1 .. +1, the steering value
    float maxPitch = 35.0f;  // degrees of tilt for full lock

    void UpdateMe();
};
