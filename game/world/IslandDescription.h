// The authored island (assets/world/island.json) as plain records: a seed, the terrain's
// shaping numbers and every hand-placed feature. The generator turns this into the island;
// nothing here is computed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

// A horizontal position: world x and z.
struct XZ {
    float x = 0.0f;
    float z = 0.0f;
};

enum class SurfaceKind : uint8_t { Water = 0, Sand, Grass, Forest, Rock, Road, Dirt };
const char* SurfaceKindName(SurfaceKind kind);

struct TerrainSettings {
    int samples = 1025;          // per side
    float halfExtent = 1500.0f;  // the grid covers -halfExtent..+halfExtent on x and z
    float seaLevel = 0.0f;
    float seaDepth = 30.0f;      // deepest sea floor below sea level
    float seaSlope = 0.09f;      // how fast the floor drops away from the coast
    float beachWidth = 45.0f;
    float beachHeight = 2.2f;    // height at the top of the beach
    float inlandHeight = 16.0f;  // rise of the lowlands over the first inlandDistance metres
    float inlandDistance = 380.0f;
    float coastNoise = 35.0f;    // how far the noise moves the coastline, metres
    float coastNoiseScale = 260.0f;
    float hillNoise = 20.0f;     // rolling country
    float hillNoiseScale = 700.0f;
    float detailNoise = 2.5f;    // bumps a truck feels
    float detailNoiseScale = 90.0f;
};

// A round rise: hills (soft tops) and mountains (a peak and ridged flanks).
struct HillDesc {
    std::string name;
    XZ at;
    float radius = 200.0f;
    float height = 30.0f;
    float ridges = 0.0f;   // share of ridged noise on the flanks (0 = smooth hill)
    bool peak = false;     // pointed top
};

struct LakeDesc {
    std::string name;
    XZ at;
    XZ radius{100.0f, 100.0f};  // ellipse half-axes along x and z
    float depth = 5.0f;
    std::optional<float> level;  // water surface; unset: just below the lowest point of its rim
};

struct RiverPointDesc {
    XZ at;
    float halfWidth = 8.0f;
    talon::Color color = talon::Color::white;
};

// A river's control points from source to mouth; its surface follows the valley down.
struct RiverDesc {
    std::string name;
    std::vector<RiverPointDesc> points;
    float depth = 2.5f;        // at the middle of the bed
    int segment = 8;           // samples per control span
    float smoothness = 0.6f;
    float bankHeight = 1.2f;   // water surface below the natural ground along the way
    float meshWidth = 1.5f;    // surface mesh reaches this far under the banks
};

// A named place: its ground is levelled and it is shown on the review map.
struct AreaDesc {
    std::string name;
    std::string kind;             // depot, village, farm, airstrip, ...
    XZ at;
    XZ halfSize{50.0f, 50.0f};    // rectangle half-sizes (or radius in x for circles)
    bool circle = false;
    std::optional<float> height;  // unset: the natural height at its centre
    float blend = 40.0f;          // width of the slope back to the natural ground
    float flatten = 1.0f;         // 1 = flat, less keeps some of the natural relief
    SurfaceKind surface = SurfaceKind::Grass;
    bool keepTrees = false;
    std::vector<int> missions;
    std::string note;
};

enum class RoadKind : uint8_t { Asphalt = 0, Dirt };

struct RoadDesc {
    std::string name;
    RoadKind kind = RoadKind::Asphalt;
    float width = 9.0f;
    float shoulder = 7.0f;     // blend from the road's level back to the ground, each side
    float maxGrade = 0.10f;
    bool closed = false;
    std::vector<XZ> points;
};

// A polygon where trees (forest) or grass detail grow.
struct ZoneDesc {
    std::string name;
    std::vector<XZ> polygon;
    float density = 1.0f;   // 0..1, share of candidate spots that get a plant
    float spacing = 9.0f;   // candidate spacing, metres
};

struct PropDesc {
    std::string kind;
    std::string name;
    XZ at;
    float yaw = 0.0f;
    talon::Vector3 size{0.0f};  // zero: the kind's usual size
    float lift = 0.0f;          // above the ground
};

// A fence line: posts and rails every `spacing` metres, with gaps for gates.
struct FenceDesc {
    std::string name;
    std::vector<XZ> points;
    bool closed = false;
    float spacing = 4.0f;
    std::vector<int> gaps;  // indices of the sides (point i to i + 1) left open
};

struct PoseDesc {
    XZ at;
    float yaw = 0.0f;  // degrees, 0 along +z, clockwise seen from above
};

// A place given by a road: a fraction of the way along its centre line, heading along it
// (or against it), moved `side` metres to the right of the direction of travel.
struct RoadAnchor {
    std::string road;
    float along = 0.0f;  // 0 at the first point, 1 at the last
    float side = 0.0f;
    bool reverse = false;
};

// A mission pad. Either all three poses are given, or a road anchor places the pad beside
// the road, the respawn point on the road next to it and the start `startAhead` metres on.
struct PadDesc {
    int id = 0;
    PoseDesc pad;
    PoseDesc respawn;
    PoseDesc start;
    std::optional<RoadAnchor> anchor;
    float startAhead = 40.0f;
    std::string area;
};

struct StarDesc {
    int id = 0;
    XZ at;
};

struct NamedPoseDesc {
    std::string name;
    PoseDesc pose;
    std::optional<RoadAnchor> anchor;  // instead of the pose: beside a road
};

struct BorderDesc {
    float showBeyond = 1250.0f;  // |x| or |z| past this shows the border
    float wall = 1470.0f;        // the border stands on this square
    float height = 30.0f;
};

struct IslandDescription {
    uint32_t seed = 1;
    TerrainSettings terrain;
    std::vector<XZ> coast;  // closed control shape, smoothed
    std::vector<HillDesc> hills;
    std::vector<LakeDesc> lakes;
    std::vector<RiverDesc> rivers;
    std::vector<AreaDesc> areas;
    std::vector<RoadDesc> roads;
    std::vector<ZoneDesc> forests;
    std::vector<ZoneDesc> meadows;  // grass detail
    std::vector<PropDesc> props;
    std::vector<FenceDesc> fences;
    std::vector<PadDesc> pads;
    std::vector<StarDesc> stars;
    std::vector<NamedPoseDesc> radars;  // Radar1..Radar3
    PoseDesc spawno;
    talon::Vector3 defaultStart{-587.0f, 10.27f, -1334.98f};
    BorderDesc border;

    // Reads the description; false with a reason in `error` when the data is malformed
    // (missing required parts, wrong types, numbers out of range).
    static bool FromJson(const nlohmann::json& json, IslandDescription& out, std::string& error);
    static bool Load(const std::string& path, IslandDescription& out, std::string& error);
    // assets/world/island.json under the assets root.
    static std::string DefaultPath();
};
