// The vehicle resources on the test grounds: speeds, stability over rough ground and on
// the mission speed limit, climbing, righting, exact repetition, and garage ratings that
// agree with what the vehicles actually do.
#include <gtest/gtest.h>

#include <cstring>

#include "bench/VehicleTrials.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/vehicle/CarInfo.h"

namespace {

using trials::Ground;

// Drives vehicle resources through timed trials on flat, bumpy and sloping ground and holds the
// results to bands. A test sets up a car, gives it commands that stay in force while the physics
// steps run, then reads speed, position and uprightness, or lets a trial helper do the whole run.
// The parameterised suites repeat one scenario for several vehicles by resource name. Engine and
// Config are shared by all tests, so TearDown puts both back; a limit or object left over would
// change the next run.
class CarTuning : public ::testing::Test {
protected:
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }
};

struct TopSpeedCase {
    const char* car;
    float minKmh, maxKmh;  // shown speed on the flat
};

class TopSpeed : public CarTuning, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(TopSpeed, OnTheFlatTopsOutInItsBand) {
    trials::Car car = trials::Setup(std::string("car/") + GetParam().car, Ground::Flat);
    ASSERT_NE(car.go, nullptr);
    trials::Acceleration a = trials::RunAcceleration(car, 20.0f);
    EXPECT_GE(trials::Kmh(a.topSpeed), GetParam().minKmh);
    EXPECT_LE(trials::Kmh(a.topSpeed), GetParam().maxKmh);
    // Keeps a zero time from slipping through the under-five check that follows.
    EXPECT_GT(a.zeroTo50, 0.0f);
    EXPECT_LT(a.zeroTo50, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Cars, TopSpeed,
                         ::testing::Values(TopSpeedCase{"Car1", 100, 120}, TopSpeedCase{"Car2", 105, 130},
                                           TopSpeedCase{"Car3", 90, 115}, TopSpeedCase{"Car4", 110, 140},
                                           TopSpeedCase{"Car5", 95, 120}, TopSpeedCase{"Car6", 115, 145}),
                         [](const auto& info) { return std::string(info.param.car); });

class Rough : public CarTuning, public ::testing::WithParamInterface<const char*> {};

TEST_P(Rough, StaysUprightThroughAMinuteOfRandomSteering) {
    trials::Car car = trials::Setup(std::string("car/") + GetParam(), Ground::Bumpy);
    ASSERT_NE(car.go, nullptr);
    trials::Rough r = trials::RunRandomSteering(car, 60.0f, 5);
    EXPECT_TRUE(r.finite);
    EXPECT_FALSE(r.everUpsideDown);
    // upY is near 1 when upright and below 0 on the roof. This reads the pose at the end of the
    // run, while everUpsideDown covers the time before it.
    EXPECT_GT(car.upY(), 0.8f);
    EXPECT_GT(trials::Kmh(r.meanSpeed), 30.0f);  // it kept going, it did not get stuck
}

INSTANTIATE_TEST_SUITE_P(Cars, Rough, ::testing::Values("Car1", "Car2", "Car3", "Car4", "Car5", "Car6", "AICar1"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CarTuning, TruckBrakesAndTurnsLikeATruck) {
    // Braking and turning each get a newly set up truck, so the speed and heading left by one run
    // do not enter the other.
    EXPECT_LT(trials::RunBraking(trials::Setup("car/Car1", Ground::Flat)), 50.0f);
    float circle = trials::RunTurningCircle(trials::Setup("car/Car1", Ground::Flat));
    EXPECT_GT(circle, 10.0f);
    EXPECT_LT(circle, 22.0f);
}

TEST_F(CarTuning, TruckClimbsATwentyDegreeSlope) {
    trials::Car car = trials::Setup("car/Car1", Ground::Slope);
    car.Command(1.0f);
    trials::Step(trials::Frames(8.0f));
    // On a twenty degree slope a rise of 20 takes about 20 / sin(20°) = 58 units of driving, so a
    // truck that only creeps or slides back fails.
    EXPECT_GT(car.position().y, 20.0f);
    EXPECT_GT(car.speed(), 10.0f);
}

TEST_F(CarTuning, TruckHoldsAHardCornerAtTopSpeed) {
    trials::Car car = trials::Setup("car/Car1", Ground::Flat);
    car.Command(1.0f);
    trials::Step(trials::Frames(10.0f));
    // Starts at the upright value and is lowered at every step, so a short lean in mid-corner
    // counts even if the truck has recovered by the end. The steering goes from one full lock
    // straight to the other with the throttle held.
    float lowest = 1.0f;
    for (float steer : {1.0f, -1.0f}) {
        car.Command(1.0f, steer);
        for (int i = 0; i < trials::Frames(5.0f); ++i) {
            trials::Step();
            lowest = std::min(lowest, car.upY());
        }
    }
    EXPECT_GT(lowest, 0.9f);
    EXPECT_GT(car.speed(), trials::Raw(80.0f));
}

TEST_F(CarTuning, TruckRunsStraightAtTheMissionSpeedLimit) {
    trials::Car car = trials::Setup("car/Car1", Ground::Flat);
    // Written after Setup, because CarControl takes its limit from the vehicle when it is enabled
    // and would replace an earlier value. The shown speed is about 3.1 times the raw one: 240 /
    // 77.4.
    car.control->maxSpeed = 77.4f;  // 240 km/h shown
    car.Command(1.0f);
    float lowest = 1.0f;
    for (int i = 0; i < trials::Frames(26.0f); ++i) {
        trials::Step();
        lowest = std::min(lowest, car.upY());
    }
    EXPECT_NEAR(car.speed(), 77.4f, 2.0f);
    // Together with the tolerance above this leaves 75.4 to 78.0: the limit may be overshot by 0.6
    // at most.
    EXPECT_LE(car.speed(), 78.0f);
    EXPECT_GT(lowest, 0.98f);
    EXPECT_NEAR(car.position().x, 0.0f, 1.0f);
}

TEST_F(CarTuning, FlippedTruckIsRightedAfterMaxFlippedTime) {
    trials::Car car = trials::Setup("car/Car1", Ground::Flat);
    car.go->transform()->SetPositionAndRotation({5, 2.5f, 0}, talon::Euler(0, 40, 180));
    // The pose is read at 1.4 s and again at 1.6 s, so the righting has to happen between the two.
    // Changing the flip time means moving both.
    trials::Step(trials::Frames(1.4f));
    EXPECT_LT(car.upY(), 0.0f);
    // Height and heading are taken while the truck lies on its roof, since the righting is judged
    // against them: lifted by more than 1.5 and still facing the same way.
    float lyingAt = car.position().y;
    float heading = car.go->transform()->eulerAngles().y;
    trials::Step(trials::Frames(0.2f));
    EXPECT_GT(car.upY(), 0.99f);
    EXPECT_GT(car.position().y, lyingAt + 1.5f);
    EXPECT_NEAR(car.go->transform()->eulerAngles().y, heading, 1.0f);
    trials::Step(trials::Frames(3.0f));
    EXPECT_EQ(car.vehicle->groundedWheels(), car.vehicle->wheelCount());
    EXPECT_GT(car.upY(), 0.99f);
}

std::vector<float> RoughRunPose() {
    trials::Car car = trials::Setup("car/Car1", Ground::Bumpy);
    trials::RunRandomSteering(car, 20.0f, 9);
    talon::Vector3 p = car.position();
    talon::Quaternion q = car.go->transform()->rotation();
    talon::Vector3 v = car.rb->velocity();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z};
}

TEST_F(CarTuning, SameInputsTwiceGiveABitIdenticalPose) {
    std::vector<float> a = RoughRunPose();
    std::vector<float> b = RoughRunPose();
    // Compares the ten floats of each pose byte by byte, with no tolerance: a difference in the
    // last bit, or 0.0 against -0.0, fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

struct PickupCase {
    const char* car;
    float floorY, front, back;  // the bed, in the truck's space
};

class Pickups : public CarTuning, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, CarryBarrelsInTheirBed) {
    const PickupCase& c = GetParam();
    trials::Car car = trials::Setup(std::string("car/") + c.car, Ground::Flat);
    std::vector<talon::GameObject*> barrels;
    for (talon::Vector3 at : {talon::Vector3(-0.45f, 0, c.front - 0.7f), talon::Vector3(0.45f, 0, c.front - 0.7f),
                              talon::Vector3(0.0f, 0, c.front - 1.8f)}) {
        talon::GameObject* barrel = talon::GameObject::Create("Barrel");
        // Places the barrel in the truck's space and converts to world space. Its centre is 0.5
        // above the bed and half its height is 0.45, so it starts 0.05 clear and drops on rather
        // than starting inside the floor. For Car1 the first pair stands at z = 0.7 - 0.7 = 0 and
        // the third at -1.1.
        barrel->transform()->setPosition(car.go->transform()->TransformPoint(at + talon::Vector3(0, c.floorY + 0.5f, 0)));
        auto* shape = barrel->AddComponent<talon::CapsuleCollider>();
        shape->setRadius(0.3f);
        shape->setHeight(0.9f);
        barrel->AddComponent<talon::Rigidbody>()->setMass(25.0f);
        barrels.push_back(barrel);
    }
    // A second at rest lets the barrels settle before the drive, the bend and the hard stop try to
    // throw them out.
    trials::Step(trials::Frames(1.0f));
    car.Command(0.6f);
    trials::Step(trials::Frames(5.0f));
    car.Command(0.6f, 0.4f);
    trials::Step(trials::Frames(3.0f));
    car.Command(-1.0f);
    trials::Step(trials::Frames(2.5f));
    for (talon::GameObject* barrel : barrels) {
        // The truck has moved and turned, so the barrel is brought back into its space before it
        // is held against the bed's limits.
        talon::Vector3 local = car.go->transform()->InverseTransformPoint(barrel->transform()->position());
        EXPECT_LT(std::abs(local.x), 1.0f);
        EXPECT_GT(local.z, c.back);
        EXPECT_LT(local.z, c.front);
        EXPECT_GT(local.y, c.floorY);
    }
}

INSTANTIATE_TEST_SUITE_P(Beds, Pickups,
                         ::testing::Values(PickupCase{"Car1", 0.6f, 0.7f, -2.8f}, PickupCase{"Car3", 0.5f, 0.25f, -2.35f},
                                           PickupCase{"Car5", 0.65f, 0.8f, -2.8f}),
                         [](const auto& info) { return std::string(info.param.car); });

class Ratings : public CarTuning, public ::testing::WithParamInterface<const char*> {};

TEST_P(Ratings, GarageBarsMatchTheMeasuredVehicle) {
    std::string name = std::string("car/") + GetParam();
    trials::Acceleration a = trials::RunAcceleration(trials::Setup(name, Ground::Flat), 20.0f);
    float circle = trials::RunTurningCircle(trials::Setup(name, Ground::Flat));
    trials::Ratings measured = trials::RatingsFrom(a.zeroTo50, trials::Kmh(a.topSpeed), circle);
    trials::Car car = trials::Setup(name, Ground::Flat);
    auto* info = car.go->GetComponent<CarInfo>();
    ASSERT_NE(info, nullptr);
    // The stored garage figures are fixed numbers, and the measured ones come from fresh runs.
    // Retuning a vehicle by more than 8 points on a bar therefore needs its CarInfo changed too.
    EXPECT_NEAR(info->Acc100, measured.acc, 8.0f);
    EXPECT_NEAR(info->Speed100, measured.speed, 8.0f);
    EXPECT_NEAR(info->Hand100, measured.hand, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Cars, Ratings, ::testing::Values("Car1", "Car2", "Car3", "Car4", "Car5", "Car6"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
