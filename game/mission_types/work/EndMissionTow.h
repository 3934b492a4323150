// The base's gate of a tow: the player's truck entering it asks the referee for the rating.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class TowingMission;

class EndMissionTow : public talon::Component {
public:
    talon::Ref<TowingMission> myMission;  // found on "Mission" when not set

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
