// The missions around AI cars other than the race: the chase's arrest timing with its
// smoke and fire, its ratings and the ways it ends; following a car (distances to ratings,
// the delayed win, being outrun, touching the president); the wrong-way road (each car
// counted once, the ratings, the fall from the bridge); pushing opponents off; and the
// speed camera flashing at most once in its interval.
#include <gtest/gtest.h>

#include "../ai/AIFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/mission_types/chase/FollowCar.h"
#include "game/mission_types/chase/RadarCollide.h"
#include "game/mission_types/chase/RadarFlash.h"
#include "game/mission_types/chase/RadarMain.h"
#include "game/mission_types/traffic/DodgeMain.h"
#include "game/mission_types/traffic/FallBridge.h"
#include "game/mission_types/traffic/NoescapeMain.h"
#include "game/missions/Write.h"
#include "game/vehicle/CarPhysics.h"

using ai_test::AITest;
using ai_test::Car;
using ai_test::StraightRoute;
using talon::Json;

namespace {

// Builds small missions from Json, a referee object plus a route and a car, and drives them by
// stepping frames, placing the player or calling collision handlers directly. The referees answer
// through shared state: Config::Step tells win from loss, Config holds the score, and Write on the
// main camera holds the reason for a failure. The rating and timing rules are static functions and
// are tested apart with plain numbers. Tests that need several worlds call SetUp and TearDown
// themselves, on top of the calls the test framework makes.
constexpr int kChase = 2;         // type 32, star2 45 s
constexpr int kTrafficLight = 21;  // type 32, star2 1 s, star3 2
constexpr int kWrongWay = 11;     // type 29, star3 0, star2 2
constexpr int kCopter = 14;       // type 8, star3 30, star2 45

// The component is wrapped in a list of one, since an object's "components" is an array even when
// it holds a single entry.
Json Referee(const Json& component) { return {{"name", "Mission"}, {"components", {component}}}; }

Json ChaseReferee() {
    return Referee({{"type", "RadarMain"}, {"myAICar", "Car"}, {"smoke", "Car/Smoke"}, {"fire", "Car/Fire"}});
}

// The chased car with its two damage effects, switched off.
Json ChasedCar() {
    Json car = Car({});
    // Both effects start inactive, so a test that finds one active knows the referee switched it
    // on.
    car["children"] = {{{"name", "Smoke"}, {"active", false}}, {{"name", "Fire"}, {"active", false}}};
    car["components"].push_back({{"type", "RadarCollide"}});
    return car;
}

// Find must return switched-off objects too, because the effects are asked about before they are
// lit. There is no null check, so the path has to exist in the world just built.
bool Active(const char* path) { return talon::GameObject::Find(path)->activeSelf(); }
// The reference points into the Write component on the camera, so it has to be read before
// TearDown takes the world away.
const std::string& Reason() { return talon::GameObject::Find("Main Camera")->GetComponent<Write>()->failedExplication; }

// One contact step adds 0.05 to the arrest time, so the table's 40, 80 and 100 steps stand for
// 2.0, 4.0 and 5.0. Smoke shows by the first, fire replaces it by the second, and the last wins.
// The rows just below each mark (38, 78, 98) check that nothing changes early.
TEST_F(AITest, TwoSecondsOfRammingArrestTheCarWithSmokeThenFireOnTheWay) {
    Build(kChase, Config::stepInGame, {ChaseReferee(), StraightRoute(10, 40), ChasedCar()});
    auto* chase = talon::GameObject::Find("Mission")->GetComponent<RadarMain>();
    struct Step {
        int contactSteps;  // physics steps of contact so far
        bool smoke, fire, won;
    } steps[] = {{38, false, false, false}, {40, true, false, false}, {78, true, false, false},
                 {80, false, true, false},  {98, false, true, false}, {100, false, true, true}};
    int done = 0;
    for (const Step& s : steps) {
        // The counter runs on from row to row, so a row adds just the difference: going from 38 to
        // 40 makes two more calls. The single frame that follows lets the referee act on the new
        // total.
        for (; done < s.contactSteps; ++done) chase->currentlyCollide();
        Frames(1);
        EXPECT_EQ(Active("Smoke"), s.smoke) << s.contactSteps << " steps";
        EXPECT_EQ(Active("Fire"), s.fire) << s.contactSteps << " steps";
        EXPECT_EQ(Config::Step == Config::stepWinMission, s.won) << s.contactSteps << " steps";
    }
    EXPECT_TRUE(CarBrain()->isFinnish) << "the arrested car stops for good";
}

TEST_F(AITest, OnlyThePlayersTruckRamsAndOnlyWhileDriving) {
    Build(kChase, Config::stepInGame, {ChaseReferee(), StraightRoute(10, 40), ChasedCar()});
    auto* chase = talon::GameObject::Find("Mission")->GetComponent<RadarMain>();
    talon::Component* ram = talon::GameObject::Find("Car")->GetComponent<RadarCollide>();
    talon::GameObject* other = talon::GameObject::Create("Rock");
    auto* rock = other->AddComponent<talon::BoxCollider>();
    // The collisions are made by hand with nothing but the collider filled in, which is what tells
    // the player's truck from the rock.
    talon::Collision byPlayer, byRock;
    byPlayer.collider = player->GetComponent<talon::BoxCollider>();
    byRock.collider = rock;
    ram->OnCollisionStay(byPlayer);
    ram->OnCollisionStay(byRock);
    // Two contacts were reported but one was counted: 0.05 is a single step's worth. The same
    // value after the pause shows that contact outside stepInGame adds nothing.
    EXPECT_FLOAT_EQ(chase->timeArrest, 0.05f);
    Config::Step = Config::stepPause;
    ram->OnCollisionStay(byPlayer);
    EXPECT_FLOAT_EQ(chase->timeArrest, 0.05f);
}

TEST_F(AITest, TheChaseIsWonWhenTheCarIsDestroyedAndLostWhenItGetsAway) {
    Build(kChase, Config::stepInGame, {ChaseReferee(), StraightRoute(10, 40), ChasedCar()});
    CarBrain()->CarDestroy();
    Frames(1);
    EXPECT_EQ(Config::Step, Config::stepWinMission) << "destroyed counts as arrested";
    // Ends the first world and starts a second within the same test, so the win just recorded
    // cannot leak into the escape that follows. The framework's own TearDown then closes the
    // second one.
    TearDown();
    SetUp();
    Build(kChase, Config::stepInGame, {ChaseReferee(), StraightRoute(2, 25), ChasedCar()});
    // The player is not moved during these twelve seconds, so the gap grows as the car drives off
    // along its route.
    Seconds(12.0f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Reason(), "Criminal got away!");
}

// With the star the time does not matter: 300 s still gives three. Without it the limit is
// inclusive, so 45 s against 45 gives two stars and 45.1 s gives one.
TEST(ChaseRule, TheStarGivesThreeStarsAndOtherwiseTheTimeDecides) {
    struct Case {
        bool star;
        float seconds, star2;
        int stars;
    } cases[] = {{true, 300, 45, 3}, {false, 45, 45, 2}, {false, 45.1f, 45, 1}, {true, 30, 1, 3}, {false, 12, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(RadarMain::Stars(0, c.star, c.seconds, c.star2), c.stars) << c.seconds;
    // The first argument is 0.8 * 2.5 = 2.0, and 2.0 out of 5.0 is 40 percent.
    EXPECT_EQ(RadarMain::DamagePercent(0.8f * 2.5f, 5.0f), 40);
}

TEST_F(AITest, TheBonusStarIsTakenOnceAndSwitchesItselfOff) {
    Json star = {{"name", "Star"}, {"position", {0, 2, -40}}, {"components", {ai_test::Box(3, 3, 3, true), {{"type", "RadarStar"}}}}};
    Json referee = ChaseReferee();
    referee["children"] = {star};
    Build(kTrafficLight, Config::stepInGame, {referee, StraightRoute(10, 40), ChasedCar()});
    // Puts the player exactly where the star stands; the frames after it let the overlap be
    // noticed and the star switch itself off.
    player->transform()->setPosition({0, 2, -40});
    Frames(3);
    auto* chase = talon::GameObject::Find("Mission")->GetComponent<RadarMain>();
    EXPECT_TRUE(chase->starCollected);
    EXPECT_FALSE(Active("Star"));
}

// The distance is floored first and divided afterwards: 7.9 becomes 7, then 7 / 1.5 = 4.667.
// Dividing first would give a different figure. Both rating limits are inclusive, so 30 still
// earns three stars and 45 still earns two.
TEST(FollowRule, DistancesShowFlooredOverOneAndAHalfAndRateAgainstTheThresholds) {
    EXPECT_NEAR(FollowCar::ShownDistance(7.9f), 4.667f, 1e-3f);
    EXPECT_FLOAT_EQ(FollowCar::ShownDistance(1.49f), 1.0f / 1.5f);
    struct Case {
        float maxDistance;
        int stars;
    } cases[] = {{10, 3}, {30, 3}, {30.1f, 2}, {45, 2}, {45.1f, 1}};
    for (const Case& c : cases) EXPECT_EQ(FollowCar::Stars(c.maxDistance, 30, 45), c.stars) << c.maxDistance;
}

TEST_F(AITest, FollowingIsWonJustAfterTheCarStopsAndOutrunningFailsEvenThen) {
    for (bool outrunAtTheEnd : {false, true}) {
        SetUp();
        Json referee = Referee({{"type", "FollowCar"}, {"aiCar", "Car"}, {"DistanceFailed", 40.0}});
        // The player is placed near the car before the world is built, so the first frames do not
        // already count as being outrun.
        player->transform()->setPosition({8, 2, -8});
        Build(kCopter, Config::stepInGame, {referee, StraightRoute(2, 25), Car({})});
        auto* follow = talon::GameObject::Find("Mission")->GetComponent<FollowCar>();
        // Keep close behind the car until it stops at its route's end.
        for (int i = 0; i < 600 && !follow->onceFinish; ++i) {
            player->transform()->setPosition(talon::GameObject::Find("Car")->transform()->position() + talon::Vector3(8, 0, -8));
            Frames(1);
        }
        ASSERT_TRUE(follow->onceFinish);
        // An offset of 8 by 8 is about 11.31 away, which floors to 11 and shows as 7.33. The
        // tolerance of 0.7 lets the floored value be one unit off (1 / 1.5 = 0.67), as the car
        // moves between placing the player and measuring.
        EXPECT_NEAR(follow->maxDistance, std::floor(std::sqrt(128.0f)) / 1.5f, 0.7f);
        if (outrunAtTheEnd) player->transform()->setPosition({0, 2, -200});
        // The win comes between 0.5 and 1 second after the stop. The distance limit still applies
        // in that wait, so a player moved far away fails instead of winning.
        Seconds(0.5f);
        EXPECT_EQ(Config::Step, outrunAtTheEnd ? Config::stepFinFailed : Config::stepInGame) << "0.5 s after the stop";
        Seconds(0.5f);
        EXPECT_EQ(Config::Step, outrunAtTheEnd ? Config::stepFinFailed : Config::stepWinMission);
        if (outrunAtTheEnd) {
            EXPECT_EQ(Reason(), "You have been outrun...");
        }
        TearDown();
    }
}

TEST_F(AITest, TouchingThePresidentFailsTheEscortAndStopsHisCar) {
    // The distance limit of 400 is set high so that being outrun cannot be the cause of the
    // failure; the reason text confirms which rule fired.
    Json referee = Referee({{"type", "FollowCar"}, {"aiCar", "Car"}, {"DistanceFailed", 400.0}});
    Build(kCopter, Config::stepInGame, {referee, StraightRoute(10, 40), Car({{"DontHit", true}})});
    talon::Collision hit;
    hit.collider = player->GetComponent<talon::BoxCollider>();
    // The handler is called through the Component base, which delivers the hit directly without
    // waiting for physics to produce a contact.
    static_cast<talon::Component*>(CarBrain())->OnCollisionEnter(hit);
    EXPECT_TRUE(CarBrain()->isFinnish);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Reason(), "You have hit the president...");
}

TEST_F(AITest, OnTheWrongWayEachCarHitCountsOnceAndTheBridgeFailsOnce) {
    Json referee = Referee({{"type", "DodgeMain"}, {"balloonExplode", "missions/Explosion"}});
    Json fall = {{"name", "Fall"}, {"position", {-60, 2, 0}}, {"components", {ai_test::Box(4, 4, 4, true), {{"type", "FallBridge"}}}}};
    Build(kWrongWay, Config::stepInGame, {referee, StraightRoute(10, 40), Car({}), fall});
    talon::Collision hit;
    hit.collider = player->GetComponent<talon::BoxCollider>();
    // Three hits from the same car must leave the score at 1, so the referee has to remember which
    // cars it has counted.
    for (int i = 0; i < 3; ++i) static_cast<talon::Component*>(CarBrain())->OnCollisionEnter(hit);
    Frames(1);
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f);
    EXPECT_NE(talon::GameObject::Find("Explosion"), nullptr) << "a burst where the car was hit";
    EXPECT_FALSE(CarBrain()->isFinnish) << "the hit car drives on";
    // Moves the player into the box of the "Fall" object, well away from the road, to set off the
    // failure.
    player->transform()->setPosition({-60, 2, 0});
    Frames(2);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Reason(), "Don't fall from the bridge !");
}

// Halves go to the even neighbour: 2.5 counts as 2 and keeps two stars, while 3.5 counts as 4 and
// drops to one. With limits 0 and 2, three stars need no hits at all.
TEST(DodgeRule, HitsRoundHalfToEvenAndRate) {
    struct Case {
        float score;
        int hits, stars;
    } cases[] = {{0, 0, 3}, {1, 1, 2}, {2, 2, 2}, {2.5f, 2, 2}, {3, 3, 1}, {3.5f, 4, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(DodgeMain::Count(c.score), c.hits) << c.score;
        EXPECT_EQ(DodgeMain::Stars(DodgeMain::Count(c.score), 0, 2), c.stars) << c.score;
    }
}

// The round ends once knocked-out and escaped opponents together reach opt2, here 3, but just the
// knocked-out ones score. Two out and one escaped wins with "2"; three escaped fails with nothing
// scored.
TEST_F(AITest, PushOffEndsWhenEnoughOpponentsAreGoneWhateverTheMix) {
    struct Case {
        int knockedOut, escaped;
        bool won;
        const char* score;
    } cases[] = {{2, 1, true, "2"}, {0, 3, false, "0"}, {3, 0, true, "3"}};
    for (const Case& c : cases) {
        SetUp();
        // Json::array is spelled out because a brace list with a single Json in it can be read as
        // that object itself instead of a list holding it.
        Build(kChase, Config::stepInGame, Json::array({Referee({{"type", "NoescapeMain"}})}));
        // The chase mission serves merely to get a world built; its numbers are replaced here,
        // before the first opponent is reported gone, so the referee decides by these.
        Config::currentMISSION.opt2 = 3;
        Config::currentMISSION.star3 = 3;
        Config::currentMISSION.star2 = 2;
        auto* push = talon::GameObject::Find("Mission")->GetComponent<NoescapeMain>();
        for (int i = 0; i < c.knockedOut; ++i) push->isOUT(1);
        for (int i = 0; i < c.escaped; ++i) push->finishOK();
        EXPECT_EQ(Config::Step, c.won ? Config::stepWinMission : Config::stepFinFailed) << c.knockedOut;
        if (c.won) EXPECT_EQ(Config::winScore, c.score);
        else EXPECT_EQ(Reason(), "All opponents are escaped...");
        TearDown();
    }
}

// The interval counts from the last flash and includes its end: 10 - 5 = 5 s is too soon, 11 - 5 =
// 6 s is enough. Speed 33 flashes and 32 does not, distance 50 flashes and 80 does not, and a true
// tick holds the flash back even when the rest fits.
TEST(SpeedCameraRule, FlashesOnlyFastNearAndOnceInSixSeconds) {
    struct Case {
        float now, last;
        bool tick;
        float speed, distance;
        bool flash;
    } cases[] = {{10, -1000, false, 33, 50, true}, {10, 5, false, 33, 50, false}, {11, 5, false, 33, 50, true},
                 {10, -1000, true, 33, 50, false}, {10, -1000, false, 32, 50, false}, {10, -1000, false, 33, 80, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RadarFlash::ShouldFlash(c.now, c.last, c.tick, c.speed, c.distance), c.flash) << c.now << " " << c.speed;
}

TEST_F(AITest, ASpeedCameraPassedTwiceWithinSixSecondsFlashesOnce) {
    talon::GameObject* camera = talon::SceneLoader::BuildPrefab(*talon::Resources::LoadJson("missions/Radar"), nullptr, "radar");
    camera->transform()->setPosition({0, 0, 0});
    talon::Engine::Get().scene().Awaken(camera);
    auto* truck = player->AddComponent<CarPhysics>();
    truck->setEnabled(false);  // the test says how fast the truck goes
    auto* flash = camera->GetComponent<RadarFlash>();
    Frames(1);
    int flashes = 0;
    // The time of the last flash serves as the counter: a change in it means a new flash. It is
    // read after one frame so that whatever the component sets on starting is not counted.
    float last = flash->lastTimeFlash;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 60; ++i) {
            truck->Speed = 40.0f;
            // The truck passes from z = -30 to z = 29 in steps of one, 4 to the side of the
            // camera, so it comes near and leaves again in both passes.
            player->transform()->setPosition({4, 2, -30.0f + i});
            Frames(1);
            if (flash->lastTimeFlash != last) {
                ++flashes;
                last = flash->lastTimeFlash;
            }
        }
        // The truck stands still between the passes, so the pause itself cannot cause a flash. It
        // is also short enough for the second pass to fall within the same six seconds.
        truck->Speed = 0.0f;
        Seconds(1.0f);
    }
    EXPECT_EQ(flashes, 1);
}

}  // namespace
