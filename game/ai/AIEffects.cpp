/*
 * Places a copy of an effect above a car, fires its rateless emitters and schedules the copy's
 * removal, so the caller has no handle to look after.
 */
#include "game/ai/AIEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace AIEffects {

void Burst(const std::string& resource, const talon::Vector3& carPosition, const talon::Quaternion& carRotation) {
    // An empty name means the car has no effect, as with AIMain's default balloonExplode.
    if (resource.empty()) return;
    talon::GameObject* effect =
        talon::Resources::Instantiate(resource, carPosition + talon::Vector3(0.0f, kRise, 0.0f), carRotation);
    if (!effect) return;
    // Emitters without a rate are bursts: all their particles at once.
    for (talon::ParticleSystem* particles : effect->GetComponentsInChildren<talon::ParticleSystem>())
        if (particles->emissionRate == 0.0f) particles->Emit(particles->maxParticles);
    talon::Destroy(effect, kLifetime);
}

}  // namespace AIEffects
