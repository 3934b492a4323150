// A cargo run on a small course: the load goes into the bed of the vehicle being driven and
// rides loose from the first frame, a barrel that meets the ground (layer 9) is lost once,
// the destination rates the barrels still carried, the last one lost fails the run, and a
// load never outlives its referee or starts without a bed under it.
#include <gtest/gtest.h>

#include "../CourseFixture.h"
#include "game/mission_types/work/CargoMission.h"
#include "game/mission_types/work/throwBarrel.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

// The course carries three barrels, so three stars need all of them, two stars allow one loss, and
// a single barrel left still earns one.
constexpr int kCargo = 5;  // star3 3, star2 2
// Shared by the course and the drops, so a barrel aimed at the ground cannot miss it if the slab
// is moved. It lies 40 m off the line the truck takes to the gate.
const talon::Vector3 kGroundAt(40.0f, 0.0f, 0.0f);

// The barrels stand in a row at x = -0.45, 0 and 0.45. Gravity is off so that none falls by itself
// and only a drop made by the test can lose one. The second box is slightly larger than the first,
// so it meets a surface sooner.
Json Barrel(int i) {
    return {{"name", "Barrel" + std::to_string(i)},
            {"position", {0.45f * (i - 1), 0.3f, 0}},
            {"components",
             {{{"type", "Rigidbody"}, {"useGravity", false}, {"mass", 55.0}}, Box(0.35f, 0.5f, 0.35f, false), Box(0.4f, 0.56f, 0.4f),
              {{"type", "throwBarrel"}}}}};
}

Json CargoCourse() {
    // The table is indexed from 0 by the car number: car 1 takes the second entry, and car 5,
    // beyond the end, takes the third.
    Json referee = {{"type", "CargoMission"}, {"cargo", "Cargo"}, {"posCargo", {{0, 0.6, -1}, {0, 0.62, -1.05}, {0, 0.5, -0.9}}}};
    Json load = {{"name", "Cargo"}, {"active", false}, {"children", {Barrel(0), Barrel(1), Barrel(2)}}};
    Json ground = {{"name", "Ground"}, {"layer", 9}, {"position", {kGroundAt.x, kGroundAt.y, kGroundAt.z}},
                   {"components", {Box(10, 1, 10, false)}}};
    // The same slab as the ground on another layer, so the layer alone decides whether a barrel is
    // lost.
    Json other = {{"name", "Fence"}, {"layer", 0}, {"position", {-40, 0, 0}}, {"components", {Box(10, 1, 10, false)}}};
    Json gate = {{"name", "EndMission"}, {"position", {0, 2, 100}}, {"components", {Box(6, 4, 2), {{"type", "EndMissionCargo"}}}}};
    return {{"name", "Course"}, {"children", {{{"name", "Mission"}, {"components", {referee}}}, load, ground, other, gate}}};
}

class Cargo : public CourseTest {
protected:
    CargoMission* Referee() const { return talon::GameObject::Find("Mission")->GetComponent<CargoMission>(); }
    // Gives null once the barrel has been removed, which the tests use as proof of its removal.
    talon::GameObject* BarrelNamed(int i) const { return talon::GameObject::Find("Barrel" + std::to_string(i)); }
    // The barrel dropped onto a surface at x.
    void Drop(int i, float x) {
        // The assertion leaves only this helper, not the calling test, and keeps a missing barrel
        // from being dereferenced. With gravity off the barrel has to be placed in contact, and
        // two frames let that contact be handled.
        talon::GameObject* barrel = BarrelNamed(i);
        ASSERT_NE(barrel, nullptr) << "barrel " << i;
        barrel->transform()->setPosition({x, 0.6f, 0.0f});
        Frames(2);
    }
    void Deliver() { MovePlayer(0.0f, 2.0f, 100.0f); }
};

TEST_F(Cargo, TheLoadRidesInTheBedOfTheVehicleBeingDriven) {
    struct Case {
        int car;
        talon::Vector3 bed;
    } cases[] = {{1, {0, 0.62f, -1.05f}}, {5, {0, 0.5f, -0.9f}} /* past the table: its last entry */};
    for (const Case& c : cases) {
        SetUp();
        Config::CAR = c.car;
        Play(kCargo, CargoCourse());
        EXPECT_EQ(Referee()->positionCago, c.bed) << "car " << c.car;
        talon::GameObject* load = talon::GameObject::Find("Cargo");
        ASSERT_NE(load, nullptr);
        EXPECT_TRUE(load->activeSelf());
        EXPECT_EQ(load->transform()->parent(), nullptr) << "loose from the first frame";
        // The load has no parent any more, so its world position is converted back into the
        // truck's space to compare it with the bed.
        const talon::Vector3 inTruck = player->transform()->InverseTransformPoint(load->transform()->position());
        EXPECT_NEAR(glm::length(inTruck - c.bed), 0.0f, 1e-3f) << "car " << c.car << ": where the bed is";
        EXPECT_NEAR(load->transform()->lossyScale().x, CargoMission::cargoScale, 1e-4f);
        EXPECT_FLOAT_EQ(Config::currentScore, 3.0f);
        EXPECT_EQ(hud->msgTopLeft, "Deliver cargo");
    }
}

TEST_F(Cargo, BarrelsLostOnTheGroundSetTheRating) {
    struct Case {
        const char* name;
        int lost, stars;
        const char* score;
    } cases[] = {{"all carried", 0, 3, "3"}, {"one lost", 1, 2, "2"}, {"two lost", 2, 1, "1"}};
    for (const Case& c : cases) {
        SetUp();
        Config::CAR = 1;
        Play(kCargo, CargoCourse());
        // At most barrels 0 and 1 are lost here, so barrel 2 is still there for the drop on the
        // fence.
        for (int i = 0; i < c.lost; ++i) Drop(i, kGroundAt.x);
        EXPECT_FLOAT_EQ(Config::currentScore, 3.0f - c.lost) << c.name;
        Drop(2, -40.0f);  // not the ground: still carried, wherever it lies
        Deliver();
        EXPECT_EQ(Config::Step, Config::stepWinMission) << c.name;
        EXPECT_EQ(Config::winNbStar, c.stars) << c.name;
        EXPECT_EQ(Config::winScore, c.score) << c.name;
        Frames(1);
        EXPECT_EQ(talon::GameObject::Find("Cargo"), nullptr) << c.name << ": the load goes with the win";
        // The win has changed the step, so it is put back in play; otherwise the step alone could
        // explain why the score stays the same.
        Config::Step = Config::stepInGame;
        Deliver();
        EXPECT_EQ(Config::winScore, c.score) << c.name << ": the gate again changes nothing";
    }
}

TEST_F(Cargo, ABarrelCountsOnceAndTheLastOneFailsAtOnce) {
    Config::CAR = 1;
    Play(kCargo, CargoCourse());
    talon::GameObject* first = BarrelNamed(0);
    Drop(0, kGroundAt.x);
    Frames(1);
    EXPECT_EQ(BarrelNamed(0), nullptr) << "a lost barrel is removed";
    // Only the pointer's value is compared. The barrel is gone by now, so it must not be
    // dereferenced.
    EXPECT_NE(first, nullptr);
    Drop(1, kGroundAt.x);
    EXPECT_FALSE(Lost());
    Drop(2, kGroundAt.x);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(hud->hasFailedExplication);
    EXPECT_EQ(hud->failedExplication, "You lost all cargo");
    EXPECT_TRUE(Referee()->losed);
    EXPECT_FLOAT_EQ(Config::currentScore, 0.0f);
    Frames(1);
    EXPECT_EQ(talon::GameObject::Find("Cargo"), nullptr) << "the load is removed with the loss";
}

TEST_F(Cargo, TheGateOnlyCountsInPlay) {
    Config::CAR = 1;
    Play(kCargo, CargoCourse());
    Config::Step = Config::stepInGameButNotReady;
    Deliver();
    EXPECT_FALSE(Referee()->finished);
    // The truck leaves the gate before the second delivery, so that the arrival in play is a new
    // entry.
    Away();
    Config::Step = Config::stepInGame;
    Deliver();
    EXPECT_TRUE(Referee()->finished);
}

TEST_F(Cargo, WithoutAPickupTheRunIsRefusedAndNoLoadIsPlaced) {
    // Car 2 does not count as a pickup, unlike cars 1 and 5, so the run is lost as soon as it
    // starts.
    Config::CAR = 2;
    Play(kCargo, CargoCourse());
    EXPECT_TRUE(Lost());
    EXPECT_EQ(hud->failedExplication, ManageMission::needPickupMessage);
    Frames(1);
    EXPECT_EQ(talon::GameObject::Find("Cargo"), nullptr);
}

TEST_F(Cargo, TheReleasedLoadGoesWithItsReferee) {
    Config::CAR = 1;
    Play(kCargo, CargoCourse());
    talon::GameObject* load = talon::GameObject::Find("Cargo");
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(load->transform()->parent(), nullptr);
    // The load is no longer a child of this root, so destroying the tree does not reach it; the
    // referee has to take it along. The score stays at 3 because barrels removed this way are not
    // counted as lost.
    talon::Destroy(root);  // an abort or a retry removes the mission resource
    Frames(1);
    EXPECT_EQ(talon::GameObject::Find("Cargo"), nullptr) << "no barrel outlives its run";
    EXPECT_FLOAT_EQ(Config::currentScore, 3.0f);
}

}  // namespace
