// The mission placements of the real island: every pad, respawn point, start point, bonus
// star, speed camera and spawn point stands on (or just above) dry ground inside the world,
// and a truck respawned at a pad has open, gentle ground ahead of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "IslandFixtures.h"

namespace {

using islandtest::RealIsland;

struct Spot {
    std::string what;
    talon::Vector3 position;
    float maxLift;   // how far above the ground it may stand
    bool level;      // a vehicle is placed there, or drives onto it
};

std::vector<Spot> AllSpots(const IslandPlacements& p) {
    std::vector<Spot> spots;
    for (const PadPlacement& pad : p.pads) {
        const std::string id = std::to_string(pad.id);
        spots.push_back({"pad " + id, pad.pad.position, 0.05f, true});
        spots.push_back({"ReSpawn of pad " + id, pad.respawn.position, 1.0f, true});
        spots.push_back({"SpawnStart of pad " + id, pad.start.position, 1.0f, true});
    }
    for (const StarPlacement& s : p.stars) spots.push_back({"bonus star " + std::to_string(s.id), s.position, 2.5f, false});
    for (const NamedPlacement& r : p.radars) spots.push_back({r.name, r.pose.position, 0.05f, false});
    spots.push_back({"spawno", p.spawno.position, 1.0f, true});
    spots.push_back({"default start", p.defaultStart, 1.0f, true});
    return spots;
}

TEST(IslandPlacements, EverySpotStandsOnDryGroundInsideTheWorld) {
    const Island& island = RealIsland();
    const auto spots = AllSpots(island.placements());
    ASSERT_EQ(spots.size(), 25u * 3 + 10 + 3 + 2);
    for (const Spot& s : spots) {
        const float x = s.position.x, z = s.position.z;
        EXPECT_LE(std::fabs(x), 1500.0f) << s.what;
        EXPECT_LE(std::fabs(z), 1500.0f) << s.what;
        EXPECT_FALSE(island.IsWater(x, z)) << s.what;
        const float lift = s.position.y - island.HeightAt(x, z);
        EXPECT_GE(lift, -0.01f) << s.what << " is under the ground";
        EXPECT_LE(lift, s.maxLift) << s.what << " floats";
        if (s.level) {
            EXPECT_LE(island.terrain().SlopeAt(x, z), 0.2f) << s.what << " is on a steep slope";
        }
    }
}

TEST(IslandPlacements, CatalogueOfPadsStarsAndCameras) {
    const IslandPlacements& p = RealIsland().placements();
    ASSERT_EQ(p.pads.size(), 25u);
    for (size_t i = 0; i < p.pads.size(); ++i) EXPECT_EQ(p.pads[i].id, static_cast<int>(i) + 1) << "pads in id order, 1..25";
    std::set<int> starIds;
    for (const StarPlacement& s : p.stars) starIds.insert(s.id);
    EXPECT_EQ(starIds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(p.radars.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.radars[static_cast<size_t>(i)].name, "Radar" + std::to_string(i + 1));
    // The map draws pads 19 and 20 side by side: they stand close together.
    const auto& a = p.pads[18].pad.position;
    const auto& b = p.pads[19].pad.position;
    EXPECT_LT(std::fabs(a.x - b.x) + std::fabs(a.z - b.z), 80.0f);
    // Every other pair of pads is far enough apart that one pad never triggers for another.
    for (size_t i = 0; i < p.pads.size(); ++i)
        for (size_t j = i + 1; j < p.pads.size(); ++j) {
            const auto& u = p.pads[i].pad.position;
            const auto& v = p.pads[j].pad.position;
            EXPECT_GT(std::hypot(u.x - v.x, u.z - v.z), 25.0f) << "pads " << p.pads[i].id << " and " << p.pads[j].id;
        }
}

TEST(IslandPlacements, DefaultStartIsOnLandAboveTheSeaAtTheDepot) {
    const Island& island = RealIsland();
    const talon::Vector3 start = island.placements().defaultStart;
    EXPECT_FLOAT_EQ(start.x, -587.0f);
    EXPECT_FLOAT_EQ(start.y, 10.27f);
    EXPECT_FLOAT_EQ(start.z, -1334.98f);
    EXPECT_FALSE(island.IsWater(start.x, start.z));
    EXPECT_NEAR(island.HeightAt(start.x, start.z), 10.0f, 0.8f);
    // Past the border line, as the start of a fresh game is.
    EXPECT_GT(std::fabs(start.z), island.placements().border.showBeyond);
}

// What a truck respawned at a pad meets in its first seconds straight ahead: no water,
// nothing to hit, no slope that could roll it, and the island still under it.
TEST(IslandPlacements, GroundAheadOfEveryRespawnIsOpenAndGentle) {
    const Island& island = RealIsland();
    constexpr float kAhead = 120.0f;
    std::vector<Placement> starts;
    std::vector<std::string> names;
    for (const PadPlacement& pad : island.placements().pads) {
        starts.push_back(pad.respawn);
        names.push_back("ReSpawn of pad " + std::to_string(pad.id));
    }
    starts.push_back(island.placements().spawno);
    names.push_back("spawno");
    for (size_t s = 0; s < starts.size(); ++s) {
        const Placement& from = starts[s];
        const float r = from.yaw * 3.14159265f / 180.0f;
        const float fx = std::sin(r), fz = std::cos(r);
        float previous = island.HeightAt(from.position.x, from.position.z);
        for (float d = 2.0f; d <= kAhead; d += 2.0f) {
            const float x = from.position.x + fx * d, z = from.position.z + fz * d;
            ASSERT_LE(std::fabs(x), 1450.0f) << names[s] << " runs off the island at " << d << " m";
            ASSERT_LE(std::fabs(z), 1450.0f) << names[s] << " runs off the island at " << d << " m";
            EXPECT_FALSE(island.IsWater(x, z)) << names[s] << ": water " << d << " m ahead";
            const float h = island.HeightAt(x, z);
            EXPECT_LE(std::fabs(h - previous) / 2.0f, 0.3f) << names[s] << ": steep " << d << " m ahead";
            EXPECT_LE(island.terrain().SlopeAt(x, z), 0.45f) << names[s] << ": side slope " << d << " m ahead";
            previous = h;
        }
        auto clearOf = [&](float px, float pz, float radius) {
            const float ax = px - from.position.x, az = pz - from.position.z;
            const float along = ax * fx + az * fz;
            if (along < 0.0f || along > kAhead) return true;
            return std::fabs(ax * fz - az * fx) > radius + 1.5f;
        };
        for (const PropPlacement& prop : island.props()) {
            if (prop.kind == "bridge" || prop.size.y < 0.5f) continue;
            EXPECT_TRUE(clearOf(prop.position.x, prop.position.z, 0.5f * std::max(prop.size.x, prop.size.z)))
                << names[s] << " drives into a " << prop.kind << " at " << prop.position.x << ", " << prop.position.z;
        }
        for (const TreeInstance& tree : island.trees())
            EXPECT_TRUE(clearOf(tree.position.x, tree.position.z, 0.6f)) << names[s] << " drives into a tree";
    }
}

}  // namespace
