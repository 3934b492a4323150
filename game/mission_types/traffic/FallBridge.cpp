/*
 * Fails the wrong-way run through DodgeMain when the player falls into the trigger during play.
 */
#include "game/mission_types/traffic/FallBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/traffic/DodgeMain.h"

void FallBridge::Awake() {
    // The referee is looked up on the "Mission" object; if there is none, myCheckmain keeps its
    // earlier value.
    if (talon::GameObject* mission = talon::GameObject::Find("Mission")) myCheckmain = mission->GetComponent<DodgeMain>();
}

void FallBridge::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other) || !CourseLinks::InPlay()) return;
    if (DodgeMain* referee = myCheckmain.get()) referee->MissionFailed();
}

TALON_REGISTER(FallBridge, talon::TypeBuilder<FallBridge>("FallBridge").field("myCheckmain", &FallBridge::myCheckmain));
