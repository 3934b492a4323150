/*
 * Turns the player's first entry into an object's trigger into one point, a sound and a particle
 * burst. Start looks up the referee once, and isDead closes the object for the rest of the run.
 */
#include "game/mission_types/work/DemolitionOne.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/DemolitionCount.h"

void DemolitionOne::Start() {
    myDemoCount = DemolitionCount::OnMissionObject();
    isDead = false;
}

void DemolitionOne::OnTriggerEnter(talon::Collider& other) {
    if (isDead || !CourseLinks::IsPlayer(other)) return;
    // Set before the rest, so a second collider of the truck or a later pass scores nothing more.
    isDead = true;
    if (DemolitionCount* referee = myDemoCount.get()) referee->touchObject();
    CourseLinks::PlayOwnSound(*this);
    burst();
}

void DemolitionOne::burst() {
    if (balloonExplode.empty()) return;
    const talon::Vector3 at = transform()->position() + talon::Vector3(0.0f, 1.0f, 0.0f);
    talon::GameObject* effect = talon::Resources::Instantiate(balloonExplode, at, transform()->rotation());
    if (!effect) return;
    for (talon::ParticleSystem* particles : effect->GetComponentsInChildren<talon::ParticleSystem>()) particles->Emit(effectParticles);
    // The effect is not a child of this object, so it needs its own delayed removal, which leaves
    // the particles effectSeconds to play out.
    talon::Destroy(effect, effectSeconds);
}

TALON_REGISTER(DemolitionOne, talon::TypeBuilder<DemolitionOne>("DemolitionOne")
                                  .field("balloonExplode", &DemolitionOne::balloonExplode)
                                  .field("isDead", &DemolitionOne::isDead));
