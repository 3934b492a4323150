/*
 * Forwards the player's entry into the gate to TowingMission::missionOK, which does its own check
 * for a run already finished.
 */
#include "game/mission_types/work/EndMissionTow.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/TowingMission.h"
#include "game/mission_types/work/towingRope.h"

void EndMissionTow::Start() {
    // Shares towingRope's lookup, so both triggers of a tow end up with the same referee.
    if (!myMission) myMission = towingRope::FindReferee();
}

void EndMissionTow::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other)) return;
    if (TowingMission* referee = myMission.get()) referee->missionOK();
}

TALON_REGISTER(EndMissionTow, talon::TypeBuilder<EndMissionTow>("EndMissionTow").field("myMission", &EndMissionTow::myMission));
