/*
 * Forwards the player's entry into the gate to CargoMission::missionOK, with the referee taken
 * from the mission data or else looked up at Start.
 */
#include "game/mission_types/work/EndMissionCargo.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/CargoMission.h"

void EndMissionCargo::Start() {
    if (myMission) return;
    if (talon::GameObject* referee = talon::GameObject::Find("Mission")) myMission = referee->GetComponent<CargoMission>();
}

void EndMissionCargo::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other)) return;
    // No latch is kept here: missionOK itself returns early once the run is finished.
    if (CargoMission* referee = myMission.get()) referee->missionOK();
}

TALON_REGISTER(EndMissionCargo, talon::TypeBuilder<EndMissionCargo>("EndMissionCargo").field("myMission", &EndMissionCargo::myMission));
