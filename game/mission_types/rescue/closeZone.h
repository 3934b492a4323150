// The hiker's pick-up zone: the truck driving in stops there and the hiker comes to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RescueHicker;

class closeZone : public talon::Component {
public:
    talon::Ref<RescueHicker> myMission;

protected:
    void OnTriggerEnter(talon::Collider& other) override;
};
