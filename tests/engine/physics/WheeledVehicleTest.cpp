// The wheeled vehicle: the command adapter's rules, driving, limits, teleports, wheels
// drawn at the suspension, any wheel count, and exact repetition.
#include <cmath>
#include <cstring>

#include "VehicleTestUtil.h"
#include "engine/physics/MeshCollider.h"

namespace talon::testing {
namespace {

// One row of the rule table. The test passes in and speed to the adapter, uses separateAxes as the
// second of its two settings, and compares expected field by field. Rows leave out the fifth
// command value, the speed limit that the driving tests set.
struct AdapterCase {
    const char* name;
    VehicleCommands in;
    float speed;
    bool separateAxes;
    VehicleDrive expected;
};

class PlayerAdapter : public ::testing::TestWithParam<AdapterCase> {};

// The sign of the motor command is read against the current speed. Backward motor drives back when
// standing or rolling back, but becomes brake while moving forward: -0.6 at speed 5 gives brake
// 0.6 and no throttle. Forward motor while rolling back turns into brake the same way. On a single
// axis a reverse motor overrules the brake command, so -0.3 with brake 1.0 at speed 5 brakes by
// 0.3.
TEST_P(PlayerAdapter, FollowsTheContinuousForwardReverseRule) {
    const AdapterCase& c = GetParam();
    VehicleDrive d = AdaptPlayerCommands(c.in, c.speed, {true, c.separateAxes});
    EXPECT_FLOAT_EQ(d.throttle, c.expected.throttle);
    EXPECT_FLOAT_EQ(d.brake, c.expected.brake);
    EXPECT_FLOAT_EQ(d.steer, c.expected.steer);
    EXPECT_FLOAT_EQ(d.handbrake, c.expected.handbrake);
}

// Commands: steer, motor, brake, handbrake. Expected: steer, throttle, brake, handbrake.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerAdapter,
    ::testing::Values(
        AdapterCase{"StandingReverseDrivesBack", {0, -0.8f, 0, 0}, 0.0f, false, {0, -0.8f, 0, 0}},
        AdapterCase{"RollingBackReverseKeepsDriving", {0, -0.8f, 0, 0}, -3.0f, false, {0, -0.8f, 0, 0}},
        AdapterCase{"StandingNoInputRests", {0, 0.05f, 0, 0}, 0.05f, false, {0, 0, 0, 0}},
        AdapterCase{"RollingBackForwardBrakes", {0, 0.7f, 0, 0}, -2.0f, false, {0, 0, 0.7f, 0}},
        AdapterCase{"MovingForwardReverseBrakes", {0, -0.6f, 0, 0}, 5.0f, false, {0, 0, 0.6f, 0}},
        AdapterCase{"MovingForwardThrottle", {0, 1.0f, 0, 0}, 5.0f, false, {0, 1.0f, 0, 0}},
        AdapterCase{"SingleAxisBrakeCommandHoldsAStandingTruck", {0, 0.0f, 1.0f, 0}, 0.0f, false, {0, 0, 1.0f, 0}},
        AdapterCase{"SingleAxisBrakeCommandHoldsARollingTruck", {0, 0.0f, 0.8f, 0}, 2.0f, false, {0, 0, 0.8f, 0}},
        AdapterCase{"SingleAxisReverseFromStandingIgnoresTheBrake", {0, -1.0f, 1.0f, 0}, 0.0f, false, {0, -1.0f, 0, 0}},
        AdapterCase{"SingleAxisSlowingDownBrakesAsTheAxisSays", {0, -0.3f, 1.0f, 0}, 5.0f, false, {0, 0, 0.3f, 0}},
        AdapterCase{"SeparateAxesBrakeReverses", {0, 0.0f, 0.9f, 0}, 0.0f, true, {0, -0.9f, 0, 0}},
        AdapterCase{"SeparateAxesBrakesWhileMoving", {0, 0.5f, 0.9f, 0}, 4.0f, true, {0, 0.5f, 0.9f, 0}},
        AdapterCase{"ClampsEverything", {2.0f, 3.0f, 0, 5.0f}, 5.0f, false, {1.0f, 1.0f, 0, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Throttle 1.0 and brake 0.5 come out together, where the player's adapter would weigh commands
// against speed. The fifth value, 10, has no counterpart among the checked fields.
TEST(ComputerAdapter, CopiesCommandsUnchanged) {
    VehicleDrive d = AdaptComputerCommands({0.6f, 1.0f, 0.5f, 0.2f, 10.0f});
    EXPECT_FLOAT_EQ(d.steer, 0.6f);
    EXPECT_FLOAT_EQ(d.throttle, 1.0f);
    EXPECT_FLOAT_EQ(d.brake, 0.5f);
    EXPECT_FLOAT_EQ(d.handbrake, 0.2f);
}

class WheeledVehicleTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MakeFlatGround(3000);
    }
    // Seconds of driving with the given commands; returns the highest forward speed.
    static float Drive(WheeledVehicle* v, const VehicleCommands& c, float seconds) {
        // Set once before the loop, so the run relies on the vehicle holding its commands from
        // step to step.
        v->SetCommands(c);
        // Starts far below any real speed, so a run spent wholly in reverse returns its true,
        // negative maximum instead of 0.
        float best = -1e9f;
        // A step counts as 0.02 seconds, so 15 seconds make 750 steps; the cast drops any
        // fraction.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            Step(1);
            // Keeping the peak rather than the final speed makes the limit tests fail on an
            // overshoot that later settles.
            best = std::max(best, v->forwardSpeed());
        }
        return best;
    }
};

// The truck starts 0.1 above its nominal standing height and gets 100 steps to drop and settle.
// The default three axles with two wheels each give the six expected here.
TEST_F(WheeledVehicleTest, StandsOnItsWheels) {
    TestTruck t = MakeTestTruck({0, 1.1f, 0});
    Step(100);
    EXPECT_EQ(t.vehicle->wheelCount(), 6);
    EXPECT_EQ(t.vehicle->groundedWheels(), 6);
    // Wheel centres a radius above the ground, the body sagging on its springs.
    for (int i = 0; i < 6; ++i) {
        VehicleWheel* w = t.vehicle->wheel(i);
        // The wheel centre hangs suspensionLength below the mount, along the mount's own down
        // axis. At full rest length and origin height 1 that is 1 - 0.05 - 0.45 = 0.5, exactly one
        // radius; the sag makes the length shorter and puts the origin a little under 1.
        Vector3 centre = w->transform()->TransformPoint({0, -w->suspensionLength(), 0});
        EXPECT_NEAR(centre.y, 0.5f, 0.02f);
        EXPECT_LT(w->suspensionLength(), w->suspensionRestLength);
        // The tyre is drawn there.
        EXPECT_NEAR(w->visual->position().y, centre.y, 1e-4f);
    }
    EXPECT_NEAR(t.go->transform()->up().y, 1.0f, 1e-4f);
}

// Scenery meshes carry the wheels as the ground does, wherever their object stands and however
// it is turned; the truck drives on over them.
TEST_F(WheeledVehicleTest, StandsAndDrivesOnASceneryMesh) {
    GameObject* slab = GameObject::Create("Slab");
    slab->transform()->setPosition({400.0f, 6.0f, -300.0f});
    slab->transform()->setRotation(Euler(0.0f, 40.0f, 0.0f));
    // The first two triangles form a flat 120 by 120 square, wound so that their normals point up.
    // The third is a steep face between local x 50 and 60, which gives the mesh height but stays
    // well away from the truck's path near x = 0.
    slab->AddComponent<MeshCollider>()->SetMesh({{-60, 0, -60}, {60, 0, -60}, {60, 0, 60}, {-60, 0, 60}, {50, 9, 50}},
                                                {0, 2, 1, 0, 3, 2, 1, 4, 2});
    // Placed in the slab's local space, 1.1 above its surface and 90 units short of the far edge,
    // then turned with it, so driving forward follows the slab's z axis and stays on the mesh.
    TestTruck t = MakeTestTruck(slab->transform()->TransformPoint({0.0f, 1.1f, -30.0f}));
    t.go->transform()->setRotation(slab->transform()->rotation());
    Step(100);
    EXPECT_EQ(t.vehicle->groundedWheels(), 6);
    // The collider's underside is at 0.35 - 0.45 = -0.1 from the origin, so a truck lying on its
    // belly would sit near 6.1, outside the accepted 6.8 to 7.4.
    EXPECT_NEAR(t.go->transform()->position().y, 6.0f + 1.1f, 0.3f) << "on its wheels, not on its belly";
    EXPECT_GT(Drive(t.vehicle, {.motor = 1.0f}, 3.0f), 5.0f);
    EXPECT_EQ(t.vehicle->groundedWheels(), 6);
    EXPECT_GT(t.go->transform()->position().y, 6.5f);
}

TEST_F(WheeledVehicleTest, PlayerSpeedLimitComesFromTheCommands) {
    TestTruck t = MakeTestTruck({0, 1, 0});
    // The fifth command is the limit. Drive returns the peak, so the truck must both reach 19.5
    // and stay under 20.5.
    EXPECT_NEAR(Drive(t.vehicle, {0, 1, 0, 0, 20.0f}, 15.0f), 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(t.vehicle->speedLimit(), 20.0f);
}

// The commands carry a limit of 10, which must be ignored: with computerDriven set, the peak has
// to come near maxForwardSpeed, 25.
TEST_F(WheeledVehicleTest, ComputerDriverUsesTheVehiclesOwnLimit) {
    TestTruck t = MakeTestTruck({0, 1, 0});
    t.vehicle->computerDriven = true;
    t.vehicle->maxForwardSpeed = 25.0f;
    EXPECT_NEAR(Drive(t.vehicle, {0, 1, 0, 0, 10.0f}, 15.0f), 25.0f, 0.5f);
}

TEST_F(WheeledVehicleTest, SteersRightBrakesAndReverses) {
    TestTruck t = MakeTestTruck({0, 1, 0});
    Drive(t.vehicle, {0, 1, 0, 0, 15.0f}, 4.0f);
    Drive(t.vehicle, {1, 1, 0, 0, 15.0f}, 2.0f);
    EXPECT_GT(t.go->transform()->position().x, 3.0f);
    // The truck sets off along +z, so a right turn raises yaw from 0. A left turn would read
    // either negative or above 180, and both fail the bounds.
    float yaw = t.go->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 20.0f);
    EXPECT_LT(yaw, 180.0f);
    // Pulling back first brakes to a stop, then backs up.
    Drive(t.vehicle, {0, -1, 0, 0, 15.0f}, 2.5f);
    EXPECT_LT(t.vehicle->forwardSpeed(), 0.0f);
    // The first 2.5 seconds were spent stopping and starting back; these five let the speed settle
    // at the reverse limit, which is negative in forwardSpeed.
    Drive(t.vehicle, {0, -1, 0, 0, 15.0f}, 5.0f);
    EXPECT_NEAR(t.vehicle->forwardSpeed(), -t.vehicle->maxReverseSpeed, 0.5f);
}

TEST_F(WheeledVehicleTest, HandbrakeHoldsIt) {
    TestTruck t = MakeTestTruck({0, 1, 0});
    Drive(t.vehicle, {0, 1, 0, 0, 15.0f}, 3.0f);
    // No motor and no foot brake here. The helper gives the handbrake to the last axle alone, and
    // six seconds must bring the truck to rest.
    Drive(t.vehicle, {0, 0, 0, 1, 15.0f}, 6.0f);
    EXPECT_NEAR(t.vehicle->forwardSpeed(), 0.0f, 0.05f);
}

TEST_F(WheeledVehicleTest, SurvivesATeleport) {
    TestTruck t = MakeTestTruck({0, 1, 0});
    Drive(t.vehicle, {0, 1, 0, 0, 20.0f}, 4.0f);
    // A respawn: somewhere else, facing +x, stopped.
    t.go->transform()->SetPositionAndRotation({200, 3, -100}, Euler(0, 90, 0));
    t.rb->setVelocity({0, 0, 0});
    // One step straight after the move shows that no state from the old place pulls the truck
    // back.
    Step(1);
    EXPECT_NEAR(t.go->transform()->position().x, 200.0f, 1.0f);
    Drive(t.vehicle, {0, 1, 0, 0, 20.0f}, 4.0f);
    EXPECT_TRUE(finite(t.go->transform()->position()));
    EXPECT_EQ(t.vehicle->groundedWheels(), 6);
    EXPECT_GT(t.go->transform()->up().y, 0.99f);
    // Now heading +x: it drove on along its new heading.
    EXPECT_GT(t.go->transform()->position().x, 220.0f);
    // A yaw of 90 turns the forward axis from +z to +x, so z should hardly change while x grows.
    EXPECT_NEAR(t.go->transform()->position().z, -100.0f, 1.0f);
}

TEST_F(WheeledVehicleTest, AnyNumberOfWheels) {
    for (int axles : {2, 4}) {
        // The trucks stand at x = 40 and x = 80. With four axles the helper spaces the wheels from
        // z = 1.9 to -1.9, about 1.27 apart.
        TestTruck t = MakeTestTruck({axles * 20.0f, 1, 0}, axles);
        Drive(t.vehicle, {0, 1, 0, 0, 10.0f}, 3.0f);
        EXPECT_EQ(t.vehicle->wheelCount(), axles * 2);
        EXPECT_EQ(t.vehicle->groundedWheels(), axles * 2);
        EXPECT_GT(t.vehicle->forwardSpeed(), 5.0f);
        Destroy(t.go);
        Step(1);
    }
}

// Full throttle on a kinematic body must not move it, and the second spent held must not keep it
// from driving off once released.
TEST_F(WheeledVehicleTest, HeldKinematicThenDrivesWhenReleased) {
    TestTruck t = MakeTestTruck({0, 1, 0});
    t.rb->setIsKinematic(true);
    Drive(t.vehicle, {0, 1, 0, 0, 20.0f}, 1.0f);
    EXPECT_FLOAT_EQ(t.go->transform()->position().z, 0.0f);
    t.rb->setIsKinematic(false);
    Drive(t.vehicle, {0, 1, 0, 0, 20.0f}, 2.0f);
    EXPECT_GT(t.go->transform()->position().z, 3.0f);
}

// The pose after a scripted drive, as raw bits.
std::vector<float> ScriptedRun() {
    // Both runs start from a reset engine and rebuild the ground with the same arguments; state
    // carried over from the first run could change the second.
    Engine::Get().Reset();
    MakeBumpyGround(300.0f, 0.4f, 3);
    TestTruck t = MakeTestTruck({0, 1.5f, 0});
    for (int i = 0; i < 600; ++i) {
        float steer = std::sin(i * 0.05f);
        t.vehicle->SetCommands({steer, 1.0f, 0, 0, 25.0f});
        // Each frame is given the fixed interval rather than a clock reading, so machine speed
        // cannot enter the result. The steering sine takes about 126 frames per swing, nearly five
        // swings in 600.
        Engine::Get().Frame(Time::fixedDeltaTime);
    }
    Vector3 p = t.go->transform()->position();
    Quaternion q = t.go->transform()->rotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
}

TEST_F(WheeledVehicleTest, SameInputsGiveTheSamePoseToTheBit) {
    std::vector<float> a = ScriptedRun();
    std::vector<float> b = ScriptedRun();
    // Comparing bytes is stricter than comparing floats, which would accept 0.0 for -0.0. Both
    // vectors hold seven floats, so one size serves.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace talon::testing
