#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
// Roads: each centre line gets a smoothed, grade-limited height profile, bridges where it
// crosses water, and the ground under it is brought to that level with sloped shoulders.
// Roads are built in the order authored; a later road meets an earlier one at the earlier
// one's level, so junctions are flat.
#include <algorithm>
#include <cmath>

#include "game/world/Geometry2D.h"
#include "game/world/IslandBuild.h"
#include "game/world/WorldMath.h"

namespace islandgen {

namespace {

constexpr float kSpacing = 4.0f;          // metres between centre-line samples
constexpr float kDeckClearance = 2.5f;    // deck above the water
constexpr int kAbutment = 4;              // samples of dry land a bridge reaches past the water
constexpr int kSmoothReach = 6;           // samples each side in the moving average

struct Profile {
    std::vector<float> height;
    std::vector<uint8_t> pinned;  // meets an earlier road or sits on a bridge deck: kept as is
    std::vector<uint8_t> wet;     // water under the centre line
    std::vector<uint8_t> bridge;
};

size_t Wrap(long k, size_t n, bool closed) {
    if (closed) return static_cast<size_t>((k % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n));
    return static_cast<size_t>(std::clamp(k, 0L, static_cast<long>(n) - 1));
}

bool WaterAcross(const Build& b, XZ p, XZ dir, float half) {
    // The middle and both edges, so a river met at a slant is still seen.
    const XZ side{-dir.z, dir.x};
    for (float s : {0.0f, half, -half})
        if (b.WetAt(p.x + side.x * s, p.z + side.z * s)) return true;
    return false;
}

Profile InitialProfile(const Build& b, const RoadDesc& road, const std::vector<XZ>& line) {
    const size_t n = line.size();
    Profile p{std::vector<float>(n), std::vector<uint8_t>(n, 0), std::vector<uint8_t>(n, 0), std::vector<uint8_t>(n, 0)};
    for (size_t k = 0; k < n; ++k) {
        const XZ a = line[Wrap(static_cast<long>(k) - 1, n, road.closed)], c = line[Wrap(static_cast<long>(k) + 1, n, road.closed)];
        float dx = c.x - a.x, dz = c.z - a.z;
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.0f) dx /= len, dz /= len;
        p.height[k] = b.height.HeightAt(line[k].x, line[k].z);
        p.wet[k] = WaterAcross(b, line[k], {dx, dz}, road.width * 0.5f) ? 1 : 0;
        p.pinned[k] = !p.wet[k] && b.roadWeight[b.NearestIndex(line[k].x, line[k].z)] >= 0.999f ? 1 : 0;
    }
    return p;
}

void Smooth(Profile& p, bool closed) {
    const size_t n = p.height.size();
    std::vector<float> next(n);
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t k = 0; k < n; ++k) {
            if (p.pinned[k]) {
                next[k] = p.height[k];
                continue;
            }
            float sum = 0.0f;
            int count = 0;
            for (long o = -kSmoothReach; o <= kSmoothReach; ++o) {
                const size_t q = Wrap(static_cast<long>(k) + o, n, closed);
                if (p.wet[q]) continue;  // a valley floor under a bridge says nothing about the road
                sum += p.height[q];
                ++count;
            }
            next[k] = count > 0 ? sum / static_cast<float>(count) : p.height[k];
        }
        p.height.swap(next);
    }
}

void PlaceBridges(const Build& b, const std::vector<XZ>& line, Profile& p, bool closed) {
    const long n = static_cast<long>(line.size());
    std::vector<uint8_t> span(p.wet);
    for (long k = 0; k < n; ++k) {
        if (!p.wet[static_cast<size_t>(k)]) continue;
        for (long o = -kAbutment; o <= kAbutment; ++o) span[Wrap(k + o, line.size(), closed)] = 1;
    }
    long k = 0;
    while (k < n) {
        if (!span[static_cast<size_t>(k)]) {
            ++k;
            continue;
        }
        long end = k;
        while (end + 1 < n && span[static_cast<size_t>(end + 1)]) ++end;
        float deck = std::max(p.height[Wrap(k - 1, line.size(), closed)], p.height[Wrap(end + 1, line.size(), closed)]);
        for (long q = k; q <= end; ++q) {
            const XZ at = line[static_cast<size_t>(q)];
            deck = std::max(deck, b.waterLevel[b.NearestIndex(at.x, at.z)] + kDeckClearance);
        }
        for (long q = k; q <= end; ++q) {
            p.height[static_cast<size_t>(q)] = deck;
            p.pinned[static_cast<size_t>(q)] = 1;
            p.bridge[static_cast<size_t>(q)] = 1;
        }
        k = end + 1;
    }
}

void LimitGrade(Profile& p, float maxGrade, bool closed) {
    const size_t n = p.height.size();
    const float step = maxGrade * kSpacing;
    // Each sample within one step of its neighbour: a forward then a backward sweep leaves
    // no steeper pair (pinned samples excepted), so decks get ramps rather than walls.
    auto follow = [&](size_t q, size_t from) {
        if (!p.pinned[q]) p.height[q] = std::clamp(p.height[q], p.height[from] - step, p.height[from] + step);
    };
    const int rounds = closed ? 2 : 1;  // a loop has no ends: go round twice
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 1; k < n; ++k) follow(k, k - 1);
        if (closed) follow(0, n - 1);
        for (size_t k = n - 1; k-- > 0;) follow(k, k + 1);
        if (closed) follow(n - 1, 0);
    }
}

void LevelUnder(Build& b, const std::vector<float>& before, const RoadDesc& road, XZ a, XZ c, float ha, float hc) {
    std::vector<float>& h = b.height.heights();
    const float half = road.width * 0.5f;
    const float reach = half + road.shoulder;
    const uint8_t code = road.kind == RoadKind::Dirt ? kDirt : kAsphalt;
    b.ForBox(std::min(a.x, c.x) - reach, std::min(a.z, c.z) - reach, std::max(a.x, c.x) + reach, std::max(a.z, c.z) + reach,
             [&](int, int, float x, float z, size_t k) {
                 const geometry2d::SegmentHit hit = geometry2d::NearestOnSegment(a, c, {x, z});
                 if (hit.distance > reach) return;
                 b.roadClearance[k] = std::min(b.roadClearance[k], hit.distance - half);
                 if (hit.distance <= half && (b.roadCode[k] == kNoRoad || code == kAsphalt)) b.roadCode[k] = code;
                 const float w = hit.distance <= half ? 1.0f : 1.0f - worldmath::SmoothStep(half, reach, hit.distance);
                 // On the running surface every segment claims weight 1: the nearest centre line
                 // sets the level, or a sample past a segment's end would keep that end's height.
                 if (w < b.roadWeight[k] || (w == b.roadWeight[k] && hit.distance >= b.roadDistance[k])) return;
                 b.roadWeight[k] = w;
                 b.roadDistance[k] = hit.distance;
                 h[k] = worldmath::Lerp(before[k], ha + (hc - ha) * hit.u, w);
             });
}

void RecordBridges(Build& b, const RoadDesc& road, const RoadPath& path) {
    const size_t n = path.centre.size();
    size_t k = 0;
    while (k < n) {
        if (!path.onBridge[k]) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end + 1 < n && path.onBridge[end + 1]) ++end;
        Bridge bridge;
        bridge.road = road.name;
        bridge.kind = road.kind;
        bridge.from = path.centre[k];
        bridge.to = path.centre[end];
        bridge.width = road.width + 1.5f;
        bridge.yaw = worldmath::HeadingDegrees(bridge.to.x - bridge.from.x, bridge.to.z - bridge.from.z);
        if (end > k) b.roads.AddBridge(bridge);
        k = end + 1;
    }
}

}  // namespace

void BuildRoads(Build& b) {
    const std::vector<float> before = b.height.heights();
    const float seaLevel = b.desc.terrain.seaLevel;
    for (const RoadDesc& road : b.desc.roads) {
        const std::vector<XZ> line = geometry2d::SmoothPath(road.points, road.closed, kSpacing);
        if (line.size() < 2) continue;
        Profile p = InitialProfile(b, road, line);
        Smooth(p, road.closed);
        PlaceBridges(b, line, p, road.closed);
        LimitGrade(p, road.maxGrade, road.closed);

        RoadPath path;
        path.name = road.name;
        path.kind = road.kind;
        path.width = road.width;
        path.closed = road.closed;
        for (size_t k = 0; k < line.size(); ++k) {
            const float y = p.bridge[k] ? p.height[k] : std::max(p.height[k], seaLevel + 0.6f);
            path.centre.push_back({line[k].x, y, line[k].z});
            path.onBridge.push_back(p.bridge[k]);
        }
        for (size_t s = 0; s < path.segmentCount(); ++s) {
            const size_t t = (s + 1) % line.size();
            path.length += geometry2d::Distance(line[s], line[t]);
            if (path.onBridge[s] && path.onBridge[t]) continue;  // the deck carries it; the river stays below
            LevelUnder(b, before, road, line[s], line[t], path.centre[s].y, path.centre[t].y);
        }
        RecordBridges(b, road, path);
        b.roads.Add(std::move(path));
    }
    b.roads.BuildIndex(b.desc.terrain.halfExtent);
}

}  // namespace islandgen
