// On the chased car: every physics step the player's truck touches it counts toward the arrest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RadarMain;

class RadarCollide : public talon::Component {
public:
    talon::Ref<RadarMain> myMission;

protected:
    void Awake() override;
    void OnCollisionEnter(const talon::Collision& collision) override;
    void OnCollisionStay(const talon::Collision& collision) override;

private:
    void touch(const talon::Collision& collision);
};
