// A bonus star of the hiker rescue, taken once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RescueHicker;

class rescueStar : public talon::Component {
public:
    talon::Ref<RescueHicker> myMission;
    bool isDone = false;

protected:
    void OnTriggerEnter(talon::Collider& other) override;
};
