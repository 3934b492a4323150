/*
 * Answers which road is nearest to a point or under it, from road segments sorted into a square
 * grid of buckets. BuildIndex files each segment under the buckets its widened box touches;
 * Nearest then searches a block of buckets around the point, and OnRoad just the one holding it.
 * Both measure in plan, ignoring height. The index holds positions in paths_, so BuildIndex has to
 * run after the last road is added; until it has run, both queries report no road.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/RoadNetwork.h"

#include <algorithm>
#include <cmath>

#include "game/world/Geometry2D.h"

float Bridge::length() const {
    const float dx = to.x - from.x, dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

// With duplicate names the road added first wins. The pointer goes into paths_, so a later Add may
// invalidate it.
const RoadPath* RoadNetwork::Find(const std::string& name) const {
    for (const RoadPath& p : paths_)
        if (p.name == name) return &p;
    return nullptr;
}

// With halfExtent_ 1500 and buckets of 64, world 0 gives 1500 / 64 = 23.4, so bucket 23. Points
// off the grid are clamped into the edge buckets, segments and queries alike, so they still meet.
// buckets_ must be at least 1 here, which is why the queries test for an empty index first.
int RoadNetwork::BucketOf(float world) const {
    const int b = static_cast<int>(std::floor((world + halfExtent_) / bucketSize_));
    return std::clamp(b, 0, buckets_ - 1);
}

void RoadNetwork::BuildIndex(float halfExtent) {
    halfExtent_ = halfExtent;
    buckets_ = std::max(1, static_cast<int>(std::ceil(2.0f * halfExtent / bucketSize_)));
    index_.assign(static_cast<size_t>(buckets_) * buckets_, {});
    for (size_t r = 0; r < paths_.size(); ++r) {
        const RoadPath& path = paths_[r];
        const size_t n = path.centre.size();
        for (size_t s = 0; s < path.segmentCount(); ++s) {
            const talon::Vector3& a = path.centre[s];
            const talon::Vector3& b = path.centre[(s + 1) % n];
            // Register the segment in every bucket its widened box touches.
            const float pad = path.width;
            // The pad is the full width, twice what OnRoad's test reaches, so a point on the
            // running surface finds the segment in its own bucket.
            const int i0 = BucketOf(std::min(a.x, b.x) - pad), i1 = BucketOf(std::max(a.x, b.x) + pad);
            const int j0 = BucketOf(std::min(a.z, b.z) - pad), j1 = BucketOf(std::max(a.z, b.z) + pad);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i)
                    index_[static_cast<size_t>(j) * buckets_ + i].push_back({static_cast<int>(r), static_cast<int>(s)});
        }
    }
}

RoadHit RoadNetwork::Nearest(float x, float z, float maxDistance) const {
    RoadHit best;
    if (index_.empty()) return best;
    // A centre line exactly maxDistance away is no hit: the first one accepted has to be strictly
    // nearer.
    float bestDistance = maxDistance;
    // Rounded up to whole buckets: 100 / 64 gives 2 each way.
    const int reach = static_cast<int>(std::ceil(maxDistance / bucketSize_));
    const int ci = BucketOf(x), cj = BucketOf(z);
    for (int j = std::max(0, cj - reach); j <= std::min(buckets_ - 1, cj + reach); ++j) {
        for (int i = std::max(0, ci - reach); i <= std::min(buckets_ - 1, ci + reach); ++i) {
            for (const SegmentRef& ref : index_[static_cast<size_t>(j) * buckets_ + i]) {
                const RoadPath& path = paths_[static_cast<size_t>(ref.road)];
                const talon::Vector3& a = path.centre[static_cast<size_t>(ref.segment)];
                const talon::Vector3& b = path.centre[(static_cast<size_t>(ref.segment) + 1) % path.centre.size()];
                const geometry2d::SegmentHit hit = geometry2d::NearestOnSegment({a.x, a.z}, {b.x, b.z}, {x, z});
                // Ties go to the earlier road and segment, so the answer never depends on bucket order.
                const bool better = hit.distance < bestDistance ||
                                    (hit.distance == bestDistance && best.found() &&
                                     (ref.road < best.road || (ref.road == best.road && ref.segment < best.segment)));
                if (better) {
                    bestDistance = hit.distance;
                    best.road = ref.road;
                    best.segment = ref.segment;
                    best.u = hit.u;
                    best.distance = hit.distance;
                    best.point = a + (b - a) * hit.u;
                }
            }
        }
    }
    return best;
}

bool RoadNetwork::OnRoad(float x, float z, RoadKind* kind) const {
    if (index_.empty()) return false;
    // The road whose edge is nearest wins: beside a junction a wide road can cover a point
    // that is nearer the centre line of a narrow one.
    const int ci = BucketOf(x), cj = BucketOf(z);
    // Kept apart from bestInside because a point exactly on the edge has an inside of 0 and still
    // counts.
    bool on = false;
    float bestInside = 0.0f;
    for (const SegmentRef& ref : index_[static_cast<size_t>(cj) * buckets_ + ci]) {
        const RoadPath& path = paths_[static_cast<size_t>(ref.road)];
        const talon::Vector3& a = path.centre[static_cast<size_t>(ref.segment)];
        const talon::Vector3& b = path.centre[(static_cast<size_t>(ref.segment) + 1) % path.centre.size()];
        const float inside = path.width * 0.5f - geometry2d::NearestOnSegment({a.x, a.z}, {b.x, b.z}, {x, z}).distance;
        if (inside >= 0.0f && (!on || inside > bestInside)) {
            on = true;
            bestInside = inside;
            // Written only on a hit, so the caller's value survives when no road is found.
            if (kind) *kind = path.kind;
        }
    }
    return on;
}

float RoadNetwork::TotalLength(RoadKind kind) const {
    float total = 0.0f;
    for (const RoadPath& p : paths_)
        if (p.kind == kind) total += p.length;
    return total;
}
