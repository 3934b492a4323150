// The island's roads as driven: centre lines with their surface heights, widths and kinds,
// the bridges where they cross water, and a nearest-road query for AI, surface lookups
// and the review map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/world/IslandDescription.h"

struct RoadPath {
    std::string name;
    RoadKind kind = RoadKind::Asphalt;
    float width = 9.0f;
    bool closed = false;                 // a loop: the last sample joins the first
    std::vector<talon::Vector3> centre;  // evenly spaced, y = the road surface
    std::vector<uint8_t> onBridge;       // per sample: 1 on a bridge deck
    float length = 0.0f;
    size_t segmentCount() const { return centre.size() < 2 ? 0 : (closed ? centre.size() : centre.size() - 1); }
};

// A deck carrying a road over water: from one abutment to the other at deck height.
struct Bridge {
    std::string road;
    RoadKind kind = RoadKind::Asphalt;
    talon::Vector3 from{0.0f};
    talon::Vector3 to{0.0f};
    float width = 10.0f;
    float yaw = 0.0f;  // heading from `from` to `to`
    float length() const;
};

struct RoadHit {
    int road = -1;       // index in paths(); -1 when no road is near enough
    int segment = 0;     // from centre[segment] to the next sample
    float u = 0.0f;      // fraction along that segment
    float distance = 0.0f;  // horizontal, from the centre line
    talon::Vector3 point{0.0f};  // nearest centre-line point, at road height
    bool found() const { return road >= 0; }
};

class RoadNetwork {
public:
    const std::vector<RoadPath>& paths() const { return paths_; }
    const std::vector<Bridge>& bridges() const { return bridges_; }
    const RoadPath* Find(const std::string& name) const;

    // The nearest centre line within maxDistance of (x, z).
    RoadHit Nearest(float x, float z, float maxDistance) const;
    // On the running surface of a road (within half its width of the centre line).
    bool OnRoad(float x, float z, RoadKind* kind = nullptr) const;
    float TotalLength(RoadKind kind) const;

    void Add(RoadPath path) { paths_.push_back(std::move(path)); }
    void AddBridge(Bridge bridge) { bridges_.push_back(std::move(bridge)); }
    std::vector<RoadPath>& mutablePaths() { return paths_; }
    // Call once every road is added: builds the bucket index the queries use.
    void BuildIndex(float halfExtent);

private:
    struct SegmentRef {
        int road;
        int segment;
    };
    int BucketOf(float world) const;

    std::vector<RoadPath> paths_;
    std::vector<Bridge> bridges_;
    float bucketSize_ = 64.0f;
    float halfExtent_ = 1500.0f;
    int buckets_ = 0;
    std::vector<std::vector<SegmentRef>> index_;
};
