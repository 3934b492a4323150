/*
 * Stateless arithmetic: what was true before, such as the time left or shownNow, is passed in by
 * the caller.
 */
#include "game/mission_types/animals/AnimalRules.h"

namespace AnimalRules {

Reaction ReactionAt(float distance) {
    // The nearer band must be tested first, since 5 m would also pass the 25 m test.
    if (distance < kFleeDistance) return Reaction::Flee;
    if (distance < kThreatenDistance) return Reaction::Threaten;
    return Reaction::None;
}

int WolfStars(float roundedTime, bool anyHurt, float star2) {
    if (roundedTime <= star2) return anyHurt ? 2 : 3;
    return 1;
}

int FewerIsBetterStars(float hurt, float star3, float star2) {
    if (hurt <= star3) return 3;
    if (hurt <= star2) return 2;
    return 1;
}

float CountDown(float left, float frameTime, bool& timeUp) {
    left -= frameTime;
    // Tested before clamping, so landing on exactly 0 is not yet time up.
    timeUp = left < 0.0f;
    return timeUp ? 0.0f : left;
}

bool MeshShown(float distance, float limit, bool shownNow) {
    if (distance < limit) return true;
    if (distance > limit) return false;
    return shownNow;
}

}  // namespace AnimalRules
