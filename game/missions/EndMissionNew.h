// The base gate of the rescue missions: driving in with the hiker asks the rescue referee
// to rate and end the mission.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EndMissionNew : public talon::Component {
public:
    static constexpr int playerLayer = 8;

    talon::Ref<talon::Component> myMission;  // the rescue referee (RescueHicker), scene data

protected:
    void OnTriggerEnter(talon::Collider& other) override;
};
