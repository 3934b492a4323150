/*
 * Turns metres into the distance shown in the chase and rates the largest one, where less is
 * better.
 */
#include "game/mission_types/copter/CopterRules.h"

#include <cmath>

namespace CopterRules {

float ShownDistance(float horizontalMetres) { return std::floor(horizontalMetres) / 1.5f; }

int Stars(float maxDistance, float star3, float star2) {
    if (maxDistance <= star3) return 3;
    if (maxDistance <= star2) return 2;
    return 1;
}

}  // namespace CopterRules
