// Shapes beyond boxes: triangle meshes (concave scenery, convex bodies), heightfields that
// agree with their own height samples, compounds of child colliders, fixed and hinge
// joints, and colliders set up from data by their field names.
#include "PhysicsTestUtil.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/GroundBuilder.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/math/Rotation.h"

namespace talon::testing {
namespace {

class Shapes : public PhysicsTest {};

// A ramp of two triangles rising along +z.
std::vector<Vector3> rampVertices() { return {{-5, 0, 0}, {5, 0, 0}, {5, 5, 10}, {-5, 5, 10}}; }
std::vector<int> rampTriangles() { return {0, 2, 1, 0, 3, 2}; }

TEST_F(Shapes, ConcaveMeshIsSolidScenery) {
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->AddComponent<MeshCollider>()->SetMesh(rampVertices(), rampTriangles());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, std::cos(std::atan(0.5f)), 1e-3f);
    Thing ball = MakeSphere("Ball", {0, 8, 5}, 0.4f);
    Step(100);
    // It rolled down the slope, resting on it or past its foot.
    EXPECT_LT(ball.go->transform()->position().z, 5.0f);
    EXPECT_GT(ball.go->transform()->position().y, -0.1f);
}

// Many concave meshes arriving in one batch (an island's scenery tiles) have their trees built
// side by side: each must end up as its own collider's shape, scaled by its own object, and a
// broken one among them is still only warned about and left out.
TEST_F(Shapes, ManyMeshesBuiltTogetherEachKeepItsOwnShape) {
    constexpr int kTiles = 12;
    std::vector<MeshCollider*> tiles;
    for (int i = 0; i < kTiles; ++i) {
        GameObject* tile = GameObject::Create("Tile" + std::to_string(i));
        tile->transform()->setPosition({20.0f * i, 0, 0});
        tile->transform()->setLocalScale({1, 1.0f + 0.25f * i, 1});  // each ramp its own steepness
        auto* mesh = tile->AddComponent<MeshCollider>();
        if (i == 5) mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
        else mesh->SetMesh(rampVertices(), rampTriangles());
        tiles.push_back(mesh);
    }
    for (int i = 0; i < kTiles; ++i) {
        RaycastHit hit;
        const bool found = Physics::Raycast({20.0f * i, 50, 5}, {0, -1, 0}, hit, 100.0f);
        if (i == 5) {
            EXPECT_FALSE(found) << "the broken tile";
            continue;
        }
        ASSERT_TRUE(found) << "tile " << i;
        EXPECT_EQ(hit.collider, tiles[i]);
        EXPECT_NEAR(hit.point.y, 2.5f * (1.0f + 0.25f * i), 1e-3f) << "tile " << i;
    }
}

// A shape prepared in the background while the scene loads is the collider's shape only while
// it still fits: a mesh replaced, a scale given or a hull asked for afterwards are what the
// world builds instead. Each ramp here is hit where its final form says.
TEST_F(Shapes, AShapePreparedInTheBackgroundIsUsedOnlyWhileItStillFits) {
    struct Case {
        const char* what;
        float steepness;  // the ramp set after the shape was prepared (1: none set)
        float scaleY;     // the object's scale set after the shape was prepared
        float expectedY;  // where a ray down at z = 5 meets it
    };
    const Case cases[] = {
        {"unchanged", 1.0f, 1.0f, 2.5f},
        {"mesh replaced", 2.0f, 1.0f, 5.0f},
        {"scaled", 1.0f, 1.5f, 3.75f},
        {"mesh replaced and scaled", 2.0f, 1.5f, 7.5f},
    };
    std::vector<MeshCollider*> ramps;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* ramp = GameObject::Create(cases[i].what);
        ramp->transform()->setPosition({20.0f * static_cast<float>(i), 0, 0});
        auto* mesh = ramp->AddComponent<MeshCollider>();
        mesh->SetMesh(rampVertices(), rampTriangles());
        mesh->PrepareShapeInBackground();
        if (cases[i].steepness != 1.0f) {
            std::vector<Vector3> steeper = rampVertices();
            for (Vector3& v : steeper) v.y *= cases[i].steepness;
            mesh->SetMesh(steeper, rampTriangles());
        }
        ramp->transform()->setLocalScale({1, cases[i].scaleY, 1});
        ramps.push_back(mesh);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({20.0f * static_cast<float>(i), 50, 5}, {0, -1, 0}, hit, 100.0f)) << cases[i].what;
        EXPECT_EQ(hit.collider, ramps[i]) << cases[i].what;
        EXPECT_NEAR(hit.point.y, cases[i].expectedY, 1e-3f) << cases[i].what;
    }
    // A collider that goes before the world ever asked for its shape just lets it go.
    GameObject* early = GameObject::Create("Gone early");
    early->transform()->setPosition({-20.0f, 0, 0});
    auto* mesh = early->AddComponent<MeshCollider>();
    mesh->SetMesh(rampVertices(), rampTriangles());
    mesh->PrepareShapeInBackground();
    Destroy(early);
    Step(1);
    EXPECT_FALSE(Physics::Raycast({-20.0f, 50, 5}, {0, -1, 0}, 100.0f));
}

TEST_F(Shapes, ConvexMeshMovesWithItsBody) {
    MakeFlatGround(100.0f);
    GameObject* gem = GameObject::Create("Gem");
    gem->transform()->setPosition({0, 3, 0});
    auto* mesh = gem->AddComponent<MeshCollider>();
    mesh->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}}, {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    mesh->setConvex(true);
    gem->AddComponent<Rigidbody>();
    Step(150);
    EXPECT_NEAR(gem->transform()->position().y, 0.0f, 0.1f);
}

TEST_F(Shapes, MeshWithBadIndicesIsIgnoredNotFatal) {
    GameObject* broken = GameObject::Create("Broken");
    broken->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0}, {0, -1, 0}, 10.0f));
}

TEST_F(Shapes, HeightfieldMatchesItsOwnSamples) {
    GameObject* ground = MakeBumpyGround(60.0f, 0.8f, 21);
    auto* field = ground->GetComponent<HeightfieldCollider>();
    Vector3 origin = ground->transform()->position();
    for (Vector2 xz : {Vector2(1.3f, 2.7f), Vector2(17.5f, 40.2f), Vector2(33.0f, 8.9f), Vector2(59.0f, 59.0f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin + Vector3(xz.x, 10, xz.y), {0, -1, 0}, hit, 20.0f));
        EXPECT_NEAR(hit.point.y, field->SampleHeight(xz.x, xz.y), 1e-3f) << xz.x << "," << xz.y;
        EXPECT_EQ(hit.collider, field);
    }
    // Outside the grid there is nothing.
    EXPECT_FALSE(Physics::Raycast(origin + Vector3(-5, 10, 5), {0, -1, 0}, 20.0f));
}

// Boxes dropped onto a heightfield stay on it wherever they land: between samples, on cell
// borders, by the field's edges and corners, on a stretched field, turned and tilted. The
// ground is only walked where a box can reach it, so a wrong guess would let one fall through.
TEST_F(Shapes, BoxesSettleOnAHeightfieldWhereverTheyLand) {
    struct Case {
        const char* what;
        Vector3 scale;  // of the ground object
        Vector2 xz;     // in the field's own samples' space
        float yaw, tilt;
    };
    const Case cases[] = {
        {"between samples", {1, 1, 1}, {20.4f, 31.7f}, 0, 0},
        {"on a cell border, turned", {1, 1, 1}, {24.0f, 27.0f}, 37, 0},
        {"tilted over a bump", {1, 1, 1}, {9.5f, 44.2f}, 120, 25},
        {"by the near edge", {1, 1, 1}, {0.6f, 30.0f}, 0, 10},
        {"in the far corner", {1, 1, 1}, {59.3f, 59.4f}, 45, 0},
        {"stretched field", {2.5f, 1.8f, 0.7f}, {31.0f, 12.3f}, 80, 15},
        {"tall field", {1.0f, 4.0f, 1.0f}, {40.2f, 20.7f}, 0, 0},
        {"tall field, elsewhere", {1.0f, 4.0f, 1.0f}, {12.6f, 50.1f}, 0, 0},
        {"tall field, a third place", {1.0f, 4.0f, 1.0f}, {33.3f, 41.8f}, 0, 0},
        {"stretched field, by its edge", {2.5f, 1.8f, 0.7f}, {58.9f, 2.0f}, 10, 0},
    };
    for (const Case& c : cases) {
        Engine::Get().Reset();
        GameObject* ground = MakeGround("Ground", GroundShape{60.0f, 3.0f, 1.2f, 9.0f, 5, 0});
        ground->transform()->setLocalScale(c.scale);
        const auto* field = ground->GetComponent<HeightfieldCollider>();
        const Vector3 origin = ground->transform()->position();
        auto groundAt = [&](const Vector3& p) {
            return origin.y + c.scale.y * field->SampleHeight((p.x - origin.x) / c.scale.x, (p.z - origin.z) / c.scale.z);
        };
        Vector3 start = origin + Vector3(c.xz.x * c.scale.x, 0.0f, c.xz.y * c.scale.z);
        start.y = groundAt(start) + 1.0f;
        Thing box = MakeBox("Box", start, {1.0f, 0.4f, 1.6f}, Body::Dynamic);
        box.go->transform()->setRotation(Euler(c.tilt, c.yaw, 0.0f));
        float lowest = 1e9f;
        for (int i = 0; i < 150; ++i) {
            Step();
            const Vector3 p = box.go->transform()->position();
            if (p.x < origin.x || p.z < origin.z || p.x > origin.x + 60.0f * c.scale.x || p.z > origin.z + 60.0f * c.scale.z)
                break;  // slid off the field
            lowest = std::min(lowest, p.y - groundAt(p));
        }
        // Its centre never sinks below the ground (the box is 0.4 high; a corner may dip into a hollow).
        EXPECT_GT(lowest, 0.0f) << c.what;
    }
}

// A body of several boxes falls from clear of a heightfield onto it, wherever it lands, and
// rests there with its contacts kept step after step. (While clear, its pair with the ground
// does nothing; the moment it reaches the ground it must collide again.)
TEST_F(Shapes, BodiesOfSeveralBoxesLandOnAHeightfieldAndStayOnIt) {
    for (Vector2 xz : {Vector2(20.4f, 31.7f), Vector2(9.5f, 44.2f), Vector2(51.0f, 6.3f)}) {
        Engine::Get().Reset();
        GameObject* ground = MakeGround("Ground", GroundShape{60.0f, 3.0f, 1.2f, 9.0f, 5, 0});
        const auto* field = ground->GetComponent<HeightfieldCollider>();
        const Vector3 origin = ground->transform()->position();
        auto groundAt = [&](const Vector3& p) { return origin.y + field->SampleHeight(p.x - origin.x, p.z - origin.z); };
        Vector3 start = origin + Vector3(xz.x, 0.0f, xz.y);
        start.y = groundAt(start) + 3.0f;
        GameObject* cart = GameObject::Create("Cart");
        cart->transform()->setPosition(start);
        cart->transform()->setRotation(Euler(0.0f, 30.0f, 0.0f));
        auto* log = cart->AddComponent<EventLog>();
        for (float z : {-1.0f, 1.0f}) {
            GameObject* part = GameObject::Create("Part", cart->transform());
            part->transform()->setLocalPosition({0.0f, 0.0f, z});
            part->AddComponent<BoxCollider>()->setSize({1.2f, 0.4f, 1.0f});
        }
        cart->AddComponent<Rigidbody>();
        float lowest = 1e9f;
        for (int i = 0; i < 200; ++i) {
            Step();
            const Vector3 p = cart->transform()->position();
            lowest = std::min(lowest, p.y - groundAt(p));
        }
        EXPECT_GT(lowest, 0.0f) << xz.x << "," << xz.y << ": it never sinks into the ground";
        EXPECT_TRUE(log->has("CollisionEnter:Ground")) << xz.x << "," << xz.y;
        log->events.clear();
        Step(5);
        EXPECT_EQ(log->count("CollisionStay:Ground"), 10) << xz.x << "," << xz.y << ": resting, both boxes touch every step";
    }
}

// Scenery meshes come in pieces with gaps between them and tall things on them (trees make a
// tile's bounds tall): each part of a body rests on the piece under it while a part over the gap
// touches nothing, wherever the mesh's object stands and however it is turned.
TEST_F(Shapes, PartsOfABodyRestOnTheMeshPiecesUnderThemAndNotOverAGap) {
    // Two slabs 20 wide, z in [-6, -1] and [1, 6], a post up from the far corner and a root down
    // from the near one: the slabs lie mid-way up the mesh's bounds.
    const std::vector<Vector3> vertices = {{-10, 0, -6}, {10, 0, -6}, {10, 0, -1}, {-10, 0, -1}, {-10, 0, 1}, {10, 0, 1},
                                           {10, 0, 6},   {-10, 0, 6}, {9, 0, 6},   {9.5f, 6, 6}, {-9, 0, -6}, {-9.5f, -6, -6}};
    const std::vector<int> triangles = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6, 8, 9, 6, 0, 10, 11};
    struct Placement {
        Vector3 at;
        float yaw;
    } placements[] = {{{0, 0, 0}, 0.0f}, {{37.5f, 4.0f, -12.0f}, 35.0f}};
    for (const Placement& place : placements) {
        Engine::Get().Reset();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->setPosition(place.at);
        ground->transform()->setRotation(Euler(0.0f, place.yaw, 0.0f));
        ground->AddComponent<MeshCollider>()->SetMesh(vertices, triangles);
        GameObject* cart = GameObject::Create("Cart");
        cart->transform()->setPosition(ground->transform()->TransformPoint({0.0f, 2.0f, 0.0f}));
        cart->transform()->setRotation(ground->transform()->rotation());
        auto* log = cart->AddComponent<EventLog>();
        for (float z : {-3.0f, 0.0f, 3.0f}) {  // the middle part over the gap
            GameObject* part = GameObject::Create("Part", cart->transform());
            part->transform()->setLocalPosition({0.0f, 0.0f, z});
            part->AddComponent<BoxCollider>()->setSize({1.2f, 0.4f, 1.6f});
        }
        cart->AddComponent<Rigidbody>();
        float lowest = 1e9f;
        for (int i = 0; i < 150; ++i) {
            Step();
            lowest = std::min(lowest, ground->transform()->InverseTransformPoint(cart->transform()->position()).y);
        }
        EXPECT_GT(lowest, 0.1f) << place.yaw << ": it never sinks into the slabs";
        EXPECT_GT(cart->transform()->up().y, 0.999f) << place.yaw << ": level on both slabs";
        EXPECT_TRUE(log->has("CollisionEnter:Ground")) << place.yaw;
        log->events.clear();
        Step(5);
        EXPECT_EQ(log->count("CollisionStay:Ground"), 10) << place.yaw << ": the two outer parts touch every step, the middle none";
    }
}

TEST_F(Shapes, ChildCollidersFormOneBody) {
    MakeFlatGround(100.0f);
    GameObject* table = GameObject::Create("Table");
    table->transform()->setPosition({0, 2, 0});
    auto* rb = table->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* leg = GameObject::Create("Leg", table->transform());
        leg->transform()->setLocalPosition({x, 0, 0});
        leg->AddComponent<BoxCollider>()->setSize({0.2f, 1.0f, 0.2f});
    }
    Step(100);
    // It stands on both legs: level, resting half a leg above the ground.
    EXPECT_NEAR(table->transform()->position().y, 0.5f, 0.05f);
    EXPECT_GT(table->transform()->up().y, 0.999f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

TEST_F(Shapes, FixedJointHoldsTwoBodiesTogether) {
    Physics::setGravity({0, 0, 0});
    Thing a = MakeBox("A", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    Thing b = MakeBox("B", {1.5f, 0, 0}, {1, 1, 1}, Body::Dynamic);
    b.go->AddComponent<FixedJoint>()->connectedBody = a.rb;
    Step(1);
    a.rb->setVelocity({0, 0, 3});
    a.rb->setAngularVelocity({0, 1, 0});
    Step(60);
    Vector3 offset = a.go->transform()->InverseTransformPoint(b.go->transform()->position());
    EXPECT_NEAR(offset.x, 1.5f, 0.05f);
    EXPECT_NEAR(offset.z, 0.0f, 0.05f);
}

TEST_F(Shapes, HingeTurnsOnlyAboutItsAxisAndWithinLimits) {
    Thing door = MakeBox("Door", {0.5f, 0, 0}, {1, 2, 0.1f}, Body::Dynamic);
    auto* hinge = door.go->AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    hinge->useLimits = true;
    hinge->minAngle = -30.0f;
    hinge->maxAngle = 30.0f;
    Physics::setGravity({0, 0, 0});
    Step(1);
    door.rb->AddTorque({0, 20, 0}, ForceMode::VelocityChange);
    Step(60);
    Vector3 e = door.go->transform()->eulerAngles();
    float yaw = e.y > 180.0f ? e.y - 360.0f : e.y;
    EXPECT_LE(std::abs(yaw), 33.0f);
    EXPECT_GT(std::abs(yaw), 20.0f);
    EXPECT_NEAR(door.go->transform()->up().y, 1.0f, 1e-3f);
}

TEST_F(Shapes, CollidersTakeTheirFieldsFromData) {
    GameObject* go = GameObject::Create("Gate");
    auto* box = static_cast<BoxCollider*>(go->AddComponent("BoxCollider"));
    ASSERT_NE(box, nullptr);
    SceneLoader::ApplyFields(*box, Json::parse(R"({"size": [4, 3, 0.5], "center": [0, 1.5, 0], "isTrigger": true})"),
                             nullptr, "test");
    EXPECT_EQ(box->size(), Vector3(4, 3, 0.5f));
    EXPECT_EQ(box->center(), Vector3(0, 1.5f, 0));
    EXPECT_TRUE(box->isTrigger());
    auto* rb = static_cast<Rigidbody*>(go->AddComponent("Rigidbody"));
    SceneLoader::ApplyFields(*rb, Json::parse(R"({"mass": 250, "isKinematic": true, "constraints": 112})"), nullptr,
                             "test");
    EXPECT_FLOAT_EQ(rb->mass(), 250.0f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->freezeRotation());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, -5}, {0, 0, 1}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
}

}  // namespace
}  // namespace talon::testing
