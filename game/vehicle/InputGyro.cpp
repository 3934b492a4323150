#include "game/vehicle/InputGyro.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

void InputGyro::UpdateMe() {
    pitchReal = 90.0f * talon::Input::acceleration().x;
    // A zero or negative limit in the scene would divide by zero; such a device does not steer.
    pitch = maxPitch > 0.0f ? talon::Clamp(pitchReal, -maxPitch, maxPitch) / maxPitch : 0.0f;
}

TALON_REGISTER(InputGyro, talon::TypeBuilder<InputGyro>("InputGyro")
                              .field("pitchReal", &InputGyro::pitchReal)
                              .field("pitch", &InputGyro::pitch)
                              .field("maxPitch", &InputGyro::maxPitch)
                              .method("UpdateMe", &InputGyro::UpdateMe));
