// One breakable object of "Clear the road": the first time the player's truck enters its
// trigger it counts for the referee, plays its own sound and bursts (a copy of its effect
// just above it). The object stays; its own body takes the knock.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DemolitionCount;

class DemolitionOne : public talon::Component {
public:
    static constexpr float effectSeconds = 3.0f;  // the burst's copy is removed after this
    static constexpr int effectParticles = 60;

    std::string balloonExplode;  // effect resource, or empty for none
    talon::Ref<DemolitionCount> myDemoCount;
    bool isDead = false;

protected:
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;

private:
    void burst();
};
