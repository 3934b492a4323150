/*
 * Turns stick values into writes on the flight model: a force that keeps acting until it is next
 * written and, for turning, strafing and forward, a tilt goal. Nothing moves here; AiPhysique
 * integrates the forces in its own steps. Tourner and Strafe share one roll goal, so each stores
 * its stick in a field the other reads to decide whether it may bank the model. Commands do
 * nothing while there is no flight model.
 */
#include "game/ai/heli/AiMove.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ai/heli/AiPhysique.h"
#include "game/ai/heli/HeliRotate.h"

namespace {
constexpr float kRollPerStick = 19.0f;
constexpr float kPitchPerStick = 25.0f;
constexpr float kTailRotorGain = 200.0f;
}  // namespace

void AiMove::Awake() {
    if (!aiPhysique) aiPhysique = GetComponent<AiPhysique>();
    if (!thisAudio) thisAudio = GetComponent<talon::AudioSource>();
    if (!rotatePale1)
        if (talon::Transform* t = transform()->Find("AIModele/ai_pale1")) rotatePale1 = t->gameObject()->GetComponent<HeliRotateY>();
    if (!rotatePale2)
        if (talon::Transform* t = transform()->Find("AIModele/ai_pale2")) rotatePale2 = t->gameObject()->GetComponent<HeliRotateX>();
}

bool AiMove::ready() { return static_cast<bool>(aiPhysique); }

// At the default coefForce of 0.7 a full stick asks for 0.7 x 19 = 13.3 degrees of roll, which
// setRollGoal trims to the 13 degree limit.
void AiMove::Tourner(float force) {
    if (!ready()) return;
    aiPhysique->forceX = coefForce * force * aiPhysique->ACCELERATION_ROTATION;
    rotYPadValue = force;
    // A strong turn banks even while strafing; a gentle one leaves the strafe's bank alone.
    if (std::fabs(rotYAccValue) < 0.4f || std::fabs(force) > 0.6f) aiPhysique->setRollGoal(coefForce * force * kRollPerStick);
}

void AiMove::Altitude(float force) {
    if (!ready()) return;
    aiPhysique->forceY = coefForce * force * aiPhysique->ACCELERATION_ALTITUDE;
    // From 0.5 at full descent to 1.5 at full climb; the sound and the rotors take the raw stick,
    // without coefForce.
    if (thisAudio) thisAudio->pitch = force * 0.5f + 1.0f;
    if (rotatePale1) rotatePale1->setSpeed(force);
    if (rotatePale2) rotatePale2->setSpeedAbs(force * kTailRotorGain + rotatePale2->rotationSpeedInit);
}

void AiMove::Avancer(float force) {
    if (!ready()) return;
    aiPhysique->forceZ = coefForce * force * aiPhysique->ACCELERATION_TRANSLATION;
    aiPhysique->setPitchGoal(coefForce * force * kPitchPerStick);
}

void AiMove::Strafe(float force) {
    if (!ready()) return;
    aiPhysique->forceXZ = coefForce * force * aiPhysique->ACCELERATION_TRANSLATION;
    // A turn stick of 0.4 or more keeps its own bank; the sideways force applies either way.
    if (std::fabs(rotYPadValue) < 0.4f) aiPhysique->setRollGoal(coefForce * force * kRollPerStick);
    rotYAccValue = force;
}

void AiMove::Uturn(int sens) {
    if (ready()) aiPhysique->fctMakeDemiTour(sens);
}

void AiMove::AllStop() {
    if (!ready()) return;
    // The speeds are not touched: with no force left, the attenuation bleeds them off and the
    // helicopter coasts to rest.
    aiPhysique->forceX = aiPhysique->forceY = aiPhysique->forceZ = aiPhysique->forceXZ = 0.0f;
    aiPhysique->setRollGoal(0.0f);
    aiPhysique->goalRotHeliZ = 0.0f;
}

TALON_REGISTER(AiMove, talon::TypeBuilder<AiMove>("AiMove")
                           .field("coefForce", &AiMove::coefForce)
                           .field("rotYPadValue", &AiMove::rotYPadValue)
                           .field("rotYAccValue", &AiMove::rotYAccValue)
                           .method("Tourner", &AiMove::Tourner)
                           .method("Altitude", &AiMove::Altitude)
                           .method("Avancer", &AiMove::Avancer)
                           .method("Strafe", &AiMove::Strafe)
                           .method("Uturn", &AiMove::Uturn)
                           .method("AllStop", &AiMove::AllStop));
