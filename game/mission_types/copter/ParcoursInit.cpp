/*
 * Collects the usable successors of a waypoint in the order of nextId.
 */
#include "game/mission_types/copter/ParcoursInit.h"

#include "engine/core/Registry.h"

// An empty result makes the helicopter land. A successor listed twice comes out twice, and a
// branch with one of its two objects missing looks like a plain single link to the caller.
std::vector<ParcoursInit*> ParcoursInit::Next() const {
    std::vector<ParcoursInit*> out;
    for (const auto& ref : nextId)
        if (talon::GameObject* go = ref.get())
            if (auto* waypoint = go->GetComponent<ParcoursInit>()) out.push_back(waypoint);
    return out;
}

TALON_REGISTER(ParcoursInit, talon::TypeBuilder<ParcoursInit>("ParcoursInit")
                                 .field("nextId", &ParcoursInit::nextId)
                                 .field("minDistanceOK", &ParcoursInit::minDistanceOK)
                                 .field("isLastScoring", &ParcoursInit::isLastScoring));
