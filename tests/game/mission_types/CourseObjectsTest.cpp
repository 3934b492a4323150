// The objects a course is made of: cones and grass that count every touch, obstacle-course
// stars taken once and rated at the end gate, crash zones that fail the run once, the
// blinking light's rhythm, the speed gauge and the beacon (the gates' record of AI cars by
// lap is tested with the race).
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission_types/checkpoint/Beacon.h"
#include "game/mission_types/checkpoint/ParcoursMain.h"
#include "game/mission_types/checkpoint/loseStunt.h"
#include "game/mission_types/checkpoint/valueProgress.h"

using course_test::Box;
using course_test::CourseTest;
using course_test::GateCourse;
using talon::Json;

namespace {

constexpr int kConesCourse = 13;  // cones
constexpr int kObstacles = 3;   // type 22, star3 2, star2 1

// A cone floating at (10, 2, 0): dynamic, so the kinematic player's box bumps it.
Json ConeAt(float x) {
    // The cone has a solid collider, not a trigger, so the hit arrives as a contact. Gravity is
    // off to keep it at the height of the player's box.
    return {{"name", "Cone"},
            {"position", {x, 2, 0}},
            {"components", {{{"type", "Rigidbody"}, {"useGravity", false}, {"mass", 4.0}}, Box(0.8f, 1, 0.8f, false),
                            {{"type", "ConeTouched"}}}}};
}

// Takes the course by value and returns the extended copy; the course must already have a
// "children" array.
Json WithObjects(Json course, const Json& objects) {
    for (const Json& o : objects) course["children"].push_back(o);
    return course;
}

TEST_F(CourseTest, EveryConeContactAndGrassEntryCountsOnlyInPlay) {
    Json grass = {{"name", "Grass"}, {"position", {-20, 2, 0}}, {"components", {Box(6, 4, 6), {{"type", "GrassTouched"}}}}};
    Play(kConesCourse, WithObjects(GateCourse(2), {ConeAt(10), grass}));
    auto* cone = root->transform()->Find("Cone")->gameObject();
    for (int touch = 0; touch < 3; ++touch) {
        // The last knock leaves the cone moving and displaced, so both velocity and position are
        // restored while the player is away. The player's box then spans x 9.5 to 11.5 and the
        // cone 9.6 to 10.4, which makes every round a sure hit.
        cone->GetComponent<talon::Rigidbody>()->setVelocity(talon::Vector3(0.0f));
        cone->transform()->setPosition({10, 2, 0});
        MovePlayer(10.5f, 2.0f, 0.0f);
        Away();
    }
    EXPECT_FLOAT_EQ(Config::currentScore, 3.0f) << "three knocks, three counts";
    EXPECT_TRUE(referee->isTouchCone);
    EXPECT_EQ(Write::ScoreLinesFor(Config::currentMISSION, false).b, "Touched Cone : YES");
    MovePlayer(-20.0f, 2.0f, 0.0f);
    Away();
    EXPECT_FLOAT_EQ(Config::currentScore, 4.0f) << "grass counts like a cone";
    // The step changes while the player is outside the grass, so the next move is a real new entry
    // and only the step can keep it from counting.
    Config::Step = Config::stepInGameButNotReady;
    MovePlayer(-20.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(Config::currentScore, 4.0f) << "not in play: not counted";
}

// The objects stand apart along x: stars at 10 and 20, the pit at 40, the end gate at 60. The
// player's box is 2 wide and is teleported, so a move touches its target without brushing the
// neighbours or sweeping through them.
Json ObstacleCourse() {
    auto star = [](const std::string& name, float x) {
        return Json{{"name", name}, {"position", {x, 2, 0}}, {"components", {Box(2, 2, 2), {{"type", "ParcoursStar"}}}}};
    };
    Json mission = {{"name", "Mission"}, {"components", {{{"type", "ParcoursMain"}}}}, {"children", {star("Star1", 10), star("Star2", 20)}}};
    Json zone = {{"name", "Pit"}, {"position", {40, 2, 0}}, {"components", {Box(4, 4, 4), {{"type", "loseStunt"}}}}};
    Json end = {{"name", "EndMission"}, {"position", {60, 2, 0}}, {"components", {Box(4, 4, 4), {{"type", "EndMission"}}}}};
    return {{"name", "Course"}, {"children", {mission, zone, end}}};
}

// With thresholds of 2 and 1, two stars rate 3, one rates 2 and none rates 1. The visit list {10,
// 10} enters the same star twice and must still score "1".
TEST_F(CourseTest, ObstacleCourseStarsAreTakenOnceAndRatedAtTheEndGate) {
    struct Case {
        const char* name;
        std::vector<float> starsVisited;
        int stars;
        const char* score;
    } cases[] = {{"both stars", {10, 20}, 3, "2"}, {"one star, visited twice", {10, 10}, 2, "1"}, {"no star", {}, 1, "0"}};
    for (const Case& c : cases) {
        // The fixture is set up by googletest once per test, not per case. Calling it again gives
        // each case a new world and a new `hud`; otherwise stars, score and step would carry over.
        SetUp();
        Play(kObstacles, ObstacleCourse());
        EXPECT_EQ(hud->msgTopLeft, "Go to the parking space") << c.name;
        for (float x : c.starsVisited) {
            MovePlayer(x, 2.0f, 0.0f);
            Away();
        }
        MovePlayer(60.0f, 2.0f, 0.0f);
        // Fifty frames of 0.02 s make one second.
        Frames(50);  // the end gate's wait
        EXPECT_EQ(Config::Step, Config::stepWinMission) << c.name << ": the course is won whatever was collected";
        EXPECT_EQ(Config::winNbStar, c.stars) << c.name;
        EXPECT_EQ(Config::winScore, c.score) << c.name;
    }
}

TEST_F(CourseTest, ACrashZoneFailsTheRunOnceEvenOutOfPlay) {
    Play(kObstacles, ObstacleCourse());
    // The step is one in which cones and grass do not count, yet the crash must still fail the
    // run.
    Config::Step = Config::stepInGameButNotReady;
    MovePlayer(40.0f, 2.0f, 0.0f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(hud->failedExplication, "You crashed");
    // Putting the step back by hand makes a second firing visible: if the zone acted again, the
    // step would turn to failed once more.
    Config::Step = Config::stepInGame;
    Away();
    MovePlayer(40.0f, 2.0f, 0.0f);
    EXPECT_EQ(Config::Step, Config::stepInGame) << "once per zone";
}

// The player reaches the pit after the run is decided, so the zone must leave both the step and
// the failure text untouched.
TEST_F(CourseTest, ACrashZoneAfterTheWinLeavesTheWinAlone) {
    Play(kObstacles, ObstacleCourse());
    MovePlayer(60.0f, 2.0f, 0.0f);
    Frames(50);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    MovePlayer(40.0f, 2.0f, 0.0f);  // the truck rolls on into a pit behind the parking space
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_FALSE(hud->hasFailedExplication);
}

// The samples fall 0.1 s to either side of the changes: 45 frames reach 0.9 s, 55 reach 1.1 s,
// just past the end of the colour at 1.0 s, and 85 reach 1.7 s, just past the end of the white at
// 1.6 s.
TEST_F(CourseTest, TheEndLightBlinksOneSecondInColourAndSixTenthsInWhite) {
    Play(kConesCourse, GateCourse(1));
    Clignote* light = EndLight();
    light->setWarning(true);
    EXPECT_TRUE(light->trigger) << "warning colour first";
    Frames(45);  // 0.9 s
    EXPECT_TRUE(light->trigger);
    Frames(10);  // 1.1 s
    EXPECT_FALSE(light->trigger);
    Frames(30);  // 1.7 s
    EXPECT_TRUE(light->trigger);
    light->setWarning(false);
    Frames(100);
    EXPECT_TRUE(light->trigger) << "stopped: the phase stays where it was";
}

// Within a frame the bar is drawn from the stored value before the new request replaces it. After
// the first frame the value is therefore 1, clamped from 1.7, while the bar still has width 0; the
// second frame brings the bar to 1.
TEST_F(CourseTest, TheGaugeShowsLastFramesRequestClampedAndMovesItsBar) {
    Play(kConesCourse, GateCourse(1));
    talon::GameObject* gauge = talon::GameObject::Create("Gauge");
    talon::GameObject* bar = talon::GameObject::Create("Bar", gauge->transform());
    auto* v = gauge->AddComponent<valueProgress>();
    v->bar = bar->transform();
    v->coeficientPos = -0.5f;
    v->maxo = 0.5f;
    v->speed = 1.7f;
    Frames(1);
    EXPECT_FLOAT_EQ(v->value, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.0f) << "the bar shows the value from before this frame";
    Frames(1);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().x, 0.0f);
}

TEST_F(CourseTest, BeaconRingsFallAndWrapToTheTop) {
    Play(kConesCourse, GateCourse(1));
    talon::GameObject* go = talon::GameObject::Create("BeaconHolder");
    // The holder stays inactive until its limits, speed and ring are in place, so the beacon does
    // not start running half configured.
    go->SetActive(false);
    auto* beacon = go->AddComponent<Beacon>();
    beacon->minY = 0.0f;
    beacon->maxY = 10.0f;
    beacon->Speed = 50.0f;
    talon::GameObject* ring = talon::GameObject::Create("Ring", go->transform());
    ring->AddComponent<BeaconRing>();
    ring->transform()->setPosition({3, 0.5f, 4});
    go->SetActive(true);
    // A speed of 50 over 0.02 s moves the ring from 0.5 to -0.5; adding the span of 10 gives 9.5.
    // The overshoot is kept: a ring simply set to the top would stand at 10.
    Frames(1);  // 1 unit down: below the floor, back up by the span
    EXPECT_NEAR(ring->transform()->position().y, 9.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ring->transform()->position().x, 3.0f);
}

}  // namespace
