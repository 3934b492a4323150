// The AI car: the steering law across the angle bands, the point a group gives by mode,
// race laps at the finish gate, the start gates (the player's first input, waitBegin and
// the pause), the end of the route, destruction only above the impact threshold, and the
// traffic manager switching cars on near the player and clearing them once left behind.
#include <gtest/gtest.h>

#include <set>

#include "AIFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIMoveToPoint.h"
#include "game/ai/ControlAI.h"
#include "game/vehicle/CarControl.h"
#include "game/world/WorldLayers.h"

using ai_test::AITest;
using ai_test::Car;
using ai_test::StraightRoute;
using talon::Json;

namespace {

// Mission ids rather than catalogue positions: Build passes them through
// Utils::MissionGetPosFromId to find the record in Config::AllMissions.
constexpr int kRaceWithCars = 6;   // type 24, one lap
constexpr int kChase = 2;  // type 32

// The expected steer is the bearing over 45 degrees, then held within plus or minus forceTurn. At
// 20 degrees with forceTurn 0.5 it is 20 / 45 = 0.444, so forceTurn is a ceiling and not a factor,
// which would give 0.222; at 60 degrees the ceiling applies and gives 0.5. The third argument of
// Steer is the brake returned past 45 degrees to either side; exactly 45 still returns none.
TEST(AIMoveToPointRule, SteersInProportionToTheBearingAndBrakesPastFortyFiveDegrees) {
    struct Case {
        float angle, forceTurn, steer, brake;
    } cases[] = {{0, 1, 0, 0},          {30, 1, 0.6667f, 0},  {45, 1, 1, 0},     {46, 1, 1, 0.5f},  {180, 1, 1, 0.5f},
                 {-30, 1, -0.6667f, 0}, {-90, 1, -1, 0.5f},   {20, 0.5f, 0.444f, 0}, {60, 0.5f, 0.5f, 0.5f}, {-60, 0.5f, -0.5f, 0.5f}};
    for (const Case& c : cases) {
        const AIMoveToPoint::Commands got = AIMoveToPoint::Steer(c.angle, c.forceTurn, 0.5f);
        // The motor command stays at full in every band, so a sharp turn is slowed by the brake
        // alone.
        EXPECT_FLOAT_EQ(got.motor, 1.0f) << c.angle;
        EXPECT_NEAR(got.steer, c.steer, 1e-3f) << c.angle << " turn " << c.forceTurn;
        EXPECT_FLOAT_EQ(got.brake, c.brake) << c.angle;
    }
}

TEST(AIChecksRule, NearestPointInModeOneRandomInModeZeroAndOnTheLastGroup) {
    // Entry 0 is the group itself and is never chosen.
    const std::vector<talon::Vector3> points = {{0, 0, 0}, {-4, 0, 10}, {0, 9, 10}, {4, 0, 10}, {0, 0, 10}};
    // Entry 0 would win at 3.9 units if it counted. Of the rest, entry 3 is about 10.0 away and
    // entries 2 and 4 about 10.7.
    EXPECT_EQ(AIChecks::PickIndex(points, false, 1, {3.9f, 0, 0}), 3) << "nearest in x and z";
    // Entries 2 and 4 share x and z, so both are at distance 0 on the flat. If height counted,
    // entry 2 would be 9 units off and entry 4 would win.
    EXPECT_EQ(AIChecks::PickIndex(points, false, 1, {0, 0, 10}), 2) << "height left out: a tie, the lower index";
    for (bool last : {false, true}) {
        std::set<int> seen;
        // The last group is asked with mode 1, which would otherwise give the nearest point, so
        // seeing all four entries shows that the flag overrides the mode. With even odds, 200
        // draws miss a given entry with a chance of 0.75 to the power 200, so the test does not
        // depend on the seed.
        for (int i = 0; i < 200; ++i) seen.insert(AIChecks::PickIndex(points, last, last ? 1 : 0, {3.9f, 0, 0}));
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4})) << (last ? "last group" : "mode 0");
    }
}

TEST_F(AITest, LapsCountFromTheFirstCrossingAndTheGoalComesAfterTheLastLap) {
    Build(kRaceWithCars, Config::stepInGame, {StraightRoute(2, 20), Car({})});
    AIMain* car = CarBrain();
    struct Case {
        int laps;
        std::vector<std::pair<int, bool>> afterEachCrossing;  // nbTour, isGoal
    } cases[] = {{1, {{0, false}, {1, true}, {2, true}}}, {2, {{0, false}, {1, false}, {2, true}}}};
    for (const Case& c : cases) {
        Config::currentMISSION.opt1 = static_cast<float>(c.laps);
        // The count starts at -1 because the first crossing only opens lap one and brings it to 0.
        // The goal is set once nbTour reaches opt1: on the second crossing for one lap, on the
        // third for two. Later crossings keep counting and leave the goal set.
        car->nbTour = -1;
        car->isGoal = false;
        for (size_t i = 0; i < c.afterEachCrossing.size(); ++i) {
            car->passGoal();
            EXPECT_EQ(car->nbTour, c.afterEachCrossing[i].first) << c.laps << " laps, crossing " << i + 1;
            EXPECT_EQ(car->isGoal, c.afterEachCrossing[i].second) << c.laps << " laps, crossing " << i + 1;
        }
    }
}

TEST_F(AITest, TheCarWaitsForThePlayersFirstInputThenForItsDelayInPlayOnly) {
    Build(kRaceWithCars, Config::stepInGameButNotReady, {StraightRoute(10, 30), Car({{"waitBegin", 3.0}})});
    auto* body = talon::GameObject::Find("Car")->GetComponent<talon::Rigidbody>();
    Seconds(1.0f);
    EXPECT_TRUE(body->isKinematic()) << "frozen until the game is in play";
    EXPECT_NEAR(CarZ(), 0.0f, 0.05f);
    Config::Step = Config::stepInGame;
    Seconds(2.0f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(CarBrain()->countBegin, 2.0f, 0.05f);
    Config::Step = Config::stepPause;
    // The same two seconds in play would have used up the rest of the 3 s delay, so an unchanged
    // count shows that the pause stops it.
    Seconds(2.0f);
    EXPECT_NEAR(CarBrain()->countBegin, 2.0f, 0.05f) << "the pause does not count";
    Config::Step = Config::stepInGame;
    Seconds(0.9f);
    EXPECT_LT(CarZ(), 0.5f) << "2.9 s of delay: still waiting";
    // The delay ends about 0.1 s into this stretch, which leaves roughly 1.9 s of driving to pass
    // z = 3.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(CarBrain()->countBegin, 3.0f) << "held at exactly the delay";
    EXPECT_GT(CarZ(), 3.0f) << "then it drives";
}

// The step stays at stepInGameButNotReady throughout, so WaitPlayerStart alone decides whether the
// car moves here.
TEST_F(AITest, ACarThatDoesNotWaitForThePlayerDrivesBeforeTheFirstInput) {
    Build(kRaceWithCars, Config::stepInGameButNotReady, {StraightRoute(10, 30), Car({{"WaitPlayerStart", false}})});
    Seconds(3.0f);
    EXPECT_GT(CarZ(), 5.0f);
}

TEST_F(AITest, TheRouteEndsAtItsLastGroupWithTheStopCommands) {
    // The groups stand at z = 25 and z = 50, and the second has no nextId, which is what makes it
    // the end of the route.
    Build(kChase, Config::stepInGame, {StraightRoute(2, 25), Car({})});
    Seconds(12.0f);
    AIMain* car = CarBrain();
    auto* control = talon::GameObject::Find("Car")->GetComponent<CarControl>();
    EXPECT_TRUE(car->isFinnish);
    EXPECT_FLOAT_EQ(control->motorInput, 0.0f);
    EXPECT_FLOAT_EQ(control->brakeInput, 0.6f);
    // The sign is dropped because the car may stop with its wheels turned to either side.
    EXPECT_FLOAT_EQ(std::fabs(control->steerInput), 0.6f);
}

// Builds the contact record that the physics would hand over. The velocity lies along one axis, so
// its length equals the speed given in the case table.
talon::Collision HitBy(talon::Collider* collider, float speed) {
    talon::Collision c;
    c.collider = collider;
    c.gameObject = collider->gameObject();
    c.transform = collider->transform();
    c.relativeVelocity = {speed, 0.0f, 0.0f};
    return c;
}

TEST_F(AITest, ExplosiveHitsDestroyOnlyAboveTwoUnitsPerSecondAndWaterAlways) {
    struct Case {
        const char* name;
        bool canExplose;
        int layer;
        float speed;
        bool trigger;
        bool destroyed;
    } cases[] = {{"exactly 2", true, 11, 2.0f, false, false}, {"above 2", true, 11, 2.01f, false, true},
                 {"cannot explode", false, 11, 9.0f, false, false}, {"other layer", true, 9, 9.0f, false, false},
                 {"explosive volume", true, 11, 0.0f, true, true}, {"explosive volume, cannot", false, 11, 0.0f, true, false},
                 {"water", false, 4, 0.0f, true, true}};
    for (const Case& c : cases) {
        // Each case needs its own world, since a destroyed car cannot be used again. The framework
        // has already run SetUp once before the body and runs TearDown once more after it, so both
        // must stand being called twice in a row.
        SetUp();
        Build(kRaceWithCars, Config::stepInGame, {StraightRoute(3, 30), Car({{"canExplose", c.canExplose}, {"balloonExplode", "missions/Explosion"}})});
        talon::GameObject* thing = talon::GameObject::Create("Thing");
        thing->setLayer(c.layer);
        auto* collider = thing->AddComponent<talon::BoxCollider>();
        AIMain* car = CarBrain();
        talon::Component* hooks = car;  // as the physics delivers them
        if (c.trigger) hooks->OnTriggerEnter(*collider);
        else hooks->OnCollisionEnter(HitBy(collider, c.speed));
        EXPECT_EQ(car->inOUT, c.destroyed) << c.name;
        EXPECT_EQ(car->isFinnish, c.destroyed) << c.name;
        // The flags are checked straight after the hook, but the effect is looked up only after a
        // frame has run.
        Frames(1);
        EXPECT_EQ(talon::GameObject::Find("Explosion") != nullptr, c.destroyed) << c.name << ": the effect";
        TearDown();
    }
}

// The sensor listens for water and explosives only: the ground, the scenery and the other
// cars (which its box overlaps all the time) are never tested against it, and water still
// ends the car.
TEST_F(AITest, TheCarsSensorMeetsOnlyWaterAndExplosivesAndWaterEndsTheCar) {
    // Neither the fixture's SetUp nor Build sets the layer pairs, and ResetAfterEachTest clears
    // them after each test, so a test that relies on them must set them itself.
    WorldLayers::SetCollisions();
    Build(kRaceWithCars, Config::stepInGame, {StraightRoute(6, 30), Car({})});
    EXPECT_EQ(talon::GameObject::Find("Car")->transform()->Find("Sensor")->gameObject()->layer(), WorldLayers::kSensor);
    for (int layer : {0, WorldLayers::kPlayer, WorldLayers::kGround, WorldLayers::kProps, WorldLayers::kAiCar, WorldLayers::kSensor})
        EXPECT_TRUE(talon::Physics::GetIgnoreLayerCollision(WorldLayers::kSensor, layer)) << "layer " << layer;
    for (int layer : {WorldLayers::kWater, WorldLayers::kExplosive})
        EXPECT_FALSE(talon::Physics::GetIgnoreLayerCollision(WorldLayers::kSensor, layer)) << "layer " << layer;
    talon::GameObject* water = talon::GameObject::Create("River");
    water->setLayer(WorldLayers::kWater);
    water->transform()->setPosition({0.0f, 0.0f, 40.0f});
    auto* volume = water->AddComponent<talon::BoxCollider>();
    volume->setSize({40.0f, 3.0f, 6.0f});
    volume->setIsTrigger(true);
    // At most 600 frames of 0.02 s, so a car that never meets the water fails the test after 12 s
    // instead of hanging it. The volume covers z = 37 to 43; the bound of 30 below leaves room for
    // the length of the car and its sensor ahead of its origin.
    for (int i = 0; i < 600 && !CarBrain()->inOUT; ++i) Frames(1);
    EXPECT_TRUE(CarBrain()->inOUT) << "water ends the car";
    EXPECT_GT(CarZ(), 30.0f) << "at the water, not before";
}

TEST_F(AITest, TrafficComesOnNearThePlayerAndIsClearedOnceLeftBehind) {
    Json traffic = {{"name", "Traffic"}, {"components", {{{"type", "ControlAI"}, {"allAI", {"Car"}}}}}};
    // Fast distance adds the x and z gaps: from (30, -40) to the car at the origin it is 30 + 40 =
    // 70, beyond waitBeginDist. The straight-line distance is 50, which would already have
    // switched the car on.
    Build(kRaceWithCars, Config::stepInGame, {StraightRoute(10, 30), Car({{"waitBeginDist", 60.0}}), traffic});
    talon::GameObject* car = talon::GameObject::Find("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->activeSelf()) << "the player is 70 (fast distance) away";
    player->transform()->setPosition({20, 2, -30});  // fast distance 50
    Frames(2);
    EXPECT_TRUE(car->activeSelf());
    // The player faces +z; the car is ahead of it: it stays.
    Seconds(6.0f);
    ASSERT_TRUE(talon::GameObject::Find("Car"));
    // Behind the player: gone five seconds later.
    player->transform()->setPosition({0, 2, CarZ() + 40.0f});
    // The two waits bracket the five seconds: still there after 4.5 s, gone by 5.5 s.
    Seconds(4.5f);
    EXPECT_TRUE(talon::GameObject::Find("Car")) << "not yet";
    Seconds(1.0f);
    EXPECT_FALSE(talon::GameObject::Find("Car"));
}

}  // namespace
