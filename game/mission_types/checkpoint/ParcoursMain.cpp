/*
 * Runs a star-collecting course with two components. ParcoursMain finds the HUD, switches on its
 * chosen object and leaves the start, counting and rating to StarCourse. Each ParcoursStar finds
 * that referee on its parent in Start and calls getStar when the player picks it up.
 */
#include "game/mission_types/checkpoint/ParcoursMain.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/StarCourse.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

void ParcoursMain::Awake() {
    myWrite = CourseLinks::FindWrite();
    // The object is optional; a course without one simply skips this.
    if (ActiveThisone) ActiveThisone->SetActive(true);
}

void ParcoursMain::Start() { StarCourse::Begin(myWrite.get(), "Go to the parking space"); }

void ParcoursMain::getStar() { StarCourse::CountStar(*this); }

void ParcoursMain::MissionOK() { StarCourse::Rate(); }

void ParcoursStar::Start() {
    if (talon::Transform* parent = transform()->parent()) myWaterLand = parent->gameObject()->GetComponent<ParcoursMain>();
}

void ParcoursStar::OnTriggerEnter(talon::Collider& other) {
    // Each star counts once, however many of the truck's colliders enter it.
    if (already || !CourseLinks::IsPlayer(other)) return;
    if (ParcoursMain* referee = myWaterLand.get()) referee->getStar();
    already = true;
    // The star disappears even if no referee was found to count it.
    gameObject()->SetActive(false);
}

TALON_REGISTER(ParcoursMain, talon::TypeBuilder<ParcoursMain>("ParcoursMain")
                                 .field("ActiveThisone", &ParcoursMain::ActiveThisone)
                                 .field("Airplane", &ParcoursMain::Airplane)
                                 .method("getStar", &ParcoursMain::getStar)
                                 .method("MissionOK", &ParcoursMain::MissionOK));
TALON_REGISTER(ParcoursStar, talon::TypeBuilder<ParcoursStar>("ParcoursStar").field("already", &ParcoursStar::already));
