/*
 * Runs the clock of a crossing-animal run: Start loads the allowed seconds from the mission, and
 * Update takes off each frame's time and fails the mission when none is left. Hits gather in
 * Config::currentScore, which MissionOK turns into stars. Config::winScore holds the time left
 * during the run and the number of hits after MissionOK, so the clock must have stopped by then or
 * Update would write over it.
 */
#include "game/mission_types/animals/SanglierMain.h"

#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/mission_types/animals/AnimalRules.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/missions/EndMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

void SanglierMain::Start() {
    Config::currentScore = 0.0f;
    mytime = Config::currentMISSION.opt1;
    Config::winScore = talon::FormatFixed(mytime, 1);
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
    // A gate already set is kept; otherwise the search covers everything under the root of this
    // object's tree.
    if (!endGate)
        if (talon::Transform* root = transform()->root())
            endGate = root->gameObject()->GetComponentInChildren<EndMission>(true);
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
}

// Once the goal is entered the run is over: the moment before the gate declares the win
// must not run the clock out under a player who made it.
bool SanglierMain::goalReached() const { return endGate && endGate->isFin; }

void SanglierMain::Update() {
    if (!CourseLinks::InPlay() || goalReached()) return;
    bool timeUp = false;
    mytime = AnimalRules::CountDown(mytime, talon::Time::deltaTime, timeUp);
    Config::winScore = talon::FormatFixed(mytime, 1);
    // CountDown has already brought the time to 0, so the score reads 0.0 when the run fails.
    if (timeUp) missionFAILED();
}

void SanglierMain::TouchObject() {
    // Hits outside play do not count against the rating.
    if (!CourseLinks::InPlay()) return;
    Config::currentScore += 1.0f;
    CourseLinks::PlayOwnSound(*this);
}

void SanglierMain::MissionOK() {
    // With star3 at 1 and star2 at 3, two hits give 2 stars and four give 1.
    Config::winNbStar = AnimalRules::FewerIsBetterStars(Config::currentScore, Config::currentMISSION.star3,
                                                        Config::currentMISSION.star2);
    Config::winScore = talon::FormatShortest(Config::currentScore);
}

void SanglierMain::missionFAILED() { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "Time is up..."); }

TALON_REGISTER(SanglierMain, talon::TypeBuilder<SanglierMain>("SanglierMain")
                                 .field("mytime", &SanglierMain::mytime)
                                 .field("Msg1", &SanglierMain::Msg1)
                                 .field("endGate", &SanglierMain::endGate)
                                 .method("TouchObject", &SanglierMain::TouchObject)
                                 .method("MissionOK", &SanglierMain::MissionOK)
                                 .method("missionFAILED", &SanglierMain::missionFAILED));
