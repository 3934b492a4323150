// One group of an AI car's route: the group's own place and, below it, the candidate
// points a car may aim at. A car moves on to the next group once it is within reach of
// the point it chose here.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class AIChecks : public talon::Component {
public:
    talon::Ref<AIChecks> nextId;  // none: the last group of the route
    float minDistanceOK = 20.0f;  // horizontal reach of a point
    std::vector<talon::Ref<talon::Transform>> allPos;  // [0] the group itself, then its points

    // Modes: 0 a random point, 1 the point nearest `lastGoal` (x and z only), 2 either of
    // the two by a coin toss. The last group always gives a random point.
    talon::Vector3 getGoal(int mode, const talon::Vector3& lastGoal);

    // The index getGoal picks among allPos for a mode already tossed (0 or 1).
    static int PickIndex(const std::vector<talon::Vector3>& points, bool lastGroup, int mode, const talon::Vector3& lastGoal);

protected:
    void Awake() override;
};
