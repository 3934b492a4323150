/*
 * Keeps the tally of smashed objects in Config::currentScore rather than in a field of its own.
 * Start clears the tally and shows the goal text, each DemolitionOne adds to it through
 * touchObject, and MissionOK turns the total into stars and result text in Config. It does not
 * declare the win; that is left to its caller.
 */
#include "game/mission_types/work/DemolitionCount.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/work/WorkRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

DemolitionCount* DemolitionCount::OnMissionObject() {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    return mission ? mission->GetComponent<DemolitionCount>() : nullptr;
}

void DemolitionCount::Start() {
    isFinnished = false;
    Config::currentScore = 0.0f;
    Config::winScore = "0";
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
    CourseLinks::ShowTopLeft(myWrite.get(), Msg1, 0, true);
}

void DemolitionCount::touchObject() { Config::currentScore += 1.0f; }

void DemolitionCount::MissionOK() {
    isFinnished = true;
    // More than star3 still earns full marks here: with star3 at 10 and star2 at 6, a count of 8
    // gives 2 stars and 12 gives 3.
    Config::winNbStar = WorkRules::AtLeastStars(Config::currentScore, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = WorkRules::CountText(Config::currentScore);
}

TALON_REGISTER(DemolitionCount, talon::TypeBuilder<DemolitionCount>("DemolitionCount")
                                    .field("isFinnished", &DemolitionCount::isFinnished)
                                    .field("Msg1", &DemolitionCount::Msg1)
                                    .field("refreshDist", &DemolitionCount::refreshDist)
                                    .method("touchObject", &DemolitionCount::touchObject)
                                    .method("MissionOK", &DemolitionCount::MissionOK));
