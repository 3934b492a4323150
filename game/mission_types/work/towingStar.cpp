/*
 * Reports a bonus star to the towing mission's referee when the player's collider enters, then
 * switches its own object off.
 */
#include "game/mission_types/work/towingStar.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/TowingMission.h"
#include "game/mission_types/work/towingRope.h"

void towingStar::Start() {
    if (!myMission) myMission = towingRope::FindReferee();
}

void towingStar::OnTriggerEnter(talon::Collider& other) {
    if (isDone || !CourseLinks::IsPlayer(other)) return;
    // Set before the referee is told, so another player collider entering afterwards returns early
    // and the star counts once.
    isDone = true;
    if (TowingMission* referee = myMission.get()) referee->addStar();
    gameObject()->SetActive(false);
}

TALON_REGISTER(towingStar,
               talon::TypeBuilder<towingStar>("towingStar").field("myMission", &towingStar::myMission).field("isDone", &towingStar::isDone));
