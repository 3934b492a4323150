// A tow on a small course: the truck held in the hitching zone for `waitToRope`, the towed
// car hitched behind this vehicle's bumper with the wider view, the base's gate open only
// then and rating the stars exactly, and the rope car leaving with its referee.
#include <gtest/gtest.h>

#include "../CourseFixture.h"
#include "engine/core/Time.h"
#include "game/mission_types/work/TowingMission.h"
#include "game/mission_types/work/towingStar.h"
#include "game/vehicle/CameraMove.h"
#include "game/vehicle/CarControl.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

// Plays a whole tow on a straight course along z: the zone at 20, the stars at 40 and 60 and the
// base's gate at 100. TowCourse builds it, the fixture adds the vehicle control and camera that
// the referee acts on, and the small helpers move the player from place to place. The order is
// fixed: the gate, the rope car and the second beacon start inactive, and the hitch has to happen
// before the gate can finish the mission.
constexpr int kTowing = 1;  // star3 2, star2 1
constexpr float kWait = 2.0f;

Json TowCourse() {
    // The referee's objects are given by name or path, so a renamed object below has to be renamed
    // here too. The posZ entries are read by vehicle number.
    Json referee = {{"type", "TowingMission"}, {"beacon1", "Beacon1"}, {"beacon2", "Beacon2"}, {"crashedCar", "BrokenCar"},
                    {"RopeCar", "ROPECAR"}, {"posRope", "Mission/PosRope"}, {"zone", "Zone"}, {"EndMission", "EndMission"},
                    {"waitToRope", kWait}, {"posZ", {-3.0, -3.05, -2.45}}};
    auto star = [](const std::string& name, float z) {
        return Json{{"name", name}, {"position", {0, 2, z}}, {"components", {Box(2, 2, 2), {{"type", "towingStar"}}}}};
    };
    // PosRope supplies x and y of the hitched car. Its z of 7 is far from every posZ entry, so it
    // would show at once if it were used in place of the table.
    Json mission = {{"name", "Mission"},
                    {"components", {referee}},
                    {"children", {{{"name", "PosRope"}, {"position", {0.1, 0.05, 7}}}, star("Star1", 40), star("Star2", 60)}}};
    Json zone = {{"name", "Zone"}, {"position", {0, 2, 20}}, {"components", {Box(6, 4, 7), {{"type", "towingRope"}}}}};
    Json gate = {{"name", "EndMission"}, {"active", false}, {"position", {0, 2, 100}},
                 {"components", {Box(12, 4, 3), {{"type", "EndMissionTow"}}}}};
    Json ropeCar = {{"name", "ROPECAR"}, {"active", false}, {"children", {{{"name", "TowedCar"}, {"position", {0, 0, -5}}}}}};
    return {{"name", "Course"},
            {"children", {mission, zone, gate, ropeCar, {{"name", "BrokenCar"}}, {{"name", "Beacon1"}}, {{"name", "Beacon2"}, {"active", false}}}}};
}

class Towing : public CourseTest {
protected:
    // Both components must exist before the zone is entered, since the tests read the hold from
    // the one and the wider view from the other.
    void SetUp() override {
        CourseTest::SetUp();
        control = player->AddComponent<CarControl>();
        talon::GameObject::Find("Main Camera")->AddComponent<CameraMove>();
    }
    TowingMission* Referee() const { return talon::GameObject::Find("Mission")->GetComponent<TowingMission>(); }
    // The lookup has to return inactive objects as well: the tests read activeSelf from the zone
    // and the broken car after they were switched off.
    talon::GameObject* Named(const char* name) const { return talon::GameObject::Find(name); }
    void IntoTheZone() { MovePlayer(0.0f, 2.0f, 20.0f); }
    void Hitch() {
        IntoTheZone();
        // 2 s at 0.02 s is 100 frames, and five more carry the wait safely past its end.
        Frames(static_cast<int>(kWait / 0.02f) + 5);
    }
    void ThroughTheGate() { MovePlayer(0.0f, 2.0f, 100.0f); }
    CarControl* control = nullptr;
};

TEST_F(Towing, TheTruckIsHeldInTheZoneUntilTheRopeIsOn) {
    Config::CAR = 1;
    Play(kTowing, TowCourse());
    EXPECT_EQ(hud->msgTopLeft, "Go to the broken car");
    IntoTheZone();
    EXPECT_TRUE(Referee()->insideZone);
    EXPECT_FALSE(Named("Zone")->activeSelf());
    EXPECT_FALSE(Named("Beacon1")->activeSelf());
    EXPECT_TRUE(Named("Beacon2")->activeSelf());
    // Times count from entering the zone, and the loop runs only the difference to the previous
    // moment: 0, 50, 45 and then 10 frames. The last two lie 0.1 s either side of the 2 s wait, so
    // a hold that ends early or late is caught.
    struct Moment {
        float seconds;
        bool held;
    } moments[] = {{0.0f, true}, {0.5f * kWait, true}, {kWait - 0.1f, true}, {kWait + 0.1f, false}};
    float waited = 0.0f;
    for (const Moment& m : moments) {
        // Adding 0.5 before the cast rounds to the nearest frame; plain truncation could lose one
        // when the float quotient falls just short.
        Frames(static_cast<int>((m.seconds - waited) / 0.02f + 0.5f));
        waited = m.seconds;
        EXPECT_EQ(control->cantControl, m.held) << m.seconds << " s in the zone";
        EXPECT_FLOAT_EQ(control->handbrakeInput, m.held ? 1.0f : 0.0f) << m.seconds << " s in the zone";
        EXPECT_EQ(Referee()->towing(), !m.held) << m.seconds << " s in the zone";
    }
    EXPECT_EQ(hud->msgTopLeft, "Go to the base");
    EXPECT_FALSE(Named("BrokenCar")->activeSelf());
    EXPECT_TRUE(Named("EndMission")->activeSelf()) << "the base's gate opens with the tow";
    auto* camera = Named("Main Camera")->GetComponent<CameraMove>();
    EXPECT_FLOAT_EQ(camera->distance, TowingMission::towCameraDistance);
    // The current distance is checked within 0.1 s of the hitch, so the view has to take the new
    // distance at once and not ease towards it.
    EXPECT_FLOAT_EQ(camera->currentDistance, TowingMission::towCameraDistance);
    EXPECT_FLOAT_EQ(camera->AngleDefault, Referee()->towCameraAngle) << "the view looks over the towed car";
}

TEST_F(Towing, TheTowedCarHangsBehindTheBumperOfTheVehicleDriven) {
    // The table is {-3.0, -3.05, -2.45}. Cars 0, 1 and 2 read their own entries, while car 6 is
    // past the end and gets -2.45.
    struct Case {
        int car;
        float z;
    } cases[] = {{1, -3.05f}, {2, -2.45f}, {6, -2.45f} /* past the table: its last entry */, {0, -3.0f}};
    for (const Case& c : cases) {
        SetUp();
        Config::CAR = c.car;
        Play(kTowing, TowCourse());
        Hitch();
        talon::GameObject* car = Named(TowingMission::ropeCarName);
        ASSERT_NE(car, nullptr) << c.car;
        EXPECT_EQ(car->transform()->parent(), player->transform()) << c.car;
        // The position is local to the truck, so it does not depend on where in the zone the truck
        // stopped.
        EXPECT_EQ(car->transform()->localPosition(), talon::Vector3(0.1f, 0.05f, c.z)) << "car " << c.car;
    }
}

TEST_F(Towing, TheBaseRatesTheStarsExactlyOnceAndOnlyInPlay) {
    // The rating is one more than the stars collected: two give 3, one gives 2, none gives 1. The
    // case that visits z = 40 twice shows that a star counts once.
    struct Case {
        const char* name;
        std::vector<float> starsVisited;
        int stars;
        const char* score;
    } cases[] = {{"both stars", {40, 60}, 3, "2"}, {"one star, twice", {40, 40}, 2, "1"}, {"no star", {}, 1, "0"}};
    for (const Case& c : cases) {
        SetUp();
        Config::CAR = 1;
        Play(kTowing, TowCourse());
        ThroughTheGate();
        EXPECT_NE(Config::Step, Config::stepWinMission) << c.name << ": the gate is closed before the tow";
        Hitch();
        for (float z : c.starsVisited) {
            MovePlayer(0.0f, 2.0f, z);
            Away();
        }
        EXPECT_FLOAT_EQ(Config::currentScore, static_cast<float>(c.stars - 1)) << c.name;
        // Passing the open gate outside play must leave the mission unfinished.
        Config::Step = Config::stepInGameButNotReady;
        ThroughTheGate();
        EXPECT_FALSE(Referee()->finished) << c.name << ": not in play";
        // The truck has to leave the gate first, so that the next pass is a new entry made in
        // play.
        Away();
        Config::Step = Config::stepInGame;
        ThroughTheGate();
        EXPECT_EQ(Config::Step, Config::stepWinMission) << c.name;
        EXPECT_EQ(Config::winNbStar, c.stars) << c.name;
        EXPECT_EQ(Config::winScore, c.score) << c.name;
        EXPECT_TRUE(Referee()->finished);
        EXPECT_TRUE(Referee()->towing()) << "the towed car stays on the rope after the win";
    }
}

// The hitched car is a child of the player, not of the course, so destroying the course does not
// remove it by itself; the referee has to take it along. The player's empty child list also rules
// out a leftover under another name.
TEST_F(Towing, TheRopeCarGoesWithItsReferee) {
    Config::CAR = 1;
    Play(kTowing, TowCourse());
    Hitch();
    ASSERT_NE(Named(TowingMission::ropeCarName), nullptr);
    talon::Destroy(root);  // an abort, a retry or a continue removes the mission resource
    Frames(1);
    EXPECT_EQ(Named(TowingMission::ropeCarName), nullptr) << "nothing is left hanging on the truck";
    EXPECT_TRUE(player->transform()->children().empty());
}

}  // namespace
