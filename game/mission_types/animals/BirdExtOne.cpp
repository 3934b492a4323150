/*
 * Moves a bird in physics steps through two states held in AnimStep, on the ground and flying. On
 * the ground it times its calls and idle clips and watches the truck; takeOff sets a goal and
 * switches state, fly steps through take-off, cruise and landing, and steer turns, banks and moves
 * the bird. IdleStep and myCount serve both states with different meanings, so take-off and
 * landing reset them.
 */
#include "game/mission_types/animals/BirdExtOne.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"
#include "game/mission_types/animals/BirdExt.h"

namespace {
constexpr float kCallEvery = 6.0f;
constexpr float kIdleVariationAfter = 6.1f, kIdleVariationFor = 0.5f;
constexpr float kTakeOffSeconds = 0.6f, kCruiseSpeed = 35.0f, kTakeOffClimb = 3.0f;
constexpr float kMaxBank = 30.0f, kBankRate = 70.0f, kBankSnap = 10.0f;
constexpr float kReachedFirst = 6.0f, kLanded = 1.0f;
}  // namespace

void BirdExtOne::Awake() {
    thisTransform = transform();
    if (!thisAudio) thisAudio = GetComponent<talon::AudioSource>();
    if (!myAnim) myAnim = GetComponent<talon::Animation>();
}

void BirdExtOne::Start() {
    AnimStep = kOnGround;
    IdleStep = 0;
    hauteurOK = false;
    isOut = false;
    // Starting from the ID keeps birds with different IDs from changing idle clips together.
    myCount = static_cast<float>(ID);
    // Spreads the first calls: in play, bird 0 starts at 2 and calls after about 4 s, bird 1
    // starts at 4 and calls after about 2 s.
    myCounter = ID * 2.0f + 2.0f;
    if (talon::Animation* anim = myAnim.get()) {
        if (talon::AnimationState* idle = anim->state("idle1")) idle->time = static_cast<float>(ID);  // not all in step
        anim->Play("idle1");
    }
    // Remembered because takeOff overwrites the blend; call puts it back.
    if (thisAudio) defaultPanLevel = thisAudio->spatialBlend;
    if (talon::GameObject* mission = talon::GameObject::Find("Mission")) myMission = mission->GetComponent<BirdExt>();
    if (talon::GameObject* truck = talon::GameObject::Find("Player")) myHeli = truck->transform();
}

void BirdExtOne::crossFade(const char* clip) {
    if (myAnim) myAnim->CrossFade(clip);
}

void BirdExtOne::call() {
    // An empty list must stop here, as there would be no valid index to pick.
    if (!thisAudio || birdSound.empty()) return;
    thisAudio->Stop();
    thisAudio->spatialBlend = defaultPanLevel;
    const auto& clip = birdSound[static_cast<size_t>(talon::Random::Range(0, static_cast<int>(birdSound.size())))];
    if (clip) thisAudio->clip = clip;
    thisAudio->Play();
}

void BirdExtOne::FixedUpdate() {
    const float dt = talon::Time::fixedDeltaTime;
    if (AnimStep == kOnGround) onGround(dt);
    else fly(dt);
}

void BirdExtOne::onGround(float dt) {
    myCounter += dt;
    myCount += dt;
    if ((Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady) && myCounter > kCallEvery) {
        // Starting below zero makes the following gap 8 s, from -2 up to 6.
        myCounter = -2.0f;
        call();
    }
    // On the ground IdleStep 1 means a variation is playing: it lasts 0.5 s, then idle1 runs for
    // 6.1 s before the next.
    if (IdleStep == 1 && myCount > kIdleVariationFor) {
        IdleStep = 0;
        myCount = 0.0f;
        crossFade("idle1");
    } else if (IdleStep == 0 && myCount > kIdleVariationAfter) {
        IdleStep = 1;
        myCount = 0.0f;
        crossFade(talon::Random::Range(0, 2) == 0 ? "idle2" : "idle3");
    }
    if (!myHeli) return;
    const float d = glm::distance(myHeli->position(), thisTransform->position());
    if (d >= MinDistance) return;
    // isOut separates the first flight, by way of firstCHECK and reported to the referee, from
    // later ones, which go straight to verylastCHECK.
    if (!isOut) {
        takeOff(firstCHECK.get());
        isOut = true;
        if (BirdExt* referee = myMission.get()) referee->BirdFlown();
    } else {
        takeOff(verylastCHECK.get());
    }
}

void BirdExtOne::takeOff(const talon::Transform* to) {
    // Without a place to go nothing changes, and the bird stays in its ground state.
    if (!to) return;
    currentGoal = to->position();
    hauteurOK = false;
    crossFade("goToFly");
    AnimStep = kFlying;
    myCount = 0.0f;
    // The same number as resting on idle1; AnimStep tells the two apart.
    IdleStep = kTakeOff;
    myCounter = 0.0f;
    if (thisAudio) {
        thisAudio->Stop();
        thisAudio->spatialBlend = 0.5f;
        if (flySound) thisAudio->clip = flySound;
        thisAudio->Play();
    }
}

void BirdExtOne::fly(float dt) {
    const talon::Vector3 p = thisTransform->position();
    // Height is left out, so arrival is judged on the ground plane alone; steer settles the height
    // separately.
    const float horizontal = glm::length(talon::Vector2(currentGoal.x - p.x, currentGoal.z - p.z));
    if (IdleStep == kTakeOff) {
        myCount += dt;
        // A straight ramp: 0.3 s into the take-off the speed is 17.5, half of cruise.
        vitesseZ = myCount * kCruiseSpeed / kTakeOffSeconds;
        if (myCount > kTakeOffSeconds) {
            IdleStep = kCruise;
            crossFade("fly");
            // The last ramp step runs slightly past 0.6 s and so past cruise speed; this sets it
            // back.
            vitesseZ = kCruiseSpeed;
        }
    }
    if (IdleStep == kCruise && horizontal < kReachedFirst) {
        // The exact comparison works because takeOff copied this very position, and holds while
        // firstCHECK stays where it was.
        if (firstCHECK && currentGoal == firstCHECK->position() && verylastCHECK) {
            currentGoal = verylastCHECK->position();
            // The new goal may lie at another height, so the climb or descent has to start again.
            hauteurOK = false;
        } else {
            myCount = 0.0f;
            IdleStep = kLanding;
            crossFade("landing");
            vitesseZ = kCruiseSpeed;
        }
    }
    if (IdleStep == kLanding && horizontal < kLanded) {
        const talon::Vector3 e = thisTransform->eulerAngles();
        // Takes out the remaining bank so the bird does not stand tilted; pitch and heading stay.
        thisTransform->setEulerAngles({e.x, e.y, 0.0f});
        AnimStep = kOnGround;
        myCount = 0.0f;
        IdleStep = 0;
        crossFade("idle1");
        // Skips steer, which would push the landed bird on at its flying speed.
        return;
    }
    steer(dt);
}

void BirdExtOne::steer(float dt) {
    talon::Vector3 p = thisTransform->position();
    tmpAngle = thisTransform->eulerAngles();
    myParam2Point.calculParam(p, currentGoal, tmpAngle.y);
    const float angle = myParam2Point.angleXZ;
    const bool left = angle < 0.0f;
    // The turn runs at the full rate however small the angle: 40 degrees per second is 0.8 in a
    // 0.02 s step.
    tmpAngle.y += (left ? -1.0f : 1.0f) * RotateY * dt;
    // Euler angles may read 350 for a bank of -10; DeltaAngle gives the signed value the limits
    // need.
    const float bank = talon::DeltaAngle(0.0f, tmpAngle.z);
    // The wanted bank is the opposite of the angle, held to 30 degrees: an angle of -50 gives 30,
    // an angle of 12 gives -12.
    const float targetBank = left ? std::clamp(-angle, 0.0f, kMaxBank) : std::clamp(-angle, -kMaxBank, 0.0f);
    // More than 10 degrees off, the bank rolls at a fixed rate towards the side of the turn, and
    // the clamp below holds it at 30; closer than that it takes the wanted bank at once.
    if (std::fabs(bank - -angle) > kBankSnap) tmpAngle.z = bank + (left ? 1.0f : -1.0f) * kBankRate * dt;
    else tmpAngle.z = targetBank;
    tmpAngle.z = std::clamp(talon::DeltaAngle(0.0f, tmpAngle.z), -kMaxBank, kMaxBank);
    thisTransform->setEulerAngles(tmpAngle);

    const float yaw = glm::radians(tmpAngle.y);
    // Moves along the heading rather than straight at the goal, so the path curves. Yaw 0 points
    // along z and 90 along x.
    moveVel = p + talon::Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * (vitesseZ * dt);
    if (IdleStep == kTakeOff) {
        // During take-off the climb ignores the goal's height: about 1.8 units over the 0.6 s.
        moveVel.y = p.y + kTakeOffClimb * dt;
    } else if (!hauteurOK) {
        const float step = HauteurY * dt;
        const float gap = currentGoal.y - p.y;
        // A gap smaller than one step is closed exactly; stepping on would swing above and below
        // the goal.
        if (std::fabs(gap) <= step) {
            moveVel.y = currentGoal.y;
            hauteurOK = true;
        } else {
            moveVel.y = p.y + (gap > 0.0f ? step : -step);
        }
    }
    thisTransform->setPosition(moveVel);
}

TALON_REGISTER(BirdExtOne, talon::TypeBuilder<BirdExtOne>("BirdExtOne")
                               .field("isOut", &BirdExtOne::isOut)
                               .field("AnimStep", &BirdExtOne::AnimStep)
                               .field("IdleStep", &BirdExtOne::IdleStep)
                               .field("hauteurOK", &BirdExtOne::hauteurOK)
                               .field("birdSound", &BirdExtOne::birdSound)
                               .field("flySound", &BirdExtOne::flySound)
                               .field("firstCHECK", &BirdExtOne::firstCHECK)
                               .field("verylastCHECK", &BirdExtOne::verylastCHECK)
                               .field("HauteurY", &BirdExtOne::HauteurY)
                               .field("RotateY", &BirdExtOne::RotateY)
                               .field("ID", &BirdExtOne::ID)
                               .field("MinDistance", &BirdExtOne::MinDistance)
                               .field("vitesseZ", &BirdExtOne::vitesseZ));
