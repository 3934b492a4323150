/*
 * Releases a kinematic body into normal physics when something on the player's layer collides with
 * it.
 */
#include "game/vehicle/BeginKine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr int kPlayerLayer = 8;
}

void BeginKine::OnCollisionEnter(const talon::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kPlayerLayer) return;
    // Once released, the body stays dynamic here, and later hits change nothing.
    if (auto* rb = GetComponent<talon::Rigidbody>(); rb && rb->isKinematic()) rb->setIsKinematic(false);
}

TALON_REGISTER(BeginKine, talon::TypeBuilder<BeginKine>("BeginKine"));
