/*
 * Reports player entries to the same TouchCone the cones use, so both kinds of touch add to one
 * count and cost the same star.
 */
#include "game/mission_types/checkpoint/GrassTouched.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/CheckMain.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

void GrassTouched::Awake() { myCheckmain = CheckMain::OnMissionObject(); }

void GrassTouched::OnTriggerEnter(talon::Collider& other) {
    // There is no once-only flag: entering again counts again.
    if (!CourseLinks::InPlay() || !CourseLinks::IsPlayer(other)) return;
    if (CheckMain* referee = myCheckmain.get()) referee->TouchCone();
}

TALON_REGISTER(GrassTouched, talon::TypeBuilder<GrassTouched>("GrassTouched").field("myCheckmain", &GrassTouched::myCheckmain));
