// A waypoint of a herded animal's way out: the next one, or none at the safe place, and how
// near counts as reached.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WolfCheck : public talon::Component {
public:
    talon::Ref<WolfCheck> nextId;  // unset: this is the safe place
    float minDistanceOK = 10.0f;
};
