// The helicopter's rotor spinners: each turns its own object about one of its own axes
// (X the tail rotor, Y the main rotor, Z spare) at `rotationSpeed` degrees a second, which
// the command layer raises and lowers with the engine and the referee winds down on landing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

class HeliRotate : public talon::Component {
public:
    float rotationSpeedInit = 400.0f;  // degrees/s
    float rotationSpeed = 400.0f;
    talon::Ref<talon::Transform> thisTransform;

    // rotationSpeed = one x the spinner's gain + rotationSpeedInit.
    void setSpeed(float one);
    void setSpeedAbs(float one) { rotationSpeed = one; }
    float getSpeed() const { return rotationSpeed; }

protected:
    HeliRotate(talon::Vector3 axis, float gain) : axis_(axis), gain_(gain) {}
    void Start() override;
    void Update() override;

private:
    talon::Vector3 axis_;
    float gain_;
};

class HeliRotateX : public HeliRotate {
public:
    HeliRotateX() : HeliRotate({1.0f, 0.0f, 0.0f}, 200.0f) {}
};

class HeliRotateY : public HeliRotate {
public:
    HeliRotateY() : HeliRotate({0.0f, 1.0f, 0.0f}, 200.0f) {}
};

class HeliRotateZ : public HeliRotate {
public:
    HeliRotateZ() : HeliRotate({0.0f, 0.0f, 1.0f}, 150.0f) {}
};
