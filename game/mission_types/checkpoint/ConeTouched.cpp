/*
 * Reports player collisions to the course referee, which Awake looks up once. Hits outside play
 * are ignored, and without a referee nothing is counted.
 */
#include "game/mission_types/checkpoint/ConeTouched.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/mission_types/checkpoint/CheckMain.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

void ConeTouched::Awake() { myCheckmain = CheckMain::OnMissionObject(); }

void ConeTouched::OnCollisionEnter(const talon::Collision& collision) {
    // The collider pointer is tested before it is dereferenced for the layer check, so this order
    // matters.
    if (!CourseLinks::InPlay() || !collision.collider || !CourseLinks::IsPlayer(*collision.collider)) return;
    if (CheckMain* referee = myCheckmain.get()) referee->TouchCone();
}

TALON_REGISTER(ConeTouched, talon::TypeBuilder<ConeTouched>("ConeTouched").field("myCheckmain", &ConeTouched::myCheckmain));
