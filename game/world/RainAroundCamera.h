// Keeps a rain emitter above and a little ahead of the main camera, so that rain falls
// wherever the player drives; the emitter keeps pointing down whatever the camera does.
#pragma once

#include "engine/core/Component.h"

class RainAroundCamera : public talon::Component {
public:
    float height = 14.0f;  // above the camera
    float ahead = 10.0f;   // along the camera's level heading: drops are born where it goes

protected:
    void LateUpdate() override;
};
