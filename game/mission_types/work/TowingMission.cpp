/*
 * Runs a tow in stages. Awake gathers the truck, camera and managers, and Start points the arrow
 * at the zone. The zone's trigger calls inZone, which holds the truck; Update counts waitToRope
 * down and then calls ropeCar, which frees the truck, hitches the car and opens the end gate. The
 * gate leads to missionOK, which rates starsCount and wins the run. insideZone is what arms the
 * countdown.
 */
#include "game/mission_types/work/TowingMission.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/WorkRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/vehicle/CameraMove.h"
#include "game/vehicle/CarControl.h"

namespace {
constexpr float kFirstTruckHitch = -3.0f;  // behind the first truck's rear bumper
}  // namespace

// Accepts an unset reference, so the mission data may leave out a beacon, gate or car.
void TowingMission::setActive(const talon::Ref<talon::GameObject>& go, bool on) {
    if (talon::GameObject* o = go.get()) o->SetActive(on);
}

void TowingMission::Awake() {
    Config::currentScore = 0.0f;
    Config::winScore = "0";
    zPos = WorkRules::EntryFor(posZ, Config::CAR, kFirstTruckHitch);
    if (talon::GameObject* player = talon::GameObject::Find("Player")) {
        myPlayer = player;
        myCarControl = player->GetComponent<CarControl>();
    }
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
    if (talon::GameObject* camera = talon::GameObject::Find("Main Camera")) camMove = camera->GetComponent<CameraMove>();
}

void TowingMission::Start() {
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
    if (zone) CourseLinks::PointArrowAt(myWrite.get(), zone->transform());
}

// Takes control from the player until ropeCar gives it back, so the two must stay paired: a way
// out of the wait that skips ropeCar would leave the truck held.
void TowingMission::inZone() {
    setActive(zone, false);
    insideZone = true;
    setActive(beacon1, false);
    setActive(beacon2, true);
    if (CarControl* control = myCarControl.get()) {
        control->handbrakeInput = 1.0f;
        control->cantControl = true;
    }
}

void TowingMission::Update() {
    if (!insideZone) return;
    // The frame that uses up the wait still returns, and the hitching comes one Update later. With
    // 0.1 left and frames of 0.06 the value goes to 0.04, then -0.02, and the third Update ropes
    // the car.
    if (waitToRope > 0.0f) {
        waitToRope -= talon::Time::deltaTime;
        return;
    }
    ropeCar();
    // Disarms the countdown; otherwise the car would be hitched again every frame.
    insideZone = false;
}

void TowingMission::ropeCar() {
    if (CarControl* control = myCarControl.get()) {
        control->handbrakeInput = 0.0f;
        control->cantControl = false;
    }
    setActive(crashedCar, false);
    // The beacons are set here as well as in inZone, so that a direct call to ropeCar, which is
    // registered by name, gives the same result.
    setActive(beacon1, false);
    setActive(beacon2, true);
    hitch();
    CourseLinks::ShowTopLeft(myWrite.get(), Msg2, 0, true);
    CourseLinks::PlayOwnSound(*this);
    if (CameraMove* camera = camMove.get()) {
        camera->distance = towCameraDistance;
        camera->currentDistance = towCameraDistance;
        camera->SetAngle(towCameraAngle);
    }
    setActive(EndMission, true);
    if (EndMission) CourseLinks::PointArrowAt(myWrite.get(), EndMission->transform());
}

// The towed car and its rope go behind the truck, at the hitch of this vehicle.
void TowingMission::hitch() {
    talon::GameObject* car = RopeCar.get();
    talon::GameObject* player = myPlayer.get();
    if (!car || !player) return;
    car->setName(ropeCarName);
    talon::Transform* t = car->transform();
    // Parenting comes first because the pose set below is local to the truck.
    t->SetParent(player->transform(), false);
    if (talon::Transform* pose = posRope.get()) {
        t->setLocalRotation(pose->localRotation());
        // Only z depends on the vehicle: a posRope at (0, 0.5, -2) with zPos -3 puts the car at
        // (0, 0.5, -3).
        t->setLocalPosition({pose->localPosition().x, pose->localPosition().y, zPos});
        t->setLocalScale(pose->localScale());
    } else {
        // Without a pose the car keeps its own local rotation and scale.
        t->setLocalPosition({0.0f, 0.0f, zPos});
    }
    car->SetActive(true);
}

bool TowingMission::towing() const {
    const talon::GameObject* car = RopeCar.get();
    // RopeCar may be set long before the hitching, so the reference alone proves nothing; hitch is
    // what switches the car on and parents it to the truck.
    return car && car->activeInHierarchy() && myPlayer && car->transform()->parent() == myPlayer->transform();
}

void TowingMission::addStar() {
    CourseLinks::PlayOwnSound(*this);
    // missionOK rates starsCount; Config::currentScore is raised in step with it.
    starsCount += 1.0f;
    Config::currentScore += 1.0f;
}

void TowingMission::missionOK() {
    if (finished || !CourseLinks::InPlay()) return;
    // Stars and result text are stored before Write and the manager are called, so whatever those
    // read from Config is already final.
    Config::winNbStar = WorkRules::ExactStars(starsCount, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = WorkRules::CountText(starsCount);
    if (Write* write = myWrite.get()) write->changeTextFin();
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
    finished = true;
}

void TowingMission::FinishMission() {
    // The car goes even when missionOK then returns early.
    removeRopeCar();
    missionOK();
}

void TowingMission::missionFailed(const std::string& msg) { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), msg); }

// Hitched, the towed car rides with the truck, outside the mission resource: it goes with
// the referee (continue, retry, abort) so that no rope is left on the truck.
void TowingMission::OnDestroy() { removeRopeCar(); }

void TowingMission::removeRopeCar() {
    if (talon::GameObject* car = RopeCar.get()) talon::Destroy(car);
    // Clearing the reference lets OnDestroy follow FinishMission without destroying the car twice.
    RopeCar.reset();
}

TALON_REGISTER(TowingMission, talon::TypeBuilder<TowingMission>("TowingMission")
                                  .field("beacon1", &TowingMission::beacon1)
                                  .field("beacon2", &TowingMission::beacon2)
                                  .field("crashedCar", &TowingMission::crashedCar)
                                  .field("RopeCar", &TowingMission::RopeCar)
                                  .field("posRope", &TowingMission::posRope)
                                  .field("zone", &TowingMission::zone)
                                  .field("EndMission", &TowingMission::EndMission)
                                  .field("insideZone", &TowingMission::insideZone)
                                  .field("waitToRope", &TowingMission::waitToRope)
                                  .field("Msg1", &TowingMission::Msg1)
                                  .field("Msg2", &TowingMission::Msg2)
                                  .field("starsCount", &TowingMission::starsCount)
                                  .field("finished", &TowingMission::finished)
                                  .field("posZ", &TowingMission::posZ)
                                  .field("zPos", &TowingMission::zPos)
                                  .field("towCameraAngle", &TowingMission::towCameraAngle)
                                  .method("inZone", &TowingMission::inZone)
                                  .method("ropeCar", &TowingMission::ropeCar)
                                  .method("addStar", &TowingMission::addStar)
                                  .method("missionOK", &TowingMission::missionOK)
                                  .method("FinishMission", &TowingMission::FinishMission));
