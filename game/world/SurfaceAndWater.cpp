#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
// What each sample of ground is (water, road, dirt, sand, rock, forest floor, grass) and
// the boxes of water the truck can sink into: the sea, each lake, each river's reaches.
#include <algorithm>
#include <cmath>

#include "game/world/Geometry2D.h"
#include "game/world/IslandBuild.h"
#include "game/world/WorldMath.h"

namespace islandgen {

namespace {

void RasterForests(Build& b) {
    for (const ZoneDesc& zone : b.desc.forests) {
        const geometry2d::Box2 box = geometry2d::BoundsOf(zone.polygon, 45.0f);
        b.ForBoxInParallel(box.minX, box.minZ, box.maxX, box.maxZ, [&](int, int, float x, float z, size_t k) {
            if (!b.forest[k] && InForestZone(b, zone, x, z)) b.forest[k] = 1;
        });
    }
}

bool NearLakeShore(const Build& b, float x, float z, float h) {
    for (const LakeInfo& lake : b.lakes) {
        const float ex = (x - lake.at.x) / lake.radius.x, ez = (z - lake.at.z) / lake.radius.z;
        if (ex * ex + ez * ez < 1.44f && h < lake.level + 1.2f) return true;
    }
    return false;
}

// The ground under a sample, leaving roads out (they are laid over it).
SurfaceKind ClassifyGround(const Build& b, int i, int j, size_t k) {
    const float h = b.height.at(i, j);
    if (h < b.waterLevel[k]) return SurfaceKind::Water;
    if (b.areaCode[k]) return b.desc.areas[b.areaCode[k] - 1u].surface;
    const TerrainSettings& t = b.desc.terrain;
    const float x = b.height.WorldX(i), z = b.height.WorldZ(j);
    if (h < t.seaLevel + t.beachHeight + 1.5f && b.inland[k] < BeachWidthAt(b, x, z) * 1.1f) return SurfaceKind::Sand;
    if (NearLakeShore(b, x, z, h)) return SurfaceKind::Sand;
    const float slope = b.height.SlopeAt(x, z);
    if (slope > 0.8f || (h > 170.0f && slope > 0.3f) || h > 215.0f) return SurfaceKind::Rock;
    if (b.forest[k]) return SurfaceKind::Forest;
    return SurfaceKind::Grass;
}

}  // namespace

void ClassifySurface(Build& b) {
    RasterForests(b);
    const int n = b.n();
    talon::ParallelFor(static_cast<size_t>(n), [&](size_t row) {  // every sample on its own
        const int j = static_cast<int>(row);
        for (int i = 0; i < n; ++i) {
            const size_t k = b.Index(i, j);
            const SurfaceKind ground = ClassifyGround(b, i, j, k);
            b.ground[k] = static_cast<uint8_t>(ground);
            SurfaceKind top = ground;
            if (ground != SurfaceKind::Water && b.roadCode[k] == kAsphalt) top = SurfaceKind::Road;
            if (ground != SurfaceKind::Water && b.roadCode[k] == kDirt) top = SurfaceKind::Dirt;
            b.surface[k] = static_cast<uint8_t>(top);
        }
    });
}

namespace {

void SeaVolume(Build& b) {
    const TerrainSettings& t = b.desc.terrain;
    // Wider than the grid: a truck driven off the edge still lands in water.
    const float across = 2.0f * t.halfExtent + 1000.0f;
    const float depth = t.seaDepth + 30.0f;
    b.waterVolumes.push_back({"Sea", {0.0f, t.seaLevel - depth * 0.5f, 0.0f}, {across, depth, across}, 0.0f});
}

void LakeVolumes(Build& b) {
    constexpr int kStrips = 12;
    for (const LakeInfo& lake : b.lakes) {
        const float depth = lake.depth + 4.0f;
        for (int s = 0; s < kStrips; ++s) {
            const float z0 = -1.0f + 2.0f * static_cast<float>(s) / kStrips;
            const float z1 = -1.0f + 2.0f * static_cast<float>(s + 1) / kStrips;
            // The strip's narrowest chord (at its rim end) of an ellipse a little inside the
            // wavy shore, so every corner of the box is over water.
            constexpr float kInside = 0.9f;
            const float outer = std::max(std::fabs(z0), std::fabs(z1));
            const float chord = std::sqrt(std::max(0.0f, kInside * kInside - outer * outer));
            if (chord * lake.radius.x < 3.0f) continue;
            const float cz = lake.at.z + 0.5f * (z0 + z1) * lake.radius.z;
            b.waterVolumes.push_back({lake.name,
                                      {lake.at.x, lake.level - depth * 0.5f, cz},
                                      {2.0f * chord * lake.radius.x, depth, (z1 - z0) * lake.radius.z * 0.96f},
                                      0.0f});
        }
    }
}

void RiverVolumes(Build& b) {
    constexpr size_t kSamplesPerBox = 2;
    constexpr float kDepth = 10.0f;
    for (const RiverInfo& river : b.rivers) {
        for (size_t k = 0; k + 1 < river.centre.size(); k += kSamplesPerBox) {
            const size_t e = std::min(k + kSamplesPerBox, river.centre.size() - 1);
            const talon::Vector3 a = river.centre[k], c = river.centre[e];
            const float dx = c.x - a.x, dz = c.z - a.z;
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length <= 0.0f) continue;
            float half = river.halfWidth[k];
            for (size_t q = k; q <= e; ++q) half = std::min(half, river.halfWidth[q]);
            const float top = std::min(a.y, c.y);
            b.waterVolumes.push_back({river.name,
                                      {(a.x + c.x) * 0.5f, top - kDepth * 0.5f, (a.z + c.z) * 0.5f},
                                      {1.8f * half, kDepth, length + 2.0f},
                                      worldmath::HeadingDegrees(dx, dz)});
        }
    }
}

}  // namespace

void CollectWaterVolumes(Build& b) {
    SeaVolume(b);
    LakeVolumes(b);
    RiverVolumes(b);
}

}  // namespace islandgen
