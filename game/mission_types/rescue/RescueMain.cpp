/*
 * Counts the time down from opt1 each frame and, while time is left, measures how far the truck is
 * from Beacon. The frame ends in missionFailed when the time is up, or in missionOK once
 * RescueRules accepts the distance and speed. Config::winScore carries the remaining time as text
 * during the run, and missionOK reads it back for the rating.
 */
#include "game/mission_types/rescue/RescueMain.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/mission_types/animals/AnimalRules.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/rescue/RescueRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/vehicle/CarPhysics.h"

void RescueMain::Awake() {
    if (!myPlayer)
        if (talon::GameObject* truck = talon::GameObject::Find("Player")) myPlayer = truck->GetComponent<CarPhysics>();
    manageMission = CourseLinks::FindManager();
}

void RescueMain::Start() {
    isFinnished = false;
    Config::currentScore = 0.0f;
    mytime = Config::currentMISSION.opt1;
    Config::winScore = talon::FormatFixed(mytime, 1);
    myWrite = CourseLinks::FindWrite();
    // With opt2 at 1 the accident is a car's; otherwise the text already in Msg1 stands.
    if (Config::currentMISSION.opt2 == 1.0f) Msg1 = "Go to the car accident location\nGo fast !!";
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
    if (Beacon) CourseLinks::PointArrowAt(myWrite.get(), Beacon.get());
}

void RescueMain::Update() {
    if (!CourseLinks::InPlay() || isFinnished) return;
    bool timeUp = false;
    mytime = AnimalRules::CountDown(mytime, talon::Time::deltaTime, timeUp);
    Config::winScore = talon::FormatFixed(mytime, 1);
    // Time is tested before arrival, so reaching the accident on the frame the clock runs out
    // still fails.
    if (timeUp) {
        missionFailed();
        return;
    }
    CarPhysics* car = myPlayer.get();
    if (!car || !Beacon) return;
    const talon::Vector3 d = Beacon->position() - car->transform()->position();
    // Height is left out, so a slope or a raised marker does not add to the distance.
    const float distance = std::hypot(d.x, d.z);
    // The displayed figure is scaled, 45 becoming 25, while the arrival test below uses the
    // unscaled distance.
    Config::currentScore = std::round(distance / 1.8f);
    if (RescueRules::ArrivedAtAccident(distance, car->Speed)) missionOK();
}

void RescueMain::missionOK() {
    isFinnished = true;
    // Rates the time as it was shown, to one decimal: 20.04 left reads back as 20.0, which does
    // not beat a star3 of 20. Unreadable text falls back to mytime.
    const float left = talon::ParseFloat(Config::winScore).value_or(mytime);
    Config::winNbStar = RescueRules::AccidentStars(left, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = talon::FormatShortest(left);
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

void RescueMain::missionFailed() { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "It is too late..."); }

TALON_REGISTER(RescueMain, talon::TypeBuilder<RescueMain>("RescueMain")
                               .field("mytime", &RescueMain::mytime)
                               .field("isFinnished", &RescueMain::isFinnished)
                               .field("Beacon", &RescueMain::Beacon)
                               .field("myPlayer", &RescueMain::myPlayer)
                               .field("Msg1", &RescueMain::Msg1)
                               .method("missionOK", &RescueMain::missionOK)
                               .method("missionFailed", &RescueMain::missionFailed));
