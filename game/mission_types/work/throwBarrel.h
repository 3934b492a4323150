// The trigger on one barrel of a cargo load: the first time it meets the ground (physics
// layer 9) the barrel is lost, counted by the referee, and removed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CargoMission;

class throwBarrel : public talon::Component {
public:
    static constexpr int groundLayer = 9;

    talon::Ref<CargoMission> mission;  // found on "Mission" when not set
    bool already = false;

protected:
    void Awake() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
