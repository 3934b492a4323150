// The island in the scene: the ground the physics sees is the generated ground, bridges
// and buildings are solid, every water volume is a trigger that can sink the truck, the
// drawn terrain carries the same heights, and dirt tracks show their ruts.
#include <gtest/gtest.h>

#include <cmath>

#include "IslandFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "game/world/IslandWorld.h"

using namespace talon;

namespace {

// Each test starts from an empty engine with the small island built into it. The fixture keeps its
// own share of the island data, so a test can compare what the physics or the renderers report
// with the very data the world was built from.
class IslandWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        island_ = std::make_shared<const Island>(islandtest::SmallIsland());
        world_ = IslandWorld::Create("Island", island_);
        Engine::Get().Frame(Time::fixedDeltaTime);  // let the physics take in the new bodies
    }
    void TearDown() override { Engine::Get().Reset(); }

    // Casts a ray straight down from y = 400 over 1000 m, so it finds solid ground between 400 and
    // -600 and returns the height of the first surface it meets. Triggers are ignored, so water
    // never counts as ground. A miss gives -1e9, which fails the height checks instead of passing
    // for ground at 0.
    static float GroundHit(float x, float z, int mask = 1 << IslandWorld::kGroundLayer) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 400.0f, z}, {0, -1, 0}, hit, 1000.0f, mask, QueryTriggerInteraction::Ignore)) return -1e9f;
        return hit.point.y;
    }

    std::shared_ptr<const Island> island_;
    IslandWorld* world_ = nullptr;
};

TEST_F(IslandWorldTest, PhysicsGroundIsTheGeneratedGround) {
    GameObject* terrain = world_->terrainObject();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->layer(), IslandWorld::kGroundLayer);
    ASSERT_NE(terrain->GetComponent<HeightfieldCollider>(), nullptr);
    struct Case {
        const char* what;
        float x, z;
    } cases[] = {{"road", 100, 0}, {"hill", 10, 160}, {"yard", -180, 170}, {"pond bed", -170, -170}, {"sea floor", -380, 300},
                 {"beach", -100, -300}};
    // The pond bed and the sea floor can be checked like dry ground because the ray passes through
    // the water volumes above them.
    for (const Case& c : cases) EXPECT_NEAR(GroundHit(c.x, c.z), island_->HeightAt(c.x, c.z), 0.05f) << c.what;
    auto* drawn = terrain->GetComponent<Terrain>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->terrainData(), nullptr);
    // The samples must be equal, not just close: drawn and generated ground share the same
    // heights.
    EXPECT_EQ(drawn->terrainData()->heights(), island_->terrain().heights());
    // Trees and bushes go into one instance list, so their counts are added.
    EXPECT_EQ(drawn->terrainData()->treeInstances.size(), island_->trees().size() + island_->bushes().size());
}

TEST_F(IslandWorldTest, BridgeDeckAndBuildingsAreSolid) {
    ASSERT_EQ(island_->roads().bridges().size(), 1u);
    const Bridge& bridge = island_->roads().bridges().front();
    const Vector3 mid = (bridge.from + bridge.to) * 0.5f;
    EXPECT_NEAR(GroundHit(mid.x, mid.z), mid.y, 0.05f) << "the deck, high over the river";
    // The deck must be well clear of the river bed. Otherwise a ray that missed the bridge and hit
    // the terrain could still land within 5 cm of the expected height.
    EXPECT_GT(mid.y - island_->HeightAt(mid.x, mid.z), 3.0f);
    const PropPlacement* house = nullptr;
    for (const PropPlacement& p : island_->props())
        if (p.kind == "house") house = &p;
    ASSERT_NE(house, nullptr);
    // A prop's position is at its base, so the first surface met from above lies at position.y
    // plus size.y.
    EXPECT_NEAR(GroundHit(house->position.x, house->position.z), house->position.y + house->size.y, 0.05f) << "the roof box";
}

TEST_F(IslandWorldTest, EveryWaterVolumeIsATriggerThatCanSinkTheTruck) {
    std::vector<Collider*> volumes;
    // This collects solid colliders too, and isTrigger() keeps the water. The equal count below
    // also proves that nothing else in the world is a trigger.
    for (Collider* c : world_->gameObject()->GetComponentsInChildren<Collider>())
        if (c->isTrigger()) volumes.push_back(c);
    ASSERT_EQ(volumes.size(), island_->waterVolumes().size());
    for (Collider* c : volumes) {
        EXPECT_EQ(c->gameObject()->layer(), IslandWorld::kWaterLayer) << c->name();
        EXPECT_NE(c->gameObject()->GetComponent("WaterTop"), nullptr) << c->name();
    }
    // Below the pond's surface a point is inside a volume; above it, not.
    const LakeInfo& pond = island_->lakes().front();
    const int water = 1 << IslandWorld::kWaterLayer;
    // Collide makes the query report triggers. The sphere's radius of 0.2 is smaller than the 0.5
    // offset, so it lies wholly on one side of the surface: from 0.7 to 0.3 below it here, from
    // 0.3 to 0.7 above it in the next check.
    EXPECT_FALSE(Physics::OverlapSphere({pond.at.x, pond.level - 0.5f, pond.at.z}, 0.2f, water, QueryTriggerInteraction::Collide).empty());
    EXPECT_TRUE(Physics::OverlapSphere({pond.at.x, pond.level + 0.5f, pond.at.z}, 0.2f, water, QueryTriggerInteraction::Collide).empty());
}

TEST_F(IslandWorldTest, BorderStandsOnItsSquareAndRebuildingReplacesTheOldWorld) {
    GameObject* border = world_->borderObject();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->name(), "Border");
    RaycastHit hit;
    const float wall = island_->placements().border.wall;
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, {1, 0, 0}, hit, 5000.0f, 1 << IslandWorld::kGroundLayer, QueryTriggerInteraction::Ignore));
    // The ray leaves the centre along +x at a height of 60, and the face it meets stands 1 m
    // inside the wall distance.
    EXPECT_NEAR(hit.point.x, wall - 1.0f, 0.1f);
    // The second Build runs on the same world object. If it added to the old children instead of
    // replacing them, two ground colliders would be counted after the next frame.
    world_->Build(island_);
    Engine::Get().Frame(Time::fixedDeltaTime);
    int terrains = 0;
    for (auto* t : world_->gameObject()->GetComponentsInChildren<HeightfieldCollider>()) terrains += t != nullptr;
    EXPECT_EQ(terrains, 1);
}

// The track picture spans a fixed 8 m across, centred on the centre line, so the ruts keep a
// vehicle's gauge whatever the track's width; flat on the ground, tracks cast no shadow.
TEST_F(IslandWorldTest, DirtTracksCarryTheirRutsOnTheCentreLineInMetres) {
    std::vector<MeshRenderer*> tracks;
    for (MeshRenderer* r : world_->gameObject()->GetComponentsInChildren<MeshRenderer>())
        if (r->gameObject()->name() == "Tracks") tracks.push_back(r);
    ASSERT_FALSE(tracks.empty()) << "the Hill Road is dirt";
    size_t quads = 0;
    for (MeshRenderer* r : tracks) {
        EXPECT_FALSE(r->castShadows);
        ASSERT_TRUE(r->sharedMaterial() && r->sharedMaterial()->mainTexture);
        EXPECT_EQ(r->sharedMaterial()->mainTexture->name(), "proc/track");
        const Mesh& m = *r->mesh();
        for (size_t q = 0; q + 3 < m.vertices.size(); q += 4, ++quads) {
            // Vertices: left start, left end, right start, right end.
            for (size_t end : {0u, 1u}) {
                // The vertex order makes q + end a left corner and q + 2 + end the right corner
                // across from it, with end 0 at the start of the quad and 1 at its end.
                const Vector3 left = m.vertices[q + end], right = m.vertices[q + 2 + end];
                const float halfWidth = 0.5f * std::hypot(right.x - left.x, right.z - left.z);
                EXPECT_NEAR(0.5f * (m.uv[q + end].x + m.uv[q + 2 + end].x), 0.5f, 1e-4f) << "the centre line";
                // Half the span of u times 8 m must be half the track's width. A track 5 m wide
                // takes u from 0.1875 to 0.8125: half of 0.625 times 8 is 2.5 m.
                EXPECT_NEAR(0.5f * (m.uv[q + 2 + end].x - m.uv[q + end].x) * 8.0f, halfWidth, 1e-3f) << "metres across";
            }
            EXPECT_GT(m.uv[q + 1].y, m.uv[q].y) << "v runs along the track";
        }
    }
    // Guards against the loops above passing because the meshes were empty.
    EXPECT_GT(quads, 50u);
}

}  // namespace
