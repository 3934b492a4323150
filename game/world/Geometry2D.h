// Plane geometry on world x and z for the island generator: smooth paths through control
// points, evenly spaced resampling, point-in-polygon and distances to segments.
#pragma once

#include <vector>

#include "game/world/IslandDescription.h"

namespace geometry2d {

// A Catmull-Rom path through `points` (open or closed), resampled every `spacing` metres
// along its length; an open path keeps both end points, a closed one does not repeat its
// first point at the end.
std::vector<XZ> SmoothPath(const std::vector<XZ>& points, bool closed, float spacing);

// Even-odd rule; points on an edge may fall either way.
bool InsidePolygon(const std::vector<XZ>& polygon, float x, float z);
// Every x at which the horizontal line through z crosses the polygon's edges, sorted.
void CrossingsAt(const std::vector<XZ>& polygon, float z, std::vector<float>& xs);

// Nearest point of segment a-b to p: fraction u along it (0..1) and the distance.
struct SegmentHit {
    float u = 0.0f;
    float distance = 0.0f;
};
SegmentHit NearestOnSegment(XZ a, XZ b, XZ p);

float Distance(XZ a, XZ b);

struct Box2 {
    float minX, minZ, maxX, maxZ;
};
Box2 BoundsOf(const std::vector<XZ>& points, float margin);

}  // namespace geometry2d
