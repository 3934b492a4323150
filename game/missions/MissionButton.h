// A dialog button that calls one operation of the mission manager on "Missions". The dialog
// layer is a resource of its own, so its buttons cannot name objects of the scene directly;
// this finds the manager when pressed.
#pragma once

#include <string>

#include "engine/core/Component.h"

class MissionButton : public talon::Component {
public:
    std::string operation;  // a ManageMission handler, e.g. "onClickLaunchMission"

    // Bound to the button's onClick; false (with a log line) when there is no manager or no
    // such operation.
    bool Press();
};
