/*
 * Flies the helicopter and referees the chase from one Update. While the mission is in play,
 * measure takes the distance and the score, then flyOn steers and, near a waypoint, lets
 * chooseNext pick a successor, end the scoring or land. StopScoring freezes the score while the
 * flight goes on; isFinnished ends the flight and leaves the rotors to wind down. Out of play the
 * helicopter is halted once and hovers.
 */
#include "game/mission_types/copter/FollowMeCopter.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/heli/AiMove.h"
#include "game/ai/heli/AiPointToPointMove.h"
#include "game/ai/heli/HeliRotate.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/Clignote.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/copter/CopterRules.h"
#include "game/mission_types/copter/ParcoursInit.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {

talon::Transform* transformOf(const char* name) {
    talon::GameObject* go = talon::GameObject::Find(name);
    return go ? go->transform() : nullptr;
}

template <class T>
T* inChildrenNamed(talon::Transform* root, const char* name) {
    if (!root) return nullptr;
    for (T* c : root->gameObject()->GetComponentsInChildren<T>(true))
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

}  // namespace

void FollowMeCopter::Start() {
    StopScoring = false;
    wait1sec = 0.0f;
    Config::winScore = "0";
    // The -1 stays until the grace time in measure is over; from then on the score is a maximum
    // that starts from 0.
    Config::currentScore = -1.0f;
    isFinnished = false;
    distance = 1000.0f;
    maxDistance = 0.0f;
    once = false;
    if (talon::AudioSource* s = sound()) s->volume = kVolume;

    // When ParcoursPos1 exists, it replaces a currentPos set beforehand. If it carries no
    // ParcoursInit, currentPos is null and flyOn does nothing.
    if (talon::GameObject* first = talon::GameObject::Find("ParcoursPos1")) currentPos = first->GetComponent<ParcoursInit>();
    aiHeli = transformOf("AI");
    if (!aiHeli) aiHeli = transform();
    myHeli = transformOf("Player");
    myPointToPointMove = GetComponent<AiPointToPointMove>();
    aiMove = GetComponent<AiMove>();
    if (currentPos) vGoal = currentPos->transform()->position();

    myWrite = CourseLinks::FindWrite();
    if (myWrite) myWrite->isFin = false;  // a retry or a second chase starts with the live lines
    rotatePale1 = inChildrenNamed<HeliRotateY>(transform(), "ai_pale1");
    rotatePale2 = inChildrenNamed<HeliRotateX>(transform(), "ai_pale2");
    manageMission = CourseLinks::FindManager();
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
    CourseLinks::PointArrowAt(myWrite.get(), transform());
}

talon::AudioSource* FollowMeCopter::sound() const {
    talon::Transform* heli = aiHeli ? aiHeli.get() : transform();
    return heli->gameObject()->GetComponent<talon::AudioSource>();
}

void FollowMeCopter::missionFailed() {
    CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "You have been outrun...");
}

// Holds the chase back for waitBegin seconds of play; 0 means no delay. Setting countBegin to
// exactly waitBegin marks the delay as over, which is why the equality test on floats works. With
// waitBegin 2 and frames of 0.6 s, the count goes 0.6, 1.2, 1.8, then 2.4 is cut to 2 and the
// chase begins in that frame.
bool FollowMeCopter::waitingToBegin() {
    if (waitBegin == 0.0f || countBegin == waitBegin || !CourseLinks::InPlay()) return false;
    countBegin += talon::Time::deltaTime;
    if (countBegin <= waitBegin) return true;
    countBegin = waitBegin;
    return false;
}

void FollowMeCopter::Update() {
    if (waitingToBegin()) return;
    if (CourseLinks::InPlay() && !isFinnished) {
        held_ = false;
        if (!once) {
            if (talon::AudioSource* s = sound()) s->Play();
            once = true;
        }
        // Measured before flying on, so that a rating given at the last scoring waypoint includes
        // this frame's distance.
        measure();
        flyOn();
    } else if (!isFinnished) {
        holdWhileOutOfPlay();
    }
    if (isFinnished) windDownRotors();
}

void FollowMeCopter::measure() {
    if (!myHeli || !aiHeli) return;
    const talon::Vector3 car = myHeli->position(), heli = aiHeli->position();
    v2Car = {car.x, car.z};
    v2Heli = {heli.x, heli.z};
    // Height is ignored, and DistanceFailed is in these shown units, not metres. With a limit of
    // 100, 150.9 m reads 100 and passes, while 151 m reads about 100.7 and fails.
    distance = CopterRules::ShownDistance(glm::length(v2Heli - v2Car));
    if (StopScoring) return;
    // During the grace time neither the fail test nor the maximum sees the distance, so a gap at
    // the start costs nothing.
    if (wait1sec < CopterRules::kGraceSeconds) {
        wait1sec += talon::Time::deltaTime;
        return;
    }
    if (distance > DistanceFailed && CourseLinks::InPlay()) missionFailed();
    maxDistance = std::max(maxDistance, distance);
    // currentScore holds the worst distance so far, while winScore follows the current one until
    // stopScoring replaces it with the maximum.
    Config::currentScore = maxDistance;
    Config::winScore = talon::FormatFixed(distance, 1);
}

void FollowMeCopter::flyOn() {
    if (!currentPos || !myPointToPointMove) return;  // no circuit: the helicopter hovers
    const float d = myPointToPointMove->go(vGoal);
    if (d < currentPos->minDistanceOK) chooseNext();
}

// Runs when the current waypoint is reached. With several successors one is drawn at random, and
// the index relies on Range leaving out its upper bound. isLastScoring is read just where there is
// a single successor, and before currentPos moves on, since it belongs to the waypoint reached.
// The StopScoring test keeps a circuit that passes there again from rating twice.
void FollowMeCopter::chooseNext() {
    const std::vector<ParcoursInit*> next = currentPos->Next();
    if (next.size() > 1) {
        currentPos = next[static_cast<size_t>(talon::Random::Range(0, static_cast<int>(next.size())))];
    } else if (next.size() == 1) {
        if (currentPos->isLastScoring && !StopScoring) stopScoring();
        currentPos = next.front();
    } else {
        land();
    }
    vGoal = currentPos->transform()->position();
}

void FollowMeCopter::stopScoring() {
    // Set first, so that measure no longer overwrites the winScore written below. The pad is armed
    // last, once the stars and the score are in Config.
    StopScoring = true;
    CourseLinks::ShowTopLeft(myWrite.get(), Msg10, 0, false);
    const OneMission& m = Config::currentMISSION;
    Config::winNbStar = CopterRules::Stars(maxDistance, m.star3, m.star2);
    Config::winScore = talon::FormatFixed(maxDistance, 1);
    if (myWrite) myWrite->changeTextFin();
    armParkingPad();
}

// A parking pad with a light waits for the rating: driven onto before the scoring ends, it
// would declare a win with no rating at all.
void FollowMeCopter::armParkingPad() {
    if (talon::GameObject* end = talon::GameObject::Find("EndMission"))
        if (auto* light = end->GetComponent<Clignote>()) light->setWarning(true);
}

void FollowMeCopter::land() {
    isFinnished = true;
    if (aiMove) aiMove->AllStop();
    talon::Transform* heli = aiHeli ? aiHeli.get() : transform();
    // The velocity is cleared before the body turns kinematic, after which gravity and contacts no
    // longer move it.
    if (auto* body = heli->gameObject()->GetComponent<talon::Rigidbody>()) {
        body->setVelocity(talon::Vector3(0.0f));
        body->setIsKinematic(true);
    }
    if (talon::AudioSource* s = sound()) {
        if (heliStop) s->clip = heliStop;
        s->volume = kVolume;
        s->loop = false;
        s->pitch = 1.0f;
        s->Play();
    }
}

// Runs on each frame after landing, in play or not. velocity2 and velocity3 carry the damping
// state of the two rotors between frames, so they must stay separate. The rotors settle at
// kRotorRestSpeed, not at a standstill.
void FollowMeCopter::windDownRotors() {
    const float dt = talon::Time::deltaTime;
    const float inf = std::numeric_limits<float>::infinity();
    if (HeliRotateY* main = rotatePale1.get())
        main->setSpeedAbs(talon::SmoothDamp(main->getSpeed(), kRotorRestSpeed, velocity2, kRotorSmoothTime, inf, dt));
    if (HeliRotateX* tail = rotatePale2.get())
        tail->setSpeedAbs(talon::SmoothDamp(tail->getSpeed(), kRotorRestSpeed, velocity3, kRotorSmoothTime, inf, dt));
}

// Lost, or the win on its way: the helicopter stops where it is and hovers rather than
// flying on with its last commands for as long as the dialog stays open.
void FollowMeCopter::holdWhileOutOfPlay() {
    // held_ limits AllStop to one call per interruption, and the next frame in play clears it. The
    // not-ready step is left out, so the helicopter is not halted before play starts.
    if (held_ || Config::Step == Config::stepInGameButNotReady) return;
    if (aiMove) aiMove->AllStop();
    held_ = true;
}

// Start resets the distances, once, wait1sec, StopScoring and isFinnished, so values set earlier
// for these do not last; DistanceFailed, waitBegin and the messages do.
TALON_REGISTER(FollowMeCopter, talon::TypeBuilder<FollowMeCopter>("FollowMeCopter")
                                   .field("DistanceFailed", &FollowMeCopter::DistanceFailed)
                                   .field("currentPos", &FollowMeCopter::currentPos)
                                   .field("vGoal", &FollowMeCopter::vGoal)
                                   .field("distance", &FollowMeCopter::distance)
                                   .field("maxDistance", &FollowMeCopter::maxDistance)
                                   .field("isFinnished", &FollowMeCopter::isFinnished)
                                   .field("once", &FollowMeCopter::once)
                                   .field("wait1sec", &FollowMeCopter::wait1sec)
                                   .field("heliStop", &FollowMeCopter::heliStop)
                                   .field("StopScoring", &FollowMeCopter::StopScoring)
                                   .field("waitBegin", &FollowMeCopter::waitBegin)
                                   .field("countBegin", &FollowMeCopter::countBegin)
                                   .field("Msg10", &FollowMeCopter::Msg10)
                                   .field("Msg1", &FollowMeCopter::Msg1)
                                   .method("missionFailed", &FollowMeCopter::missionFailed));
