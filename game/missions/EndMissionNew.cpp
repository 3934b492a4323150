#include "game/missions/EndMissionNew.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/vehicle/PartLinks.h"

void EndMissionNew::OnTriggerEnter(talon::Collider& other) {
    if (other.gameObject()->layer() != playerLayer) return;
    talon::Component* referee = myMission.get();
    if (!referee || PartLinks::Call(referee, "missionOK")) return;
    // A reference by object path binds that object's first component (its transform): the
    // referee is whichever component of the object answers missionOK.
    for (const auto& c : referee->gameObject()->components())
        if (PartLinks::Call(c.get(), "missionOK")) return;
}

TALON_REGISTER(EndMissionNew,
               talon::TypeBuilder<EndMissionNew>("EndMissionNew").field("myMission", &EndMissionNew::myMission));
