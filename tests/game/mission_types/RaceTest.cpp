// The race: the live position from the gates' records of the opponents, the finishing
// place and its stars for 0 to 3 opponents finished first, the loss when all have, a race
// without opponents, and the gates' lap records (one per car and gate and lap, however
// many of the car's colliders pass).
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIMain.h"
#include "game/mission_types/race/RaceCheckpoint.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

constexpr int kRace = 6;  // one lap, four racers, star3 1, star2 2
constexpr float kGap = 20.0f;

// A stand-in opponent: the real AIMain on a floating body, its colliders on the AI car layer
// two levels below it (as on the car prefab).
Json Opponent(const std::string& name, float x, int colliders = 1) {
    Json parts = Json::array();
    for (int i = 0; i < colliders; ++i)
        parts.push_back({{"name", "Part" + std::to_string(i)}, {"layer", 12}, {"position", {0, 0, i * 1.5f}}, {"components", {Box(2, 1, 1.5f, false)}}});
    return {{"name", name},
            {"position", {x, 2, -80}},
            {"components", {{{"type", "Rigidbody"}, {"useGravity", false}}, {{"type", "AIMain"}, {"nbTour", 0}}}},
            {"children", {{{"name", "Shell"}, {"children", parts}}}}};
}

// Gates 0..2 at z = 20, 40, 60 under the referee; gate 2 is the finish.
Json Race(int opponents, int colliders = 1) {
    Json gates = Json::array();
    for (int i = 0; i < 3; ++i) {
        Json warn = {{"type", "CheckWarn"}, {"StayActive", true}};
        if (i < 2) warn["nextCheck"] = "Mission/Gate" + std::to_string(i + 1);
        if (i > 0) warn["previousCheck"] = "Mission/Gate" + std::to_string(i - 1);
        gates.push_back({{"name", "Gate" + std::to_string(i)}, {"position", {0, 2, kGap * (i + 1)}}, {"components", {Box(30, 4, 1), warn}}});
    }
    Json cars = Json::array(), names = Json::array();
    for (int i = 0; i < opponents; ++i) {
        cars.push_back(Opponent("Car" + std::to_string(i), 40.0f + 10.0f * i, colliders));
        names.push_back("Opponents/Car" + std::to_string(i));
    }
    Json mission = {{"name", "Mission"}, {"components", {{{"type", "RaceCheckpoint"}, {"firstCheck", "Mission/Gate0"}, {"AIcars", names}}}},
                    {"children", gates}};
    return {{"name", "Course"}, {"children", {mission, {{"name", "Opponents"}, {"children", cars}}}}};
}

class RaceTest : public CourseTest {
protected:
    void Start(int opponents, int colliders = 1) {
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(kRace)];
        Config::Step = Config::stepInGameButNotReady;
        root = talon::SceneLoader::BuildPrefab(Race(opponents, colliders), nullptr, "race");
        talon::Engine::Get().scene().Awaken(root);
        EXPECT_FLOAT_EQ(Config::currentScore2, 4.0f) << "before the first frame in play";
        Frames(1);
        Config::Step = Config::stepInGame;
        race = talon::GameObject::Find("Mission")->GetComponent<RaceCheckpoint>();
    }
    AIMain* Car(int i) const { return talon::GameObject::Find("Car" + std::to_string(i))->GetComponent<AIMain>(); }
    void PlaceCar(int i, float x, float z) {
        Car(i)->GetComponent<talon::Rigidbody>()->setVelocity(talon::Vector3(0.0f));
        Car(i)->transform()->setPosition({x, 2, z});
        Frames(2);
    }
    void CarThroughGate(int car, int gate) {
        PlaceCar(car, 0, kGap * (gate + 1));
        PlaceCar(car, 40.0f + 10.0f * car, -80);
        Frames(55);  // a second apart: a new crossing
    }
    CheckWarn* RaceGate(int i) const { return root->transform()->Find("Mission/Gate" + std::to_string(i))->gameObject()->GetComponent<CheckWarn>(); }
    size_t Listed(int gate, int lap = 0) const { return RaceGate(gate)->AIPassCheckByTour[lap].listAiCar.size(); }

    RaceCheckpoint* race = nullptr;
};

TEST_F(RaceTest, TheLivePositionCountsCarsPastTheGateAndThoseStrictlyNearerToIt) {
    Start(3);
    MovePlayer(0, 2, 5);  // 15 from gate 0
    PlaceCar(0, 0, 10);   // 10 from it: ahead
    PlaceCar(1, 0, -10);  // 30: behind
    PlaceCar(2, 9, 32);   // exactly 15: not ahead
    EXPECT_FLOAT_EQ(Config::currentScore2, 2.0f);
    EXPECT_EQ(Write::ScoreLinesFor(Config::currentMISSION, false).a, "Position : 2nd");
    CarThroughGate(0, 0);
    CarThroughGate(1, 0);
    MovePlayer(0, 2, kGap);  // the player through gate 0: next is gate 1
    ASSERT_EQ(race->currentCheck.get(), RaceGate(1));
    MovePlayer(0, 2, 30);    // 10 from gate 1
    PlaceCar(0, 0, 35);      // past gate 0, 5 from gate 1: ahead
    PlaceCar(1, 0, 45);      // past gate 0, 5 from gate 1 on the other side: ahead
    PlaceCar(2, 0, 38);      // 2 from gate 1 but never through gate 0: behind
    EXPECT_FLOAT_EQ(Config::currentScore2, 3.0f);
    CarThroughGate(0, 1);
    MovePlayer(0, 2, 30);
    EXPECT_FLOAT_EQ(Config::currentScore2, 3.0f) << "one past the gate, one nearer";
}

TEST_F(RaceTest, TheFinishingPlaceAndItsStarsFollowTheOpponentsAlreadyHome) {
    struct Case {
        int finishedFirst;
        int stars;
        const char* place;
    } cases[] = {{0, 3, "1"}, {1, 2, "2"}, {2, 1, "3"}};
    for (const Case& c : cases) {
        SetUp();
        Start(3);
        for (int i = 0; i < c.finishedFirst; ++i) Car(i)->isGoal = true;
        for (int gate = 0; gate < 3; ++gate) MovePlayer(0, 2, kGap * (gate + 1));
        EXPECT_EQ(Config::Step, Config::stepWinMission) << c.finishedFirst;
        EXPECT_EQ(Config::winNbStar, c.stars) << c.finishedFirst;
        EXPECT_EQ(Config::winScore, c.place) << c.finishedFirst;
        TearDown();
    }
}

TEST_F(RaceTest, AllOpponentsHomeFirstLosesButARaceWithoutOpponentsIsNotLost) {
    Start(3);
    for (int i = 0; i < 3; ++i) Car(i)->isGoal = true;
    Frames(1);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(hud->failedExplication, "Your are the last");
    SetUp();
    Start(0);
    Frames(10);
    EXPECT_FALSE(Lost());
    for (int gate = 0; gate < 3; ++gate) MovePlayer(0, 2, kGap * (gate + 1));
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(RaceTest, GatesRecordEachCarOncePerLapAndTheFinishGateCountsItsLaps) {
    Start(1, 3);  // a car with three colliders on the AI car layer
    AIMain* car = Car(0);
    car->nbTour = -1;
    struct Pass {
        int gate;
        size_t gate0Lap0, gate2Lap0;
        int nbTour;
        bool isGoal;
    } passes[] = {{0, 0, 0, -1, false}, {2, 0, 0, 0, false}, {0, 1, 0, 0, false}, {0, 1, 0, 0, false},
                  {2, 1, 1, 1, true},   {0, 1, 1, 1, true}};
    for (const Pass& p : passes) {
        CarThroughGate(0, p.gate);
        EXPECT_EQ(Listed(0), p.gate0Lap0) << "gate " << p.gate << " lap " << p.nbTour;
        EXPECT_EQ(Listed(2), p.gate2Lap0) << "gate " << p.gate << " lap " << p.nbTour;
        EXPECT_EQ(car->nbTour, p.nbTour) << "gate " << p.gate;
        EXPECT_EQ(car->isGoal, p.isGoal) << "gate " << p.gate;
    }
}

}  // namespace
