/*
 * Gives the four response curves a neutral starting shape, which the registered fields can then
 * replace.
 */
#include "game/vehicle/ControlSettings.h"

#include "engine/core/Registry.h"

// An input of 0.3 comes out as 0.3.
talon::AnimationCurve ControlSettings::Identity() { return talon::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }

// Filling every curve here means one that is never set still passes its input through unchanged.
ControlSettings::ControlSettings()
    : TURN_CURVE_STICK(Identity()), TURN_CURVE_WHEEL(Identity()), TURN_CURVE_TILT(Identity()), FORWARD_CURVE(Identity()) {}

TALON_REGISTER(ControlSettings, talon::TypeBuilder<ControlSettings>("ControlSettings")
                                    .field("TURN_CURVE_STICK", &ControlSettings::TURN_CURVE_STICK)
                                    .field("TURN_CURVE_WHEEL", &ControlSettings::TURN_CURVE_WHEEL)
                                    .field("TURN_CURVE_TILT", &ControlSettings::TURN_CURVE_TILT)
                                    .field("FORWARD_CURVE", &ControlSettings::FORWARD_CURVE));
