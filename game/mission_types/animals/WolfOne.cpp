/*
 * Moves a herded animal through a small state machine held in stepAnim and advanced once per
 * physics step. GoNextCheck and Attack switch the state; FixedUpdate then steers toward vGoal
 * through moveGo or times a threat back to idle. reachedCheck shifts the goal along the waypoint
 * chain and, at its end, sets isOut and reports to the BirdExt found in Start, as Death does. Once
 * isOut is set, neither FixedUpdate nor the trigger does anything more.
 */
#include "game/mission_types/animals/WolfOne.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/creatures/CreatureGround.h"
#include "game/mission_types/animals/BirdExt.h"
#include "game/mission_types/animals/WolfCheck.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

namespace {
constexpr float kThreatSeconds = 0.7f;
// Units per physics step: at 50 steps a second, 0.11 makes 5.5 units per second and 0.05 makes
// 2.5.
constexpr float kSheepFirstPush = 0.11f, kSheepLaterPush = 0.05f;
}  // namespace

void WolfOne::Awake() {
    thisTransform = transform();
    if (!thisRigidbody) thisRigidbody = GetComponent<talon::Rigidbody>();
    if (!myAnim) myAnim = GetComponent<talon::Animation>();
}

void WolfOne::Start() {
    if (talon::GameObject* mission = talon::GameObject::Find("Mission")) myMission = mission->GetComponent<BirdExt>();
    play("idle", false);
    stepAnim = kIdle;
    countTime = 0.0f;
    currentCheck = firstCheck;
    if (currentCheck) vGoal = currentCheck->transform()->position();
}

bool WolfOne::wolves() const { return Config::currentMISSION.opt1 == 1.0f; }
bool WolfOne::stopsAtEachCheck() const { return Config::currentMISSION.opt1 == 2.0f; }

std::string WolfOne::SheepOrWolfAnim(const std::string& anim) {
    if (anim == "idle") return wolves() ? "idleLookAround" : "idle1";
    if (anim == "attack") return wolves() ? "standBite" : "idle1";
    if (anim == "death") return "death";
    if (anim == "run") {
        if (wolves()) return "run";
        // GoNextCheck has already raised check, so 1 means the first push: the sheep runs then,
        // and walks at the lower speed from the second push on.
        MAXSPEED = check == 1 ? kSheepFirstPush : kSheepLaterPush;
        return check == 1 ? "run" : "walk";
    }
    return "";
}

void WolfOne::play(const std::string& anim, bool fade) {
    // Looked up before the null test, because for sheep the lookup of "run" also sets MAXSPEED,
    // which is needed even without an animation.
    const std::string clip = SheepOrWolfAnim(anim);
    talon::Animation* a = myAnim.get();
    if (!a || clip.empty()) return;
    if (fade) a->CrossFade(clip);
    else a->Play(clip);
}

void WolfOne::GoNextCheck() {
    // A push while already running is ignored, so check counts real starts and the speed is not
    // reset on the way.
    if (stepAnim == kRunning) return;
    isAlmostOut = true;
    stepAnim = kRunning;
    // Must come before play, which picks the gait and speed of sheep from check.
    check += 1;
    play("run", true);
    currentSpeedMove = 0.0f;
    if (stopsAtEachCheck()) CourseLinks::PlayOwnSound(*this);
}

void WolfOne::Attack() {
    // A threat neither interrupts a run nor restarts itself; restarting would reset countTime, and
    // the threat might never end.
    if (stepAnim == kThreatening || stepAnim == kRunning) return;
    countTime = 0.0f;
    stepAnim = kThreatening;
    play("attack", true);
    if (wolves()) CourseLinks::PlayOwnSound(*this);  // a growl
}

void WolfOne::FixedUpdate() {
    if (!CourseLinks::InPlay() || isOut) return;
    if (stepAnim == kRunning) {
        const float d = moveGo(vGoal);
        if (currentCheck && d < currentCheck->minDistanceOK) reachedCheck();
    } else if (stepAnim == kThreatening) {
        countTime += talon::Time::fixedDeltaTime;
        if (countTime >= kThreatSeconds) {
            stepAnim = kIdle;
            play("idle", true);
        }
    }
}

// Needs currentCheck to be set, which FixedUpdate has tested.
void WolfOne::reachedCheck() {
    if (WolfCheck* next = currentCheck->nextId.get()) {
        // The goal moves on before the stop, so the next push heads for the following waypoint and
        // not the one just reached.
        currentCheck = next;
        vGoal = next->transform()->position();
        if (stopsAtEachCheck()) {
            stepAnim = kIdle;
            play("idle", true);
            isAlmostOut = false;  // to be pushed again
        }
        return;
    }
    isOut = true;  // the safe place
    if (BirdExt* referee = myMission.get()) referee->OneMore();
    stepAnim = kIdle;
    if (thisRigidbody) thisRigidbody->setIsKinematic(true);
    play("idle", true);
}

// Takes one step toward the goal and returns the flat distance as it was before that step.
float WolfOne::moveGo(const talon::Vector3& goal) {
    const float dt = talon::Time::fixedDeltaTime;
    myParam2Point.calculParam(thisTransform->position(), goal, thisTransform->eulerAngles().y);
    const float distanceXZ = myParam2Point.distanceXZ;
    // Slows only close to the goal: with MAXSPEED 0.1 that is within 4.5 units (4.5 / 45), well
    // inside the default reach of 10.
    const float targetSpeed = std::clamp(distanceXZ / 45.0f, -MAXSPEED, MAXSPEED);
    // With MAXTURN 0.5, an error of 9 degrees turns 0.2 degrees per step, and 22.5 degrees or more
    // turns the full 0.5.
    const float turn = std::clamp(myParam2Point.angleXZ / 45.0f, -MAXTURN, MAXTURN);
    // Closes part of the gap each step, 12 percent at a step of 0.02 s; the cap at 1 keeps a long
    // step from overshooting.
    currentSpeedMove += (targetSpeed - currentSpeedMove) * std::min(6.0f * dt, 1.0f);
    talon::Vector3 ahead = thisTransform->forward();
    // Flattened and normalised again so that a tilted body does not take shorter steps; the length
    // test avoids dividing by almost zero.
    ahead.y = 0.0f;
    if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
    // Kept on the ground: the farm is not quite flat.
    const talon::Vector3 to = CreatureGround::OnGround(thisTransform->position() + ahead * currentSpeedMove);
    const talon::Quaternion facing = talon::AngleAxis(turn, {0.0f, 1.0f, 0.0f}) * thisTransform->rotation();
    if (thisRigidbody) {
        thisRigidbody->MovePosition(to);
        thisRigidbody->MoveRotation(facing);
    } else {
        thisTransform->SetPositionAndRotation(to, facing);
    }
    return distanceXZ;
}

void WolfOne::OnTriggerEnter(talon::Collider& other) {
    if (!CourseLinks::IsPlayer(other) || !CourseLinks::InPlay() || isOut) return;
    if (BirdExt* referee = myMission.get()) referee->TouchObject();
    Death();
}

void WolfOne::Death() {
    // Set first, so that later contacts return early in OnTriggerEnter and do not count the animal
    // again.
    isOut = true;
    if (BirdExt* referee = myMission.get()) referee->OneMore();
    if (talon::Animation* anim = myAnim.get()) {
        if (talon::AnimationState* fall = anim->state("death")) fall->speed = 2.0f;
        anim->CrossFade("death", 0.1f);
    }
    if (thisRigidbody) thisRigidbody->setFreezeRotation(true);  // it can no longer tip over
}

TALON_REGISTER(WolfOne, talon::TypeBuilder<WolfOne>("WolfOne")
                            .field("isOut", &WolfOne::isOut)
                            .field("isAlmostOut", &WolfOne::isAlmostOut)
                            .field("stepAnim", &WolfOne::stepAnim)
                            .field("currentCheck", &WolfOne::currentCheck)
                            .field("firstCheck", &WolfOne::firstCheck)
                            .field("vGoal", &WolfOne::vGoal)
                            .field("countTime", &WolfOne::countTime)
                            .field("check", &WolfOne::check)
                            .field("MAXSPEED", &WolfOne::MAXSPEED)
                            .field("MAXTURN", &WolfOne::MAXTURN)
                            .field("currentSpeedMove", &WolfOne::currentSpeedMove)
                            .method("GoNextCheck", &WolfOne::GoNextCheck)
                            .method("Attack", &WolfOne::Attack)
                            .method("Death", &WolfOne::Death));
