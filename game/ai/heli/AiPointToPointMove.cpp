/*
 * Steers by full or released sticks. Each go() measures the goal relative to the helicopter, works
 * out how far each present speed would still carry it, and holds a stick while that falls short of
 * what remains. It reads speeds and forces straight from AiPhysique but commands through AiMove,
 * so the force fields double as the memory of which stick is held.
 */
#include "game/ai/heli/AiPointToPointMove.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ai/heli/AiMove.h"
#include "game/ai/heli/AiPhysique.h"

namespace {
float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void AiPointToPointMove::Awake() { findCompanions(); }

// Repeated on every go(), so a companion missing at Awake can still be picked up later.
bool AiPointToPointMove::findCompanions() {
    if (!aiMove) aiMove = GetComponent<AiMove>();
    if (!physiqueAi) physiqueAi = GetComponent<AiPhysique>();
    if (!aiHeli) aiHeli = transform();
    return aiMove && physiqueAi && aiHeli;
}

float AiPointToPointMove::BrakingDistance(float speed, float attenuation) {
    if (speed == 0.0f) return 0.0f;
    if (attenuation <= 0.0f) return std::numeric_limits<float>::infinity();
    // From v^2 = 2ad: a forward speed of 8 with attenuation 6.25 needs 64 / 12.5 = 5.12 units.
    return speed * speed / (2.0f * attenuation);
}

float AiPointToPointMove::go(const talon::Vector3& goal) {
    if (!findCompanions()) return 0.0f;
    AiPhysique& physics = *physiqueAi;
    AiMove& sticks = *aiMove;
    myParam2Point.calculParam(aiHeli->position(), goal, aiHeli->eulerAngles().y);
    const float angle = myParam2Point.angleXZ;
    const float distanceXZ = myParam2Point.distanceXZ;
    const float height = myParam2Point.distanceY;
    distanceRotationForDcc = BrakingDistance(physics.vitesseX, physics.ATTENUATION_ROTATION);
    distanceTransForDcc = BrakingDistance(physics.vitesseZ, physics.ATTENUATION_TRANSLATION);
    distanceAltitudeForDcc = BrakingDistance(physics.vitesseY, physics.ATTENUATION_ALTITUDE);

    // Turning at 40 degrees/s with attenuation 35 coasts about 22.9 degrees, so the stick is
    // released once the bearing is within that. When neither branch applies, the stick stays as it
    // was.
    if (distanceRotationForDcc < std::fabs(angle) && std::fabs(angle) >= minAngle) {
        tmpSign = signOf(angle);
        if (physics.forceX == 0.0f || signOf(physics.forceX) != tmpSign) sticks.Tourner(tmpSign);
    } else if (distanceRotationForDcc >= std::fabs(angle) && physics.forceX != 0.0f) {
        sticks.Tourner(0.0f);
    }

    if (distanceAltitudeForDcc < std::fabs(height) && std::fabs(height) >= minDistance) {
        tmpSign = signOf(height);
        if (physics.forceY == 0.0f || signOf(physics.forceY) != tmpSign) sticks.Altitude(tmpSign);
    } else if (distanceAltitudeForDcc >= std::fabs(height) && physics.forceY != 0.0f) {
        sticks.Altitude(0.0f);
    }

    if (std::fabs(angle) < forwardCone) {
        // Forward is pushed or released, never reversed, so a goal behind has to be turned toward
        // first.
        if (distanceTransForDcc < distanceXZ && physics.forceZ == 0.0f) sticks.Avancer(1.0f);
        else if (distanceTransForDcc >= distanceXZ && physics.forceZ != 0.0f) sticks.Avancer(0.0f);
    }
    // Small only when both parts are: 3 units across and 10 up gives 10.
    return std::max(distanceXZ, std::fabs(height));
}

TALON_REGISTER(AiPointToPointMove, talon::TypeBuilder<AiPointToPointMove>("AiPointToPointMove")
                                       .field("distanceRotationForDcc", &AiPointToPointMove::distanceRotationForDcc)
                                       .field("distanceTransForDcc", &AiPointToPointMove::distanceTransForDcc)
                                       .field("distanceAltitudeForDcc", &AiPointToPointMove::distanceAltitudeForDcc));
