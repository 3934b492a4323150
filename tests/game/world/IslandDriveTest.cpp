// A truck respawned at any pad and driven straight ahead, full throttle, for five seconds
// stays on the island and on its wheels: the ground, the scenery and the water of the real
// island, with the real truck.
#include <gtest/gtest.h>

#include <cmath>

#include "IslandFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/vehicle/CarControl.h"
#include "game/world/IslandWorld.h"

using namespace talon;

namespace {

void Step(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Time::fixedDeltaTime));
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(Time::fixedDeltaTime);
}

TEST(IslandDrive, FromEveryRespawnTheTruckDrivesFiveSecondsOnTheIslandUpright) {
    Engine::Get().Reset();
    Config::ResetToDefaults();
    Config::Step = Config::stepInGame;
    const Island& island = islandtest::RealIsland();
    IslandWorld::Create("Island", std::shared_ptr<const Island>(&island, [](const Island*) {}), false, true);
    GameObject* truck = Resources::Instantiate("car/Car1", island.placements().spawno.position, QuaternionIdentity, "Player");
    ASSERT_NE(truck, nullptr);
    auto* body = truck->GetComponent<Rigidbody>();
    auto* control = truck->GetComponent<CarControl>();
    ASSERT_TRUE(body && control);
    for (const PadPlacement& pad : island.placements().pads) {
        const Placement& from = pad.respawn;
        body->setVelocity(Vector3(0.0f));
        body->setAngularVelocity(Vector3(0.0f));
        truck->transform()->setPosition(from.position);
        truck->transform()->setRotation(glm::angleAxis(glm::radians(from.yaw), Vector3(0, 1, 0)));
        control->motorInput = 0.0f;
        Step(0.5f);  // settle on the wheels
        control->motorInput = 1.0f;
        control->brakeInput = 0.0f;  // the truck starts braked; the throttle lets go of it
        Step(5.0f);
        control->motorInput = 0.0f;
        const Vector3 p = truck->transform()->position();
        const std::string where = "pad " + std::to_string(pad.id);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << where;
        EXPECT_GT(std::hypot(p.x - from.position.x, p.z - from.position.z), 20.0f) << where << ": the truck did not get going";
        EXPECT_LE(std::fabs(p.x), 1450.0f) << where;
        EXPECT_LE(std::fabs(p.z), 1450.0f) << where;
        EXPECT_FALSE(island.IsWater(p.x, p.z)) << where << " ends in the water at " << p.x << ", " << p.z;
        EXPECT_GT(p.y, island.HeightAt(p.x, p.z) - 1.0f) << where << " fell through the ground";
        EXPECT_GT(truck->transform()->up().y, 0.7f) << where << " is not upright";
    }
    Engine::Get().Reset();
}

}  // namespace
