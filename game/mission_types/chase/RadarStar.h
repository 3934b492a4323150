// The bonus star of a chase, taken once on the way: it gives the third star.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RadarMain;

class RadarStar : public talon::Component {
public:
    talon::Ref<RadarMain> myMission;  // the referee on the parent object
    bool already = false;

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;
};
