#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
// What grows and lies on the ground: forest and lone trees, grass tufts for the detail
// layer, and rocks on steep and high ground. Spots come from a hashed, jittered grid, so
// they depend only on the data and the seed.
#include <algorithm>
#include <cmath>

#include "game/world/Geometry2D.h"
#include "game/world/IslandBuild.h"
#include "game/world/WorldMath.h"

namespace islandgen {

namespace {

using worldmath::AsWord;
using worldmath::HashUnit;

SurfaceKind SurfaceOf(const Build& b, size_t k) { return static_cast<SurfaceKind>(b.surface[k]); }

// Free for a plant: soft ground, off roads and paths, dry, not too steep, and (unless it is
// grass, which nothing collides with) not reserved for a named place, a pad or a way out.
bool CanGrow(const Build& b, float x, float z, float roadGap, float maxSlope, bool grass = false) {
    if (!b.height.empty() && (std::fabs(x) > b.height.halfExtent() || std::fabs(z) > b.height.halfExtent())) return false;
    const size_t k = b.NearestIndex(x, z);
    const SurfaceKind s = SurfaceOf(b, k);
    if (s != SurfaceKind::Grass && s != SurfaceKind::Forest) return false;
    if ((b.blocked[k] && !grass) || b.roadClearance[k] < roadGap) return false;
    if (b.height.HeightAt(x, z) < b.waterLevel[k] + 0.8f) return false;
    // Not at the water's edge either.
    for (float o : {-5.0f, 5.0f})
        if (b.WetAt(x + o, z) || b.WetAt(x, z + o)) return false;
    return b.height.SlopeAt(x, z) <= maxSlope;
}

// Jittered grid over a box: one candidate per cell, calls f(x, z, a, c) with two more
// hashed numbers in [0, 1) for the caller's choices.
template <class F>
void Candidates(geometry2d::Box2 box, float spacing, uint32_t seed, F f) {
    const int i0 = static_cast<int>(std::floor(box.minX / spacing)), i1 = static_cast<int>(std::floor(box.maxX / spacing));
    const int j0 = static_cast<int>(std::floor(box.minZ / spacing)), j1 = static_cast<int>(std::floor(box.maxZ / spacing));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const float jx = HashUnit(AsWord(i), AsWord(j), seed);
            const float jz = HashUnit(AsWord(i), AsWord(j), seed ^ 0x68e31da4u);
            const float a = HashUnit(AsWord(i), AsWord(j), seed ^ 0xb5297a4du);
            const float c = HashUnit(AsWord(i), AsWord(j), seed ^ 0x1b56c4e9u);
            f((static_cast<float>(i) + 0.1f + 0.8f * jx) * spacing, (static_cast<float>(j) + 0.1f + 0.8f * jz) * spacing, a, c);
        }
    }
}

TreeKind KindFor(float height, float pick) {
    if (height > 90.0f) return TreeKind::Pine;  // only conifers high up
    if (pick < 0.45f) return TreeKind::Pine;
    return pick < 0.85f ? TreeKind::Broadleaf : TreeKind::Birch;
}

void AddTree(Build& b, float x, float z, float a, float c) {
    const float y = b.height.HeightAt(x, z);
    b.trees.push_back({{x, y, z}, c * 360.0f, 0.75f + 0.6f * a, KindFor(y, c)});
}

void AddBush(Build& b, float x, float z, float a, float c) {
    b.bushes.push_back({{x, b.height.HeightAt(x, z), z}, c * 360.0f, 0.7f + 0.6f * a, TreeKind::Bush});
}

// How far inside (positive) or outside (negative) a forest zone's ragged edge (x, z) lies.
float DepthInForest(const Build& b, const ZoneDesc& zone, float x, float z) {
    const XZ p{x + b.forestWarpX.At(x, z), z + b.forestWarpZ.At(x, z)};
    float nearest = 1e30f;
    const size_t n = zone.polygon.size();
    for (size_t i = 0; i < n; ++i) nearest = std::min(nearest, geometry2d::NearestOnSegment(zone.polygon[i], zone.polygon[(i + 1) % n], p).distance);
    return geometry2d::InsidePolygon(zone.polygon, p.x, p.z) ? nearest : -nearest;
}

void GrowForests(Build& b) {
    // Forests thin out over their outer edge, where bushes take the place of some trees and
    // spill a little way into the open.
    constexpr float kThinning = 30.0f, kSpill = 14.0f;
    const uint32_t seed = b.Seed(10), patchSeed = b.Seed(11), bushSeed = b.Seed(13);
    for (size_t zone = 0; zone < b.desc.forests.size(); ++zone) {
        const ZoneDesc& forest = b.desc.forests[zone];
        Candidates(geometry2d::BoundsOf(forest.polygon, 45.0f), forest.spacing, seed + static_cast<uint32_t>(zone), [&](float x, float z, float a, float c) {
            const float depth = DepthInForest(b, forest, x, z);
            if (depth < 0.0f) return;
            // Clearings and thickets rather than an even plantation.
            const float thickness = worldmath::Clamp01(0.6f + 0.8f * worldmath::Fbm(x / 140.0f, z / 140.0f, patchSeed, 3));
            const float edge = 0.3f + 0.7f * worldmath::SmoothStep(0.0f, kThinning, depth);
            const float chance = forest.density * thickness;
            if (a >= chance) return;
            if (a >= chance * edge) {
                if (CanGrow(b, x, z, 3.5f, 0.75f)) AddBush(b, x, z, (a - chance * edge) / std::max(chance * (1.0f - edge), 0.01f), c);
                return;
            }
            if (!CanGrow(b, x, z, 3.5f, 0.75f)) return;
            AddTree(b, x, z, a / std::max(chance * edge, 0.01f), c);
        });
        Candidates(geometry2d::BoundsOf(forest.polygon, 45.0f), 7.0f, bushSeed + static_cast<uint32_t>(zone), [&](float x, float z, float a, float c) {
            const float depth = DepthInForest(b, forest, x, z);
            if (depth >= 0.0f || depth < -kSpill || b.forest[b.NearestIndex(x, z)]) return;
            if (a >= 0.35f * (1.0f + depth / kSpill) || !CanGrow(b, x, z, 3.0f, 0.6f)) return;
            AddBush(b, x, z, a / 0.35f, c);
        });
    }
    // Lone trees and copses over the open country.
    const float half = b.desc.terrain.halfExtent;
    Candidates({-half, -half, half, half}, 26.0f, b.Seed(12), [&](float x, float z, float a, float c) {
        if (b.forest[b.NearestIndex(x, z)]) return;
        const float copse = worldmath::Clamp01(0.5f + worldmath::Fbm(x / 220.0f, z / 220.0f, patchSeed ^ 7u, 3));
        if (a >= 0.16f * copse) return;
        if (!CanGrow(b, x, z, 5.0f, 0.6f)) return;
        AddTree(b, x, z, a / 0.16f, c);
    });
}

// Houses have gardens: a tree or two behind the house (on its side away from the road it
// faces) and bushes beside it, where only the village's own clearing kept the ground bare;
// never on a road's verge, a pad, a start or another building's plot.
void PlantGardens(Build& b) {
    constexpr float kTreeRoadGap = 7.0f, kBushRoadGap = 3.5f;
    const uint32_t seed = b.Seed(14);
    // Off every prop's footprint by `margin`.
    auto clearOfProps = [&](float x, float z, float margin) {
        for (const PropPlacement& p : b.props) {
            const float dx = x - p.position.x, dz = z - p.position.z;
            if (std::fabs(dx) > 40.0f || std::fabs(dz) > 40.0f) continue;
            float s, c;
            worldmath::SinCosDegrees(p.yaw, s, c);
            const float lx = dx * c - dz * s, lz = dx * s + dz * c;  // in the prop's own axes
            if (std::fabs(lx) < 0.5f * p.size.x + margin && std::fabs(lz) < 0.5f * p.size.z + margin) return false;
        }
        return true;
    };
    auto free = [&](float x, float z, float roadGap, float propGap) {
        if (!b.height.empty() && (std::fabs(x) > b.height.halfExtent() || std::fabs(z) > b.height.halfExtent())) return false;
        const size_t k = b.NearestIndex(x, z);
        const SurfaceKind s = SurfaceOf(b, k);
        if (s != SurfaceKind::Grass && s != SurfaceKind::Forest) return false;
        if (b.blocked[k] == 1 || b.roadClearance[k] < roadGap) return false;
        if (b.WetAt(x, z) || b.height.HeightAt(x, z) < b.waterLevel[k] + 0.8f) return false;
        return b.height.SlopeAt(x, z) <= 0.5f && clearOfProps(x, z, propGap);
    };
    uint32_t house = 0;
    for (const PropPlacement& prop : b.props) {
        if (prop.kind != "house") continue;
        ++house;
        const RoadHit road = b.roads.Nearest(prop.position.x, prop.position.z, 60.0f);
        if (!road.found()) continue;
        float awayX = prop.position.x - road.point.x, awayZ = prop.position.z - road.point.z;
        const float length = std::sqrt(awayX * awayX + awayZ * awayZ);
        if (length < 1e-3f) continue;
        awayX /= length;
        awayZ /= length;
        const float sideX = awayZ, sideZ = -awayX;
        const float reach = 0.5f * std::max(prop.size.x, prop.size.z);
        auto at = [&](float back, float across, float& x, float& z) {
            x = prop.position.x + awayX * back + sideX * across;
            z = prop.position.z + awayZ * back + sideZ * across;
        };
        auto pick = [&](uint32_t n) { return HashUnit(house, n, seed); };
        // The garden behind: one tree, a second in some.
        const int trees = pick(0) < 0.45f ? 2 : 1;
        for (int t = 0; t < trees; ++t) {
            float x, z;
            const float across = (t == 0 ? -1.0f : 1.0f) * (1.5f + 3.5f * pick(1 + t));
            at(reach + 5.0f + 3.0f * pick(3 + t), across, x, z);
            if (!free(x, z, kTreeRoadGap, 2.5f)) continue;
            const float y = b.height.HeightAt(x, z);
            b.trees.push_back({{x, y, z}, pick(5 + t) * 360.0f, 0.7f + 0.3f * pick(7 + t), pick(9 + t) < 0.7f ? TreeKind::Broadleaf : TreeKind::Birch});
        }
        // Bushes along both sides and at the back corners.
        const float bushes[][2] = {{-1.0f, -1.0f}, {0.5f, -1.0f}, {-1.0f, 1.0f}, {0.5f, 1.0f}, {reach + 2.5f, 0.0f}};
        for (int i = 0; i < 5; ++i) {
            if (pick(20 + i) < 0.3f) continue;
            float x, z;
            const float back = i < 4 ? bushes[i][0] * reach : bushes[i][0];
            const float across = i < 4 ? bushes[i][1] * (reach + 2.0f + 1.5f * pick(30 + i)) : (pick(30 + i) - 0.5f) * 6.0f;
            at(back, across, x, z);
            if (!free(x, z, kBushRoadGap, 1.0f)) continue;
            b.bushes.push_back({{x, b.height.HeightAt(x, z), z}, pick(40 + i) * 360.0f, 0.6f + 0.4f * pick(50 + i), TreeKind::Bush});
        }
    }
}

void GrowGrass(Build& b) {
    const float half = b.desc.terrain.halfExtent;
    const uint32_t lushSeed = b.Seed(21);
    Candidates({-half, -half, half, half}, 12.0f, b.Seed(20), [&](float x, float z, float a, float c) {
        const float lush = worldmath::Clamp01(0.5f + 0.7f * worldmath::Fbm(x / 180.0f, z / 180.0f, lushSeed, 3));
        if (a >= 0.45f * lush) return;
        if (!CanGrow(b, x, z, 1.0f, 0.5f, true)) return;
        b.grass.push_back({{x, b.height.HeightAt(x, z), z}, 2.0f + 2.5f * c, lush});
    });
    for (size_t zone = 0; zone < b.desc.meadows.size(); ++zone) {
        const ZoneDesc& meadow = b.desc.meadows[zone];
        Candidates(geometry2d::BoundsOf(meadow.polygon, 0.0f), meadow.spacing, b.Seed(22) + static_cast<uint32_t>(zone), [&](float x, float z, float a, float c) {
            if (a >= meadow.density || !geometry2d::InsidePolygon(meadow.polygon, x, z)) return;
            if (!CanGrow(b, x, z, 1.0f, 0.5f, true)) return;
            b.grass.push_back({{x, b.height.HeightAt(x, z), z}, 2.5f + 2.5f * c, 0.9f});
        });
    }
}

void ScatterRocks(Build& b) {
    const float half = b.desc.terrain.halfExtent;
    Candidates({-half, -half, half, half}, 22.0f, b.Seed(30), [&](float x, float z, float a, float c) {
        if (std::fabs(x) > half || std::fabs(z) > half) return;
        const size_t k = b.NearestIndex(x, z);
        const SurfaceKind s = SurfaceOf(b, k);
        float chance = 0.0f;
        if (s == SurfaceKind::Rock) chance = 0.45f;
        else if (s == SurfaceKind::Grass || s == SurfaceKind::Forest) chance = b.height.SlopeAt(x, z) > 0.35f ? 0.12f : 0.015f;
        else if (s == SurfaceKind::Sand) chance = 0.02f;
        if (a >= chance || b.blocked[k] || b.roadClearance[k] < 4.0f || b.WetAt(x, z)) return;
        const float size = 1.2f + 3.3f * c * c;
        b.props.push_back({"rock", "", {x, b.height.HeightAt(x, z) - 0.3f * size, z}, c * 360.0f, {size * 1.2f, size, size}});
    });
}

}  // namespace

void GrowVegetation(Build& b) {
    GrowForests(b);
    PlantGardens(b);
    GrowGrass(b);
    ScatterRocks(b);
}

}  // namespace islandgen
