// The autopilot at the wheel in a chase: every frame, after the input routers, it steers
// the truck at a point a pilot names (through PlayerMove, as a router would), at a speed
// that closes on the point and then pushes, and backs off whatever holds the truck still.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class PlayerMove;
class CarPhysics;

class PursuitDriver : public talon::Component {
public:
    struct Aim {
        talon::Vector3 at{0.0f};
        float speed = 30.0f;  // m/s wanted on the way
    };
    // Where to go this frame; nothing: stop.
    std::function<std::optional<Aim>()> aim;

    // Steer -1..1 for a point `angle` degrees off the nose; throttle for the speed wanted.
    static float SteerFor(float angle);
    static float ThrottleFor(float speed, float wanted);

protected:
    void LateUpdate() override;

private:
    bool findTruck();

    talon::Ref<PlayerMove> move_;
    talon::Ref<CarPhysics> physics_;
    float stuck_ = 0.0f;
    float reversing_ = 0.0f;
};
