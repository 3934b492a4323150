// What brings the built island to life and what the quality code works on: moving parts of
// props on their own objects (turning, swinging, switched by distance), flowing rivers and
// rocking lakes, and a border picture that can be hidden while the walls stay solid.
#include <gtest/gtest.h>

#include "IslandFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/DistanceObject.h"
#include "game/world/IslandWorld.h"
#include "game/world/Rotators.h"
#include "game/world/TextureAnimators.h"
#include "game/world/WorldLayers.h"

using namespace talon;

namespace {

// Builds the small island, with three extra props that have moving parts, into a live scene and
// inspects the objects that come of it. The fixture keeps the island's data next to the world made
// from it, so a test can hold the scene against the data, such as one animator for each river or a
// sail above the middle of its tower. Objects are found by name or by component below the world's
// own object. Each test gets a fresh engine and world, already one frame old.
class IslandDecor : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is a single shared instance, so anything an earlier test left in it could get
        // into this one, for example in the way of the raycast.
        Engine::Get().Reset();
        nlohmann::json json = islandtest::SmallIslandJson();
        // The names given here are the ones Named looks up later. The JSON is this fixture's own
        // copy, so the other users of the small island do not see the added props.
        json["props"].push_back({{"kind", "windmill"}, {"at", {-40, -60}}, {"yaw", 30}, {"name", "Mill"}});
        json["props"].push_back({{"kind", "water_wheel"}, {"at", {-60, -60}}, {"yaw", 0}, {"name", "Wheel"}});
        json["props"].push_back({{"kind", "flag"}, {"at", {-80, -60}}, {"yaw", 90}, {"name", "Flag"}});
        island_ = std::make_shared<const Island>(islandtest::SmallIsland(json));
        world_ = IslandWorld::Create("Island", island_);
        Engine::Get().Frame(Time::fixedDeltaTime);
    }
    void TearDown() override { Engine::Get().Reset(); }
    // Gives the first object with that name, or null if there is none, so a test asserts on the
    // result before relying on it.
    GameObject* Named(const std::string& name) const {
        for (Transform* t : world_->gameObject()->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    std::shared_ptr<const Island> island_;
    IslandWorld* world_ = nullptr;
};

TEST_F(IslandDecor, MovingPartsTurnOnTheirOwnObjects) {
    struct Case {
        const char* name;
        bool turns;  // else swings
    } cases[] = {{"Mill", true}, {"Wheel", true}, {"Flag", false}};
    for (const Case& c : cases) {
        GameObject* o = Named(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->layer(), WorldLayers::kProps) << c.name;
        EXPECT_NE(o->GetComponent<DistanceObject>(), nullptr) << c.name << ": switched by distance";
        ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr) << c.name;
        EXPECT_GT(o->GetComponent<MeshRenderer>()->bounds().size().y, 0.5f) << c.name;
        const Quaternion before = o->transform()->rotation();
        // Half a second of frames. Only the start and end rotations are compared, so the span must
        // not bring a part back to where it began.
        for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0f / 60.0f);
        EXPECT_GT(Angle(before, o->transform()->rotation()), 0.5f) << c.name << " moves";
    }
    EXPECT_NE(Named("Mill")->GetComponent<RotationModel>(), nullptr);
    EXPECT_NE(Named("Wheel")->GetComponent<Muehlenrad>(), nullptr);
    EXPECT_NE(Named("Flag")->GetComponent<SinRotate>(), nullptr);
    const PropPlacement* mill = nullptr;
    for (const PropPlacement& p : island_->props())
        if (p.name == "Mill") mill = &p;
    ASSERT_NE(mill, nullptr);
    // The placement describes the whole windmill, the named object its turning part: on a mill 12
    // m high standing at 10 m, the part has to be above 16 m.
    EXPECT_GT(Named("Mill")->transform()->position().y, mill->position.y + 0.5f * mill->size.y) << "the sails are up on the tower";
}

TEST_F(IslandDecor, RiversFlowAndLakesRock) {
    int rivers = 0, lakes = 0;
    for (TextureAnimator* a : world_->gameObject()->GetComponentsInChildren<TextureAnimator>(true)) {
        EXPECT_EQ(a->gameObject()->layer(), IslandWorld::kWaterLayer);
        // The search by base type finds both sorts of animator, so the cast tells the lakes apart
        // and the rest count as rivers. The small island has one of each.
        if (dynamic_cast<TextureAnimatorLac*>(a)) ++lakes;
        else ++rivers;
    }
    EXPECT_EQ(rivers, static_cast<int>(island_->rivers().size()));
    EXPECT_EQ(lakes, static_cast<int>(island_->lakes().size()));
}

TEST_F(IslandDecor, HidingTheBorderPictureLeavesTheWallsSolid) {
    GameObject* border = world_->borderObject();
    ASSERT_NE(border, nullptr);
    border->SetActive(false);
    Engine::Get().Frame(Time::fixedDeltaTime);
    RaycastHit hit;
    const float wall = island_->placements().border.wall;
    // At 60 m the ray passes over the 45 m hill and stays below the border's 80 m. The mask admits
    // the ground layer alone, so neither props nor water can stop it.
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, {1, 0, 0}, hit, 5000.0f, 1 << IslandWorld::kGroundLayer, QueryTriggerInteraction::Ignore));
    // The solid face stands 1 m inside the wall line: for the small island's wall at 390 the hit
    // is expected at x = 389.
    EXPECT_NEAR(hit.point.x, wall - 1.0f, 0.1f);
    EXPECT_TRUE(border->GetComponentsInChildren<Collider>(true).empty()) << "the picture has no colliders to lose";
}

}  // namespace
