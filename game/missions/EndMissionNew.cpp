#include "game/missions/EndMissionNew.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/vehicle/PartLinks.h"

void EndMissionNew::OnTriggerEnter(talon::Collider& other) {
    if (other.gameObject()->layer() != playerLayer) return;
    PartLinks::Call(myMission.get(), "missionOK");
}

TALON_REGISTER(EndMissionNew,
               talon::TypeBuilder<EndMissionNew>("EndMissionNew").field("myMission", &EndMissionNew::myMission));
