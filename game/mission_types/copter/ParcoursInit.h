// One waypoint of the helicopter's circuit: where it may fly next (one of several at a
// branch, none at the landing pad), how near counts as reached, and whether reaching it
// ends the scoring.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ParcoursInit : public talon::Component {
public:
    std::vector<talon::Ref<talon::GameObject>> nextId;  // each carries a ParcoursInit
    float minDistanceOK = 10.0f;
    bool isLastScoring = false;

    // The successors that are there: missing objects and objects without a waypoint are left out.
    std::vector<ParcoursInit*> Next() const;
};
