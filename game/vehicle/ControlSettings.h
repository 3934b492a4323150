// The designer's four response curves (input magnitude 0..1 to command magnitude), held
// on "Main Camera" and copied by the player's command layer at start.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

class ControlSettings : public talon::Component {
public:
    ControlSettings();

    talon::AnimationCurve TURN_CURVE_STICK;
    talon::AnimationCurve TURN_CURVE_WHEEL;
    talon::AnimationCurve TURN_CURVE_TILT;
    talon::AnimationCurve FORWARD_CURVE;

    // Straight lines from (0, 0) to (1, 1): a response curve that changes nothing.
    static talon::AnimationCurve Identity();
};
