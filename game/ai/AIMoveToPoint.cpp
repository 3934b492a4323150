/*
 * Turns a goal point into throttle, steering and brake inputs for the CarControl on the same
 * object. The caller runs go once per frame; it measures bearing and distance, lets Steer work out
 * the commands and returns the distance, leaving the question of arrival to the caller. Stop
 * writes a braking set instead.
 */
#include "game/ai/AIMoveToPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/vehicle/CarControl.h"

namespace {
constexpr float kFullLockAngle = 45.0f;
constexpr float kStopSteer = 0.6f;
constexpr float kStopBrake = 0.6f;
}  // namespace

void AIMoveToPoint::Awake() {
    aiGame = transform();
    m_CarControl = GetComponent<CarControl>();
}

AIMoveToPoint::Commands AIMoveToPoint::Steer(float angleXZ, float forceTurn, float forceBreak) {
    Commands c;
    c.motor = 1.0f;
    // With forceTurn 1, 22.5 degrees gives 0.5, and 90 degrees gives 2, cut to 1. forceTurn must
    // not be negative, as clamp needs its lower bound first.
    c.steer = std::clamp(angleXZ / kFullLockAngle, -forceTurn, forceTurn);
    c.brake = std::fabs(angleXZ) > kFullLockAngle ? forceBreak : 0.0f;
    return c;
}

float AIMoveToPoint::go(const talon::Vector3& vGoal) {
    talon::Transform* self = aiGame ? aiGame.get() : transform();
    myParam2Point.calculParam(self->position(), vGoal, self->eulerAngles().y);
    // Without a CarControl nothing is driven, but the distance is still returned.
    if (CarControl* control = m_CarControl.get()) {
        const Commands c = Steer(myParam2Point.angleXZ, FORCE_TURN, FORCE_BREAK);
        control->motorInput = c.motor;
        control->steerInput = c.steer;
        control->brakeInput = c.brake;
    }
    return myParam2Point.distanceXZ;
}

void AIMoveToPoint::Stop() {
    CarControl* control = m_CarControl.get();
    if (!control) return;
    control->motorInput = 0.0f;
    // The wheel goes to a random side, so stopped cars do not all swerve the same way.
    control->steerInput = talon::Random::Range(0, 2) == 0 ? kStopSteer : -kStopSteer;
    control->brakeInput = kStopBrake;
}

TALON_REGISTER(AIMoveToPoint, talon::TypeBuilder<AIMoveToPoint>("AIMoveToPoint")
                                  .field("aiGame", &AIMoveToPoint::aiGame)
                                  .field("m_CarControl", &AIMoveToPoint::m_CarControl)
                                  .field("FORCE_BREAK", &AIMoveToPoint::FORCE_BREAK)
                                  .field("FORCE_TURN", &AIMoveToPoint::FORCE_TURN)
                                  .method("Stop", &AIMoveToPoint::Stop));
