/*
 * Watches the flat distance between the player and the AI car every frame and decides the mission
 * from it. Start finds the objects and resets the scores; Update waits out the start delay, then
 * fails the mission when the gap is too wide, or records the greatest gap until the car finishes
 * its route. The win follows through a delayed missionOK, which turns that greatest gap into
 * stars. CollisionAi is the other way to fail.
 */
#include "game/mission_types/chase/FollowCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {
constexpr int kColourWhite = 0;
}

// Rounds down before dividing, so the value moves in steps of two thirds: 10.9 metres gives 10 /
// 1.5, about 6.7.
float FollowCar::ShownDistance(float metres) { return std::floor(metres) / 1.5f; }

// Smaller is better, and the limits are inclusive: with star3 30 and star2 50, a greatest distance
// of 42 earns two stars. Finishing earns at least one.
int FollowCar::Stars(float maxDistance, float star3, float star2) {
    if (maxDistance <= star3) return 3;
    if (maxDistance <= star2) return 2;
    return 1;
}

void FollowCar::Start() {
    onceFinish = false;
    Config::winScore = "0";
    Config::currentScore = -1.0f;
    distance = 1000.0f;
    maxDistance = 0.0f;
    if (aiCar) aimainCar = aiCar->gameObject()->GetComponent<AIMain>();
    myWrite = CourseLinks::FindWrite();
    if (talon::GameObject* player = talon::GameObject::Find("Player")) myCar = player->transform();
    manageMission = CourseLinks::FindManager();
    const int choice = static_cast<int>(Config::currentMISSION.opt3);
    CourseLinks::ShowTopLeft(myWrite.get(), choice == 1 ? Msg2 : choice == 2 ? Msg3 : Msg1, kColourWhite, true);
    CourseLinks::PointArrowAt(myWrite.get(), aiCar.get());
}

// Returns false only while the delay is running. Outside play it returns true without counting,
// and Update then stops at its own InPlay test.
bool FollowCar::countStartDelay() {
    if (waitBegin == 0.0f || countBegin == waitBegin || !CourseLinks::InPlay()) return true;
    countBegin += talon::Time::deltaTime;
    if (countBegin > waitBegin) {
        // Pinned to the exact value, because the equality test above is what marks the delay as
        // over.
        countBegin = waitBegin;
        return true;
    }
    return false;
}

void FollowCar::Update() {
    if (!countStartDelay() || !CourseLinks::InPlay() || !myCar || !aiCar) return;
    const talon::Vector3 a = myCar->position(), b = aiCar->position();
    v2Heli = {a.x, a.z};
    v2Car = {b.x, b.z};
    distance = ShownDistance(glm::length(v2Heli - v2Car));
    // Compared in shown units, not metres: a limit of 100 still holds at 150 metres and fails at
    // 151. Tested first, so it also applies during the delay before the win.
    if (distance > DistanceFailed) {
        missionFailed("You have been outrun...");
    } else if ((aimainCar && !aimainCar->isFinnish) || onceFinish) {
        // currentScore holds the greatest gap, while winScore shows the present one until
        // missionOK replaces it.
        maxDistance = std::max(maxDistance, distance);
        Config::currentScore = maxDistance;
        Config::winScore = talon::FormatFixed(distance, 1);
    } else {
        // Keeps later frames in the branch above, so the win is scheduled once.
        onceFinish = true;
        Invoke("missionOK", kWinDelay);
    }
}

void FollowCar::missionFailed(std::string reason) { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), reason); }

void FollowCar::missionOK() {
    // Play may have ended between the Invoke and this call; the win is then dropped.
    if (!CourseLinks::InPlay()) return;
    Config::winNbStar = Stars(maxDistance, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = talon::FormatFixed(maxDistance, 1);
    if (Write* hud = myWrite.get()) hud->changeTextFin();
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

void FollowCar::CollisionAi() {
    // Once the car has arrived, a touch no longer spoils the win that is on its way.
    if (onceFinish) return;
    if (AIMain* car = aimainCar.get()) car->PlayerHitAI();
    CourseLinks::PlayOwnSound(*this);
    missionFailed("You have hit the president...");
}

// Update invokes missionOK by its name, so that string and the one registered here must stay
// equal.
TALON_REGISTER(FollowCar, talon::TypeBuilder<FollowCar>("FollowCar")
                              .field("DistanceFailed", &FollowCar::DistanceFailed)
                              .field("aiCar", &FollowCar::aiCar)
                              .field("distance", &FollowCar::distance)
                              .field("maxDistance", &FollowCar::maxDistance)
                              .field("onceFinish", &FollowCar::onceFinish)
                              .field("Msg1", &FollowCar::Msg1)
                              .field("Msg2", &FollowCar::Msg2)
                              .field("Msg3", &FollowCar::Msg3)
                              .field("waitBegin", &FollowCar::waitBegin)
                              .field("countBegin", &FollowCar::countBegin)
                              .method("missionFailed", &FollowCar::missionFailed)
                              .method("missionOK", &FollowCar::missionOK)
                              .method("CollisionAi", &FollowCar::CollisionAi));
