// A bonus star on the way to the base, taken once by the player's truck.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class TowingMission;

class towingStar : public talon::Component {
public:
    talon::Ref<TowingMission> myMission;  // found on "Mission" when not set
    bool isDone = false;

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
