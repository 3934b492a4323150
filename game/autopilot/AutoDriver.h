// The autopilot at the wheel: a component that, every frame after the input routers have
// had their say, gives the player's truck the steering and throttle of its route through
// the truck's own driving commands (PlayerMove), as a player's router would.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/autopilot/RouteFollower.h"

class PlayerMove;
class CarPhysics;

class AutoDriver : public talon::Component {
public:
    // The truck to drive; unset: the object "Player", looked up again when it is gone.
    talon::Ref<talon::GameObject> truck;
    bool driving = false;

    void Drive(std::vector<autopilot::RoutePoint> route);
    void Stop();
    bool arrived() const { return follower_.finished(); }
    const autopilot::RouteFollower& follower() const { return follower_; }
    autopilot::RouteFollower& follower() { return follower_; }
    autopilot::TruckState State() const;
    // Seconds the truck has been all but stopped while it should be moving.
    float stuckSeconds() const { return stuck_; }

protected:
    void LateUpdate() override;

private:
    bool findTruck();
    void unstick(autopilot::DriveCommand& command);

    autopilot::RouteFollower follower_;
    talon::Ref<PlayerMove> move_;
    talon::Ref<CarPhysics> physics_;
    float stuck_ = 0.0f;
    float reversing_ = 0.0f;
};
