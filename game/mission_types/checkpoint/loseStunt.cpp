#include "game/mission_types/checkpoint/loseStunt.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

void loseStunt::Awake() {
    manageMission = CourseLinks::FindManager();
    myWrite = CourseLinks::FindWrite();
}

void loseStunt::OnTriggerEnter(talon::Collider& other) {
    if (losed || !CourseLinks::IsPlayer(other)) return;
    // Any step counts (a truck rolling in before the first throttle crashes all the same),
    // but a mission already won stays won: no loss on top of the win dialog.
    if (Config::MissionStep == Config::mstepEnd) return;
    losed = true;
    CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "You crashed");
}

TALON_REGISTER(loseStunt, talon::TypeBuilder<loseStunt>("loseStunt").field("losed", &loseStunt::losed));
