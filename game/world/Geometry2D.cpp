/*
 * Stateless helpers on x/z points. SmoothPath samples a curve finely, measures it and walks it
 * again in even steps; the polygon functions both count edge crossings with a half-open test, and
 * the rest measure distances and bounds. Apart from CrossingsAt, which refills the caller's
 * vector, results are returned by value.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/Geometry2D.h"

#include <algorithm>
#include <cmath>

namespace geometry2d {

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
XZ CatmullRom(XZ p0, XZ p1, XZ p2, XZ p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (3.0f * b - a - 3.0f * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.z, p1.z, p2.z, p3.z)};
}

}  // namespace

float Distance(XZ a, XZ b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

std::vector<XZ> SmoothPath(const std::vector<XZ>& points, bool closed, float spacing) {
    const size_t n = points.size();
    if (n < 2) return points;
    // Allows indices just outside the list. With four points, -1 gives point 3 and 4 gives point 0
    // on a closed path; an open path repeats its end point instead.
    auto at = [&](long i) -> XZ {
        if (closed) return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    // A fine walk of the curve first, then even steps along its length.
    constexpr int kFine = 24;
    // A closed path has one more span, from the last point back to the first.
    const long spans = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    std::vector<XZ> fine;
    fine.reserve(static_cast<size_t>(spans * kFine + 1));
    for (long s = 0; s < spans; ++s) {
        for (int k = 0; k < kFine; ++k)
            fine.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / kFine));
    }
    // Each span stops short of its end, which the next span supplies, so the final point is added
    // here.
    fine.push_back(closed ? points.front() : points.back());

    std::vector<float> length(fine.size(), 0.0f);
    for (size_t i = 1; i < fine.size(); ++i) length[i] = length[i - 1] + Distance(fine[i - 1], fine[i]);
    const float total = length.back();
    // The step is adjusted to fit a whole number: a length of 10 at spacing 3 gives 3 steps of
    // 3.33. The floor of 0.1 keeps a zero or negative spacing from breaking the division.
    const int steps = std::max(1, static_cast<int>(std::floor(total / std::max(spacing, 0.1f) + 0.5f)));
    std::vector<XZ> out;
    out.reserve(static_cast<size_t>(steps + 1));
    // Targets only grow, so seg never has to move back and one pass over the fine points is
    // enough.
    size_t seg = 0;
    const int last = closed ? steps - 1 : steps;
    for (int k = 0; k <= last; ++k) {
        const float target = total * static_cast<float>(k) / static_cast<float>(steps);
        while (seg + 2 < fine.size() && length[seg + 1] < target) ++seg;
        const float span = length[seg + 1] - length[seg];
        // Coincident points make a span of zero length; u = 0 then avoids dividing by it.
        const float u = span > 0.0f ? std::clamp((target - length[seg]) / span, 0.0f, 1.0f) : 0.0f;
        out.push_back({fine[seg].x + (fine[seg + 1].x - fine[seg].x) * u, fine[seg].z + (fine[seg + 1].z - fine[seg].z) * u});
    }
    return out;
}

void CrossingsAt(const std::vector<XZ>& polygon, float z, std::vector<float>& xs) {
    xs.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        // The test below also rejects edges level with z, so b.z - a.z is never zero in the
        // division. Crossings of the closed outline come in pairs.
        const XZ a = polygon[i], b = polygon[(i + 1) % n];
        // Half-open on z so a vertex exactly on the line is counted once.
        if ((a.z <= z && b.z > z) || (b.z <= z && a.z > z)) xs.push_back(a.x + (z - a.z) / (b.z - a.z) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
}

bool InsidePolygon(const std::vector<XZ>& polygon, float x, float z) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const XZ a = polygon[i], b = polygon[j];
        // Counts edges crossed to the right of the point. In a square from 0 to 10, (5, 5) crosses
        // one and is inside, while (-5, 5) crosses two and is outside. An empty polygon contains
        // nothing.
        if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x) inside = !inside;
    }
    return inside;
}

SegmentHit NearestOnSegment(XZ a, XZ b, XZ p) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    // A segment of zero length is treated as the point a. For a = (0, 0), b = (10, 0), p = (13,
    // 4), u is 1.3, clamped to 1, and the distance is 5.
    float u = len2 > 0.0f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    const float qx = a.x + dx * u - p.x, qz = a.z + dz * u - p.z;
    return {u, std::sqrt(qx * qx + qz * qz)};
}

Box2 BoundsOf(const std::vector<XZ>& points, float margin) {
    // Starts inside out so the first point sets all four sides; with no points it stays that way,
    // minimum above maximum.
    Box2 box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const XZ& p : points) {
        box.minX = std::min(box.minX, p.x);
        box.minZ = std::min(box.minZ, p.z);
        box.maxX = std::max(box.maxX, p.x);
        box.maxZ = std::max(box.maxZ, p.z);
    }
    box.minX -= margin;
    box.minZ -= margin;
    box.maxX += margin;
    box.maxZ += margin;
    return box;
}

}  // namespace geometry2d
