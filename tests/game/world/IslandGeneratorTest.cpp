// What the generator promises about the ground it shapes, on a small island whose roads,
// river, lake and level place sit at known spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "IslandFixtures.h"
#include "engine/physics/HeightfieldCollider.h"

namespace {

// Generates the small island once for the whole suite and checks the finished result from several
// sides. The derived parts (road samples, bridges, river, lake, trees) are held against the point
// queries for height, water and surface, and the heights also against the physics collider.
// Positions and sizes in the tests come from the coordinates in SmallIslandJson, so moving a
// feature there means changing numbers here. The tests get the island by const reference, so their
// order does not matter.
class SmallIslandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { island_ = new Island(islandtest::SmallIsland()); }
    static void TearDownTestSuite() {
        delete island_;
        island_ = nullptr;
    }
    static const Island& island() { return *island_; }

private:
    static Island* island_;
};
Island* SmallIslandTest::island_ = nullptr;

// Distance on the map, leaving out height, so that height difference divided by it is a grade.
float HorizontalDistance(const talon::Vector3& a, const talon::Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

TEST_F(SmallIslandTest, RoadsAreLevelAcrossAndKeepTheirGrade) {
    struct Case {
        const char* road;
        // Rise over run, with more allowed on the dirt road. At 0.10, two samples 5 m apart may
        // differ by 0.5 m in height.
        float maxGrade;
    } cases[] = {{"Cross Road", 0.10f}, {"Hill Road", 0.16f}};
    for (const Case& c : cases) {
        const RoadPath* path = island().roads().Find(c.road);
        ASSERT_NE(path, nullptr) << c.road;
        const float half = path->width * 0.5f;
        for (size_t k = 0; k < path->centre.size(); ++k) {
            const talon::Vector3& p = path->centre[k];
            if (k + 1 < path->centre.size()) {
                const talon::Vector3& q = path->centre[k + 1];
                EXPECT_LE(std::fabs(q.y - p.y) / HorizontalDistance(p, q), c.maxGrade + 1e-3f) << c.road << " sample " << k;
            }
            // On a bridge the road runs above the river bed, so ground and road heights are not
            // meant to agree. The grade was checked before this line and so holds on the deck too.
            if (path->onBridge[k]) continue;
            EXPECT_NEAR(island().HeightAt(p.x, p.z), p.y, 0.15f) << c.road << " sample " << k;
            // Across the running surface, square to the direction of travel.
            const talon::Vector3& next = path->centre[std::min(k + 1, path->centre.size() - 1)];
            // The direction runs from the sample before to the sample after. At either end the
            // missing neighbour is replaced by the sample itself, which still leaves one step to
            // measure, provided the road has two samples.
            const talon::Vector3& prev = path->centre[k == 0 ? 0 : k - 1];
            const float dx = next.x - prev.x, dz = next.z - prev.z, len = std::hypot(dx, dz);
            // Turning (dx, dz) a quarter gives (-dz, dx), here scaled to end 1 m inside the road's
            // edge. On a road 8 m wide heading along +x the offset is (0, 3), and the other side
            // is its negative.
            const float sx = -dz / len * (half - 1.0f), sz = dx / len * (half - 1.0f);
            EXPECT_NEAR(island().HeightAt(p.x + sx, p.z + sz), p.y, 0.3f) << c.road << " left edge " << k;
            EXPECT_NEAR(island().HeightAt(p.x - sx, p.z - sz), p.y, 0.3f) << c.road << " right edge " << k;
        }
    }
}

TEST_F(SmallIslandTest, RoadsMeetAtOneLevel) {
    const RoadPath* cross = island().roads().Find("Cross Road");
    const RoadPath* hill = island().roads().Find("Hill Road");
    ASSERT_TRUE(cross && hill);
    // Picks the closest existing sample, with no interpolation between samples, and needs a path
    // that is not empty.
    auto nearest = [](const RoadPath& path, float x, float z) {
        const talon::Vector3* best = &path.centre.front();
        for (const talon::Vector3& p : path.centre)
            if (std::hypot(p.x - x, p.z - z) < std::hypot(best->x - x, best->z - z)) best = &p;
        return *best;
    };
    EXPECT_NEAR(nearest(*cross, 0, 0).y, nearest(*hill, 0, 0).y, 0.05f);
}

TEST_F(SmallIslandTest, TheRoadBridgesTheRiverWithWaterBelowTheDeck) {
    const auto& bridges = island().roads().bridges();
    // Only Cross Road meets the river, near x = 230; Hill Road keeps to x = 0. The assertion also
    // guards the front() below.
    ASSERT_EQ(bridges.size(), 1u);
    const Bridge& bridge = bridges.front();
    EXPECT_EQ(bridge.road, "Cross Road");
    const talon::Vector3 mid = (bridge.from + bridge.to) * 0.5f;
    EXPECT_TRUE(island().IsWater(mid.x, mid.z)) << "the river still runs under the bridge";
    EXPECT_GE(mid.y - island().WaterSurfaceAt(mid.x, mid.z), 2.0f);
    // The river's half width is 8 m at its point on this road, so 16 m is the bare width of the
    // water and the deck has to be longer.
    EXPECT_GT(bridge.length(), 16.0f) << "reaches dry land on both banks";
    EXPECT_FALSE(island().IsWater(bridge.from.x, bridge.from.z));
    EXPECT_FALSE(island().IsWater(bridge.to.x, bridge.to.z));
    const auto deck = std::find_if(island().props().begin(), island().props().end(),
                                   [](const PropPlacement& p) { return p.kind == "bridge"; });
    ASSERT_NE(deck, island().props().end());
    // The bridge exists twice, as an entry of the road network and as a prop to be drawn; the two
    // must agree on the height of the deck.
    EXPECT_NEAR(deck->position.y, mid.y, 1e-3f);
}

TEST_F(SmallIslandTest, RiverFlowsDownhillIntoTheSea) {
    ASSERT_EQ(island().rivers().size(), 1u);
    const RiverInfo& river = island().rivers().front();
    ASSERT_GE(river.centre.size(), 3u);
    // Equal heights are allowed, so the water may run level for a stretch but may not rise.
    for (size_t k = 1; k < river.centre.size(); ++k) EXPECT_LE(river.centre[k].y, river.centre[k - 1].y) << "sample " << k;
    EXPECT_FLOAT_EQ(river.centre.back().y, island().seaLevel());
    // The first and last samples, the spring and the mouth, are left out of the water check.
    for (size_t k = 1; k + 1 < river.centre.size(); ++k)
        EXPECT_TRUE(island().IsWater(river.centre[k].x, river.centre[k].z)) << "bed under sample " << k;
    EXPECT_FALSE(river.mesh.empty());
    // Two vertices for each cross section of the river.
    EXPECT_EQ(river.mesh.verts.size(), 2 * river.sections.size());
}

TEST_F(SmallIslandTest, LakeHoldsItsWaterAndItsVolumesStayInside) {
    ASSERT_EQ(island().lakes().size(), 1u);
    const LakeInfo& lake = island().lakes().front();
    EXPECT_TRUE(island().IsWater(lake.at.x, lake.at.z));
    EXPECT_FLOAT_EQ(island().WaterSurfaceAt(lake.at.x, lake.at.z), lake.level);
    for (int a = 0; a < 16; ++a) {  // the rim is above the water all round
        const float t = 6.2831853f * a / 16.0f;
        // Sixteen points 22.5 degrees apart on an ellipse half as large again as the lake. The
        // pond's radii of 55 and 45 put it 82.5 m and 67.5 m from the centre along the axes,
        // outside the water.
        const float x = lake.at.x + 1.5f * lake.radius.x * std::cos(t), z = lake.at.z + 1.5f * lake.radius.z * std::sin(t);
        EXPECT_GT(island().HeightAt(x, z), lake.level) << "rim at " << a;
    }
    int volumes = 0;
    for (const WaterVolume& v : island().waterVolumes()) {
        if (v.body != "Pond") continue;
        ++volumes;
        EXPECT_FLOAT_EQ(v.top(), lake.level);
        // Size is the full width, so half of it either way from the centre reaches the four
        // corners. A corner on dry land would mean that the volume sticks out of the pond.
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f})
                EXPECT_TRUE(island().IsWater(v.centre.x + sx * v.size.x, v.centre.z + sz * v.size.z)) << "corner of a pond volume";
    }
    // Without a count, the loop would also pass if no volume carried the pond's name.
    EXPECT_GT(volumes, 0);
}

TEST_F(SmallIslandTest, SurfaceKindsAtKnownPlaces) {
    struct Case {
        const char* what;
        float x, z;
        // Some spots have two claims on them and show which one wins: asphalt over dirt at the
        // junction, the deck over the river at (229, 0).
        SurfaceKind kind;
    } cases[] = {
        {"asphalt road", 100, 0, SurfaceKind::Road},       {"dirt road", 0, -120, SurfaceKind::Dirt},
        {"junction", 0, 0, SurfaceKind::Road},             {"sea", -390, -390, SurfaceKind::Water},
        {"pond", -170, -170, SurfaceKind::Water},          {"wood", 130, 140, SurfaceKind::Forest},
        {"level dirt yard", -180, 170, SurfaceKind::Dirt}, {"outside the grid", 2000, 0, SurfaceKind::Water},
        {"bridge deck over the river", 229, 0, SurfaceKind::Road},
    };
    for (const Case& c : cases) EXPECT_EQ(island().SurfaceAt(c.x, c.z), c.kind) << c.what;
}

TEST_F(SmallIslandTest, LevelPlaceIsFlatAtItsHeight) {
    // The yard reaches 40 m by 30 m from its centre, so these points stay 10 m inside its edge,
    // clear of the blend into the land around it.
    for (float dx : {-30.0f, 0.0f, 30.0f})
        for (float dz : {-20.0f, 0.0f, 20.0f}) EXPECT_NEAR(island().HeightAt(-180 + dx, 170 + dz), 20.0f, 0.01f);
}

TEST_F(SmallIslandTest, HeightsMatchTheSurfaceThePhysicsBuilds) {
    const Heightfield& t = island().terrain();
    talon::HeightfieldCollider collider;
    collider.SetHeights(t.samples(), t.samples(), t.heights(), {t.cellSize(), t.cellSize()});
    // A fixed start value gives the same 2000 points on every run, so a failure can be repeated.
    // The unsigned arithmetic wraps round by definition.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // Dropping 8 bits leaves 24, which a float holds exactly; divided by 2^24 they give a
        // value from 0 to just below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 2000; ++i) {
        const float x = -400.0f + 800.0f * next(), z = -400.0f + 800.0f * next();
        // The collider measures from the corner of the grid, the island from its middle, hence the
        // origin taken off. ASSERT ends the test at the first mismatch, which spares up to 2000
        // messages.
        ASSERT_NEAR(island().HeightAt(x, z), collider.SampleHeight(x - t.origin(), z - t.origin()), 1e-3f) << x << ", " << z;
    }
}

TEST_F(SmallIslandTest, TreesStandOnFreeGround) {
    // With no trees at all the loop would check nothing and still pass.
    ASSERT_FALSE(island().trees().empty());
    for (const TreeInstance& tree : island().trees()) {
        const float x = tree.position.x, z = tree.position.z;
        EXPECT_FALSE(island().IsWater(x, z));
        EXPECT_FALSE(island().roads().OnRoad(x, z)) << x << ", " << z;
        EXPECT_FLOAT_EQ(tree.position.y, island().HeightAt(x, z));
        // The small island's pad lies at (-100, 22), so this is the tree's distance from the pad.
        EXPECT_GT(std::hypot(x + 100.0f, z - 22.0f), 20.0f) << "the pad keeps its clearing";
    }
}

}  // namespace
