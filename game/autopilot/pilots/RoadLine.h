// What the pilots of the AI-car missions read of a mission: the line of an AI car's route
// (its groups' places in order), which follows the road the car drives.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

class AIChecks;

namespace autopilot {

// The places of the route's groups from `first` on, at most `maxGroups`, stopping where the
// route ends or comes round to `first` again.
std::vector<talon::Vector3> RouteLine(const AIChecks* first, size_t maxGroups = 4096);

// The index of the point of `line` nearest `at` (x and z).
size_t NearestIndex(const std::vector<talon::Vector3>& line, const talon::Vector3& at);

}  // namespace autopilot
