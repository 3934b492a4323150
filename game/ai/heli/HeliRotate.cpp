/*
 * Spins a rotor by turning its transform a little each frame; commands change just the speed, and
 * the subclasses supply the axis and gain.
 */
#include "game/ai/heli/HeliRotate.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

// With a gain of 200 and a start speed of 400, -1 gives 200, 0 gives 400 and 1 gives 600.
void HeliRotate::setSpeed(float one) { rotationSpeed = one * gain_ + rotationSpeedInit; }

void HeliRotate::Start() {
    thisTransform = transform();
    // Overwrites rotationSpeed, so a value set before Start does not last.
    rotationSpeed = rotationSpeedInit;
}

void HeliRotate::Update() {
    if (talon::Transform* t = thisTransform.get()) t->Rotate(axis_ * (rotationSpeed * talon::Time::deltaTime), talon::Space::Self);
}

TALON_REGISTER(HeliRotate, talon::TypeBuilder<HeliRotate>("HeliRotate")
                               .field("rotationSpeedInit", &HeliRotate::rotationSpeedInit)
                               .field("rotationSpeed", &HeliRotate::rotationSpeed)
                               .method("setSpeed", &HeliRotate::setSpeed)
                               .method("setSpeedAbs", &HeliRotate::setSpeedAbs));
TALON_REGISTER(HeliRotateX, talon::TypeBuilder<HeliRotateX>("HeliRotateX").base("HeliRotate"));
TALON_REGISTER(HeliRotateY, talon::TypeBuilder<HeliRotateY>("HeliRotateY").base("HeliRotate"));
TALON_REGISTER(HeliRotateZ, talon::TypeBuilder<HeliRotateZ>("HeliRotateZ").base("HeliRotate"));
