// Nothing solid stands on a road: the footprint of every prop's collision shape keeps off
// the carriageway of every road (a fence leaves a gate where a road runs through it, a lamp
// stands on the verge). Bridge decks carry their road, and pads lower than a kerb (the
// helipad) are driven onto: both are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "IslandFixtures.h"
#include "game/world/PropModels.h"

namespace {

struct Rect {  // in the prop's own frame: x across, z along its yaw
    float minX, maxX, minZ, maxZ;
};

struct Frame {
    float cx, cz, s, c;  // origin and the yaw's sine and cosine
    // World (x, z) into the prop's frame: local x runs along (c, -s), local z along (s, c).
    void ToLocal(float x, float z, float& lx, float& lz) const {
        const float dx = x - cx, dz = z - cz;
        lx = dx * c - dz * s;
        lz = dx * s + dz * c;
    }
};

Frame FrameOf(const PropPlacement& prop) {
    const float r = prop.yaw * 3.14159265f / 180.0f;
    return {prop.position.x, prop.position.z, std::sin(r), std::cos(r)};
}

// The collision shape's extent in the prop's frame; false when the prop has none.
bool Footprint(const PropPlacement& prop, Rect& rect) {
    CollisionSoup soup;
    PropModels::AppendCollision(soup, prop);
    if (soup.empty()) return false;
    const Frame f = FrameOf(prop);
    rect = {1e9f, -1e9f, 1e9f, -1e9f};
    for (const talon::Vector3& v : soup.vertices) {
        float lx, lz;
        f.ToLocal(v.x, v.z, lx, lz);
        rect = {std::min(rect.minX, lx), std::max(rect.maxX, lx), std::min(rect.minZ, lz), std::max(rect.maxZ, lz)};
    }
    return true;
}

float DistanceToRect(const Rect& r, float x, float z) {
    const float dx = std::max({r.minX - x, 0.0f, x - r.maxX}), dz = std::max({r.minZ - z, 0.0f, z - r.maxZ});
    return std::hypot(dx, dz);
}

// Horizontal distance between a segment and a rectangle (0 when they touch), both local.
float SegmentToRect(const Rect& r, float ax, float az, float bx, float bz) {
    float best = 1e9f;
    // Walking the segment finely is plenty for road samples a few metres apart.
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const float u = static_cast<float>(i) / kSteps;
        best = std::min(best, DistanceToRect(r, ax + (bx - ax) * u, az + (bz - az) * u));
    }
    return best;
}

// Every solid prop that reaches onto a carriageway, as "kind at (x, z) on Road".
std::vector<std::string> PropsOnRoads(const Island& island) {
    std::vector<std::string> faults;
    for (const PropPlacement& prop : island.props()) {
        Rect rect;
        if (prop.kind == "bridge" || prop.size.y < 0.5f || !Footprint(prop, rect)) continue;
        const Frame f = FrameOf(prop);
        const float reach = std::hypot(std::max(-rect.minX, rect.maxX), std::max(-rect.minZ, rect.maxZ));
        for (const RoadPath& road : island.roads().paths()) {
            const float half = 0.5f * road.width;
            bool hit = false;
            for (size_t k = 0; k < road.segmentCount() && !hit; ++k) {
                const talon::Vector3& a = road.centre[k];
                const talon::Vector3& b = road.centre[(k + 1) % road.centre.size()];
                if (std::hypot(a.x - f.cx, a.z - f.cz) > reach + half + 50.0f) continue;
                float ax, az, bx, bz;
                f.ToLocal(a.x, a.z, ax, az);
                f.ToLocal(b.x, b.z, bx, bz);
                hit = SegmentToRect(rect, ax, az, bx, bz) < half;
            }
            if (!hit) continue;
            std::ostringstream s;
            s << prop.kind << " '" << prop.name << "' at (" << prop.position.x << ", " << prop.position.z << ") on " << road.name;
            faults.push_back(s.str());
        }
    }
    return faults;
}

TEST(PropsClearOfRoads, NoSolidPropOnTheRealIslandsRoads) {
    const auto faults = PropsOnRoads(islandtest::RealIsland());
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The check itself finds a prop put on a road, and a fence across a road opens a gate.
TEST(PropsClearOfRoads, LampOnARoadIsFoundAndAFenceAcrossOneOpens) {
    auto json = islandtest::SmallIslandJson();
    json["props"].push_back({{"kind", "lamp"}, {"at", {120, 0}}, {"yaw", 0}});
    json["fences"] = nlohmann::json::array({{{"name", "Across"}, {"points", {{100, -40}, {100, 40}}}}});
    const Island island = islandtest::SmallIsland(json);
    const auto faults = PropsOnRoads(island);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("lamp"), std::string::npos) << faults[0];
    // The fence still stands either side of the gate.
    int fenceNorth = 0, fenceSouth = 0;
    for (const PropPlacement& p : island.props())
        if (p.kind == "fence") (p.position.z > 0 ? fenceNorth : fenceSouth)++;
    EXPECT_GT(fenceNorth, 0);
    EXPECT_GT(fenceSouth, 0);
}

}  // namespace
