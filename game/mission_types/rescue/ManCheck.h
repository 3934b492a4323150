// A waypoint marker of the walkers' family (next marker and the distance that counts as
// reached); kept for scene data, the hiker does not walk by it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ManCheck : public talon::Component {
public:
    talon::Ref<ManCheck> nextId;
    float minDistanceOK = 10.0f;
};
