// A beacon of light rings over a goal: the rings fall through it at a steady speed and
// start again at the top, so the goal can be seen from far away.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

// Marks one ring of a beacon.
class BeaconRing : public talon::Component {};

class Beacon : public talon::Component {
public:
    float minY = 0.0f;  // world heights the rings run between
    float maxY = 10.0f;
    std::vector<talon::Ref<BeaconRing>> allRing;
    float Speed = 200.0f;  // units per second, downwards
    talon::Vector3 pos{0.0f};

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool ringsFound_ = false;
};
