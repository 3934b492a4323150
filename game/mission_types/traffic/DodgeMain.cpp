/*
 * Keeps a list of the distinct traffic cars hit and uses its length as the score, where fewer is
 * better. CollisionAi grows the list, Update copies its size to Config::currentScore during play,
 * and MissionOK rates that score. isFinish is shared by both endings, so whichever comes first
 * shuts out the other.
 */
#include "game/mission_types/traffic/DodgeMain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/ai/AIEffects.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {
constexpr int kColourWhite = 0;
}  // namespace

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int DodgeMain::Count(float score) { return static_cast<int>(std::nearbyint(score)); }

// The limits are inclusive maximums: with star3 2 and star2 5, 2 hits give 3 stars, 5 give 2 and 6
// give 1. star3 has to be the smaller limit, since it is tested first.
int DodgeMain::Stars(int hits, float star3, float star2) {
    if (static_cast<float>(hits) <= star3) return 3;
    if (static_cast<float>(hits) <= star2) return 2;
    return 1;
}

void DodgeMain::Start() {
    Config::currentScore = 0.0f;
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, kColourWhite, true);
    if (talon::GameObject* end = talon::GameObject::Find("EndMission")) CourseLinks::PointArrowAt(myWrite.get(), end->transform());
}

void DodgeMain::Update() {
    if (CourseLinks::InPlay()) Config::currentScore = static_cast<float>(aicars.size());
}

void DodgeMain::CollisionAi(AIMain& car) {
    if (!CourseLinks::InPlay()) return;
    // A car already in the list is ignored, so scraping along it adds no further hit, burst or
    // sound.
    if (std::any_of(aicars.begin(), aicars.end(), [&car](const auto& c) { return c.get() == &car; })) return;
    aicars.emplace_back(&car);
    AIEffects::Burst(balloonExplode, car.transform()->position(), car.transform()->rotation());
    CourseLinks::PlayOwnSound(*this);
}

void DodgeMain::MissionOK() {
    if (isFinish) return;
    isFinish = true;
    const int n = Count(Config::currentScore);
    Config::winNbStar = Stars(n, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = std::to_string(n);
}

void DodgeMain::MissionFailed() {
    if (isFinish) return;
    isFinish = true;
    CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "Don't fall from the bridge !");
}

TALON_REGISTER(DodgeMain, talon::TypeBuilder<DodgeMain>("DodgeMain")
                              .field("isFinish", &DodgeMain::isFinish)
                              .field("Msg1", &DodgeMain::Msg1)
                              .field("balloonExplode", &DodgeMain::balloonExplode)
                              .field("aicars", &DodgeMain::aicars)
                              .method("MissionOK", &DodgeMain::MissionOK)
                              .method("MissionFailed", &DodgeMain::MissionFailed));
