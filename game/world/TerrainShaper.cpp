#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
// The ground before roads: coastline, beaches and lowlands, rolling noise, authored hills
// and mountains, levelled places and lake basins.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/Geometry2D.h"
#include "game/world/IslandBuild.h"
#include "game/world/WorldMath.h"

namespace islandgen {

using worldmath::Fbm;
using worldmath::Lerp;
using worldmath::SmoothStep;

Build::Build(const IslandDescription& d)
    : desc(d), height(d.terrain.samples, d.terrain.halfExtent, d.terrain.seaLevel) {
    const size_t count = height.heights().size();
    inland.assign(count, 0.0f);
    waterLevel.assign(count, d.terrain.seaLevel);
    roadWeight.assign(count, 0.0f);
    roadClearance.assign(count, 1000.0f);
    roadDistance.assign(count, 1000.0f);
    roadCode.assign(count, kNoRoad);
    areaCode.assign(count, 0);
    forest.assign(count, 0);
    blocked.assign(count, 0);
    surface.assign(count, static_cast<uint8_t>(SurfaceKind::Grass));
    ground.assign(count, static_cast<uint8_t>(SurfaceKind::Grass));
}

uint32_t Build::Seed(uint32_t salt) const { return worldmath::Hash(desc.seed, salt, 0x9e3779b9u); }

namespace {
constexpr float kFieldSpacing = 12.0f;  // metres between the smooth fields' nodes
}  // namespace

void PrepareFields(Build& b) {
    const float half = b.desc.terrain.halfExtent;
    const uint32_t beachSeed = b.Seed(6), warpX = b.Seed(7), warpZ = b.Seed(8);
    b.beachShare = SmoothField(half, kFieldSpacing, [&](float x, float z) {
        const float along = worldmath::Clamp01(0.5f + 1.1f * Fbm(x / 420.0f, z / 420.0f, beachSeed, 3));
        return along * along;
    });
    b.forestWarpX = SmoothField(half, kFieldSpacing, [&](float x, float z) { return 90.0f * Fbm(x / 170.0f, z / 170.0f, warpX, 4); });
    b.forestWarpZ = SmoothField(half, kFieldSpacing, [&](float x, float z) { return 90.0f * Fbm(x / 170.0f, z / 170.0f, warpZ, 4); });
}

float BeachWidthAt(const Build& b, float x, float z) {
    return b.desc.terrain.beachWidth * (0.25f + 1.75f * b.beachShare.At(x, z));
}

bool InForestZone(const Build& b, const ZoneDesc& zone, float x, float z) {
    // Tested at a wandering point, so the zone's straight sides come out as a ragged edge.
    return geometry2d::InsidePolygon(zone.polygon, x + b.forestWarpX.At(x, z), z + b.forestWarpZ.At(x, z));
}

namespace {

constexpr float kFar = 1e20f;

// Squared distance to the nearest feature along one line (Felzenszwalb and Huttenlocher):
// the lower envelope of parabolas rooted at every sample.
void DistanceLine(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    // Only real features enter the envelope: "no feature" as a huge number would swamp the
    // arithmetic of the intersections.
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (f[q] >= kFar) continue;
        if (k < 0) {
            k = 0;
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        float s;
        while (true) {
            const int p = v[static_cast<size_t>(k)];
            s = ((f[q] + static_cast<float>(q) * static_cast<float>(q)) - (f[p] + static_cast<float>(p) * static_cast<float>(p))) /
                (2.0f * static_cast<float>(q - p));
            if (s > z[static_cast<size_t>(k)]) break;
            --k;  // z[0] is -kFar, so this stops at 0
        }
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = kFar;
    }
    if (k < 0) {
        std::fill(d, d + n, kFar);
        return;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<size_t>(k)];
        const float dq = static_cast<float>(q - p);
        d[q] = dq * dq + f[p];
    }
}

// Squared distance, in samples, from every sample to the nearest one where `feature` is set.
std::vector<float> SquaredDistance(const std::vector<uint8_t>& feature, int n) {
    std::vector<float> grid(feature.size());
    for (size_t i = 0; i < feature.size(); ++i) grid[i] = feature[i] ? 0.0f : kFar;
    // Every row, then every column, is a line of its own: a few threads share them, each
    // line with its own scratch.
    const size_t count = static_cast<size_t>(n);
    auto alongLines = [&](size_t step, size_t lineStep) {
        talon::ParallelFor(count, [&, step, lineStep](size_t first) {
            std::vector<float> line(count), out(count), z(count + 1);
            std::vector<int> v(count);
            float* at = grid.data() + first * lineStep;
            for (size_t k = 0; k < count; ++k) line[k] = at[k * step];
            DistanceLine(line.data(), out.data(), n, v, z);
            for (size_t k = 0; k < count; ++k) at[k * step] = out[k];
        });
    };
    alongLines(1, count);  // along x: row j starts at j * n
    alongLines(count, 1);  // along z: column i starts at i
    return grid;
}

}  // namespace

void ShapeCoast(Build& b) {
    const TerrainSettings& t = b.desc.terrain;
    b.coastline = geometry2d::SmoothPath(b.desc.coast, true, 8.0f);
    const int n = b.n();
    std::vector<uint8_t> land(static_cast<size_t>(n) * n, 0);
    std::vector<float> xs;
    for (int j = 0; j < n; ++j) {
        geometry2d::CrossingsAt(b.coastline, b.height.WorldZ(j), xs);
        for (size_t c = 0; c + 1 < xs.size(); c += 2) {
            const int i0 = std::max(0, static_cast<int>(std::ceil(b.height.GridCoord(xs[c]))));
            const int i1 = std::min(n - 1, static_cast<int>(std::floor(b.height.GridCoord(xs[c + 1]))));
            for (int i = i0; i <= i1; ++i) land[b.Index(i, j)] = 1;
        }
    }
    std::vector<uint8_t> sea(land.size());
    for (size_t i = 0; i < land.size(); ++i) sea[i] = land[i] ? 0 : 1;
    const std::vector<float> toSea = SquaredDistance(sea, n);
    const std::vector<float> toLand = SquaredDistance(land, n);
    const float cell = b.height.cellSize();
    const uint32_t seed = b.Seed(1);
    const SmoothField wobble(t.halfExtent, std::min(kFieldSpacing, t.coastNoiseScale / 16.0f), [&](float x, float z) {
        return t.coastNoise * Fbm(x / t.coastNoiseScale, z / t.coastNoiseScale, seed, 4);
    });
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const size_t k = b.Index(i, j);
            // Half a cell puts the line between the last land and the first sea sample.
            const float d = land[k] ? (std::sqrt(toSea[k]) - 0.5f) * cell : -(std::sqrt(toLand[k]) - 0.5f) * cell;
            b.inland[k] = std::min(d, 5000.0f) + wobble.At(b.height.WorldX(i), b.height.WorldZ(j));
        }
    }
}

namespace {

// Height share of an authored rise at relative distance r (0 centre, 1 rim).
float RiseProfile(float r, bool peak) {
    if (r >= 1.0f) return 0.0f;
    const float dome = (1.0f - r * r) * (1.0f - r * r);
    if (!peak) return dome;
    const float cone = (1.0f - r) * (1.0f - r);
    return 0.55f * cone + 0.45f * dome;
}

}  // namespace

void ShapeNaturalGround(Build& b) {
    const TerrainSettings& t = b.desc.terrain;
    const uint32_t hillSeed = b.Seed(2), detailSeed = b.Seed(3), ridgeSeed = b.Seed(4);
    std::vector<float>& h = b.height.heights();
    const SmoothField rollingShare(t.halfExtent, std::min(kFieldSpacing, t.hillNoiseScale / 16.0f), [&](float x, float z) {
        return 0.5f + 0.5f * Fbm(x / t.hillNoiseScale, z / t.hillNoiseScale, hillSeed, 5);
    });
    b.ForBoxInParallel(-t.halfExtent, -t.halfExtent, t.halfExtent, t.halfExtent, [&](int, int, float x, float z, size_t k) {
        const float s = b.inland[k];
        if (s < 0.0f) {
            h[k] = t.seaLevel - std::min(t.seaDepth, -s * t.seaSlope);
            return;
        }
        const float beachWidth = BeachWidthAt(b, x, z);
        // Narrow beaches end at a steeper bank, so rocky stretches read as low cliffs.
        const float bank = SmoothStep(t.beachWidth * 0.9f, t.beachWidth * 0.3f, beachWidth);
        const float beach = t.beachHeight * std::min(s / beachWidth, 1.0f);
        const float lowlands = t.inlandHeight * SmoothStep(beachWidth * 0.5f, t.inlandDistance * (1.0f - 0.6f * bank), s);
        const float inlandShare = SmoothStep(beachWidth, t.inlandDistance * 1.2f, s);
        const float rolling = t.hillNoise * rollingShare.At(x, z) * inlandShare;
        const float bumps = t.detailNoise * Fbm(x / t.detailNoiseScale, z / t.detailNoiseScale, detailSeed, 3) *
                            SmoothStep(0.0f, t.beachWidth, s);
        // Land stays (just) above the sea: a dip below it would be a stray pond.
        h[k] = std::max(t.seaLevel + 0.05f, t.seaLevel + beach + lowlands + rolling + bumps);
    });
    for (const HillDesc& hill : b.desc.hills) {
        const float r = hill.radius;
        b.ForBoxInParallel(hill.at.x - r, hill.at.z - r, hill.at.x + r, hill.at.z + r, [&](int, int, float x, float z, size_t k) {
            const float dx = x - hill.at.x, dz = z - hill.at.z;
            const float share = RiseProfile(std::sqrt(dx * dx + dz * dz) / r, hill.peak);
            if (share <= 0.0f) return;
            // Crests and gullies on the flanks, roughened so no two slopes look alike.
            const float ridged = worldmath::Ridged(x / 260.0f, z / 260.0f, ridgeSeed, 4);
            const float rough = Fbm(x / 130.0f, z / 130.0f, ridgeSeed ^ 0x5bd1e995u, 4);
            const float rise = hill.height * share * (1.0f - hill.ridges + hill.ridges * (0.45f + 0.55f * ridged + 0.25f * rough));
            h[k] += rise;
        });
    }
}

namespace {

// Distance outside an area's shape (0 inside).
float OutsideDistance(const AreaDesc& a, float x, float z) {
    const float dx = x - a.at.x, dz = z - a.at.z;
    if (a.circle) return std::max(0.0f, std::sqrt(dx * dx + dz * dz) - a.halfSize.x);
    const float ox = std::max(0.0f, std::fabs(dx) - a.halfSize.x);
    const float oz = std::max(0.0f, std::fabs(dz) - a.halfSize.z);
    return std::sqrt(ox * ox + oz * oz);
}

}  // namespace

void LevelAreas(Build& b) {
    std::vector<float>& h = b.height.heights();
    for (size_t index = 0; index < b.desc.areas.size(); ++index) {
        const AreaDesc& a = b.desc.areas[index];
        AreaInfo info{a, a.height ? *a.height : b.height.HeightAt(a.at.x, a.at.z)};
        const float reachX = a.halfSize.x + a.blend, reachZ = (a.circle ? a.halfSize.x : a.halfSize.z) + a.blend;
        b.ForBox(a.at.x - reachX, a.at.z - reachZ, a.at.x + reachX, a.at.z + reachZ, [&](int, int, float x, float z, size_t k) {
            const float outside = OutsideDistance(a, x, z);
            const float w = a.flatten * (1.0f - SmoothStep(0.0f, std::max(a.blend, 0.001f), outside));
            if (w <= 0.0f) return;
            h[k] = Lerp(h[k], info.height, w);
            if (outside <= 0.0f) b.areaCode[k] = static_cast<uint8_t>(std::min<size_t>(index + 1, 255));
        });
        b.areas.push_back(info);
    }
}

namespace {

// Relative distance from a lake's centre (1 on the shore), with a wobble so shores are not
// perfect ellipses.
float LakeRadius(const LakeDesc& lake, float x, float z, uint32_t seed) {
    const float ex = (x - lake.at.x) / lake.radius.x, ez = (z - lake.at.z) / lake.radius.z;
    return std::sqrt(ex * ex + ez * ez) + 0.07f * Fbm(x / 60.0f, z / 60.0f, seed, 3);
}

}  // namespace

void CarveLakes(Build& b) {
    std::vector<float>& h = b.height.heights();
    const uint32_t seed = b.Seed(5);
    constexpr float kShoreSlope = 0.22f;  // rise of the banks, metres per metre
    for (const LakeDesc& lake : b.desc.lakes) {
        const float radius = std::max(lake.radius.x, lake.radius.z);
        float level = lake.level ? *lake.level : std::numeric_limits<float>::max();
        float highest = -std::numeric_limits<float>::max();
        const float rx = lake.radius.x * 3.0f, rz = lake.radius.z * 3.0f;
        b.ForBox(lake.at.x - rx, lake.at.z - rz, lake.at.x + rx, lake.at.z + rz, [&](int, int, float x, float z, size_t k) {
            const float e = LakeRadius(lake, x, z, seed);
            // Just below the lowest ground of the rim, so the water cannot spill.
            if (!lake.level && e >= 1.0f && e <= 1.3f) level = std::min(level, h[k] - 0.5f);
            highest = std::max(highest, h[k]);
        });
        if (level == std::numeric_limits<float>::max()) level = b.height.HeightAt(lake.at.x, lake.at.z);
        // The banks must climb back to the natural ground before the carving stops, or its
        // edge would leave a step.
        const float reach = std::min(3.0f, 1.0f + std::max(0.0f, highest - level) / (kShoreSlope * radius) + 0.05f);
        const float ex = lake.radius.x * reach, ez = lake.radius.z * reach;
        b.ForBox(lake.at.x - ex, lake.at.z - ez, lake.at.x + ex, lake.at.z + ez, [&](int, int, float x, float z, size_t k) {
            const float e = LakeRadius(lake, x, z, seed);
            const float target = e < 1.0f ? level - lake.depth * (1.0f - e * e) : level + (e - 1.0f) * radius * kShoreSlope;
            h[k] = std::min(h[k], target);
            if (e < 1.0f) b.waterLevel[k] = std::max(b.waterLevel[k], level);
        });
        b.lakes.push_back({lake.name, lake.at, lake.radius, level, lake.depth});
    }
}

}  // namespace islandgen
