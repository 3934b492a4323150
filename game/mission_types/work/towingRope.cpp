/*
 * Reports the player's entry into the hitching zone to TowingMission::inZone, which holds the
 * truck and starts the wait.
 */
#include "game/mission_types/work/towingRope.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/TowingMission.h"

// Static, so that EndMissionTow can use the same lookup without a towingRope at hand.
TowingMission* towingRope::FindReferee() {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    return mission ? mission->GetComponent<TowingMission>() : nullptr;
}

void towingRope::Start() {
    if (!myMission) myMission = FindReferee();
}

void towingRope::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other)) return;
    if (TowingMission* referee = myMission.get()) referee->inZone();
}

TALON_REGISTER(towingRope, talon::TypeBuilder<towingRope>("towingRope").field("myMission", &towingRope::myMission));
