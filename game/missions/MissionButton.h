// A dialog button that calls one operation of the mission manager on "Missions", and then
// any further operations of other scene objects. The dialogs are resources of their own, so
// their buttons cannot name objects of the scene directly; this finds them when pressed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class MissionButton : public talon::Component {
public:
    std::string operation;          // a ManageMission handler, e.g. "onClickLaunchMission"; may be empty
    std::vector<std::string> also;  // then these, each "Object/Path:Component.method"

    // Bound to the button's onClick; false (with a log line) when an operation is missing.
    bool Press();

    // Calls "Object/Path:Component.method" on the scene; false when any part is missing.
    static bool CallInScene(const std::string& address);
};
