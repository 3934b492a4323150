// Rays and sphere sweeps: closest hit on the masked layers, with distance, point, normal and
// collider; triggers count unless the query says otherwise.
#include <array>

#include "PhysicsTestUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/GroundBuilder.h"
#include "engine/physics/MeshCollider.h"

namespace talon::testing {
namespace {

class QueryRules : public PhysicsTest {
protected:
    // Thin walls across the +z axis, one per layer, nearest first.
    void SetUp() override {
        // Must come first: the base resets the engine, which would remove walls built before it.
        PhysicsTest::SetUp();
        // The layer numbers are out of order on purpose for the queries: the nearest match is not
        // simply the lowest layer in a mask.
        const int layers[] = {0, 8, 12, 4, 9};
        for (int i = 0; i < 5; ++i)
            MakeBox("L" + std::to_string(layers[i]), {0, 0, 2.0f + 2.0f * i}, {4, 4, 0.2f}, Body::None, false,
                    layers[i]);
    }
};

// One row per mask, shared by the ray and the sphere test. The distance is from the origin to the
// near face; the sphere test takes its radius off.
struct MaskCase {
    const char* name;
    int mask;
    const char* expected;  // nullptr: no hit
    float distance;
};

class MaskedQueries : public QueryRules, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskedQueries, RaySeesOnlyTheMaskedLayers) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    // Without a hit there is nothing in the result worth checking.
    if (!found) return;
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    // The normal points out of the face and back at the ray, hence -z for a ray going along +z.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_P(MaskedQueries, SphereCastSeesOnlyTheMaskedLayers) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.collider->name(), c.expected);
    // The centre stops a radius short of the face.
    EXPECT_NEAR(hit.distance, c.distance - 0.5f, 0.02f);
    EXPECT_NEAR(hit.point.z, c.distance, 0.02f);
}

// 528 is 512 + 16, bits 9 and 4, so both L4 and L9 qualify and the nearer L4 at 7.9 wins. Likewise
// bits 8 and 12 give L8 at 3.9 before L12 at 5.9.
INSTANTIATE_TEST_SUITE_P(Masks, MaskedQueries,
                         ::testing::Values(MaskCase{"All", kAllLayers, "L0", 1.9f},
                                           MaskCase{"CameraMask528", 528, "L4", 7.9f},
                                           MaskCase{"OnlyNine", 1 << 9, "L9", 9.9f},
                                           MaskCase{"PlayerAndAi", (1 << 8) | (1 << 12), "L8", 3.9f},
                                           MaskCase{"NothingThere", 1 << 3, nullptr, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sphere swept down towards the ground meets it only when it comes within its radius: over a
// heightfield and over a scenery mesh whose object is moved and turned.
TEST_F(QueryRules, SphereCastMeetsTheGroundOnlyWithinItsRadius) {
    // Clearances of 0.4 and 0.6 lie on either side of the radius of 0.5, so a sweep that is too
    // generous or too strict fails one of them.
    struct Case {
        bool mesh;
        float clearance;  // of the sphere's centre over the ground
        bool hits;
    } cases[] = {{false, 0.4f, true}, {false, 0.6f, false}, {true, 0.4f, true}, {true, 0.6f, false}};
    for (const Case& c : cases) {
        // Clears the fixture's walls and the ground of the previous case, so the sweep can meet
        // just the one surface under test.
        Engine::Get().Reset();
        GameObject* ground;
        if (c.mesh) {
            ground = GameObject::Create("Mesh");
            ground->transform()->setPosition({-20.0f, 3.0f, 11.0f});
            ground->transform()->setRotation(Euler(0.0f, 70.0f, 0.0f));
            // A flat square of two triangles plus a third rising to a peak of 8 at the centre. The
            // peak makes the mesh more than a plane, but it spans local z from -30 to 0 and the
            // sweep runs along z = 20, clear of it.
            ground->AddComponent<MeshCollider>()->SetMesh({{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}, {0, 8, 0}},
                                                          {0, 2, 1, 0, 3, 2, 0, 4, 1});
        } else {
            ground = MakeFlatGround(200.0f);
        }
        // The mesh is turned about the vertical axis alone, so its flat part stays level at the
        // object's height of 3.
        const float groundY = c.mesh ? 3.0f : 0.0f;
        // Down a gentle slope from 2 over the ground to the clearance at the end.
        auto over = [&](float x) { return c.mesh ? ground->transform()->TransformPoint({x, 0.0f, 20.0f}) : Vector3(x, 0.0f, 20.0f); };
        // The centre sinks from 2 to the clearance over 50 units. With 0.4 it reaches the radius
        // at (2 - 0.5) / (2 - 0.4), about 94 percent of the way, a very shallow graze; with 0.6 it
        // never does.
        const Vector3 from = over(-25.0f) + Vector3(0, 2.0f, 0);
        const Vector3 to = over(25.0f) + Vector3(0, c.clearance, 0);
        RaycastHit hit;
        // The direction is passed with its full length, and the same length is the range, so the
        // sweep has to end at the second point.
        const bool found = Physics::SphereCast(from, 0.5f, to - from, hit, glm::length(to - from));
        EXPECT_EQ(found, c.hits) << (c.mesh ? "mesh " : "heightfield ") << c.clearance;
        if (found) {
            EXPECT_NEAR(hit.point.y, groundY, 0.02f) << "a graze on the ground";
        }
    }
}

TEST_F(QueryRules, RangeLimitsTheRay) {
    // The nearest face is at 1.9: a range of 1.5 falls short of it and 2.5 reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.5f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.5f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 50.0f));  // no direction
}

TEST_F(QueryRules, TriggersHitUnlessIgnored) {
    // The trigger's near face is at 0.9 and it shares layer 4 with the wall behind, so the mask
    // can't tell the two apart and only the trigger rule decides.
    MakeBox("Water", {0, 0, 1}, {4, 4, 0.2f}, Body::None, true, 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 528));
    EXPECT_EQ(hit.collider->name(), "Water");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 528, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "L4");
    // The switch applies to queries that don't state a preference, like the sphere sweep below.
    // The fixture turns it on again for the next test.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit, 100.0f, 528));
    EXPECT_EQ(hit.collider->name(), "L4");
}

TEST_F(QueryRules, RaycastAllListsEveryWallNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].collider->name(), "L0");
    EXPECT_EQ(hits[4].collider->name(), "L9");
    // Strictly increasing distances also rule out the same wall being listed twice.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

TEST_F(QueryRules, ChildCollidersOfABodyKeepTheirOwnLayer) {
    // At x = 10 the car is clear of the walls, which reach x = 2.
    Thing car = MakeBox("Car", {10, 0, 0}, {1, 1, 1}, Body::Kinematic, false, 0);
    GameObject* shell = GameObject::Create("Shell", car.go->transform());
    shell->setLayer(12);
    shell->transform()->setLocalPosition({0, 0, 2});
    shell->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The ray passes through the car's box before it gets to the shell, yet the mask for layer 12
    // must skip the box although both belong to one body.
    ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit, 20.0f, 1 << 12));
    EXPECT_EQ(hit.collider->name(), "Shell");
    EXPECT_EQ(hit.rigidbody(), car.rb);
    // The hit's transform is that of the body's object, not of the shell; the collider is the way
    // to learn which part was struck.
    EXPECT_EQ(hit.transform(), car.go->transform());
    ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit, 20.0f, 1));
    EXPECT_EQ(hit.collider->name(), "Car");
}

TEST_F(QueryRules, OverlapSphereFindsTouchingColliders) {
    // The sphere covers z from 3.5 to 4.5. The wall on layer 8 fills 3.9 to 4.1, and its
    // neighbours end at 2.1 and begin at 5.9.
    auto found = Physics::OverlapSphere({0, 0, 4}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "L8");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4}, 0.5f, 1 << 4).empty());
}

TEST_F(QueryRules, MovedSceneryIsFoundWhereItNowIs) {
    Thing post = MakeBox("Post", {5, 0, 0}, {1, 1, 1});
    // Lets the world take in the post at its first place, so the move below has to update
    // something already built.
    Step(1);
    post.go->transform()->setPosition({-5, 0, 0});
    Step(1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-5, 5, 0}, {0, -1, 0}, hit, 10.0f));
    // The old place must be empty too: a copy left behind would satisfy the check above and fail
    // here.
    EXPECT_FALSE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit, 10.0f));
}

// Scenery switched off is gone from every query and from the world's count, and back in all of
// them when switched on again.
TEST_F(QueryRules, ScenerySwitchedOffAndOnLeavesAndRejoinsEveryQuery) {
    Thing rock = MakeBox("Rock", {30, 0, 0}, {2, 2, 2});
    Step(1);
    // Taken with the rock present, so the later checks expect exactly one body less and then the
    // same number again.
    const int withRock = PhysicsWorld::Instance().bodyCount();
    // Asks the same spot in three ways, by ray, sweep and overlap, and returns the answers
    // together. Comparing the whole array catches one kind of query falling out of line with the
    // others.
    auto found = [] {
        RaycastHit hit;
        const bool ray = Physics::Raycast({30, 5, 0}, {0, -1, 0}, hit, 10.0f);
        const bool sweep = Physics::SphereCast({30, 5, 0}, 0.5f, {0, -1, 0}, hit, 10.0f);
        const bool overlap = !Physics::OverlapSphere({30, 0, 0}, 0.5f).empty();
        return std::array<bool, 3>{ray, sweep, overlap};
    };
    EXPECT_EQ(found(), (std::array<bool, 3>{true, true, true}));
    rock.go->GetComponent<BoxCollider>()->setEnabled(false);
    // The step lets the world act on the switch before the queries and the count are read.
    Step(1);
    EXPECT_EQ(found(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), withRock - 1);
    rock.go->GetComponent<BoxCollider>()->setEnabled(true);
    Step(1);
    EXPECT_EQ(found(), (std::array<bool, 3>{true, true, true}));
    // Back to the first count exactly: switching on again must not add a second body for the same
    // rock.
    EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), withRock);
}

}  // namespace
}  // namespace talon::testing
