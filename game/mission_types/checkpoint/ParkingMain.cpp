/*
 * Counts the stars of a parking run and passes the reset, the counting and the rating on to
 * StarCourse, which keeps the score in Config. ParkingStar looks up its ParkingMain on the parent
 * object in Start and reports the pickup to it. Without a referee there, a star still goes out but
 * adds nothing to the score.
 */
#include "game/mission_types/checkpoint/ParkingMain.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/mission_types/checkpoint/StarCourse.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

void ParkingMain::Awake() { myWrite = CourseLinks::FindWrite(); }

void ParkingMain::Start() { StarCourse::Begin(myWrite.get(), "Follow your friend"); }

void ParkingMain::getStar() { StarCourse::CountStar(*this); }

void ParkingMain::MissionOK() { StarCourse::Rate(); }

void ParkingStar::Start() {
    if (talon::Transform* parent = transform()->parent()) myMission = parent->gameObject()->GetComponent<ParkingMain>();
}

// The star is switched off before it reports, and no separate flag records that it was taken.
void ParkingStar::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other)) return;
    gameObject()->SetActive(false);
    if (ParkingMain* referee = myMission.get()) referee->getStar();
}

TALON_REGISTER(ParkingMain, talon::TypeBuilder<ParkingMain>("ParkingMain")
                                .field("myPlayer", &ParkingMain::myPlayer)
                                .method("getStar", &ParkingMain::getStar)
                                .method("MissionOK", &ParkingMain::MissionOK));
TALON_REGISTER(ParkingStar, talon::TypeBuilder<ParkingStar>("ParkingStar"));
