/*
 * Tells the referee the hiker is aboard when its trigger meets the player.
 */
#include "game/mission_types/rescue/goInCar.h"

#include "engine/core/Registry.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/rescue/RescueHicker.h"

void goInCar::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other)) return;
    // Switched off before reporting, so one boarding does not count twice.
    gameObject()->SetActive(false);
    if (RescueHicker* referee = myMission.get()) referee->manIncar();
}

TALON_REGISTER(goInCar, talon::TypeBuilder<goInCar>("goInCar").field("myMission", &goInCar::myMission));
