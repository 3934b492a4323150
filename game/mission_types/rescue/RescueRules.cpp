/*
 * Rates both rescue missions and tests arrival from the arguments alone.
 */
#include "game/mission_types/rescue/RescueRules.h"

namespace RescueRules {

int HikerStars(float starsTaken, float star3, float star2) {
    // Exact match: with star3 5 and star2 3, taking 4 gives 1.
    if (starsTaken == star3) return 3;
    if (starsTaken == star2) return 2;
    return 1;
}

bool ArrivedAtAccident(float horizontalDistance, float forwardSpeed) {
    return horizontalDistance < kAccidentRadius && forwardSpeed < kAccidentStopSpeed;
}

int AccidentStars(float secondsLeft, float star3, float star2) {
    // Strict: exactly star3 seconds misses 3.
    if (secondsLeft > star3) return 3;
    if (secondsLeft > star2) return 2;
    return 1;
}

}  // namespace RescueRules
