/*
 * Turns an AI car's linked route groups into a list of points, and picks the listed point nearest
 * a place.
 */
#include "game/autopilot/pilots/RoadLine.h"

#include "engine/core/Transform.h"
#include "game/ai/AIChecks.h"

namespace autopilot {

std::vector<talon::Vector3> RouteLine(const AIChecks* first, size_t maxGroups) {
    std::vector<talon::Vector3> line;
    for (const AIChecks* g = first; g && line.size() < maxGroups; g = g->nextId.get()) {
        line.push_back(g->transform()->position());
        // A chain that rejoins itself past `first`, as A, B, C, B, never meets this test;
        // `maxGroups` ends it.
        if (g->nextId.get() == first) break;
    }
    return line;
}

size_t NearestIndex(const std::vector<talon::Vector3>& line, const talon::Vector3& at) {
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < line.size(); ++i) {
        const float dx = line[i].x - at.x, dz = line[i].z - at.z;
        const float d = dx * dx + dz * dz;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

}  // namespace autopilot
