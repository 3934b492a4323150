/*
 * Runs the hiker rescue as a chain of calls from triggers, with no per-frame update. closeZone
 * calls goInCar, which holds the truck and sends the hiker walking; the goInCar trigger then calls
 * manIncar, which takes her off the scene, releases the truck and points to the base. Each
 * rescueStar adds to starsCount on the way, and missionOK turns that count into a rating. Results
 * travel through Config, and the rain set in Awake lasts until OnDestroy.
 */
#include "game/mission_types/rescue/RescueHicker.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/rescue/ManBrain.h"
#include "game/mission_types/rescue/RescueRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/vehicle/CarControl.h"
#include "game/world/fixWeather.h"

// Shows one of two children of the sky object and hides the other, then switches the weather to
// match. Each part is looked up separately, so a missing one is skipped; without a "SkyBox"
// nothing happens.
void RescueHicker::SetRain(bool rain) {
    talon::GameObject* sky = talon::GameObject::Find("SkyBox");
    if (!sky) return;
    if (talon::Transform* norm = sky->transform()->Find("SkyNorm")) norm->gameObject()->SetActive(!rain);
    if (talon::Transform* wet = sky->transform()->Find("SkyRain")) wet->gameObject()->SetActive(rain);
    if (auto* weather = sky->GetComponent<fixWeather>()) rain ? weather->changeOnRain() : weather->fix();
}

void RescueHicker::Awake() {
    SetRain(true);
    Config::currentScore = 0.0f;
    Config::winScore = "0";
    // References already set are kept; the car control is looked up on the player, so the player
    // has to be found first.
    if (!myPlayer) myPlayer = talon::GameObject::Find("Player");
    if (myPlayer && !myCarControl) myCarControl = myPlayer->GetComponent<CarControl>();
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
}

void RescueHicker::Start() {
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
    pointAt(man ? man->gameObject() : beacon1.get());
}

// The rain belongs to this mission: whether it is won, retried or abandoned, the sky is fair
// again once its resource is gone (a scene load takes the sky with it first).
void RescueHicker::OnDestroy() {
    // If the new referee's Awake runs before this one is destroyed, resetting the sky here would
    // wipe out the rain it has just set.
    for (RescueHicker* other : talon::Engine::Get().scene().FindObjectsOfType<RescueHicker>())
        if (other != this) return;  // a new rescue already under way keeps its rain
    SetRain(false);
}

void RescueHicker::pointAt(talon::GameObject* target) {
    if (target) CourseLinks::PointArrowAt(myWrite.get(), target->transform());
}

void RescueHicker::goInCar() {
    if (beacon1) beacon1->SetActive(false);
    if (beacon2) beacon2->SetActive(true);
    if (CarControl* car = myCarControl.get()) {
        // Both the handbrake and the control lock stay on until manIncar clears them.
        car->handbrakeInput = 1.0f;
        car->cantControl = true;
    }
    if (ManBrain* hiker = man.get()) hiker->GoLadder();
    if (EndMission) EndMission->SetActive(true);
}

void RescueHicker::manIncar() {
    CourseLinks::PlayOwnSound(*this);
    if (CarControl* car = myCarControl.get()) car->handbrakeInput = 0.0f;
    if (ManBrain* hiker = man.get()) hiker->gameObject()->SetActive(false);
    CourseLinks::ShowTopLeft(myWrite.get(), Msg2, 0, true);
    // The arrow goes to the base's gate, or to the second beacon when no gate is set.
    pointAt(EndMission ? EndMission.get() : beacon2.get());
    if (CarControl* car = myCarControl.get()) car->cantControl = false;
}

void RescueHicker::addStar() {
    CourseLinks::PlayOwnSound(*this);
    // starsCount is what missionOK rates; Config::currentScore takes the same step as the running
    // score.
    starsCount += 1.0f;
    Config::currentScore += 1.0f;
}

void RescueHicker::missionOK() {
    // A repeated arrival, or one outside play, must not win again. The rating and score are stored
    // before the HUD and the manager are called, so both find them ready.
    if (finished || !CourseLinks::InPlay()) return;
    Config::winNbStar = RescueRules::HikerStars(starsCount, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = talon::FormatShortest(starsCount);
    if (Write* hud = myWrite.get()) hud->changeTextFin();
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
    finished = true;
}

void RescueHicker::missionFailed(std::string msg) { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), msg); }

TALON_REGISTER(RescueHicker, talon::TypeBuilder<RescueHicker>("RescueHicker")
                                 .field("myPlayer", &RescueHicker::myPlayer)
                                 .field("beacon1", &RescueHicker::beacon1)
                                 .field("beacon2", &RescueHicker::beacon2)
                                 .field("man", &RescueHicker::man)
                                 .field("zone", &RescueHicker::zone)
                                 .field("EndMission", &RescueHicker::EndMission)
                                 .field("Msg1", &RescueHicker::Msg1)
                                 .field("Msg2", &RescueHicker::Msg2)
                                 .field("starsCount", &RescueHicker::starsCount)
                                 .field("finished", &RescueHicker::finished)
                                 .method("goInCar", &RescueHicker::goInCar)
                                 .method("manIncar", &RescueHicker::manIncar)
                                 .method("addStar", &RescueHicker::addStar)
                                 .method("missionOK", &RescueHicker::missionOK)
                                 .method("missionFailed", &RescueHicker::missionFailed));
