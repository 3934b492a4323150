/*
 * Holds the rating and table lookup rules as plain functions of their arguments, with no state.
 */
#include "game/mission_types/work/WorkRules.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace WorkRules {

int ExactStars(float count, float star3, float star2) {
    // With star3 at 5 and star2 at 3, a count of 4 or 6 gives 1.
    if (count == star3) return 3;
    if (count == star2) return 2;
    return 1;
}

int AtLeastStars(float count, float star3, float star2) {
    if (count >= star3) return 3;
    if (count >= star2) return 2;
    return 1;
}

namespace {
template <class T>
T nearest(const std::vector<T>& table, int car, const T& fallback) {
    // Must precede the clamp, since an empty table would make last -1. With three entries, car 7
    // reads entry 2 and car -1 reads entry 0.
    if (table.empty()) return fallback;
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<size_t>(std::clamp(car, 0, last))];
}
}  // namespace

float EntryFor(const std::vector<float>& table, int car, float fallback) { return nearest(table, car, fallback); }

talon::Vector3 EntryFor(const std::vector<talon::Vector3>& table, int car, const talon::Vector3& fallback) {
    return nearest(table, car, fallback);
}

std::string CountText(float count) { return talon::FormatShortest(count); }

}  // namespace WorkRules
