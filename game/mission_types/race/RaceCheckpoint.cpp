/*
 * Referees a race through two numbers in Config: currentScore counts the finished laps and
 * currentScore2 holds the live place. Awake sets the first gate and Start lights it; after that,
 * each call of validCheckPoint puts out the current gate and goes on to the next, wraps round for
 * another lap or finishes the race. Update refreshes the place and ends the race as lost when the
 * opponents are all home. The gates' per-lap lists of passed cars are read here, not written.
 */
#include "game/mission_types/race/RaceCheckpoint.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CheckWarn.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {
constexpr int kColourWhite = 0;

float flatDistance(const talon::Vector3& a, const talon::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A lap without a list counts as not passed, which also covers a gate whose lists are shorter than
// the race.
bool listed(const CheckWarn* gate, int lap, const AIMain* car) {
    if (!gate || lap < 0 || lap >= static_cast<int>(gate->AIPassCheckByTour.size())) return false;
    const auto& list = gate->AIPassCheckByTour[lap].listAiCar;
    return std::any_of(list.begin(), list.end(), [car](const auto& c) { return c.get() == car; });
}

int passedCount(const CheckWarn* gate, int lap) {
    if (!gate || lap < 0 || lap >= static_cast<int>(gate->AIPassCheckByTour.size())) return 0;
    return static_cast<int>(gate->AIPassCheckByTour[lap].listAiCar.size());
}
}  // namespace

void RaceCheckpoint::Awake() {
    Config::winScore = "0";
    Config::currentScore = 0.0f;
    // This place stands until the first Update in play works out the real one.
    Config::currentScore2 = 4.0f;
    currentCheck = firstCheck;
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
    if (talon::GameObject* player = talon::GameObject::Find("Player")) myPlayer = player->transform();
    myAudioOk = GetComponent<talon::AudioSource>();
}

void RaceCheckpoint::Start() {
    if (CheckWarn* gate = currentCheck.get()) gate->startClignote();
    CourseLinks::ShowTopLeft(myWrite.get(), "Don't miss the checkpoints", kColourWhite, true);
    CourseLinks::PointArrowAt(myWrite.get(), currentCheck ? currentCheck->transform() : nullptr);
}

// currentScore serves as the index of the lap being driven. Say the player is 15 m from the gate,
// one opponent has passed it, a second is 10 m away and past the previous gate, and a third has
// not reached that gate: the result is 1 + 1 + 1 = 3, however near the third may be in a straight
// line. A tie in distance goes to the player. Without a gate or a player the place is 1.
int RaceCheckpoint::LivePosition() const {
    const CheckWarn* gate = currentCheck.get();
    if (!gate || !myPlayer) return 1;
    const int lap = static_cast<int>(Config::currentScore);
    const float playerDistance = flatDistance(myPlayer->position(), gate->transform()->position());
    int near = 0;
    for (const auto& entry : AIcars) {
        const AIMain* car = entry.get();
        if (!car || listed(gate, lap, car)) continue;
        const CheckWarn* previous = gate->previousCheck.get();
        if (previous && !listed(previous, lap, car)) continue;  // not yet past the previous gate: behind
        if (flatDistance(car->transform()->position(), gate->transform()->position()) < playerDistance) ++near;
    }
    // The length of the list is taken as it is, so a car recorded twice for a lap would count
    // twice.
    return passedCount(gate, lap) + near + 1;
}

void RaceCheckpoint::Update() {
    if (!CourseLinks::InPlay()) return;
    Config::currentScore2 = static_cast<float>(LivePosition());
    if (everyOpponentFinished()) missionFailed();
}

// A race laid out without opponents is never lost for it.
bool RaceCheckpoint::everyOpponentFinished() const {
    int opponents = 0;
    for (const auto& car : AIcars) {
        if (!car) continue;
        ++opponents;
        if (!car->isGoal) return false;
    }
    return opponents > 0;
}

void RaceCheckpoint::missionFailed() { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "Your are the last"); }

void RaceCheckpoint::validCheckPoint() {
    if (!CourseLinks::InPlay()) return;
    CheckWarn* gate = currentCheck.get();
    if (!gate) return;
    // Put out before moveTo lights the next gate: on a course with a single gate both are the
    // same, and the other order would leave it dark.
    gate->stopClignote();
    if (gate->nextCheck) {
        // A gate without nextCheck closes the lap. With opt1 at 3, closing a lap at score 0 or 1
        // starts another and closing one at score 2 finishes the race, so the last lap is not
        // added to currentScore.
        moveTo(gate->nextCheck.get());
    } else if (Config::currentScore < Config::currentMISSION.opt1 - 1.0f) {
        moveTo(firstCheck.get());
        Config::currentScore += 1.0f;
    } else {
        finishRace();
    }
}

// A null gate leaves currentCheck empty: validCheckPoint then does nothing and LivePosition
// returns 1.
void RaceCheckpoint::moveTo(CheckWarn* gate) {
    if (talon::AudioSource* sound = myAudioOk.get()) sound->Play();
    currentCheck = gate;
    if (!gate) return;
    gate->startClignote();
    CourseLinks::PointArrowAt(myWrite.get(), gate->transform());
}

// racers must include the player. With 4 racers and 3 opponents still driving the place is 1; with
// 1 still driving it is 3.
int RaceCheckpoint::FinishPosition(int racers, int stillRacing) { return racers - stillRacing; }

// Both limits are inclusive: with star3 at 1 and star2 at 2, place 2 earns two stars and place 3
// earns one.
int RaceCheckpoint::Stars(int position, float star3, float star2) {
    if (star3 >= static_cast<float>(position)) return 3;
    if (star2 >= static_cast<float>(position)) return 2;
    return 1;
}

void RaceCheckpoint::finishRace() {
    int stillRacing = 0;
    for (const auto& car : AIcars)
        if (car && !car->isGoal) ++stillRacing;
    const int p = FinishPosition(static_cast<int>(Config::currentMISSION.opt2), stillRacing);
    // The stars and the place are stored before WinMission is called, so they are ready for
    // whatever it shows.
    Config::winNbStar = Stars(p, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = std::to_string(p);
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

// Awake overwrites currentCheck with firstCheck, so firstCheck is the field that sets where the
// race starts.
TALON_REGISTER(RaceCheckpoint, talon::TypeBuilder<RaceCheckpoint>("RaceCheckpoint")
                                   .field("firstCheck", &RaceCheckpoint::firstCheck)
                                   .field("currentCheck", &RaceCheckpoint::currentCheck)
                                   .field("AIcars", &RaceCheckpoint::AIcars)
                                   .method("validCheckPoint", &RaceCheckpoint::validCheckPoint)
                                   .method("missionFailed", &RaceCheckpoint::missionFailed));
