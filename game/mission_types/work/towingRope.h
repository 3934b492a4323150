// The hitching zone by the broken car: the player's truck driving in is held there while
// the rope goes on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class TowingMission;

class towingRope : public talon::Component {
public:
    talon::Ref<TowingMission> myMission;  // found on "Mission" when not set

    // The towing referee on "Mission", or nullptr.
    static TowingMission* FindReferee();

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
