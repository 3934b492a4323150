/*
 * Gathers the transforms below a route group when it wakes, then hands a car one of their
 * positions as its goal. getGoal reads the positions afresh on each call, settles mode 2 by a toss
 * and leaves the index to PickIndex, which needs no scene objects. Index 0, the group itself, is
 * the answer only when nothing lies below it.
 */
#include "game/ai/AIChecks.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace {
// Depth first, so points nested at any depth become candidates too, each parent listed ahead of
// its children.
void collect(talon::Transform* t, std::vector<talon::Ref<talon::Transform>>& out) {
    for (talon::Transform* child : t->children()) {
        out.emplace_back(child);
        collect(child, out);
    }
}
}  // namespace

void AIChecks::Awake() {
    allPos.clear();
    allPos.emplace_back(transform());
    collect(transform(), allPos);
}

int AIChecks::PickIndex(const std::vector<talon::Vector3>& points, bool lastGroup, int mode, const talon::Vector3& lastGoal) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    if (lastGroup || mode == 0) return talon::Random::Range(1, n);
    int best = 1;
    float bestDistance = 0.0f;
    for (int i = 1; i < n; ++i) {
        const float dx = points[i].x - lastGoal.x, dz = points[i].z - lastGoal.z;
        const float d = dx * dx + dz * dz;
        // The first point seeds the distance and the strict test keeps the earlier one on a tie:
        // squared distances 9, 4, 4 give index 2.
        if (i == 1 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

talon::Vector3 AIChecks::getGoal(int mode, const talon::Vector3& lastGoal) {
    if (allPos.empty()) return talon::Vector3(0.0f);
    std::vector<talon::Vector3> points;
    points.reserve(allPos.size());
    // An entry that is gone keeps its slot and stands in with the group's own place.
    for (const auto& p : allPos) points.push_back(p ? p->position() : transform()->position());
    if (mode == 2) mode = talon::Random::Range(0, 2);
    // A group without points of its own gives its own place (a route needs one point per group).
    return points[PickIndex(points, !nextId, mode, lastGoal)];
}

TALON_REGISTER(AIChecks, talon::TypeBuilder<AIChecks>("AIChecks")
                             .field("nextId", &AIChecks::nextId)
                             .field("minDistanceOK", &AIChecks::minDistanceOK)
                             .field("allPos", &AIChecks::allPos));
