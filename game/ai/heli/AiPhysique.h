// The helicopter's flight model: yaw rate, climb speed, forward and sideways speed, each
// built up by a force, capped, and bled off by a constant attenuation every step; the
// visible model ("AIModele") pitches and banks toward goals the commands set; and a
// scripted U-turn. It sets its body's velocity outright (no gravity, no drag).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace talon {
class Rigidbody;
}

class AiPhysique : public talon::Component {
public:
    // Tuning (scene data); Start adjusts the accelerations and caps once.
    float ratioSpeed = 1.0f;
    float MAXPSEED_ALTITUDE = 7.7f;       // units/s
    float MAXPSEED_ROTATION = 49.0f;      // degrees/s
    float MAXPSEED_TRANSLATION = 8.8f;    // units/s
    float MAXPSEED_STRAFE = 7.2f;         // units/s
    float ATTENUATION_TRANSLATION = 6.25f;
    float ATTENUATION_ALTITUDE = 5.8f;
    float ATTENUATION_ROTATION = 35.0f;
    float ATTENUATION_ROTATION0 = 20.0f;  // kept for scene data; nothing reads it
    float ACCELERATION_TRANSLATION = 25.0f;
    float ACCELERATION_ALTITUDE = 15.0f;
    float ACCELERATION_ROTATION = 139.0f;
    float MAX_ROTATION_Z = 14.0f;          // model pitch limit, degrees
    float MAX_ROTATION_Y = 13.0f;          // model roll limit, degrees
    float MAX_ACCROTATION_HELIZ = 20.0f;   // fastest pitch change, degrees/s
    float MAX_ACCROTATION_HELIY = 15.0f;   // fastest roll change, degrees/s

    // State.
    talon::Ref<talon::Rigidbody> thisRigidbody;
    talon::Ref<talon::Transform> thisTransform;
    talon::Ref<talon::Transform> modelHeli;  // "AIModele"
    float forceX = 0.0f, forceY = 0.0f, forceZ = 0.0f, forceXZ = 0.0f;
    float vitesseX = 0.0f, vitesseY = 0.0f, vitesseZ = 0.0f, vitesseXZ = 0.0f;
    talon::Vector3 moveVel{0.0f};
    float delatTime = 0.02f;
    int makeDemiTour = 0;  // 0 none, +1 or -1 a U-turn running and its direction
    float rotHeliZ = 0.0f, rotHeliY = 0.0f;
    float goalRotHeliZ = 0.0f, goalRotHeliY = 0.0f;
    float demiTourCount = 0.0f;
    int demiTourOnce = 0;
    float lastposition = 0.0f;

    // Direct commands (no command-layer scaling). Axis 1 yaw, 2 vertical, 3 forward, 4 sideways.
    void setForce(int axis, float force);
    void setGoalRotY(float v);
    void setGoalRotZ(float v);
    void fctMakeDemiTour(int sens);
    // Roll goal `degrees` within the limit, unless a U-turn holds the roll.
    void setRollGoal(float degrees);
    void setPitchGoal(float degrees);

    // The speed moved toward 0 by `amount` without crossing 0.
    static float attenuation(float speed, float amount);
    // One frame of the model's tilt toward its goal (1.5 a second of the gap, at most
    // maxRate degrees/s); no further once past the limit on that side.
    static float TiltStep(float current, float goal, float limit, float maxRate, float dt);

    // Once, as at the first frame: the accelerations and caps the model flies with.
    void ApplyStartTuning();
    // One physics step: the four speeds and the velocity given to the body.
    void StepFlight(float dt);
    // One frame: the heading (or the U-turn) and the model's tilt.
    void StepHeadingAndTilt(float dt);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void stepUturn(float dt);
    bool tuned_ = false;
};
