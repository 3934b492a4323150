/*
 * Reports a barrel's first contact with the ground layer to CargoMission::throwBarrel, then
 * destroys the barrel.
 */
#include "game/mission_types/work/throwBarrel.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/work/CargoMission.h"

void throwBarrel::Awake() {
    if (mission) return;
    if (talon::GameObject* referee = talon::GameObject::Find("Mission")) mission = referee->GetComponent<CargoMission>();
}

void throwBarrel::OnTriggerEnter(talon::Collider& other) {
    if (already || other.gameObject()->layer() != groundLayer) return;
    // Latched before the report, so a barrel that meets two ground colliders at once costs the
    // player only one from the count.
    already = true;
    // A load that outlived its referee only goes away; it has no one left to tell.
    if (CargoMission* referee = mission.get()) referee->throwBarrel();
    talon::Destroy(gameObject());
}

TALON_REGISTER(throwBarrel, talon::TypeBuilder<throwBarrel>("throwBarrel")
                                .field("mission", &throwBarrel::mission)
                                .field("already", &throwBarrel::already));
