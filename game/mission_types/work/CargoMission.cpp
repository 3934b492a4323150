#include "game/mission_types/work/CargoMission.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/WorkRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/vehicle/CarControl.h"

namespace {
// Where the load goes when the table is empty: the first truck's bed.
const talon::Vector3 kFirstBed(0.0f, 0.62f, -1.05f);
}  // namespace

void CargoMission::Awake() {
    Config::currentScore = static_cast<float>(wholeBarrels);
    Config::winScore = "0";
    positionCago = WorkRules::EntryFor(posCargo, Config::CAR, kFirstBed);
    if (talon::GameObject* player = talon::GameObject::Find("Player")) {
        myPlayer = player;
        myCarControl = player->GetComponent<CarControl>();
    }
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
    // The manager lets only a pickup onto the pad; a run started some other way (a garage
    // return, a retry after a change of vehicle) must not leave barrels hanging in the air.
    refused = !ManageMission::IsPickup(Config::CAR);
    if (!refused) loadTheBed();
}

void CargoMission::loadTheBed() {
    talon::GameObject* load = cargo.get();
    talon::GameObject* player = myPlayer.get();
    if (!load || !player) return;
    talon::Transform* t = load->transform();
    t->SetParent(player->transform(), false);
    t->setLocalPosition(positionCago);
    t->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    t->setLocalScale(talon::Vector3(cargoScale));
    load->SetActive(true);
}

void CargoMission::Start() {
    if (refused) {
        removeCargo();
        CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), ManageMission::needPickupMessage);
        return;
    }
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
    // From now on the load rides loose in the bed.
    if (talon::GameObject* load = cargo.get()) load->transform()->SetParent(nullptr, true);
}

// The load left the mission resource at the first frame: it goes with the referee (an
// abort, a retry) so that no barrel outlives the run it belongs to.
void CargoMission::OnDestroy() { removeCargo(); }

void CargoMission::removeCargo() {
    if (talon::GameObject* load = cargo.get()) talon::Destroy(load);
    cargo.reset();
}

void CargoMission::throwBarrel() {
    Config::currentScore -= 1.0f;
    wholeBarrels -= 1;
    if (wholeBarrels <= 0 && !losed) {
        missionFailed("You lost all cargo");
        losed = true;
        removeCargo();
    }
}

void CargoMission::addStar() {
    CourseLinks::PlayOwnSound(*this);
    starsCount += 1.0f;
    Config::currentScore += 1.0f;
}

void CargoMission::missionOK() {
    if (finished || !CourseLinks::InPlay()) return;
    const float n = static_cast<float>(wholeBarrels);
    Config::winNbStar = WorkRules::ExactStars(n, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = WorkRules::CountText(n);
    if (Write* write = myWrite.get()) write->changeTextFin();
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
    removeCargo();
    finished = true;
}

void CargoMission::missionFailed(const std::string& msg) { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), msg); }

TALON_REGISTER(CargoMission, talon::TypeBuilder<CargoMission>("CargoMission")
                                 .field("beacon1", &CargoMission::beacon1)
                                 .field("beacon2", &CargoMission::beacon2)
                                 .field("cargo", &CargoMission::cargo)
                                 .field("zone", &CargoMission::zone)
                                 .field("EndMission", &CargoMission::EndMission)
                                 .field("Msg1", &CargoMission::Msg1)
                                 .field("Msg2", &CargoMission::Msg2)
                                 .field("starsCount", &CargoMission::starsCount)
                                 .field("finished", &CargoMission::finished)
                                 .field("wholeBarrels", &CargoMission::wholeBarrels)
                                 .field("posCargo", &CargoMission::posCargo)
                                 .field("positionCago", &CargoMission::positionCago)
                                 .field("losed", &CargoMission::losed)
                                 .method("throwBarrel", &CargoMission::throwBarrel)
                                 .method("addStar", &CargoMission::addStar)
                                 .method("missionOK", &CargoMission::missionOK));
