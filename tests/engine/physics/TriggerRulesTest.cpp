// Trigger events: per collider pair, every step, to both sides, and never an exit for a
// collider that was switched off or removed.
#include "PhysicsTestUtil.h"

namespace talon::testing {
namespace {

// Places overlapping or passing boxes in the world, steps it, and reads the trigger events that
// each object's EventLog recorded as "Event:OtherName". Most checks look at both logs, since each
// side of a pair is told about the other. The parameterised fixtures below build on this one and
// run the same scene over a table of cases. Counts are totals since the start of a test, so an
// expected 2 after a re-entry includes the first enter.
class TriggerRules : public PhysicsTest {};

// A box slides through a trigger volume at constant speed (no gravity).
TEST_F(TriggerRules, EnterStayExitReachBothSides) {
    Physics::setGravity({0, 0, 0});
    Thing zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    // The car moves 0.1 a step. It touches the zone with its centre at x = -1.5, after about 15
    // steps, and leaves it at 1.5, after about 45; 80 steps take it well clear.
    Thing car = MakeBox("Car", {-3, 0, 0}, {1, 1, 1}, Body::Dynamic);
    car.rb->setVelocity({5, 0, 0});
    Step(80);
    for (EventLog* log : {zone.log, car.log}) {
        const std::string other = log == zone.log ? "Car" : "Zone";
        // Has to be an ASSERT: front() and back() below are undefined on an empty list.
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front(), "TriggerEnter:" + other);
        EXPECT_EQ(log->events.back(), "TriggerExit:" + other);
        EXPECT_EQ(log->count("TriggerEnter:" + other), 1);
        EXPECT_EQ(log->count("TriggerExit:" + other), 1);
        // Inside for (2 + 1) / 5 = 0.6 s: about 30 steps, a stay each.
        EXPECT_NEAR(log->count("TriggerStay:" + other), 29, 3);
    }
    // The trigger did not stop or deflect it.
    EXPECT_NEAR(car.rb->velocity().x, 5.0f, 1e-3f);
}

// One row of the pair table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct PairCase {
    const char* name;
    Body zoneBody;       // the trigger's own body
    bool otherIsTrigger;
    Body otherBody;
    // Expected for both logs alike: either both sides hear of the enter or neither does.
    bool reports;
};

// WithParamInterface adds GetParam() to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class TriggerPairs : public TriggerRules, public ::testing::WithParamInterface<PairCase> {};

// Which pairs of things report: something must carry a body; triggers see triggers.
TEST_P(TriggerPairs, ReportsOnlyWhenOneSideHasABody) {
    const PairCase& c = GetParam();
    Thing zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, c.zoneBody, true);
    Thing other = MakeBox("Other", {0, 0.2f, 0}, {1, 1, 1}, c.otherBody, c.otherIsTrigger);
    // A box made with Body::None has no rigidbody, hence the check. Without gravity a dynamic box
    // stays inside the zone for the three steps.
    if (zone.rb) zone.rb->setUseGravity(false);
    if (other.rb) other.rb->setUseGravity(false);
    Step(3);
    EXPECT_EQ(zone.log->has("TriggerEnter:Other"), c.reports);
    EXPECT_EQ(other.log->has("TriggerEnter:Zone"), c.reports);
}

// The two rows that expect no report are those with Body::None on both sides; a body on either
// side, even a kinematic one, is enough.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairs,
    ::testing::Values(PairCase{"StaticTriggerDynamicBody", Body::None, false, Body::Dynamic, true},
                      PairCase{"StaticTriggerKinematicBody", Body::None, false, Body::Kinematic, true},
                      PairCase{"StaticTriggerStaticCollider", Body::None, false, Body::None, false},
                      PairCase{"TriggerTriggerKinematic", Body::None, true, Body::Kinematic, true},
                      PairCase{"TriggerTriggerBothStatic", Body::None, true, Body::None, false},
                      PairCase{"KinematicTriggerStaticCollider", Body::Kinematic, false, Body::None, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The roof spans y = 0.75 to 1.25, well inside the zone's -2 to 2. The zone's events name the
// object that holds the collider, not the one that holds the body, which is why Car and Roof can
// be counted apart.
TEST_F(TriggerRules, TwoCollidersOfOneBodyEnterSeparately) {
    Thing zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    car.rb->setUseGravity(false);
    GameObject* roof = GameObject::Create("Roof", car.go->transform());
    roof->transform()->setLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->setSize({1, 0.5f, 1});
    Step(2);
    EXPECT_EQ(zone.log->count("TriggerEnter:Car"), 1);
    EXPECT_EQ(zone.log->count("TriggerEnter:Roof"), 1);
    // The body's object hears about its child collider's pair too.
    EXPECT_EQ(car.log->count("TriggerEnter:Zone"), 2);
}

TEST_F(TriggerRules, ChildTriggerOfABodyRidesWithIt) {
    Physics::setGravity({0, 0, 0});
    Thing water = MakeBox("Water", {0, 0, 10}, {4, 4, 4}, Body::None, true);
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    GameObject* top = GameObject::Create("TopWater", car.go->transform());
    top->transform()->setLocalPosition({0, 1, 0});
    top->setTag("TopWater");
    top->setLayer(8);
    top->AddComponent<BoxCollider>()->setIsTrigger(true);
    car.rb->setVelocity({0, 0, 10});
    // At 0.2 a step the car ends at z = 18, past the water's far side at 12, so the exit has been
    // sent by then.
    Step(90);
    EXPECT_EQ(water.log->count("TriggerEnter:TopWater"), 1);
    EXPECT_EQ(water.log->count("TriggerExit:TopWater"), 1);
    // Its own body never counts as an overlap.
    EXPECT_FALSE(car.log->has("TriggerEnter:TopWater"));
}

struct SensorCase {
    const char* name;
    // Bit n lets the sensor's layer meet layer n: 1 << 4 is the water alone, and ~0 sets every
    // bit.
    int sensorMask;  // the sensor layer's row of the matrix
    bool meetsGround;
};

class RidingSensor : public TriggerRules, public ::testing::WithParamInterface<SensorCase> {};

// A car's sensor reaches into the ground it drives over; its layer decides whether the
// ground is tested against it at all. Water it always hears.
TEST_P(RidingSensor, ItsLayerMaskDecidesWhetherItMeetsTheGround) {
    // The masks in the case table spell out 4 and 9 as plain shifts, so a change to kWater or
    // kGround must be made there too.
    constexpr int kWater = 4, kGround = 9, kCar = 12, kSensor = 14;
    Physics::setGravity({0, 0, 0});
    Physics::SetLayerCollisionMask(kSensor, GetParam().sensorMask);
    Thing ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, Body::None, false, kGround);
    Thing water = MakeBox("Water", {0, 0, 6}, {4, 4, 4}, Body::None, true, kWater);
    // The car's underside is at y = 0.05, just clear of the ground's top at 0, while the sensor
    // reaches down to -0.15. The sensor has no body of its own; it reports against the bodiless
    // ground through the car's.
    Thing car = MakeBox("Car", {0, 0.55f, 0}, {1, 1, 1}, Body::Dynamic, false, kCar);
    Thing sensor = MakeBox("Sensor", {0, 0.55f, 0}, {1.2f, 1.4f, 1.2f}, Body::None, true, kSensor, car.go->transform());
    car.rb->setVelocity({0, 0, 5});
    // Six units of travel leave the sensor inside the water, which spans z = 4 to 8, so one enter
    // is expected.
    Step(60);
    EXPECT_EQ(sensor.log->count("TriggerEnter:Water"), 1);
    EXPECT_EQ(water.log->count("TriggerEnter:Sensor"), 1);
    EXPECT_EQ(sensor.log->has("TriggerEnter:Ground"), GetParam().meetsGround);
    EXPECT_EQ(ground.log->has("TriggerStay:Sensor"), GetParam().meetsGround);
    // The mask was set on the sensor's row, but the question is asked from the ground's side:
    // setting a row must change the matching column as well.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(kGround, kSensor), !GetParam().meetsGround) << "both ways";
}

INSTANTIATE_TEST_SUITE_P(Masks, RidingSensor,
                         ::testing::Values(SensorCase{"AllLayers", ~0, true}, SensorCase{"WaterOnly", 1 << 4, false},
                                           SensorCase{"WaterAndGround", (1 << 4) | (1 << 9), true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchOffCase {
    const char* name;
    bool destroy;  // else deactivate
};

class TriggerSwitchOff : public TriggerRules, public ::testing::WithParamInterface<SwitchOffCase> {};

// The car is kinematic so that gravity does not pull it out of the zone; any exit could then come
// from the switching off alone.
TEST_P(TriggerSwitchOff, SendsNoExitAndReentersWhenBack) {
    Thing zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    Step(2);
    // Without a first enter, the check for a missing exit would pass and prove nothing.
    ASSERT_EQ(zone.log->count("TriggerEnter:Car"), 1);
    if (GetParam().destroy) Destroy(car.go);
    else car.go->SetActive(false);
    Step(3);
    EXPECT_FALSE(zone.log->has("TriggerExit:Car"));
    // A destroyed car cannot be switched on again, so the re-entry part is for the deactivated
    // case.
    if (GetParam().destroy) return;
    car.go->SetActive(true);
    Step(1);
    // The old pair must have been forgotten while the car was off; had it been kept, coming back
    // would give a stay and the count would remain 1.
    EXPECT_EQ(zone.log->count("TriggerEnter:Car"), 2);
    EXPECT_FALSE(zone.log->has("TriggerExit:Car"));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerSwitchOff,
                         ::testing::Values(SwitchOffCase{"Deactivated", false}, SwitchOffCase{"Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the collider is disabled and its object stays active, and the events are read from the car,
// the side that was left as it was.
TEST_F(TriggerRules, DisablingTheTriggerItselfSendsNoExit) {
    Thing zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    Thing car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    Step(2);
    zone.collider->setEnabled(false);
    Step(2);
    EXPECT_FALSE(car.log->has("TriggerExit:Zone"));
    zone.collider->setEnabled(true);
    Step(1);
    EXPECT_EQ(car.log->count("TriggerEnter:Zone"), 2);
}

TEST_F(TriggerRules, TimeScaleZeroFreezesEvents) {
    Thing zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    MakeBox("Car", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    Step(2);
    size_t before = zone.log->events.size();
    // The boxes still overlap, so steps that ran would add stays to the log. The scale is global
    // and goes back to 1 before the check.
    Time::timeScale = 0.0f;
    Step(5);
    Time::timeScale = 1.0f;
    EXPECT_EQ(zone.log->events.size(), before);
}

}  // namespace
}  // namespace talon::testing
