/*
 * Components that turn, sway or bob their own transform. The turning ones add a small step each
 * frame, scaled by deltaTime, while the swinging ones work out an absolute offset from a centre
 * that Start records, so no error builds up in their position or yaw. That centre has to be
 * captured before the first update.
 */
#include "game/world/Rotators.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// Multiplying on the right applies the turn in the object's own space, so the axis tilts with it.
// A zero axis has no direction to normalise and leaves the rotation alone, as does a step of zero
// degrees.
void TurnAbout(talon::Transform* t, const talon::Vector3& axis, float degrees) {
    if (talon::SqrMagnitude(axis) <= 0.0f || degrees == 0.0f) return;
    t->setLocalRotation(t->localRotation() * talon::AngleAxis(degrees, talon::Normalized(axis)));
}

}  // namespace

// Overwrites both fields, so values set before Start have no effect.
void RotateY::Start() {
    rotationSpeedInit = 500.0f;
    rotation = {0.0f, rotationSpeedInit, 0.0f};
}

void RotateY::Update() { transform()->Rotate(rotation * talon::Time::deltaTime); }

void RotationModel::Update() { TurnAbout(transform(), direction, speed * talon::Time::deltaTime); }


void Muehlenrad::Update() { TurnAbout(transform(), {0, 0, 1}, kDegreesPerSecond * talon::Time::deltaTime); }

// The centre is the yaw the object was placed with in its parent: a flag on a turned mast
// keeps swinging about the way it was put up.
void SinRotate::Start() { Init = transform()->localEulerAngles().y; }

void SinRotate::Update() {
    // timeX is a phase in radians; a non-zero starting value begins the sway partway through.
    // Taking off a full turn leaves the sine unchanged and keeps the float small enough to stay
    // precise.
    timeX += HzX * talon::Time::deltaTime;
    if (timeX > kTwoPi) timeX -= kTwoPi;
    const talon::Vector3 local = transform()->localEulerAngles();
    // Only yaw is replaced; x and z are read afresh each frame. With DistX 45 and Init 90 the yaw
    // runs from 45 to 135.
    transform()->setLocalEulerAngles({local.x, Init + DistX * std::sin(timeX), local.z});
}

void SinMovement::Start() { startPosition = transform()->position(); }

void SinMovement::FixedUpdate() {
    // The phase comes from the shared fixed clock, not from the time since Start, so objects with
    // equal speed move in step.
    const float s = std::sin(static_cast<float>(talon::Time::fixedTime) * speed) * magnitude;
    transform()->setPosition(startPosition + talon::Vector3(0, 0, 1) * s);
}

TALON_REGISTER(RotateY, talon::TypeBuilder<RotateY>("RotateY")
                            .field("rotationSpeedInit", &RotateY::rotationSpeedInit)
                            .field("rotation", &RotateY::rotation));
TALON_REGISTER(RotationModel, talon::TypeBuilder<RotationModel>("RotationModel")
                                  .field("direction", &RotationModel::direction)
                                  .field("speed", &RotationModel::speed));
TALON_REGISTER(RotationWheel, talon::TypeBuilder<RotationWheel>("RotationWheel").base("RotationModel"));
TALON_REGISTER(Muehlenrad, talon::TypeBuilder<Muehlenrad>("Muehlenrad"));
TALON_REGISTER(SinRotate, talon::TypeBuilder<SinRotate>("SinRotate")
                              .field("timeX", &SinRotate::timeX)
                              .field("HzX", &SinRotate::HzX)
                              .field("DistX", &SinRotate::DistX)
                              .field("Init", &SinRotate::Init));
TALON_REGISTER(SinMovement, talon::TypeBuilder<SinMovement>("SinMovement")
                                .field("speed", &SinMovement::speed)
                                .field("magnitude", &SinMovement::magnitude)
                                .field("startPosition", &SinMovement::startPosition));
