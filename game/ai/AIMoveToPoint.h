// The AI car's steering law: full throttle toward a point, the wheel turned in proportion
// to the bearing (full lock at 45 degrees off) and the brake held while the point lies
// more than 45 degrees off the nose.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/Param2Point.h"

class CarControl;

class AIMoveToPoint : public talon::Component {
public:
    Param2Point myParam2Point;
    talon::Ref<talon::Transform> aiGame;
    talon::Ref<CarControl> m_CarControl;
    float FORCE_BREAK = 0.5f;
    float FORCE_TURN = 1.0f;

    struct Commands {
        float motor = 0.0f, steer = 0.0f, brake = 0.0f;
    };
    // The commands for a goal at `angleXZ` degrees off the nose (positive to the right).
    static Commands Steer(float angleXZ, float forceTurn, float forceBreak);

    // One frame of commands toward the goal; the horizontal distance left to it.
    float go(const talon::Vector3& vGoal);
    void Stop();

protected:
    void Awake() override;
};
