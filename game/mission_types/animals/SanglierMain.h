// The referee of the crossing-animal runs: reach the goal before the time runs out, hitting
// as few of the animals that cross the road as possible; the end gate asks it for the rating.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Write;
class ManageMission;
class EndMission;

class SanglierMain : public talon::Component {
public:
    float mytime = 0.0f;  // seconds left
    talon::Ref<Write> myWrite;
    std::string Msg1 = "Drive quickly & safely to the goal";
    talon::Ref<ManageMission> manageMission;
    talon::Ref<EndMission> endGate;  // the goal, looked up beside the referee when unset

    void TouchObject();
    void MissionOK();
    void missionFAILED();

protected:
    void Start() override;
    void Update() override;

private:
    bool goalReached() const;
};
