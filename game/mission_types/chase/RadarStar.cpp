/*
 * Hands a star pickup on to the RadarMain found on the parent object. Start must find that referee
 * first; without one the star still vanishes but counts for nothing.
 */
#include "game/mission_types/chase/RadarStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/mission_types/chase/RadarMain.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

void RadarStar::Start() {
    if (talon::Transform* parent = transform()->parent()) myMission = parent->gameObject()->GetComponent<RadarMain>();
}

void RadarStar::OnTriggerEnter(talon::Collider& other) {
    if (already || !CourseLinks::IsPlayer(other)) return;
    // Set before the referee is told, so a second player collider entering cannot count the star
    // again.
    already = true;
    if (RadarMain* referee = myMission.get()) referee->getStar();
    gameObject()->SetActive(false);
}

TALON_REGISTER(RadarStar, talon::TypeBuilder<RadarStar>("RadarStar").field("myMission", &RadarStar::myMission).field("already", &RadarStar::already));
