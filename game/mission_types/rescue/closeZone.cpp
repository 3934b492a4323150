/*
 * Starts the hiker's boarding when the player's truck enters the zone.
 */
#include "game/mission_types/rescue/closeZone.h"

#include "engine/core/Registry.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/rescue/RescueHicker.h"

void closeZone::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other)) return;
    // Switched off before the referee is told, so the zone does not start boarding twice.
    gameObject()->SetActive(false);
    if (RescueHicker* referee = myMission.get()) referee->goInCar();
}

TALON_REGISTER(closeZone, talon::TypeBuilder<closeZone>("closeZone").field("myMission", &closeZone::myMission));
