/*
 * Adds one star to the referee's count when the player touches it, then disappears.
 */
#include "game/mission_types/rescue/rescueStar.h"

#include "engine/core/Registry.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/rescue/RescueHicker.h"

void rescueStar::OnTriggerEnter(talon::Collider& other) {
    if (isDone || !CourseLinks::IsPlayer(other)) return;
    // Set before anything else, so a second contact arriving before the object is switched off
    // adds nothing.
    isDone = true;
    if (RescueHicker* referee = myMission.get()) referee->addStar();
    gameObject()->SetActive(false);
}

TALON_REGISTER(rescueStar, talon::TypeBuilder<rescueStar>("rescueStar")
                               .field("myMission", &rescueStar::myMission)
                               .field("isDone", &rescueStar::isDone));
