// The arithmetic of the work missions, apart from any scene: the star ratings of towing,
// cargo and demolition, and the per-vehicle tables (hitch offset, load position) read by
// vehicle number. The referees call these; the tests pin them down.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace WorkRules {

// Towing and cargo count exactly: 3 when the count equals star3, 2 when it equals star2,
// else 1 (a count between or beyond the two is not rounded to either).
int ExactStars(float count, float star3, float star2);

// Demolition: 3 at or above star3, 2 at or above star2, else 1.
int AtLeastStars(float count, float star3, float star2);

// The entry for vehicle number `car` of a table indexed by vehicle number; a number past
// either end takes the nearest entry (a new vehicle must not leave the load in mid-air).
// An empty table gives `fallback`.
float EntryFor(const std::vector<float>& table, int car, float fallback);
talon::Vector3 EntryFor(const std::vector<talon::Vector3>& table, int car, const talon::Vector3& fallback);

// A count as the result text: "3", "0".
std::string CountText(float count);

}  // namespace WorkRules
