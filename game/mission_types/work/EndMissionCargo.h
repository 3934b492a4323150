// The destination gate of a cargo run: the player's truck entering it asks the referee to
// rate the barrels still carried.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CargoMission;

class EndMissionCargo : public talon::Component {
public:
    talon::Ref<CargoMission> myMission;  // found on "Mission" when not set

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
