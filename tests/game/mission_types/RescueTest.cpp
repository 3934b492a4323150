// The rescue missions: the hiker rescue's exact-count rating, the truck held from the pick-up
// zone until she is aboard, her wave cycle and her death before she walks, the rain on for
// the mission and off after it; the accident run's arrival and rating at their thresholds
// and the frame in which the time runs out.
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "engine/core/Time.h"
#include "game/mission_types/rescue/ManBrain.h"
#include "game/mission_types/rescue/RescueHicker.h"
#include "game/mission_types/rescue/RescueMain.h"
#include "game/mission_types/rescue/RescueRules.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/CarPhysics.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

constexpr int kHikerRescue = 12;  // type 33, star3 2, star2 1

TEST(RescueRulesTest, ExactStarCountsArrivalAndTimeLeft) {
    // The count must match exactly: 2 taken gives three stars and 1 gives two, while 3 falls
    // through to one star just as 0 does.
    struct Stars {
        float taken;
        int expected;
    } stars[] = {{2, 3}, {1, 2}, {0, 1}, {3, 1}};
    for (const Stars& s : stars) EXPECT_EQ(RescueRules::HikerStars(s.taken, 2, 1), s.expected) << s.taken;

    // Both limits are strict and both must hold: under 30 m and under 10 in speed. Standing still
    // at exactly 30 m is not an arrival.
    struct Arrival {
        float distance, speed;
        bool arrived;
    } arrivals[] = {{29, 9, true}, {31, 9, false}, {29, 10, false}, {30, 0, false}};
    for (const Arrival& a : arrivals)
        EXPECT_EQ(RescueRules::ArrivedAtAccident(a.distance, a.speed), a.arrived) << a.distance << " m at " << a.speed;

    // The time left must be above a limit to earn its rating, so exactly 20 s gives two stars and
    // exactly 10 s gives one.
    EXPECT_EQ(RescueRules::AccidentStars(20.0f, 20, 10), 2) << "20.0 s left is not more than 20";
    EXPECT_EQ(RescueRules::AccidentStars(20.1f, 20, 10), 3);
    EXPECT_EQ(RescueRules::AccidentStars(10.0f, 20, 10), 1);
}

// The hiker at (0, 0, 30) with her zone round her and the base gate at z = 100 (off until
// she is picked up); a sky with its two looks; the boarding point is a separate trigger.
Json HikerRescue() {
    Json hiker = {{"name", "Hiker"},
                  {"position", {0, 0, 30}},
                  {"components",
                   {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, Box(1, 2, 1),
                    {{"type", "Animation"}, {"clips", {{{"name", "idle3"}}, {{"name", "waving"}}, {{"name", "walking"}}, {{"name", "climbing"}}, {{"name", "death"}}}}},
                    {{"type", "ManBrain"}, {"MAXSPEED", 0.8}, {"MAXTURN", 240.0}}}},
                  {"children", {{{"name", "Model"}}}}};
    // Builds one named box whose component points back to the object "Mission", so the zone, the
    // boarding point, the stars and the base report to the same referee.
    auto trigger = [](const char* name, Json at, const char* type, Json size) {
        return Json{{"name", name}, {"position", at}, {"components", {Box(size[0], size[1], size[2]), {{"type", type}, {"myMission", "Mission"}}}}};
    };
    Json base = trigger("Base", {0, 2, 100}, "EndMissionNew", {10, 4, 4});
    // The base starts switched off, so driving there early cannot win; the pick-up has to turn it
    // on.
    base["active"] = false;
    Json referee = {{"type", "RescueHicker"}, {"man", "Hiker"}, {"zone", "Zone"}, {"EndMission", "Base"}};
    return {{"name", "Rescue"},
            {"children",
             {{{"name", "Mission"}, {"components", {referee}}}, hiker, trigger("Zone", {0, 2, 20}, "closeZone", {20, 4, 4}),
              trigger("Boarding", {50, 2, 0}, "goInCar", {4, 4, 4}), trigger("Star1", {-30, 2, 0}, "rescueStar", {4, 4, 4}),
              trigger("Star2", {-60, 2, 0}, "rescueStar", {4, 4, 4}), base}}};
}

class RescueTest : public CourseTest {
protected:
    // The base set-up must run first, because it provides the player that receives the CarControl
    // whose handbrake and lock are checked.
    void SetUp() override {
        CourseTest::SetUp();
        player->AddComponent<CarControl>();
        // SkyRain starts inactive, so rain seen later can only come from the mission. The sky is
        // built outside the mission's tree and awakened before it, so it is there when the mission
        // starts and survives its removal.
        const Json sky = {{"name", "SkyBox"},
                          {"components", {{{"type", "fixWeather"}}}},
                          {"children", {{{"name", "SkyNorm"}}, {{"name", "SkyRain"}, {"active", false}}}}};
        talon::Engine::Get().scene().Awaken(talon::SceneLoader::BuildPrefab(sky, nullptr, "sky"));
    }
    RescueHicker* Referee() const { return talon::GameObject::Find("Mission")->GetComponent<RescueHicker>(); }
    ManBrain* Hiker() const { return root->transform()->Find("Hiker")->gameObject()->GetComponent<ManBrain>(); }
    CarControl* Car() const { return player->GetComponent<CarControl>(); }
    bool Raining() const { return talon::GameObject::Find("SkyBox")->transform()->Find("SkyRain")->gameObject()->activeSelf(); }
};

TEST_F(RescueTest, TheTruckIsHeldFromTheZoneUntilSheIsAboardAndTheBaseRatesTheStarsTaken) {
    Play(kHikerRescue, HikerRescue());
    EXPECT_TRUE(Raining());
    // Star2 is never visited, so the count stays at 1 and the exact match gives two stars at the
    // base.
    MovePlayer(-30, 2, 0);
    MovePlayer(-30, 2, 0);
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f) << "a star counts once";
    MovePlayer(0, 2, 100);
    EXPECT_NE(Config::Step, Config::stepWinMission) << "the base is shut until she is picked up";

    // The zone's centre lies 10 m short of the hiker, so the truck starts the pick-up without
    // running her over.
    MovePlayer(0, 2, 20);
    EXPECT_EQ(Hiker()->stepAnim, ManBrain::kWalking);
    EXPECT_FLOAT_EQ(Car()->handbrakeInput, 1.0f);
    EXPECT_TRUE(Car()->cantControl);
    EXPECT_TRUE(talon::GameObject::Find("Base")->activeSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(Car()->handbrakeInput, 1.0f) << "still held while she comes";

    // The boarding trigger stands 50 m to the side, so she comes aboard only when the test puts
    // the truck there. The hold must last until then, however long she walks.
    MovePlayer(50, 2, 0);  // the boarding point
    EXPECT_FLOAT_EQ(Car()->handbrakeInput, 0.0f);
    EXPECT_FALSE(Car()->cantControl);
    EXPECT_FALSE(Hiker()->gameObject()->activeSelf());
    EXPECT_EQ(hud->msgTopLeft, "go to the base");

    MovePlayer(0, 2, 100);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 2) << "one star of two";
    EXPECT_EQ(Config::winScore, "1");
    EXPECT_TRUE(Referee()->finished);

    // The sky is not under this root, so it is still there to be checked. One frame is run to let
    // the removal take effect before the rain is read.
    talon::Destroy(root);
    Frames(1);
    EXPECT_FALSE(Raining()) << "fair again once the mission is gone";
}

TEST_F(RescueTest, SheWavesTwoSecondsInThenEveryThreeToFiveAndFallsWhenRunOverBeforeWalking) {
    Play(kHikerRescue, HikerRescue());
    ManBrain* hiker = Hiker();
    // Returns the simulated seconds until the step is reached. The cap of 1000 frames, 20 s, makes
    // a step that never comes fail the time check instead of hanging the test.
    auto runUntilStep = [&](int step) {
        const double from = talon::Time::time;
        for (int i = 0; i < 1000 && hiker->stepAnim != step; ++i) Frames(1);
        return talon::Time::time - from;
    };
    // The margin of 0.05 s is two and a half frames, since a step can only be noticed at the end
    // of a frame.
    EXPECT_NEAR(runUntilStep(ManBrain::kWaving), 2.0, 0.05) << "first wave 2 s after creation";
    EXPECT_NEAR(runUntilStep(ManBrain::kIdle), 2.5, 0.05) << "a wave lasts 2.5 s";
    // The pause between waves may vary, so six of them are measured against the 3 to 5 s range.
    // Waiting for idle at the end of each round makes the next measurement start when the pause
    // does.
    for (int cycle = 0; cycle < 6; ++cycle) {
        const double idle = runUntilStep(ManBrain::kWaving);
        EXPECT_GE(idle, 2.95);
        EXPECT_LE(idle, 5.05);
        runUntilStep(ManBrain::kIdle);
    }
    // The truck is set down right on her without stopping in the zone first, so she is hit while
    // still waiting.
    MovePlayer(0, 1, 30);
    EXPECT_EQ(hiker->stepAnim, ManBrain::kDead);
    EXPECT_NE(Config::Step, Config::stepFinFailed) << "no failure: she just cannot be picked up";
}

// The accident run: the beacon 100 m up +z, a car whose speed the test sets.
class AccidentTest : public CourseTest {
protected:
    // The fields the run depends on are overwritten before the scene is built, so the result does
    // not hang on what the mission table holds for entry 0.
    void Start(float secondsLeft) {
        Config::currentMISSION = Config::AllMissions[0];
        Config::currentMISSION.Type = Config::typeRescue;
        Config::currentMISSION.opt1 = secondsLeft;
        Config::currentMISSION.star3 = 20;
        Config::currentMISSION.star2 = 10;
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
        const Json run = {{"name", "Run"},
                          {"children",
                           {{{"name", "Car"}, {"components", {{{"type", "CarPhysics"}}}}},
                            {{"name", "Accident"}, {"position", {0, 0, 100}}},
                            {{"name", "Mission"}, {"components", {{{"type", "RescueMain"}, {"Beacon", "Accident"}, {"myPlayer", "Car"}}}}}}}};
        root = talon::SceneLoader::BuildPrefab(run, nullptr, "accident");
        talon::Engine::Get().scene().Awaken(root);
        car = root->transform()->Find("Car")->gameObject()->GetComponent<CarPhysics>();
        Frames(1);
    }
    // The speed is written straight into the car, then one frame lets the referee judge it. With
    // the beacon at z = 100, the distance left is 100 - z.
    void CarAt(float z, float speed) {
        car->transform()->setPosition({0, 0, z});
        car->Speed = speed;
        Frames(1);
    }
    CarPhysics* car = nullptr;
};

TEST_F(AccidentTest, StoppingNearTheAccidentWinsRatedByTheTimeLeft) {
    Start(40.0f);
    CarAt(69.0f, 9.0f);
    EXPECT_NE(Config::Step, Config::stepWinMission) << "31 m away";
    // 31 / 1.8 is 17.2, which rounds to 17.
    EXPECT_EQ(Config::currentScore, 17.0f) << "31 m shown as 31 / 1.8 rounded";
    CarAt(71.0f, 10.0f);
    EXPECT_NE(Config::Step, Config::stepWinMission) << "too fast";
    // 29 m at speed 9 meets both limits. Only a few frames have passed, so nearly all of the 40 s
    // is left, well above the 20 needed for three stars.
    CarAt(71.0f, 9.0f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(AccidentTest, TheFrameTheTimeRunsOutFailsEvenCloseAndSlow) {
    // 0.01 s is less than a single frame. At z = 95 the stopped car is 5 m from the beacon and
    // meets both arrival limits, yet the loss stands.
    Start(0.01f);
    CarAt(95.0f, 0.0f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(hud->failedExplication, "It is too late...");
    EXPECT_EQ(Config::winScore, "0.0");
}

}  // namespace
