// The island generator's working state, shared by its stages (terrain, water, roads,
// placements, vegetation, surface): the grids being shaped and the records being collected.
// Internal to game/world; the finished island is handed out as an Island.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/ParallelFor.h"
#include "game/world/Heightfield.h"
#include "game/world/Island.h"
#include "game/world/IslandDescription.h"
#include "game/world/RoadNetwork.h"

namespace islandgen {

enum RoadCode : uint8_t { kNoRoad = 0, kAsphalt = 1, kDirt = 2 };

// A slowly varying quantity (large-scale noise) worked out on a coarse lattice over the
// world and read between its nodes bilinearly: the same numbers for a fraction of the cost.
class SmoothField {
public:
    SmoothField() = default;
    template <class F>
    SmoothField(float halfExtent, float spacing, F f) : origin_(-halfExtent), spacing_(spacing) {
        nodes_ = static_cast<int>(std::ceil(2.0f * halfExtent / spacing)) + 2;
        values_.resize(static_cast<size_t>(nodes_) * nodes_);
        // f is a pure function of the place (noise): the rows can share a few threads.
        talon::ParallelFor(static_cast<size_t>(nodes_), [&](size_t row) {
            const int j = static_cast<int>(row);
            for (int i = 0; i < nodes_; ++i)
                values_[static_cast<size_t>(j) * nodes_ + i] = f(origin_ + spacing * static_cast<float>(i), origin_ + spacing * static_cast<float>(j));
        });
    }
    float At(float x, float z) const {
        const float last = static_cast<float>(nodes_ - 1);
        const float gx = std::clamp((x - origin_) / spacing_, 0.0f, last), gz = std::clamp((z - origin_) / spacing_, 0.0f, last);
        const int i = std::min(static_cast<int>(gx), nodes_ - 2), j = std::min(static_cast<int>(gz), nodes_ - 2);
        const float u = gx - static_cast<float>(i), v = gz - static_cast<float>(j);
        const float* row = &values_[static_cast<size_t>(j) * nodes_ + i];
        const float bottom = row[0] + (row[1] - row[0]) * u;
        const float top = row[nodes_] + (row[nodes_ + 1] - row[nodes_]) * u;
        return bottom + (top - bottom) * v;
    }

private:
    float origin_ = 0.0f;
    float spacing_ = 1.0f;
    int nodes_ = 0;
    std::vector<float> values_;
};

struct Build {
    // Values of `blocked` besides 1 (a pad, a start, a corridor, a bridge: nothing grows):
    // kAreaOnly where only a named place keeps the ground clear, kPlot round a prop. Gardens
    // may grow on both, clear of every prop's footprint.
    static constexpr uint8_t kAreaOnly = 2;
    static constexpr uint8_t kPlot = 3;

    explicit Build(const IslandDescription& d);

    const IslandDescription& desc;
    Heightfield height;
    std::vector<float> inland;         // signed distance from the coast, metres (+ inland)
    std::vector<float> waterLevel;     // surface of the water over each sample
    std::vector<float> roadWeight;     // 0..1: how far the ground was brought to a road's level
    std::vector<float> roadClearance;  // metres from the nearest road edge (capped; < 0 on a road)
    std::vector<float> roadDistance;   // from the centre line that set the sample's level
    std::vector<uint8_t> roadCode;     // RoadCode of the running surface
    std::vector<uint8_t> areaCode;     // 1 + index of the area whose flat part holds the sample
    std::vector<uint8_t> forest;       // in a forest zone
    std::vector<uint8_t> blocked;      // kept free of trees, grass and rocks (see kAreaOnly)
    std::vector<uint8_t> surface;      // SurfaceKind
    std::vector<uint8_t> ground;       // SurfaceKind as if there were no roads

    SmoothField beachShare;  // 0..1: narrow rocky shore .. wide beach
    SmoothField forestWarpX, forestWarpZ;

    std::vector<XZ> coastline;
    std::vector<AreaInfo> areas;
    std::vector<LakeInfo> lakes;
    std::vector<RiverInfo> rivers;
    RoadNetwork roads;
    std::vector<WaterVolume> waterVolumes;
    std::vector<PropPlacement> props;
    std::vector<TreeInstance> trees;
    std::vector<TreeInstance> bushes;
    std::vector<GrassPatch> grass;
    IslandPlacements placements;

    int n() const { return height.samples(); }
    size_t Index(int i, int j) const { return height.Index(i, j); }
    uint32_t Seed(uint32_t salt) const;

    // Calls f(i, j, x, z, index) for every sample inside the world box, row by row.
    template <class F>
    void ForBox(float minX, float minZ, float maxX, float maxZ, F f) const {
        const SampleRange r = SamplesIn(minX, minZ, maxX, maxZ);
        for (int j = r.j0; j <= r.j1; ++j)
            for (int i = r.i0; i <= r.i1; ++i) f(i, j, height.WorldX(i), height.WorldZ(j), Index(i, j));
    }
    // The same with the rows shared among a few threads, for a stage whose f reads only what
    // earlier stages made and writes only sample `index`'s own values: the result is the
    // same whatever the threads.
    template <class F>
    void ForBoxInParallel(float minX, float minZ, float maxX, float maxZ, F f) const {
        const SampleRange r = SamplesIn(minX, minZ, maxX, maxZ);
        if (r.j1 < r.j0) return;
        talon::ParallelFor(static_cast<size_t>(r.j1 - r.j0 + 1), [&](size_t row) {
            const int j = r.j0 + static_cast<int>(row);
            for (int i = r.i0; i <= r.i1; ++i) f(i, j, height.WorldX(i), height.WorldZ(j), Index(i, j));
        });
    }
    // The samples inside a world box, as grid columns i0..i1 and rows j0..j1 (empty when i1 < i0 or j1 < j0).
    struct SampleRange {
        int i0, i1, j0, j1;
    };
    SampleRange SamplesIn(float minX, float minZ, float maxX, float maxZ) const {
        const int last = n() - 1;
        return {std::max(0, static_cast<int>(std::ceil(height.GridCoord(minX)))),
                std::min(last, static_cast<int>(std::floor(height.GridCoord(maxX)))),
                std::max(0, static_cast<int>(std::ceil(height.GridCoord(minZ)))),
                std::min(last, static_cast<int>(std::floor(height.GridCoord(maxZ))))};
    }

    // Nearest-sample reads of the per-sample grids.
    size_t NearestIndex(float x, float z) const { return Index(height.NearestIndex(x), height.NearestIndex(z)); }
    bool WetAt(float x, float z) const { return height.HeightAt(x, z) < waterLevel[NearestIndex(x, z)]; }
};

// Shared shaping rules the later stages must agree with.
void PrepareFields(Build& b);                           // the smooth fields below read
float BeachWidthAt(const Build& b, float x, float z);  // beaches narrow to rocky shores and widen to dunes
bool InForestZone(const Build& b, const ZoneDesc& zone, float x, float z);  // the zone with a ragged edge

// The stages, in the order the generator runs them.
void ShapeCoast(Build& b);          // coastline and the signed inland distance
void ShapeNaturalGround(Build& b);  // beaches, lowlands, noise, hills and mountains
void LevelAreas(Build& b);          // named places
void CarveLakes(Build& b);
void CarveRivers(Build& b);         // through the river tool's centre lines
void BuildRoads(Build& b);          // profiles, bridges, levelled beds and shoulders
void PlaceMarkers(Build& b);        // pads, respawn and start points, stars, radars, spawno
void PlaceProps(Build& b);          // authored props, fences, bridge decks
void ClassifySurface(Build& b);
void GrowVegetation(Build& b);      // trees, grass patches, rocks
void CollectWaterVolumes(Build& b);

}  // namespace islandgen
