/*
 * Referees the chase by turning contact time into damage and damage into effects and a win.
 * RadarCollide calls currentlyCollide for each step of contact, which adds to timeArrest and
 * stores the damage percentage in Config::currentScore2. Update runs the clock and has
 * calculateHealth read that percentage to set the speed limit, smoke and fire. MissionOK and
 * MissionFailed share isFinnished, so whichever comes first settles the outcome.
 */
#include "game/mission_types/chase/RadarMain.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/mission_types/chase/RadarFlash.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/vehicle/CameraMove.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/PlayerMove.h"

namespace {
constexpr int kColourWhite = 0;
// The speed factor stops falling here, which is reached at 55 percent damage.
constexpr float kLowestHealth = 0.45f;
// Both thresholds are health left, not damage: smoke starts at 40 percent damage and fire at 80.
constexpr float kSmokeAt = 60.0f;
constexpr float kFireAt = 20.0f;
constexpr float kM9CameraHeight = 200.0f;
}  // namespace

// Rounds up, so 2.51 of 5 seconds gives 51, and 100 is reached as soon as the ratio passes 99
// percent. timeToArrest must not be zero.
int RadarMain::DamagePercent(float timeArrest, float timeToArrest) {
    return static_cast<int>(std::ceil(timeArrest / timeToArrest * 100.0f));
}

// The collected star is needed for three. Without it two is the best: with star2 40, finishing in
// 35 seconds earns two stars and in 45 seconds one.
int RadarMain::Stars(float score, bool starCollected, float seconds, float star2) {
    if (score <= star2 && starCollected) return 3;
    if (seconds <= star2) return 2;
    return 1;
}

void RadarMain::Awake() {
    mytime = 0.0f;
    myWrite = CourseLinks::FindWrite();
    if (talon::GameObject* player = talon::GameObject::Find("Player")) {
        playerMove = player->GetComponent<PlayerMove>();
        myGyro = player->GetComponent<GyroManage>();
    }
    manageMission = CourseLinks::FindManager();
    if (talon::GameObject* camera = talon::GameObject::Find("Main Camera")) myCameraMove = camera->GetComponent<CameraMove>();
    if (ManageMission* manager = manageMission.get()) {
        const int choice = static_cast<int>(Config::currentMISSION.opt1);
        // Any choice other than 1 or 2 leaves myRadar unset.
        talon::GameObject* radar = choice == 1 ? manager->Radar1.get() : choice == 2 ? manager->Radar2.get() : nullptr;
        if (radar) myRadar = radar->GetComponent<RadarFlash>();
    }
    timeArrest = 0.0f;
    isFinnished = false;
    if (AIMain* car = myAICar.get()) aiCarControl = car->GetComponent<CarControl>();
    // Kept as the base for calculateHealth, which overwrites maxSpeed every frame; scaling the
    // current value instead would shrink it again and again.
    if (CarControl* control = aiCarControl.get()) initMaxSpeed = control->maxSpeed;
    // Held off until Start has placed the camera and set its height, then enabled there.
    if (m9 && myCameraMove) myCameraMove->setEnabled(false);
}

void RadarMain::Start() {
    Config::winScore = "0";
    Config::currentScore = 0.0f;
    Config::currentScore2 = 0.0f;
    CourseLinks::ShowTopLeft(myWrite.get(), "Chase and collide the car\nto stop it", kColourWhite, true);
    CourseLinks::PointArrowAt(myWrite.get(), myAICar ? myAICar->transform() : nullptr);
    // With waitCoef 1 the gyro is forced after 2 seconds with a traffic light and after 3 without.
    Invoke("ActiveGyro", isTraficLight ? 2.0f * waitCoef : 2.0f * waitCoef + 1.0f);
    if (m9 && myCameraMove) {
        if (talon::GameObject* spot = talon::GameObject::Find("m9cam")) myCameraMove->transform()->setPosition(spot->transform()->position());
        myCameraMove->currentHeight = kM9CameraHeight;
        myCameraMove->setEnabled(true);
    }
}

void RadarMain::Update() {
    if (!isFinnished) {
        mytime += talon::Time::deltaTime;
        // The score shown is the time so far; it stops with the clock once the mission is
        // finished.
        Config::winScore = talon::FormatFixed(mytime, 1);
        calculateHealth();
    }
    if (!isFinnished && myAICar && myAICar->inOUT) MissionOK();
}

// Expects one call per physics step of contact, as each adds a whole fixed step. At kRamRate 2.5,
// a TimeToArrest of 5 is used up by 2 seconds of contact, which need not be in one piece.
void RadarMain::currentlyCollide() {
    if (isFinnished) return;
    timeArrest += talon::Time::fixedDeltaTime * kRamRate;
    Config::currentScore2 = static_cast<float>(DamagePercent(timeArrest, TimeToArrest));
    // Wins from within the collision callback, without waiting for the next Update.
    if (Config::currentScore2 >= 100.0f) MissionOK();
}

void RadarMain::calculateHealth() {
    // At 30 percent damage the factor is 0.7; from 55 percent on it stays at 0.45.
    float f = (100.0f - Config::currentScore2) / 100.0f;
    if (f <= kLowestHealth) f = kLowestHealth;
    percent = f;
    // The vehicle physics holds only the player's truck to this limit; the chased car keeps its pace.
    if (CarControl* control = aiCarControl.get()) control->maxSpeed = f * initMaxSpeed;
    healthCheck = 100.0f - Config::currentScore2;
    // The activated flags make each effect switch once, although this runs every frame.
    if (healthCheck <= kSmokeAt && !smokeActivated) {
        smokeActivated = true;
        if (smoke) smoke->SetActive(true);
    }
    // Must follow the smoke step: if one call crosses both thresholds, smoke is switched on and
    // then off again, leaving only the fire.
    if (healthCheck <= kFireAt && !fireActivated) {
        fireActivated = true;
        if (smoke) smoke->SetActive(false);
        if (fire) fire->SetActive(true);
    }
}

void RadarMain::MissionOK() {
    if (isFinnished) return;
    // Set before anything else, so that further contact or the next Update cannot end the mission
    // a second time.
    isFinnished = true;
    if (AIMain* car = myAICar.get()) car->ForceFinnish();
    // Stored before WinMission is called, so the result is in place when the manager takes over.
    Config::winNbStar = Stars(Config::currentScore, starCollected, mytime, Config::currentMISSION.star2);
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

void RadarMain::MissionFailed() {
    if (isFinnished) return;
    isFinnished = true;
    CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "Criminal got away!");
}

// Only notes the star; it takes effect when MissionOK works out the rating.
void RadarMain::getStar() {
    starCollected = true;
    CourseLinks::PlayOwnSound(*this);
}

void RadarMain::ActiveGyro() {
    if (GyroManage* gyro = myGyro.get()) gyro->SetForceGyro(true);
}

// Start invokes ActiveGyro by its name, so that string and the one registered here must stay
// equal.
TALON_REGISTER(RadarMain, talon::TypeBuilder<RadarMain>("RadarMain")
                              .field("waitBeforeStart", &RadarMain::waitBeforeStart)
                              .field("waitCoef", &RadarMain::waitCoef)
                              .field("timeArrest", &RadarMain::timeArrest)
                              .field("TimeToArrest", &RadarMain::TimeToArrest)
                              .field("isFinnished", &RadarMain::isFinnished)
                              .field("myAICar", &RadarMain::myAICar)
                              .field("isTraficLight", &RadarMain::isTraficLight)
                              .field("mytime", &RadarMain::mytime)
                              .field("starCollected", &RadarMain::starCollected)
                              .field("smoke", &RadarMain::smoke)
                              .field("fire", &RadarMain::fire)
                              .field("percent", &RadarMain::percent)
                              .field("initMaxSpeed", &RadarMain::initMaxSpeed)
                              .field("healthCheck", &RadarMain::healthCheck)
                              .field("smokeActivated", &RadarMain::smokeActivated)
                              .field("fireActivated", &RadarMain::fireActivated)
                              .field("m9", &RadarMain::m9)
                              .method("currentlyCollide", &RadarMain::currentlyCollide)
                              .method("MissionOK", &RadarMain::MissionOK)
                              .method("MissionFailed", &RadarMain::MissionFailed)
                              .method("getStar", &RadarMain::getStar)
                              .method("calculateHealth", &RadarMain::calculateHealth)
                              .method("ActiveGyro", &RadarMain::ActiveGyro));
