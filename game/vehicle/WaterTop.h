// On a water volume (a trigger): the truck's top sinking into it loses the mission.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarPhysics;

class WaterTop : public talon::Component {
public:
    talon::Ref<CarPhysics> myCar;

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
