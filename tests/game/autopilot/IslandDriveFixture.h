// The real island with the player's truck on it, for driving the autopilot without a
// mission: physics only, the truck placed at a given pose and driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PlayerMove.h"
#include "game/world/Island.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"

namespace autopilot_test {

// Builds the island and the truck afresh for each test and hands out helpers to pose the truck,
// step the engine and look up pads. A test normally calls Place, then Frames to let the truck
// settle, and then starts its own driving.
class AutopilotOnIsland : public ::testing::Test {
protected:
    // The engine is emptied first, the island is created before the truck that stands on it, and
    // StartMe comes last, once the truck is known to exist.
    void SetUp() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        Config::PadMode = 1;
        island = IslandGenerator::Shared();
        ASSERT_TRUE(island) << IslandGenerator::SharedError();
        IslandWorld::Create("Island", island, false, true);
        truck = talon::Resources::Instantiate("car/Car1", island->placements().spawno.position, talon::Quaternion(1, 0, 0, 0),
                                              "Player");
        ASSERT_NE(truck, nullptr);
        truck->GetComponent<PlayerMove>()->StartMe();
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }

    // Both velocities are zeroed so that motion from before does not carry over into the new pose.
    // The yaw is in degrees about the vertical axis.
    void Place(const Placement& at) {
        auto* body = truck->GetComponent<talon::Rigidbody>();
        body->setVelocity(talon::Vector3(0.0f));
        body->setAngularVelocity(talon::Vector3(0.0f));
        truck->transform()->setPosition(at.position);
        truck->transform()->setRotation(glm::angleAxis(glm::radians(at.yaw), talon::Vector3(0, 1, 0)));
    }
    // At the default step 50 frames make one second, so Frames(25) is half a second.
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(dt);
    }
    // Pads are looked up by position, id 1 at index 0. An id outside the list makes at() throw.
    const PadPlacement& Pad(int id) const { return island->placements().pads.at(static_cast<size_t>(id - 1)); }

    std::shared_ptr<const Island> island;
    // Not owned here; do not use it once TearDown has reset the engine.
    talon::GameObject* truck = nullptr;
};

}  // namespace autopilot_test
