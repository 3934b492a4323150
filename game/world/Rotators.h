// Decorations that turn or sway on their own: rotor blades, windmill sails, wheels, a water
// wheel, flags swinging about their facing, and objects bobbing along the world's z axis.
// Each reads only its own fields; all stop with game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// Rotor blades: 500 degrees a second about the object's own vertical axis.
class RotateY : public talon::Component {
public:
    float rotationSpeedInit = 400.0f;
    talon::Vector3 rotation{0.0f};  // degrees per second about the own x, y, z axes

protected:
    void Start() override;
    void Update() override;
};

// Turns about its own `direction` by `speed` degrees a second.
class RotationModel : public talon::Component {
public:
    talon::Vector3 direction{0, 1, 0};
    float speed = 1.0f;

protected:
    void Update() override;
};

// The same rule with a wheel's defaults (its own x axis, 60 degrees a second).
class RotationWheel : public RotationModel {
public:
    RotationWheel() {
        direction = talon::Vector3(1, 0, 0);
        speed = 60.0f;
    }
};

// A water wheel: 10 degrees a second about its own z axis.
class Muehlenrad : public talon::Component {
public:
    static constexpr float kDegreesPerSecond = 10.0f;

protected:
    void Update() override;
};

// Sways its yaw by DistX degrees either side of the facing it had at start, HzX radians of
// phase a second (a period of 2 pi seconds by default).
class SinRotate : public talon::Component {
public:
    float timeX = 0.0f;
    float HzX = 1.0f;
    float DistX = 45.0f;
    float Init = 0.0f;  // the centre of the sway, degrees

protected:
    void Start() override;
    void Update() override;
};

// Bobs along the world's z axis about where it started, on physics steps.
class SinMovement : public talon::Component {
public:
    float speed = 10.0f;
    float magnitude = 5.0f;
    talon::Vector3 startPosition{0.0f};

protected:
    void Start() override;
    void FixedUpdate() override;
};
