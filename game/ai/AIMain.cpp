/*
 * Runs one AI car from its start delay until it finishes, is stopped or is destroyed. Awake finds
 * the steering component, the player and the referee that fits the mission type, Start takes the
 * first goal, and Update steers toward vGoal and moves on to the next group on arrival. isFinnish
 * is the latch shared by the ways out: once it is set, Update no longer steers and the hit
 * handlers ignore contacts, so the commands left by stopCar are not overwritten from here.
 */
#include "game/ai/AIMain.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIEffects.h"
#include "game/ai/AIMoveToPoint.h"
#include "game/core/Config.h"
#include "game/mission_types/chase/FollowCar.h"
#include "game/mission_types/chase/RadarMain.h"
#include "game/mission_types/traffic/DodgeMain.h"
#include "game/mission_types/traffic/NoescapeMain.h"

namespace {
constexpr int kPlayerLayer = 8;

// Gives null when the scene has no "Mission" object, so each referee is tested again before it is
// called.
template <class T>
T* refereeOnMission() {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    return mission ? mission->GetComponent<T>() : nullptr;
}
}  // namespace

bool AIMain::MovesInStep(bool waitPlayerStart, int step) {
    if (!waitPlayerStart) return true;
    return step == Config::stepInGame || step == Config::stepFin || step == Config::stepFinFailed ||
           step == Config::stepWinMission;
}

// Height is ignored. With the player facing +z, a car straight to the side has a dot product of 0
// and gives 90 degrees; one straight behind gives 180.
float AIMain::AngleFromPlayer(const talon::Vector3& playerPos, const talon::Vector3& playerForward, const talon::Vector3& car) {
    const float fx = playerForward.x, fz = playerForward.z;
    const float dx = car.x - playerPos.x, dz = car.z - playerPos.z;
    const float lf = std::sqrt(fx * fx + fz * fz), ld = std::sqrt(dx * dx + dz * dz);
    // Without a flat direction on either side the division would be by zero; such a car counts as
    // dead ahead.
    if (lf == 0.0f || ld == 0.0f) return 0.0f;
    // Rounding can carry the cosine just past 1 or -1, where acos would return NaN.
    const float c = std::fmax(-1.0f, std::fmin(1.0f, (fx * dx + fz * dz) / (lf * ld)));
    return std::acos(c) * 57.29578f;
}

void AIMain::Awake() {
    inOUT = false;
    onceKinematic = false;
    myAIMove = GetComponent<AIMoveToPoint>();
    if (talon::GameObject* player = talon::GameObject::Find("Player")) myPlayer = player->transform();
    // Only the reference for the current type is filled in; later code tells the mission kinds
    // apart by which one is set.
    switch (Config::currentMISSION.Type) {
        case Config::typeNoEscape: myNoEscape = refereeOnMission<NoescapeMain>(); break;
        case Config::typeDodge: myDodge = refereeOnMission<DodgeMain>(); break;
        case Config::typeRadar: myRadar = refereeOnMission<RadarMain>(); break;
        case Config::typeFollowMe: myFollow = refereeOnMission<FollowCar>(); break;
        default: break;
    }
}

void AIMain::Start() {
    currentCheck = firstCheck;
    if (AIChecks* first = firstCheck.get()) vGoal = first->getGoal(modeCourse, transform()->position());
    countBegin = 0.0f;
    isFinnish = false;
    isGoal = false;
}

void AIMain::Update() {
    if (isFinnish || !MovesInStep(WaitPlayerStart, Config::Step)) return;
    // The body is released once, on the first frame the car may move. This comes before the delay
    // is counted, so physics already acts on a car that is still waiting.
    if (!onceKinematic) {
        onceKinematic = true;
        if (auto* body = GetComponent<talon::Rigidbody>(); body && body->isKinematic()) body->setIsKinematic(false);
    }
    if (!countStartDelay()) return;
    // Measured only for cars with a start distance, and only after the delay; ControlAI reads the
    // result to decide when to clear the car away.
    if (waitBeginDist > 0.0f && myPlayer)
        AnglePlayer = AngleFromPlayer(myPlayer->position(), myPlayer->forward(), transform()->position());
    AIMoveToPoint* move = myAIMove.get();
    AIChecks* check = currentCheck.get();
    if (!move || !check) return;
    // go steers on this frame as well as returning the horizontal distance left, so the commands
    // are written even on the frame of arrival.
    if (move->go(vGoal) < check->minDistanceOK) reachGoal();
}

// False while the start delay still holds the car; it runs only in play.
bool AIMain::countStartDelay() {
    // The exact comparison works because the counter is set to waitBegin itself when it runs over.
    // With a delay of 1.0 and frames of 0.4 it goes 0.4, 0.8, 1.2, is put back to 1.0, and later
    // frames pass here.
    if (waitBegin == 0.0f || countBegin == waitBegin || Config::Step != Config::stepInGame) return true;
    countBegin += talon::Time::deltaTime;
    if (countBegin > waitBegin) {
        countBegin = waitBegin;
        return true;
    }
    return false;
}

// Relies on Update having checked that currentCheck is set.
void AIMain::reachGoal() {
    AIChecks* check = currentCheck.get();
    if (check->nextId) {
        currentCheck = check->nextId;
        // The car's place on arrival is the reference, so mode 1 picks the point of the new group
        // nearest to the car.
        vGoal = currentCheck->getGoal(modeCourse, transform()->position());
        return;
    }
    // Reached only at a group without a successor; a route linked into a ring keeps the car
    // driving.
    isFinnish = true;
    if (NoescapeMain* referee = myNoEscape.get()) referee->finishOK();
    // In a radar mission, the car getting to the end of its route means the player has failed.
    if (RadarMain* referee = myRadar.get()) referee->MissionFailed();
    stopCar();
}

// The test uses the count before this pass, and the count starts at -1. With opt1 = 3 the passes
// see -1, 0, 1 and 2, so isGoal is set on the fourth.
void AIMain::passGoal() {
    if (nbTour >= static_cast<int>(Config::currentMISSION.opt1) - 1) isGoal = true;
    nbTour += 1;
}

// Ends the drive without telling any referee, unlike reachGoal and CarDestroy.
void AIMain::ForceFinnish() {
    isFinnish = true;
    stopCar();
}

void AIMain::PlayerHitAI() { ForceFinnish(); }

// Setting isFinnish makes both hit handlers drop further contacts, so they report the loss and
// start the effect once.
void AIMain::CarDestroy() {
    inOUT = true;
    isFinnish = true;
    if (NoescapeMain* referee = myNoEscape.get()) referee->isOUT(1);
    AIEffects::Burst(balloonExplode, transform()->position(), transform()->rotation());
    stopCar();
}

void AIMain::stopCar() {
    if (AIMoveToPoint* move = myAIMove.get()) move->Stop();
}

bool AIMain::hitsCount() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }

void AIMain::OnTriggerEnter(talon::Collider& other) {
    if (!hitsCount() || isFinnish) return;
    const int layer = other.gameObject()->layer();
    // Water destroys any car, an explosive only one with canExplose; no speed is needed for a
    // trigger.
    if (layer == kWaterLayer || (layer == kExplosiveLayer && canExplose)) CarDestroy();
}

void AIMain::OnCollisionEnter(const talon::Collision& collision) {
    if (!hitsCount() || isFinnish || !collision.collider) return;
    const int layer = collision.collider->gameObject()->layer();
    // The speed must be strictly above the limit: a touch at exactly 2.0 leaves the car whole.
    if (canExplose && layer == kExplosiveLayer && collision.relativeSpeed() > kExplodeSpeed) {
        CarDestroy();
        return;
    }
    const bool byPlayer = layer == kPlayerLayer;
    // Here the car only reports the player's hit and drives on unless the referee stops it.
    if (Config::currentMISSION.Type == Config::typeDodge && byPlayer && myDodge) {
        myDodge->CollisionAi(*this);
    } else if (Config::currentMISSION.Type == Config::typeFollowMe && DontHit && byPlayer && myFollow) {
        myFollow->CollisionAi();
    }
}

TALON_REGISTER(AIMain, talon::TypeBuilder<AIMain>("AIMain")
                           .field("vGoal", &AIMain::vGoal)
                           .field("firstCheck", &AIMain::firstCheck)
                           .field("currentCheck", &AIMain::currentCheck)
                           .field("isFinnish", &AIMain::isFinnish)
                           .field("isGoal", &AIMain::isGoal)
                           .field("waitBegin", &AIMain::waitBegin)
                           .field("countBegin", &AIMain::countBegin)
                           .field("modeCourse", &AIMain::modeCourse)
                           .field("nbTour", &AIMain::nbTour)
                           .field("inOUT", &AIMain::inOUT)
                           .field("canExplose", &AIMain::canExplose)
                           .field("balloonExplode", &AIMain::balloonExplode)
                           .field("waitBeginDist", &AIMain::waitBeginDist)
                           .field("AnglePlayer", &AIMain::AnglePlayer)
                           .field("onceKinematic", &AIMain::onceKinematic)
                           .field("DontHit", &AIMain::DontHit)
                           .field("WaitPlayerStart", &AIMain::WaitPlayerStart)
                           .method("passGoal", &AIMain::passGoal)
                           .method("ForceFinnish", &AIMain::ForceFinnish)
                           .method("PlayerHitAI", &AIMain::PlayerHitAI)
                           .method("CarDestroy", &AIMain::CarDestroy));
