// The generated island: ground, water, roads, vegetation, props and the mission placements,
// with the queries the game asks of them (height, normal, water, surface kind). Built once
// by IslandGenerator from the authored description; read-only afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/BlockGrid.h"
#include "engine/math/Vector.h"
#include "game/tools/RiverMesh.h"
#include "game/world/Heightfield.h"
#include "game/world/IslandDescription.h"
#include "game/world/RoadNetwork.h"

struct Placement {
    talon::Vector3 position{0.0f};
    float yaw = 0.0f;  // degrees, 0 along +z, clockwise seen from above
};

// A mission pad with the two points the mission manager moves the vehicle to.
struct PadPlacement {
    int id = 0;
    Placement pad;
    Placement respawn;  // ReSpawn: beside the pad, facing open road
    Placement start;    // SpawnStart: where the mission's course begins
    std::string area;
};

struct StarPlacement {
    int id = 0;
    talon::Vector3 position{0.0f};
};

struct NamedPlacement {
    std::string name;
    Placement pose;
};

struct IslandPlacements {
    std::vector<PadPlacement> pads;     // in id order
    std::vector<StarPlacement> stars;   // bonus stars
    std::vector<NamedPlacement> radars; // Radar1..Radar3
    Placement spawno;                   // fallback respawn point
    talon::Vector3 defaultStart{0.0f};
    BorderDesc border;
};

// Scenery object: buildings, fences, ramps, rocks, signs. `position` is the base, on the ground.
struct PropPlacement {
    std::string kind;
    std::string name;
    talon::Vector3 position{0.0f};
    float yaw = 0.0f;
    talon::Vector3 size{1.0f};
};

// Bushes are drawn like trees but are not solid: they stand in Island::bushes().
enum class TreeKind : uint8_t { Pine = 0, Broadleaf, Birch, Bush };

struct TreeInstance {
    talon::Vector3 position{0.0f};
    float yaw = 0.0f;
    float scale = 1.0f;
    TreeKind kind = TreeKind::Pine;
};

struct GrassPatch {
    talon::Vector3 position{0.0f};
    float size = 2.0f;   // across, metres
    float shade = 0.5f;  // 0 dry .. 1 lush
};

// A box of water the truck can sink into: trigger volumes carrying WaterTop are built from
// these. The water surface is the box's top, `centre.y + size.y / 2`.
struct WaterVolume {
    std::string body;              // "Sea", a lake's or a river's name
    talon::Vector3 centre{0.0f};
    talon::Vector3 size{1.0f};     // along the box's own x (across), y, z (along its yaw)
    float yaw = 0.0f;
    float top() const { return centre.y + size.y * 0.5f; }
};

struct LakeInfo {
    std::string name;
    XZ at;
    XZ radius;
    float level = 0.0f;
    float depth = 0.0f;
};

struct RiverInfo {
    std::string name;
    std::vector<talon::Vector3> centre;  // water surface along the middle, source to mouth
    std::vector<float> halfWidth;        // of the water, per centre sample
    std::vector<Point> sections;         // of the surface mesh (a little wider than the water)
    RiverMeshData mesh;                  // surface mesh, vertex colours from the control points
};

struct AreaInfo {
    AreaDesc desc;
    float height = 0.0f;  // the level its ground was brought to
};

class Island {
public:
    const Heightfield& terrain() const { return terrain_; }
    float seaLevel() const { return seaLevel_; }

    float HeightAt(float x, float z) const { return terrain_.HeightAt(x, z); }
    talon::Vector3 NormalAt(float x, float z) const { return terrain_.NormalAt(x, z); }
    // The water surface over (x, z) when there is water there, else the ground height
    // (sea, lakes and rivers; outside the grid, the sea).
    float WaterSurfaceAt(float x, float z) const;
    bool IsWater(float x, float z) const;
    // What the ground is at (x, z): roads exactly (by their centre lines), the rest from
    // the nearest sample of the surface map.
    SurfaceKind SurfaceAt(float x, float z) const;
    bool Inside(float x, float z) const;  // within the grid

    // Per sample, same layout as the heights: with the roads, and the ground under them.
    const std::vector<uint8_t>& surfaceMap() const { return surface_; }
    const std::vector<uint8_t>& groundMap() const { return ground_; }
    // The surface of the water over (or below) ground sample `index` (Heightfield::Index).
    bool hasWaterLevels() const { return !waterLevel_.empty(); }
    float waterLevelAt(size_t index) const { return waterLevel_.empty() ? seaLevel_ : waterLevel_.at(index); }

    const RoadNetwork& roads() const { return roads_; }
    const std::vector<LakeInfo>& lakes() const { return lakes_; }
    const std::vector<RiverInfo>& rivers() const { return rivers_; }
    const std::vector<WaterVolume>& waterVolumes() const { return waterVolumes_; }
    const std::vector<AreaInfo>& areas() const { return areas_; }
    const std::vector<TreeInstance>& trees() const { return trees_; }
    // Undergrowth along the forests' edges: drawn, never solid (a vehicle pushes through).
    const std::vector<TreeInstance>& bushes() const { return bushes_; }
    const std::vector<GrassPatch>& grass() const { return grass_; }
    const std::vector<PropPlacement>& props() const { return props_; }
    const IslandPlacements& placements() const { return placements_; }
    const std::vector<XZ>& coastline() const { return coastline_; }

    // 64-bit FNV-1a over the exact bits of everything generated: equal hashes, equal islands.
    uint64_t HeightfieldHash() const;
    uint64_t PlacementsHash() const;  // pads, stars, radars, props, trees, grass, water
    uint64_t Hash() const;

private:
    friend class IslandGenerator;

    Heightfield terrain_;
    float seaLevel_ = 0.0f;
    talon::BlockGrid waterLevel_;  // per sample; the sea's level but in lakes and rivers
    std::vector<uint8_t> surface_;   // per sample: SurfaceKind, roads included
    std::vector<uint8_t> ground_;    // per sample: SurfaceKind under the roads
    RoadNetwork roads_;
    std::vector<LakeInfo> lakes_;
    std::vector<RiverInfo> rivers_;
    std::vector<WaterVolume> waterVolumes_;
    std::vector<AreaInfo> areas_;
    std::vector<TreeInstance> trees_;
    std::vector<TreeInstance> bushes_;
    std::vector<GrassPatch> grass_;
    std::vector<PropPlacement> props_;
    IslandPlacements placements_;
    std::vector<XZ> coastline_;
};
