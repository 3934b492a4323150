/*
 * Filters the chased car's collisions and passes those with the player on to RadarMain. Both
 * collision callbacks lead to touch, so the first step of a contact counts as well as those that
 * follow.
 */
#include "game/mission_types/chase/RadarCollide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/Config.h"
#include "game/mission_types/chase/RadarMain.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

void RadarCollide::Awake() {
    // A referee that is already set is kept; otherwise the one on "Mission" is used.
    if (myMission) return;
    if (talon::GameObject* mission = talon::GameObject::Find("Mission")) myMission = mission->GetComponent<RadarMain>();
}

void RadarCollide::OnCollisionEnter(const talon::Collision& collision) { touch(collision); }
void RadarCollide::OnCollisionStay(const talon::Collision& collision) { touch(collision); }

void RadarCollide::touch(const talon::Collision& collision) {
    // Contact counts in these two game steps and is ignored in others.
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (!collision.collider || !CourseLinks::IsPlayer(*collision.collider)) return;
    if (RadarMain* referee = myMission.get()) referee->currentlyCollide();
}

TALON_REGISTER(RadarCollide, talon::TypeBuilder<RadarCollide>("RadarCollide").field("myMission", &RadarCollide::myMission));
