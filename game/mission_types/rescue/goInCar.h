// The boarding point: once the hiker is up on the truck it reports her aboard.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RescueHicker;

class goInCar : public talon::Component {
public:
    talon::Ref<RescueHicker> myMission;

protected:
    void OnTriggerEnter(talon::Collider& other) override;
};
