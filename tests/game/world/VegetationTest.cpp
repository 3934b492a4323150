// What grows on the real island: forests thin out over their edges, where bushes stand
// instead (off the roads and out of the water), the village's houses have gardens, and the
// plants' far pictures are painted from their own models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "IslandFixtures.h"
#include "engine/render/Primitives.h"
#include "game/world/TreeModels.h"

namespace {

using islandtest::RealIsland;

// Metres from each ground sample to the nearest sample outside the forest (0 outside),
// by a two-pass chamfer distance over the grid.
std::vector<float> DepthInForest(const Island& island) {
    const Heightfield& g = island.terrain();
    const int n = g.samples();
    const float big = 1e9f, straight = g.cellSize(), diagonal = g.cellSize() * 1.41421356f;
    std::vector<float> d(static_cast<size_t>(n) * n);
    for (size_t k = 0; k < d.size(); ++k) d[k] = static_cast<SurfaceKind>(island.groundMap()[k]) == SurfaceKind::Forest ? big : 0.0f;
    auto relax = [&](int i, int j, int di, int dj, float step) {
        const int a = i + di, b = j + dj;
        if (a < 0 || b < 0 || a >= n || b >= n) return;
        float& here = d[g.Index(i, j)];
        here = std::min(here, d[g.Index(a, b)] + step);
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            relax(i, j, -1, 0, straight);
            relax(i, j, 0, -1, straight);
            relax(i, j, -1, -1, diagonal);
            relax(i, j, 1, -1, diagonal);
        }
    for (int j = n - 1; j >= 0; --j)
        for (int i = n - 1; i >= 0; --i) {
            relax(i, j, 1, 0, straight);
            relax(i, j, 0, 1, straight);
            relax(i, j, 1, 1, diagonal);
            relax(i, j, -1, 1, diagonal);
        }
    return d;
}

TEST(Vegetation, ForestsThinOutTowardsTheirEdgesWhereBushesGrow) {
    const Island& island = RealIsland();
    const Heightfield& g = island.terrain();
    const std::vector<float> depth = DepthInForest(island);
    auto depthAt = [&](const talon::Vector3& p) { return depth[g.Index(g.NearestIndex(p.x), g.NearestIndex(p.z))]; };
    constexpr float kEdge = 12.0f, kCore = 40.0f;
    double edgeArea = 0, coreArea = 0, edgeTrees = 0, coreTrees = 0;
    for (float m : depth) {
        if (m > 0.0f && m <= kEdge) ++edgeArea;
        if (m >= kCore) ++coreArea;
    }
    for (const TreeInstance& t : island.trees()) {
        const float m = depthAt(t.position);
        if (m > 0.0f && m <= kEdge) ++edgeTrees;
        if (m >= kCore) ++coreTrees;
    }
    ASSERT_GT(edgeArea, 0);
    ASSERT_GT(coreArea, 0);
    EXPECT_LT(edgeTrees / edgeArea, 0.75 * (coreTrees / coreArea)) << "the edge of a forest is as thick as its heart";

    ASSERT_GT(island.bushes().size(), 300u);
    size_t nearEdge = 0;
    for (const TreeInstance& bush : island.bushes()) {
        const talon::Vector3& p = bush.position;
        EXPECT_EQ(bush.kind, TreeKind::Bush);
        EXPECT_FALSE(island.roads().OnRoad(p.x, p.z)) << "a bush on a road at " << p.x << ", " << p.z;
        EXPECT_FALSE(island.IsWater(p.x, p.z)) << "a bush in the water at " << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, island.HeightAt(p.x, p.z), 0.01f);
        if (depthAt(p) <= 35.0f) ++nearEdge;
    }
    EXPECT_GT(nearEdge, island.bushes().size() * 9 / 10) << "bushes belong to the forests' edges";
}

// Millbrook's houses have gardens: trees and bushes round nearly every house, none on a
// road's verge or against a building, where the village's clearing used to leave bare grass.
TEST(Vegetation, MillbrookHousesHaveGardensClearOfTheRoadsAndTheBuildings) {
    const Island& island = RealIsland();
    std::vector<const PropPlacement*> houses;
    for (const PropPlacement& prop : island.props())
        if (prop.kind == "house" && prop.name == "Millbrook") houses.push_back(&prop);
    ASSERT_GE(houses.size(), 20u);
    auto near = [](const talon::Vector3& a, const talon::Vector3& b, float r) { return std::hypot(a.x - b.x, a.z - b.z) < r; };
    size_t withGarden = 0, gardenTrees = 0;
    for (const PropPlacement* house : houses) {
        bool garden = false;
        for (const auto* plants : {&island.trees(), &island.bushes()})
            for (const TreeInstance& plant : *plants) {
                if (!near(plant.position, house->position, 16.0f)) continue;
                garden = true;
                gardenTrees += plants == &island.trees();
                const RoadHit road = island.roads().Nearest(plant.position.x, plant.position.z, 40.0f);
                if (road.found()) {
                    EXPECT_GT(road.distance - 0.5f * island.roads().paths()[static_cast<size_t>(road.road)].width,
                              plants == &island.trees() ? 5.5f : 2.5f)
                        << "a garden plant on the verge at " << plant.position.x << ", " << plant.position.z;
                }
                for (const PropPlacement& prop : island.props()) {
                    if (prop.size.y < 0.5f || !near(plant.position, prop.position, 30.0f)) continue;
                    const float r = prop.yaw * 3.14159265f / 180.0f, dx = plant.position.x - prop.position.x,
                                dz = plant.position.z - prop.position.z;
                    const float lx = dx * std::cos(r) - dz * std::sin(r), lz = dx * std::sin(r) + dz * std::cos(r);
                    EXPECT_FALSE(std::fabs(lx) < 0.5f * prop.size.x + 0.5f && std::fabs(lz) < 0.5f * prop.size.z + 0.5f)
                        << "a plant against the " << prop.kind << " at " << prop.position.x << ", " << prop.position.z;
                }
            }
        withGarden += garden;
    }
    EXPECT_GE(withGarden, houses.size() * 9 / 10) << "houses without a garden";
    EXPECT_GE(gardenTrees, houses.size() / 2) << "gardens of bushes only";
}

// A box seen from the side fills exactly its own columns and rows of the picture: the far
// picture is neither mirrored, flipped nor scaled against the model.
TEST(Vegetation, SidePictureCoversWhatTheModelCovers) {
    talon::Mesh box;
    // 1 wide, 1 high, standing on the ground right of the middle: x 0.3..1.3, y 0..1.
    box.Append(*talon::GetPrimitive("box"), glm::translate(talon::Matrix4(1.0f), talon::Vector3(0.8f, 0.5f, 0)), talon::Color(0.2f, 0.8f, 0.3f, 1));
    const talon::Image picture = TreeModels::SidePicture(box, 4.0f, 2.0f, 40, 20);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Metres: picture x runs -2..2, row 0 is the top (y = 2).
            const float mx = -2.0f + (static_cast<float>(x) + 0.5f) * 0.1f, my = 2.0f - (static_cast<float>(y) + 0.5f) * 0.1f;
            const bool inside = mx > 0.3f && mx < 1.3f && my > 0.0f && my < 1.0f;
            const talon::Color32 c = picture.at(x, y);
            ASSERT_EQ(c.a != 0, inside) << "pixel " << x << ", " << y;
            if (inside) { EXPECT_GT(c.g, c.r) << "the model's own colour, lit"; }
        }
}

TEST(Vegetation, EveryKindHasAModelAndAPictureOfItsSize) {
    const auto prototypes = TreeModels::Prototypes();
    ASSERT_EQ(prototypes.size(), 4u);
    for (TreeKind kind : {TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Birch, TreeKind::Bush}) {
        const talon::TreePrototype& p = prototypes[static_cast<size_t>(TreeModels::PrototypeIndex(kind))];
        ASSERT_TRUE(p.mesh && p.billboard && p.material) << p.name;
        EXPECT_GE(p.billboardSize.y, p.mesh->bounds().max.y) << p.name << ": the picture is shorter than the model";
        EXPECT_NEAR(p.billboardSize.y, p.mesh->bounds().max.y, 0.2f) << p.name;
        // The picture is as wide for its height as the model.
        const float aspect = static_cast<float>(p.billboard->width()) / static_cast<float>(p.billboard->height());
        EXPECT_NEAR(aspect, p.billboardSize.x / p.billboardSize.y, 0.05f) << p.name;
    }
    EXPECT_LT(prototypes[3].billboardSize.y, 2.0f) << "a bush stays low";
}

}  // namespace
