// The towing rope as the missions ship it: the rope controller's set-up (least link count,
// its length as the most it pays out, the root anchored, every link drawn), paying out and
// reeling in with the arrow keys, and the real truck towing the real rope car round a bend
// with the rope's stretch bounded.
#include <gtest/gtest.h>

#include <fstream>

#include "../../FreshGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rope.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/mission_types/work/RopeController.h"
#include "game/mission_types/work/TowingMission.h"
#include "game/vehicle/CarControl.h"

using talon::Json;

namespace {

// The rope car of a shipped tow, under a referee that hitches it.
Json ShippedRopeCar(int mission) {
    // Reads the raw JSON, not an instantiated prefab, so that only the rope car is taken from the
    // mission and the rest of its course stays out of the test world.
    std::ifstream in(talon::Resources::PathOf("mission/M" + std::to_string(mission) + "-prefab", ".json"));
    const Json prefab = Json::parse(in);
    for (const Json& child : prefab["children"])
        if (child["name"] == TowingMission::ropeCarName) return child;
    // Only direct children are searched; with no match the caller gets an empty Json value.
    return {};
}

// Drives the real truck and the shipped rope car in a physics world that holds nothing else but a
// flat ground. SetUp puts the truck on its wheels, then a test calls HitchShipped, which fills
// root, rope and towed; those three must not be used before it. The objects belong to the engine's
// scene, so the pointers are only good until TearDown.
class TowRope : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        talon::Input::Reset();
        talon::InputSystem::Install();  // the arrow keys reach the rope as a player's would
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});
        // The box is 1 m thick and centred at y = -0.5, which puts its top at y = 0. It reaches
        // 300 m each way from the origin, room enough for the long drive.
        const Json world = {{"objects",
                             {{{"name", "Ground"}, {"layer", 9}, {"position", {0, -0.5, 0}},
                               {"components", {{{"type", "BoxCollider"}, {"size", {600, 1, 600}}}}}}}}};
        talon::Engine::Get().scene().AwakenAll(talon::SceneLoader::BuildScene(world, "tow world"));
        Config::CAR = 1;
        truck = talon::Resources::Instantiate("car/Car1", {0.0f, 1.0f, 0.0f}, talon::QuaternionIdentity, "Player");
        ASSERT_NE(truck, nullptr);
        control = truck->GetComponent<CarControl>();
        // 30 frames of 0.02 s give the truck 0.6 s to drop from y = 1 and come to rest before
        // anything is hitched to it.
        Frames(30);  // settled on its wheels
    }
    void TearDown() override {
        // Keys, layer collisions, settings and saved preferences outlive the scene, so each is put
        // back here. The rope, for one, switches off collisions between its links and the ground
        // layer for the whole physics world.
        talon::ScriptedInput::ReleaseAll();
        talon::Engine::Get().Reset();
        talon::Input::Reset();
        talon::Physics::ResetLayerCollisions();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }
    void HitchShipped(int mission) {
        // This referee gets no zone, beacons or gate, only what the hitch needs. Both table
        // entries are -3.05, the offset that the farthest-distance limit of the bend test starts
        // from.
        Json referee = {{"type", "TowingMission"}, {"RopeCar", "ROPECAR"}, {"posRope", "Mission/PosRope"}, {"waitToRope", 0.0},
                        {"posZ", {-3.05, -3.05}}};
        Json course = {{"name", "Tow"},
                       {"children", {{{"name", "Mission"}, {"components", {referee}}, {"children", {{{"name", "PosRope"}}}}},
                                     ShippedRopeCar(mission)}}};
        root = talon::SceneLoader::BuildPrefab(course, nullptr, "tow");
        talon::Engine::Get().scene().Awaken(root);
        Frames(1);
        // With no zone to drive into, the hitch is called directly, after one frame for the new
        // objects. Two more frames follow before the rope is looked up.
        root->transform()->Find("Mission")->gameObject()->GetComponent<TowingMission>()->ropeCar();
        Frames(2);
        // Searched by name in the whole scene and not under root, because hitching makes the rope
        // car a child of the truck.
        talon::GameObject* car = talon::GameObject::Find(TowingMission::ropeCarName);
        ASSERT_NE(car, nullptr);
        rope = car->transform()->Find("Rope")->gameObject()->GetComponent<talon::Rope>();
        towed = car->transform()->Find("TowedCar");
        ASSERT_NE(rope, nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(0.02f);
    }
    talon::GameObject* truck = nullptr;
    talon::GameObject* root = nullptr;
    CarControl* control = nullptr;
    talon::Rope* rope = nullptr;
    talon::Transform* towed = nullptr;
};

TEST_F(TowRope, TheControllerAnchorsTheRootAndDrawsEveryLink) {
    HitchShipped(1);
    auto* controller = rope->GetComponent<RopeController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(rope->minLinkCount, controller->minJointCount);
    EXPECT_TRUE(rope->canResize);
    // The limit equals the present count, so the rope can be shortened and let out again but
    // cannot grow past its first length.
    EXPECT_EQ(rope->maxLinkCount, rope->linkCount()) << "it pays out to its first length, no further";
    // Links are numbered from the free end: the last one is the root, moved with the hitch, while
    // link 0 has to stay under physics.
    EXPECT_TRUE(rope->LinkBody(rope->linkCount() - 1)->isKinematic()) << "the root is anchored at the hitch";
    EXPECT_FALSE(rope->LinkBody(0)->isKinematic());
    for (const auto& link : rope->links()) {
        talon::Transform* look = link->transform()->Find("Look");
        ASSERT_NE(look, nullptr);
        EXPECT_NE(look->gameObject()->GetComponent<talon::MeshRenderer>(), nullptr);
    }
    EXPECT_TRUE(talon::Physics::GetIgnoreLayerCollision(rope->linkLayer, controller->groundLayer)) << "a slack rope never snags";
}

TEST_F(TowRope, TheArrowKeysPayOutAndReelIn) {
    HitchShipped(1);
    auto* controller = rope->GetComponent<RopeController>();
    const int full = rope->linkCount();
    // The order matters. The rope starts at full length, so Down must come first to reel it in
    // with a negative velocity, and Up then pays it out again. Each step lasts 150 frames, or 3 s,
    // and each release must bring the velocity back to zero.
    struct Step {
        talon::KeyCode key;
        bool held;
        float velocity;
    } steps[] = {{talon::KeyCode::DownArrow, true, -controller->maxSpeed},
                 {talon::KeyCode::DownArrow, false, 0.0f},
                 {talon::KeyCode::UpArrow, true, controller->maxSpeed},
                 {talon::KeyCode::UpArrow, false, 0.0f}};
    int shortest = full;
    for (const Step& s : steps) {
        talon::ScriptedInput::SetKey(s.key, s.held);
        Frames(150);
        EXPECT_FLOAT_EQ(rope->velocity, s.velocity);
        // The count is sampled once per step, not every frame, so it relies on 3 s being enough to
        // reach the least length and on the rope staying there.
        shortest = std::min(shortest, rope->linkCount());
    }
    EXPECT_EQ(shortest, controller->minJointCount) << "reeled in to its least";
    EXPECT_EQ(rope->linkCount(), full) << "paid out again to its first length";
    for (const auto& link : rope->links()) EXPECT_NE(link->transform()->Find("Look"), nullptr) << "new links are drawn too";
}

TEST_F(TowRope, TheTruckTowsTheCarRoundABendWithTheRopeHeldTogether) {
    for (int mission : {1, 20}) {
        // Each mission gets its own world. The framework also calls SetUp before the body and
        // TearDown after it, so both must bear being run twice in a row.
        SetUp();
        HitchShipped(mission);
        float worstStretch = 0.0f, farthest = 0.0f, carTravelled = 0.0f;
        talon::Vector3 carWas = towed->position();
        // Holds one motor and steering setting for the given time and measures after every frame,
        // so a short peak in stretch or distance is not missed. The car's travel is the sum of its
        // steps, the length of its path and not the distance from where it began.
        auto drive = [&](float motor, float steer, float seconds) {
            control->motorInput = motor;
            control->steerInput = steer;
            for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
                Frames(1);
                worstStretch = std::max(worstStretch, rope->LargestStretch());
                farthest = std::max(farthest, glm::distance(truck->transform()->position(), towed->position()));
                carTravelled += glm::distance(carWas, towed->position());
                carWas = towed->position();
            }
        };
        drive(0.6f, 0.0f, 4.0f);
        drive(0.6f, 0.6f, 6.0f);
        drive(0.6f, 0.0f, 3.0f);
        // The last three seconds run without motor, so the limits also cover the truck slowing
        // with the car behind it.
        drive(0.0f, 0.0f, 3.0f);
        EXPECT_GT(truck->transform()->eulerAngles().y, 90.0f) << mission << ": the truck came round";
        EXPECT_GT(carTravelled, 50.0f) << mission << ": the car came along";
        EXPECT_LT(worstStretch, 0.1f) << mission;
        // The sum is 10.15 m between the two origins.
        EXPECT_LT(farthest, 3.05f + 3.2f + 2.4f + 1.5f) << mission << ": never farther than the rope lets it";
        // An up.y of 0.9 allows a lean of about 26 degrees.
        EXPECT_GT(towed->up().y, 0.9f) << mission << ": upright";
        TearDown();
    }
}

}  // namespace
