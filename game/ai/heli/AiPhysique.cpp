/*
 * Integrates the forces left by the commands into speeds, and the speeds into motion. FixedUpdate
 * runs the climb, forward and sideways speeds and hands the body one world velocity; Update turns
 * the object and tilts the model. The two meet in the transform's yaw, which Update changes and
 * the next physics step reads to aim the velocity. Start scales the tuning before flight, and
 * while a U-turn runs it owns both the heading and the roll goal.
 */
#include "game/ai/heli/AiPhysique.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kRollPerStick = 19.0f;    // degrees of roll goal per unit of stick
constexpr float kPitchPerStick = 25.0f;   // degrees of pitch goal per unit of stick
constexpr float kUturnRoll = 30.0f;
// The count reaches kUturnEnd after 165 / 114, about 1.45 s.
constexpr float kUturnDegreesPerSecond = 114.0f;  // of the half cosine wave
constexpr float kUturnRollBackAfter = 100.0f;
constexpr float kUturnEnd = 165.0f;
constexpr float kUturnHandOverRate = 30.0f;  // degrees/s of yaw left when it ends
constexpr float kTiltGapPerSecond = 60.0f / 40.0f;

float capped(float v, float cap) { return std::clamp(v, -cap, cap); }

// Force, then the cap, then the bleed: a held stick levels off one step of bleed below the cap.
float stepSpeed(float speed, float force, float cap, float bleed, float dt) {
    // With the default forward tuning and a 0.02 s step, the cap is 8.976 and the bleed 6.25 x
    // 0.02 = 0.125, so a held stick settles at 8.851. A force weaker than the bleed never gets the
    // speed off zero.
    speed = capped(speed + force * dt, cap);
    return speed != 0.0f ? AiPhysique::attenuation(speed, bleed * dt) : speed;
}
}  // namespace

void AiPhysique::Awake() {
    thisTransform = transform();
    thisRigidbody = GetComponent<talon::Rigidbody>();
    if (!modelHeli)
        if (talon::Transform* model = transform()->Find("AIModele")) modelHeli = model;
}

void AiPhysique::Start() { ApplyStartTuning(); }

void AiPhysique::ApplyStartTuning() {
    // The factors multiply the fields in place, so a second pass would compound them: 25 would go
    // to 22.5 and then to 20.25.
    if (tuned_) return;
    tuned_ = true;
    ACCELERATION_TRANSLATION *= 0.9f;
    ACCELERATION_ALTITUDE *= 0.7f;
    ACCELERATION_ROTATION *= 0.9f;
    MAXPSEED_ALTITUDE *= ratioSpeed;
    MAXPSEED_ROTATION *= ratioSpeed;
    MAXPSEED_STRAFE *= ratioSpeed;
    MAXPSEED_TRANSLATION *= 1.02f * ratioSpeed;
}

// Stopping at 0 keeps a small speed from flipping sign every step: 0.1 less 0.125 gives 0, not
// -0.025.
float AiPhysique::attenuation(float speed, float amount) {
    if (speed > 0.0f) return std::max(0.0f, speed - amount);
    if (speed < 0.0f) return std::min(0.0f, speed + amount);
    return 0.0f;
}

float AiPhysique::TiltStep(float current, float goal, float limit, float maxRate, float dt) {
    // For roll at 15 degrees/s, a gap above 10 degrees moves at the full rate and a smaller one
    // eases in: a gap of 4 closes at 6 degrees/s. The step cannot overshoot the goal while dt
    // stays under two thirds of a second.
    const float amount = std::min(std::fabs(goal - current) * dt * kTiltGapPerSecond, maxRate * dt);
    // The limit is tested before the step, so the tilt may end up to one step past it. Moving back
    // from beyond a limit is still allowed, since each side tests its own limit.
    if (current < goal && current < limit) return current + amount;
    if (current > goal && current > -limit) return current - amount;
    return current;
}

// Takes a stick value, not an acceleration, and writes the same force fields as AiMove, so the
// last writer wins. An axis outside 1 to 4 changes nothing.
void AiPhysique::setForce(int axis, float force) {
    switch (axis) {
        case 1: forceX = force * ACCELERATION_ROTATION; break;
        case 2: forceY = force * ACCELERATION_ALTITUDE; break;
        case 3: forceZ = force * ACCELERATION_TRANSLATION; break;
        case 4: forceXZ = force * ACCELERATION_TRANSLATION; break;
        default: break;
    }
}

void AiPhysique::setRollGoal(float degrees) {
    // A goal refused during a U-turn is not kept for later; the caller has to send it again
    // afterwards.
    if (makeDemiTour != 0) return;
    goalRotHeliY = capped(degrees, MAX_ROTATION_Y);
}

void AiPhysique::setPitchGoal(float degrees) { goalRotHeliZ = capped(degrees, MAX_ROTATION_Z); }

void AiPhysique::setGoalRotY(float v) { setRollGoal(v * kRollPerStick); }

void AiPhysique::setGoalRotZ(float v) { setPitchGoal(v * kPitchPerStick); }

void AiPhysique::fctMakeDemiTour(int sens) {
    // A running U-turn cannot be restarted or reversed, and a zero direction starts none. Only the
    // sign of sens counts.
    if (makeDemiTour != 0 || sens == 0) return;
    makeDemiTour = sens > 0 ? 1 : -1;
    demiTourCount = 0.0f;
    demiTourOnce = 0;
    // Written directly because setRollGoal refuses goals once makeDemiTour is set. At 30, well
    // past the 13 degree limit, the gap stays wide enough for the model to roll at its full rate
    // right up to the limit.
    goalRotHeliY = makeDemiTour * kUturnRoll;
}

void AiPhysique::StepFlight(float dt) {
    delatTime = dt;
    moveVel = talon::Vector3(0.0f);
    vitesseY = stepSpeed(vitesseY, forceY, MAXPSEED_ALTITUDE, ATTENUATION_ALTITUDE, dt);
    moveVel.y = vitesseY;
    // Forward is (sin, cos) and sideways (cos, -sin) in x and z: at yaw 0 they point along +z and
    // +x, at yaw 90 along +x and -z.
    const float yaw = glm::radians(thisTransform ? thisTransform->eulerAngles().y : 0.0f);
    const float s = std::sin(yaw), c = std::cos(yaw);
    vitesseZ = stepSpeed(vitesseZ, forceZ, MAXPSEED_TRANSLATION, ATTENUATION_TRANSLATION, dt);
    moveVel.x = vitesseZ * s;
    moveVel.z = vitesseZ * c;
    vitesseXZ = stepSpeed(vitesseXZ, forceXZ, MAXPSEED_STRAFE, ATTENUATION_TRANSLATION, dt);
    moveVel.x += vitesseXZ * c;
    moveVel.z -= vitesseXZ * s;
    if (talon::Rigidbody* body = thisRigidbody.get()) {
        // A kinematic body is given no velocity, and the transform fallback below is for objects
        // without a body.
        if (!body->isKinematic()) body->setVelocity(moveVel);
    } else if (thisTransform) {
        thisTransform->setPosition(thisTransform->position() + moveVel * dt);  // a model without a body
    }
}

// Eases the heading along half a cosine wave: a count of 0 gives 0 degrees turned, 90 gives 90,
// and 165 gives about 177. It starts slowly, is fastest midway and slows again.
void AiPhysique::stepUturn(float dt) {
    if (demiTourOnce == 0) {
        demiTourOnce = 1;
        // Without this reset, the first step would subtract the angle left by the previous U-turn
        // and jerk the heading back.
        lastposition = 0.0f;
    }
    demiTourCount += dt * kUturnDegreesPerSecond;
    const float b = std::cos(glm::radians(demiTourCount - 180.0f));
    // Copied because the end branch clears makeDemiTour before the angle is computed; with a zero
    // direction the last step would undo the whole turn.
    const int direction = makeDemiTour;
    if (demiTourCount >= kUturnEnd) {
        // A turn force still held from before or during the U-turn would otherwise act as soon as
        // normal steering resumes.
        forceX = 0.0f;
        makeDemiTour = 0;
        // Replaces the yaw rate from before the U-turn, so the heading coasts out instead of
        // stopping dead.
        vitesseX = direction * kUturnHandOverRate;
    } else if (demiTourCount > kUturnRollBackAfter) {
        // Reached about 0.88 s in, with some 106 degrees turned, so the model levels out while the
        // turn finishes.
        goalRotHeliY = 0.0f;
    }
    const float a = (b + 1.0f) * 90.0f * direction;
    // Only the difference since the last step is applied, so the turn is relative to whatever
    // heading it began with.
    if (thisTransform) thisTransform->Rotate({0.0f, a - lastposition, 0.0f}, talon::Space::Self);
    lastposition = a;
}

void AiPhysique::StepHeadingAndTilt(float dt) {
    if (makeDemiTour != 0) {
        stepUturn(dt);
    } else {
        // Same order as stepSpeed: force, cap, bleed. This branch is skipped during a U-turn,
        // which leaves vitesseX frozen until the turn ends.
        vitesseX = capped(vitesseX + forceX * dt, MAXPSEED_ROTATION);
        if (vitesseX != 0.0f) vitesseX = attenuation(vitesseX, ATTENUATION_ROTATION * dt);
        if (thisTransform && vitesseX != 0.0f) thisTransform->Rotate({0.0f, dt * vitesseX, 0.0f}, talon::Space::Self);
    }
    rotHeliZ = TiltStep(rotHeliZ, goalRotHeliZ, MAX_ROTATION_Z, MAX_ACCROTATION_HELIZ, dt);
    rotHeliY = TiltStep(rotHeliY, goalRotHeliY, MAX_ROTATION_Y, MAX_ACCROTATION_HELIY, dt);
    if (talon::Transform* model = modelHeli.get()) {
        const float ownYaw = model->localEulerAngles().y;
        // Only the visible model tilts, so the object's own axes stay level for yaw and velocity.
        // The model keeps its local yaw, and roll is negated about z.
        model->setLocalEulerAngles({rotHeliZ, ownYaw, -rotHeliY});
    }
}

void AiPhysique::FixedUpdate() { StepFlight(talon::Time::fixedDeltaTime); }

void AiPhysique::Update() { StepHeadingAndTilt(talon::Time::deltaTime); }

TALON_REGISTER(AiPhysique, talon::TypeBuilder<AiPhysique>("AiPhysique")
                               .field("ratioSpeed", &AiPhysique::ratioSpeed)
                               .field("MAXPSEED_ALTITUDE", &AiPhysique::MAXPSEED_ALTITUDE)
                               .field("MAXPSEED_ROTATION", &AiPhysique::MAXPSEED_ROTATION)
                               .field("MAXPSEED_TRANSLATION", &AiPhysique::MAXPSEED_TRANSLATION)
                               .field("MAXPSEED_STRAFE", &AiPhysique::MAXPSEED_STRAFE)
                               .field("ATTENUATION_TRANSLATION", &AiPhysique::ATTENUATION_TRANSLATION)
                               .field("ATTENUATION_ALTITUDE", &AiPhysique::ATTENUATION_ALTITUDE)
                               .field("ATTENUATION_ROTATION", &AiPhysique::ATTENUATION_ROTATION)
                               .field("ATTENUATION_ROTATION0", &AiPhysique::ATTENUATION_ROTATION0)
                               .field("ACCELERATION_TRANSLATION", &AiPhysique::ACCELERATION_TRANSLATION)
                               .field("ACCELERATION_ALTITUDE", &AiPhysique::ACCELERATION_ALTITUDE)
                               .field("ACCELERATION_ROTATION", &AiPhysique::ACCELERATION_ROTATION)
                               .field("MAX_ROTATION_Z", &AiPhysique::MAX_ROTATION_Z)
                               .field("MAX_ROTATION_Y", &AiPhysique::MAX_ROTATION_Y)
                               .field("MAX_ACCROTATION_HELIZ", &AiPhysique::MAX_ACCROTATION_HELIZ)
                               .field("MAX_ACCROTATION_HELIY", &AiPhysique::MAX_ACCROTATION_HELIY)
                               .field("modelHeli", &AiPhysique::modelHeli)
                               .field("forceX", &AiPhysique::forceX)
                               .field("forceY", &AiPhysique::forceY)
                               .field("forceZ", &AiPhysique::forceZ)
                               .field("forceXZ", &AiPhysique::forceXZ)
                               .field("vitesseX", &AiPhysique::vitesseX)
                               .field("vitesseY", &AiPhysique::vitesseY)
                               .field("vitesseZ", &AiPhysique::vitesseZ)
                               .field("vitesseXZ", &AiPhysique::vitesseXZ)
                               .field("moveVel", &AiPhysique::moveVel)
                               .field("makeDemiTour", &AiPhysique::makeDemiTour)
                               .field("rotHeliZ", &AiPhysique::rotHeliZ)
                               .field("rotHeliY", &AiPhysique::rotHeliY)
                               .field("goalRotHeliZ", &AiPhysique::goalRotHeliZ)
                               .field("goalRotHeliY", &AiPhysique::goalRotHeliY)
                               .field("demiTourCount", &AiPhysique::demiTourCount)
                               .method("setForce", &AiPhysique::setForce)
                               .method("setGoalRotY", &AiPhysique::setGoalRotY)
                               .method("setGoalRotZ", &AiPhysique::setGoalRotZ)
                               .method("fctMakeDemiTour", &AiPhysique::fctMakeDemiTour));
