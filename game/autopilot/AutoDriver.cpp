#include "game/autopilot/AutoDriver.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PlayerMove.h"
#include "game/vehicle/PlayerMoveCommands.h"

namespace {
constexpr float kStuckSpeed = 0.8f;      // m/s
constexpr float kStuckAfter = 2.5f;      // seconds below that speed while asking to move
constexpr float kReverseSeconds = 1.6f;  // backing off an obstacle before trying again
}  // namespace

bool AutoDriver::findTruck() {
    if (move_ && physics_) return true;
    talon::GameObject* go = truck ? truck.get() : talon::GameObject::Find("Player");
    if (!go) return false;
    move_ = go->GetComponent<PlayerMove>();
    physics_ = go->GetComponent<CarPhysics>();
    return move_ && physics_;
}

void AutoDriver::Drive(std::vector<autopilot::RoutePoint> route) {
    follower_.SetRoute(std::move(route));
    driving = true;
    stuck_ = 0.0f;
    reversing_ = 0.0f;
}

void AutoDriver::Stop() { driving = false; }

autopilot::TruckState AutoDriver::State() const {
    autopilot::TruckState s;
    if (CarPhysics* p = physics_.get()) {
        s.position = p->transform()->position();
        s.forward = p->transform()->forward();
        s.speed = p->Speed;
    }
    return s;
}

void AutoDriver::LateUpdate() {
    if (!driving || !findTruck()) return;
    PlayerMoveCommands commands(*move_);
    autopilot::DriveCommand command = follower_.Step(State());
    // At the end brake to a stop, and no further: a held brake at a standstill would reverse.
    if (follower_.finished()) command = {0.0f, physics_->Speed > 1.0f ? -1.0f : 0.0f};
    unstick(command);
    commands.Turn(command.steer);
    commands.Forward(command.throttle);
}

// A truck pushing against something (a ramp's edge, a wall) backs off with the wheel
// turned the other way, then tries again.
void AutoDriver::unstick(autopilot::DriveCommand& command) {
    const float dt = talon::Time::deltaTime;
    if (reversing_ > 0.0f) {
        reversing_ -= dt;
        command = {-command.steer, -1.0f};
        return;
    }
    if (!follower_.finished() && command.throttle > 0.0f && std::fabs(physics_->Speed) < kStuckSpeed) stuck_ += dt;
    else stuck_ = 0.0f;
    if (stuck_ > kStuckAfter) {
        stuck_ = 0.0f;
        reversing_ = kReverseSeconds;
    }
}

TALON_REGISTER(AutoDriver, talon::TypeBuilder<AutoDriver>("AutoDriver")
                               .field("truck", &AutoDriver::truck)
                               .field("driving", &AutoDriver::driving)
                               .method("Stop", &AutoDriver::Stop));
