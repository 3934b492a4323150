// The referee of "Clear the road": counts the breakable objects the player smashes and
// rates the count when the common end gate asks (EndMission calls MissionOK, then wins).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Write;
class ManageMission;

class DemolitionCount : public talon::Component {
public:
    bool isFinnished = false;
    talon::Ref<Write> myWrite;
    std::string Msg1 = "Clear the road : Remove all of the\nobjects on the road !";
    float refreshDist = 0.0f;  // kept for the mission data; nothing reads it
    talon::Ref<ManageMission> manageMission;

    // One more object smashed (any game step: a knock before the first throttle counts too).
    void touchObject();
    void MissionOK();

    // The referee on the object "Mission", or nullptr.
    static DemolitionCount* OnMissionObject();

protected:
    void Start() override;
};
