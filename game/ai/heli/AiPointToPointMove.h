// The helicopter's autopilot: each call, from the bearing, height difference and distance
// to a goal and the braking distances of the current speeds, the stick commands to hold.
// Commands change only when needed, so each stick is full one way or released to coast
// and bleed off speed just in time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/core/Param2Point.h"

class AiMove;
class AiPhysique;

class AiPointToPointMove : public talon::Component {
public:
    static constexpr float minDistance = 2.0f;  // units: the vertical dead band
    static constexpr float minAngle = 2.0f;     // degrees: the heading dead band
    static constexpr float forwardCone = 70.0f; // degrees off the nose beyond which forward is left alone

    float distanceRotationForDcc = 0.0f, distanceTransForDcc = 0.0f, distanceAltitudeForDcc = 0.0f;
    talon::Ref<AiMove> aiMove;
    talon::Ref<AiPhysique> physiqueAi;
    talon::Ref<talon::Transform> aiHeli;  // "AI": the own object
    Param2Point myParam2Point;
    float tmpSign = 0.0f;

    // One step toward the goal; the larger of the horizontal distance and the height
    // difference to it.
    float go(const talon::Vector3& goal);

    // The distance a speed needs to bleed off at that rate; an infinite one when the rate
    // is zero (nothing stops it) and the speed is not.
    static float BrakingDistance(float speed, float attenuation);

protected:
    void Awake() override;

private:
    bool findCompanions();
};
