/*
 * Runs a person to be rescued as a state machine on stepAnim. She idles and waves until GoLadder
 * sends her to a point behind the truck, where she lines up, climbs and is hidden as aboard;
 * OutCopter puts her back beside the truck, and she walks clear and stands. Update recomputes the
 * meeting point from the truck on each frame, so the walk and the climb follow it when it moves.
 * Death leaves this path when the player's truck touches her.
 */
#include "game/mission_types/rescue/ManBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "game/creatures/CreatureGround.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

namespace {
constexpr float kFade = 0.3f;
constexpr float kFirstWaitSeconds = 3.0f;  // idle seconds before a wave, plus nbRandom
constexpr float kWaveSeconds = 2.5f;
constexpr float kLinedUpDegrees = 4.0f;
}  // namespace

// References set beforehand are kept; just the empty ones are looked up.
void ManBrain::Awake() {
    thisTransform = transform();
    if (!myAnim) myAnim = GetComponent<talon::Animation>();
    if (!HidePerso)
        if (talon::Transform* model = transform()->Find("Model")) HidePerso = model->gameObject();
}

void ManBrain::Start() {
    if (myAnim) myAnim->Play("idle3");
    // Starting at 2 with nbRandom at 1 brings the first wave forward: the limit is 1 + 3 = 4 s, so
    // it comes after about 2 s.
    countTime = 2.0f;
    stepAnim = kIdle;
    if (talon::GameObject* truck = talon::GameObject::Find("Player")) myHeli = truck->transform();
    nbRandom = 1.0f;
    if (auto* sound = GetComponent<talon::AudioSource>()) sound->volume = 0.7f;
}

float ManBrain::heading() const { return thisTransform->eulerAngles().y; }

void ManBrain::setHeading(float yaw) {
    const talon::Vector3 e = thisTransform->eulerAngles();
    thisTransform->setEulerAngles({e.x, yaw, e.z});
}

void ManBrain::crossFade(const char* clip, float seconds) {
    if (myAnim) myAnim->CrossFade(clip, seconds);
}

void ManBrain::setClipSpeed(const char* clip, float speed) {
    if (talon::AnimationState* s = myAnim ? myAnim->state(clip) : nullptr) s->speed = speed;
}

void ManBrain::playOwnSound() {
    if (auto* sound = GetComponent<talon::AudioSource>()) sound->Play();
}

void ManBrain::Update() {
    // Setting this flag in the data starts the walk once, as a call to GoLadder would. It is
    // handled before the check for a truck.
    if (testGoLadder) {
        GoLadder();
        testGoLadder = false;
    }
    talon::Transform* car = myHeli.get();
    if (!car || !thisTransform) return;
    vGoal = car->position() - behindCar * car->forward();
    const float dt = talon::Time::deltaTime;
    switch (stepAnim) {
        case kIdle:
            countTime += dt;
            if (countTime > nbRandom + kFirstWaitSeconds) {
                stepAnim = kWaving;
                countTime = 0.0f;
                crossFade("waving", kFade);
                playOwnSound();
            }
            break;
        case kWaving:
            countTime += dt;
            if (countTime >= kWaveSeconds) {
                stepAnim = kIdle;
                countTime = 0.0f;
                crossFade("idle3", kFade);
                // A draw of 0 makes the next idle spell 3 s long, a draw of 2 makes it 5 s.
                nbRandom = static_cast<float>(talon::Random::Range(0, 3));
            }
            break;
        case kWalking:
            if (moveGo(vGoal) < 0.2f) {
                stepAnim = kLiningUp;
                // She is at the meeting point and just turns on the spot now, so the walking clip
                // is slowed.
                setClipSpeed("walking", 0.2f);
            }
            break;
        case kLiningUp:
            if (movePositonCorrect()) {
                countTime = 0.0f;
                stepAnim = kClimbing;
                // With a ladderCheck, rotationY is not touched here and keeps its earlier value as
                // the heading for the climb.
                if (!ladderCheck) rotationY = heading();  // lined up with the truck: hold that
                setClipSpeed("climbing", coefSpeedClimb);
                crossFade("climbing", kFade);
                // Stored relative to the meeting point, so the climb starts at her present height
                // without a jump. At y 9 with vGoal.y 10 it is -1; with coefSpeedClimb 1 and
                // aboardBelow 0.45 she rises 0.55 per second and is aboard after about 1 s.
                currentY = thisTransform->position().y - vGoal.y;
            }
            break;
        case kClimbing:
            ClimbLadder();
            if (stopRotation) setHeading(rotationY);
            if (vGoal.y - thisTransform->position().y <= aboardBelow) SafeInCopter();
            break;
        case kSteppingOut: {
            // The goal lies to the right of the truck, further out than the spot where OutCopter
            // sets her down, so she walks away from it.
            const talon::Vector3 goal = car->position() + 4.0f * car->right();
            if (moveGo(goal) < 1.0f) {
                stepAnim = kStanding;
                setClipSpeed("walking", 1.0f);
                crossFade("idle3", kFade);
            }
            break;
        }
        default: break;  // aboard, standing, dead
    }
}

void ManBrain::GoLadder() {
    stepAnim = kWalking;
    // Coming to the truck she can no longer be run over.
    if (auto* own = GetComponent<talon::Collider>()) talon::Destroy(own);
    crossFade("walking", 0.1f);
    setClipSpeed("walking", coefSpeedWalk);
    // Cleared so that moveGo builds up speed from a standstill, with nothing left over from an
    // earlier walk.
    currentSpeedMove = currentSpeedTurn = 0.0f;
}

// Takes one walking step toward goal and returns the flat distance measured before that step. The
// wanted speed is full from 2 units away and falls to 0.6 at 1.2 units or less, so she slows down
// but still arrives. The wanted turn is full from 35 degrees off; 17.5 degrees gives half.
float ManBrain::moveGo(const talon::Vector3& goal) {
    const float dt = talon::Time::deltaTime;
    myParam2Point.calculParam(thisTransform->position(), goal, heading());
    const float targetSpeed = std::clamp(myParam2Point.distanceXZ * 0.5f, 0.6f, 1.0f);
    const float targetTurn = std::clamp(myParam2Point.angleXZ / 35.0f, -1.0f, 1.0f);
    // Closes a share of the gap per frame, 8% at 0.02 s. The cap at 1 keeps a frame longer than
    // 0.25 s from overshooting the target.
    currentSpeedTurn += (targetTurn - currentSpeedTurn) * std::min(4.0f * dt, 1.0f);
    if (!stopRotation) setHeading(heading() + currentSpeedTurn * dt * MAXTURN);
    currentSpeedMove += (targetSpeed - currentSpeedMove) * std::min(4.0f * dt, 1.0f);
    setClipSpeed("walking", std::clamp(currentSpeedMove * 1.2f, 0.0f, 1.0f));
    talon::Vector3 step = thisTransform->forward();
    step.y = 0.0f;
    // A nearly vertical forward has no usable flat direction, and normalising a zero vector would
    // yield invalid numbers.
    if (glm::length(step) > 1e-4f) step = glm::normalize(step);
    // She walks on the hillside: the height follows the ground under her.
    thisTransform->setPosition(CreatureGround::OnGround(thisTransform->position() + step * (currentSpeedMove * dt * MAXSPEED * coefSpeedWalk)));
    return myParam2Point.distanceXZ;
}

// Turns toward the ladder's heading, else the truck's, and reports when it is less than 4 degrees
// off. The differences wrap round, so 359 against 1 counts as 2 degrees. At 0.02 s per frame 14%
// of the gap goes each time, and 90 degrees take about 21 frames.
bool ManBrain::movePositonCorrect() {
    const float target = ladderCheck ? ladderCheck->eulerAngles().y : (myHeli ? myHeli->eulerAngles().y : heading());
    if (!stopRotation) setHeading(talon::LerpAngle(heading(), target, std::min(7.0f * talon::Time::deltaTime, 1.0f)));
    return std::fabs(talon::DeltaAngle(heading(), target)) < kLinedUpDegrees;
}

void ManBrain::ClimbLadder() {
    // From here on Update holds rotationY, and the steering elsewhere leaves the heading alone.
    stopRotation = true;
    currentY += talon::Time::deltaTime * 0.55f * coefSpeedClimb;
    // x and z are taken straight from the meeting point, which keeps her on the ladder while the
    // truck moves.
    thisTransform->setPosition({vGoal.x, vGoal.y + currentY, vGoal.z});
}

void ManBrain::showBodies(bool on) {
    if (!multimplePerso) {
        if (HidePerso) HidePerso->SetActive(on);
        return;
    }
    for (auto& body : HidePersons)
        if (body) body->SetActive(on);
}

void ManBrain::SafeInCopter() {
    stepAnim = kAboard;
    // Released so that moveGo can steer her again after OutCopter. Her position is not updated
    // while aboard; OutCopter places her anew.
    stopRotation = false;
    showBodies(false);
}

void ManBrain::OutCopter() {
    stepAnim = kSteppingOut;
    showBodies(true);
    if (myAnim) myAnim->Play("walking");
    talon::Transform* car = myHeli.get();
    if (!car) return;
    const talon::Vector3 e = car->eulerAngles();
    // She faces 130 degrees round from the truck's heading: a truck at 90 puts her at 220. moveGo
    // then turns her toward its goal.
    thisTransform->setEulerAngles({e.x, e.y + 130.0f, e.z});
    thisTransform->setPosition(car->position() + 1.5f * car->right() - 0.8f * car->up());
}

void ManBrain::OnTriggerEnter(talon::Collider& other) {
    // A negative step shuts out further hits.
    if (stepAnim >= 0 && CourseLinks::IsPlayer(other)) Death();
}

void ManBrain::Death() {
    stepAnim = kDead;
    crossFade("death", 1.0f);
    if (audioDeath) audioDeath->Play();
    Invoke("TellManDeath", 1.0f);
}

void ManBrain::TellManDeath() {}

// Start overwrites stepAnim, countTime and nbRandom, so values set earlier for these three do not
// last.
TALON_REGISTER(ManBrain, talon::TypeBuilder<ManBrain>("ManBrain")
                             .field("HidePerso", &ManBrain::HidePerso)
                             .field("multimplePerso", &ManBrain::multimplePerso)
                             .field("HidePersons", &ManBrain::HidePersons)
                             .field("stepAnim", &ManBrain::stepAnim)
                             .field("audioDeath", &ManBrain::audioDeath)
                             .field("ladderCheck", &ManBrain::ladderCheck)
                             .field("countTime", &ManBrain::countTime)
                             .field("MAXSPEED", &ManBrain::MAXSPEED)
                             .field("MAXTURN", &ManBrain::MAXTURN)
                             .field("nbRandom", &ManBrain::nbRandom)
                             .field("currentY", &ManBrain::currentY)
                             .field("coefSpeedClimb", &ManBrain::coefSpeedClimb)
                             .field("coefSpeedWalk", &ManBrain::coefSpeedWalk)
                             .field("stopRotation", &ManBrain::stopRotation)
                             .field("rotationY", &ManBrain::rotationY)
                             .field("testGoLadder", &ManBrain::testGoLadder)
                             .field("behindCar", &ManBrain::behindCar)
                             .field("aboardBelow", &ManBrain::aboardBelow)
                             .method("GoLadder", &ManBrain::GoLadder)
                             .method("SafeInCopter", &ManBrain::SafeInCopter)
                             .method("OutCopter", &ManBrain::OutCopter)
                             .method("Death", &ManBrain::Death)
                             .method("TellManDeath", &ManBrain::TellManDeath));
