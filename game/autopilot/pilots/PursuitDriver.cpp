/*
 * Steers the truck at a moving point without a stored route. Each LateUpdate asks `aim` for a
 * point and a speed, turns the bearing and the speed gap into steering and throttle, and lets the
 * stuck timer override both before the commands go out.
 */
#include "game/autopilot/pilots/PursuitDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Param2Point.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PlayerMove.h"
#include "game/vehicle/PlayerMoveCommands.h"

namespace {
constexpr float kFullLock = 25.0f;       // degrees off for full steering
constexpr float kSharpTurn = 35.0f;      // beyond this the truck slows for the turn
constexpr float kTurnSpeed = 12.0f;      // m/s
constexpr float kSpeedGain = 0.35f;
constexpr float kStuckSpeed = 0.8f;
constexpr float kStuckAfter = 2.0f;
constexpr float kReverseSeconds = 1.5f;
}  // namespace

float PursuitDriver::SteerFor(float angle) { return std::clamp(angle / kFullLock, -1.0f, 1.0f); }

// Proportional, full from about 2.9 m/s of difference: 1 m/s too slow gives 0.35, 3 m/s gives 1.
float PursuitDriver::ThrottleFor(float speed, float wanted) { return std::clamp((wanted - speed) * kSpeedGain, -1.0f, 1.0f); }

bool PursuitDriver::findTruck() {
    if (move_ && physics_) return true;
    talon::GameObject* go = talon::GameObject::Find("Player");
    if (!go) return false;
    move_ = go->GetComponent<PlayerMove>();
    physics_ = go->GetComponent<CarPhysics>();
    return move_ && physics_;
}

void PursuitDriver::LateUpdate() {
    // With no `aim` set, no commands are sent at all; an `aim` that returns nothing brakes the
    // truck instead.
    if (!aim || !findTruck()) return;
    PlayerMoveCommands commands(*move_);
    const std::optional<Aim> target = aim();
    const float speed = physics_->Speed;
    if (!target) {
        commands.Turn(0.0f);
        commands.Forward(speed > 1.0f ? -1.0f : 0.0f);
        return;
    }
    talon::Transform* truck = physics_->transform();
    Param2Point bearing;
    bearing.calculParam(truck->position(), target->at, truck->eulerAngles().y);
    float wanted = target->speed;
    if (std::fabs(bearing.angleXZ) > kSharpTurn) wanted = std::min(wanted, kTurnSpeed);
    float steer = SteerFor(bearing.angleXZ);
    float throttle = ThrottleFor(speed, wanted);
    const float dt = talon::Time::deltaTime;
    if (reversing_ > 0.0f) {
        reversing_ -= dt;
        // Backing up with the wheel turned the other way still swings the nose towards the point.
        steer = -steer;
        throttle = -1.0f;
    } else if (throttle > 0.0f && std::fabs(speed) < kStuckSpeed) {
        // Only unbroken time counts: moving, or no longer asking for throttle, clears it. After 2
        // s the truck reverses for 1.5 s.
        stuck_ += dt;
        if (stuck_ > kStuckAfter) {
            stuck_ = 0.0f;
            reversing_ = kReverseSeconds;
        }
    } else {
        stuck_ = 0.0f;
    }
    commands.Turn(steer);
    commands.Forward(throttle);
}

TALON_REGISTER(PursuitDriver, talon::TypeBuilder<PursuitDriver>("PursuitDriver"));
