// The herding mission: how near the truck must come for a wolf to threaten or run, the way
// out to the safe place, sheep that stop at every waypoint and walk after their first push,
// a run-over animal counted once and as out, the win a moment after the last is out and
// only while in play, and a bird that takes off without counting as a herded animal.
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "game/mission_types/animals/BirdExt.h"
#include "game/mission_types/animals/BirdExtOne.h"
#include "game/mission_types/animals/WolfOne.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

constexpr int kWolves = 8;  // type 19, opt1 1, star2 115

// Animal i at (x, 2, 0), its way out: a waypoint 30 m further in +x, then the safe place 60 m on.
Json Animal(int i, float x) {
    const std::string name = "Wolf" + std::to_string(i);
    return {{"name", name},
            {"position", {x, 2, 0}},
            {"rotation", {0, 90, 0}},
            {"components",
             {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, Box(0.8f, 1, 1.8f),
              {{"type", "Animation"}, {"clips", {{{"name", "idleLookAround"}}, {{"name", "idle1"}}, {{"name", "run"}}, {{"name", "walk"}}, {{"name", "standBite"}}, {{"name", "death"}}}}},
              {{"type", "WolfOne"}, {"firstCheck", "Paths/" + name + "-A"}, {"MAXSPEED", 0.3}, {"MAXTURN", 2.0}}}}};
}

Json Checks(int i, float x) {
    const std::string name = "Wolf" + std::to_string(i);
    return Json::array({{{"name", name + "-A"}, {"position", {x + 30, 2, 0}}, {"components", {{{"type", "WolfCheck"}, {"nextId", "Paths/" + name + "-B"}, {"minDistanceOK", 3.0}}}}},
                        {{"name", name + "-B"}, {"position", {x + 60, 2, 0}}, {"components", {{{"type", "WolfCheck"}, {"minDistanceOK", 3.0}}}}}});
}

Json Farm(const std::vector<float>& xs, bool bird = false) {
    Json animals = Json::array(), checks = Json::array();
    for (size_t i = 0; i < xs.size(); ++i) {
        animals.push_back(Animal(static_cast<int>(i), xs[i]));
        for (const Json& c : Checks(static_cast<int>(i), xs[i])) checks.push_back(c);
    }
    Json children = {{{"name", "Mission"}, {"components", {{{"type", "BirdExt"}}}}, {"children", animals}}, {{"name", "Paths"}, {"children", checks}}};
    if (bird) {
        children.push_back({{"name", "Sky"}, {"position", {0, 30, 300}}});
        children.push_back({{"name", "Bird"},
                            {"position", {0, 2, -100}},
                            {"components", {{{"type", "BirdExtOne"}, {"firstCHECK", "Sky"}, {"verylastCHECK", "Sky"}}}}});
    }
    return {{"name", "Farm"}, {"children", children}};
}

class HerdingTest : public CourseTest {
protected:
    WolfOne* Wolf(int i) const { return root->transform()->Find("Mission/Wolf" + std::to_string(i))->gameObject()->GetComponent<WolfOne>(); }
    BirdExt* Referee() const { return talon::GameObject::Find("Mission")->GetComponent<BirdExt>(); }
};

TEST_F(HerdingTest, ATruckNearerThanTenSendsAWolfRunningAndNearerThan25MakesItThreaten) {
    // The player's box waits at (0, 2, -50): wolves 9.9, 10 and 25 m from it, up +z.
    Json farm = Farm({});
    const float distances[] = {9.9f, 10.0f, 25.0f};
    for (int i = 0; i < 3; ++i) {
        Json a = Animal(i, 0.0f);
        a["position"] = {0.0f, 2.0f, -50.0f + distances[i]};
        if (i > 0) a["position"][0] = 0.001f * i;  // side by side along one line
        farm["children"][0]["children"].push_back(a);
        for (const Json& c : Checks(i, 200.0f * (i + 1))) farm["children"][1]["children"].push_back(c);
    }
    Play(kWolves, farm);
    Frames(1);
    EXPECT_EQ(Wolf(0)->stepAnim, WolfOne::kRunning);
    EXPECT_TRUE(Wolf(0)->isAlmostOut);
    EXPECT_EQ(Wolf(1)->stepAnim, WolfOne::kThreatening);
    EXPECT_EQ(Wolf(2)->stepAnim, WolfOne::kIdle);
    EXPECT_EQ(hud->msgTopLeft, "Find and frightens the 5 wolves : 0 / 5");
}

TEST_F(HerdingTest, OnePushSendsAWolfToTheSafePlaceAndTheWinComesAMomentAfterTheLast) {
    Play(kWolves, Farm({0.0f, 100.0f}));
    MovePlayer(-6.0f, 2.0f, 0.0f);
    MovePlayer(-200.0f, 2.0f, 0.0f);
    Frames(300);
    EXPECT_TRUE(Wolf(0)->isOut) << "one push, the whole way";
    EXPECT_NEAR(Wolf(0)->transform()->position().x, 60.0f, 4.0f);
    EXPECT_EQ(Referee()->nbWolfFind, 1);
    EXPECT_FALSE(Referee()->isFinished);

    // Running over the last one still completes the mission, with one hurt.
    MovePlayer(100.0f, 2.0f, 0.0f);
    EXPECT_TRUE(Wolf(1)->isOut);
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f);
    MovePlayer(100.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f) << "counted once";
    EXPECT_TRUE(Referee()->isFinished);
    EXPECT_EQ(Config::winNbStar, 2) << "in time but one hurt";
    Frames(170);  // 3.4 s
    EXPECT_NE(Config::Step, Config::stepWinMission);
    Frames(10);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(HerdingTest, NoWinWhenTheMissionIsNoLongerInPlayAtTheEnd) {
    Play(kWolves, Farm({0.0f}));
    MovePlayer(0.0f, 2.0f, 0.0f);  // run over: out at once
    ASSERT_TRUE(Referee()->isFinished);
    Config::Step = Config::stepPause;
    Frames(200);
    EXPECT_NE(Config::Step, Config::stepWinMission);
}

TEST_F(HerdingTest, SheepStopAtEveryWaypointRunOnTheFirstPushAndWalkAfter) {
    Play(kWolves, Farm({0.0f}));
    Config::currentMISSION.opt1 = 2.0f;
    MovePlayer(-6.0f, 2.0f, 0.0f);
    EXPECT_EQ(Wolf(0)->check, 1);
    EXPECT_FLOAT_EQ(Wolf(0)->MAXSPEED, 0.11f);
    MovePlayer(-200.0f, 2.0f, 0.0f);
    Frames(300);
    EXPECT_FALSE(Wolf(0)->isOut) << "stopped at the first waypoint";
    EXPECT_EQ(Wolf(0)->stepAnim, WolfOne::kIdle);
    EXPECT_FALSE(Wolf(0)->isAlmostOut) << "a target again";
    const talon::Vector3 at = Wolf(0)->transform()->position();
    MovePlayer(at.x - 6.0f, 2.0f, 0.0f);
    EXPECT_EQ(Wolf(0)->check, 2);
    EXPECT_FLOAT_EQ(Wolf(0)->MAXSPEED, 0.05f) << "walks after the first push";
}

TEST_F(HerdingTest, ABirdTakesOffWhenTheTruckComesNearButIsNoHerdedAnimal) {
    Play(kWolves, Farm({0.0f}, true));
    auto* bird = talon::GameObject::Find("Bird")->GetComponent<BirdExtOne>();
    MovePlayer(0.0f, 2.0f, -94.0f);
    EXPECT_EQ(bird->AnimStep, BirdExtOne::kFlying);
    EXPECT_TRUE(bird->isOut);
    EXPECT_EQ(Referee()->nbWolfFind, 0) << "the count is of wolves only";
    const float startY = bird->transform()->position().y;
    Frames(60);
    EXPECT_GT(bird->transform()->position().y, startY) << "rising";
    EXPECT_EQ(bird->IdleStep, BirdExtOne::kCruise);
}

}  // namespace
