// Where a target lies as seen from a mover: bearing relative to the mover's heading,
// elevation and distances. AI cars, the helicopter, animals, the hiker and the HUD's
// direction arrow all steer or point by it.
#pragma once

#include "engine/math/Vector.h"

class Param2Point {
public:
    float angleXZ = 0;          // degrees in (-180, 180], positive when the target is to the right
    float angleXY = 0;          // degrees, negative when the target is higher
    float distanceXZ = 0;       // horizontal distance
    float distanceY = 0;        // p2.y - p1.y
    talon::Vector3 vDiff{0.0f};  // p2 - p1

    // p1 is the mover, p2 the target, initAngle the mover's yaw in degrees (clockwise from +z
    // seen from above). A target straight above or below gives both angles 0.
    void calculParam(const talon::Vector3& p1, const talon::Vector3& p2, float initAngle);

    // The larger of the horizontal distance and the height difference.
    float maxDistance() const;
};
