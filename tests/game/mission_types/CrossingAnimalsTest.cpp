// The crossing-animal runs: the distance bands and ratings of the animal missions, the
// countdown that fails at 0 (and not once the goal is entered), each animal counted once,
// woken by the truck and drawn only within its distance.
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "engine/anim/Animation.h"
#include "game/mission_types/animals/AnimalRules.h"
#include "game/mission_types/animals/SanglierMain.h"
#include "game/mission_types/animals/SanglierOne.h"
#include "game/missions/EndMission.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

// The two star values are hit limits: no hit keeps three stars and up to three hits keep two.
constexpr int kForestRun = 7;  // type 27, 48 s, star3 0, star2 3

TEST(AnimalRulesTest, DistanceBandsRatingsCountdownAndDrawing) {
    using AnimalRules::Reaction;
    // Both limits belong to the band beyond them. At 9.9 m the animal flees, at exactly 10.0 m it
    // only threatens, and at exactly 25.0 m it no longer reacts.
    struct Band {
        float d;
        Reaction expected;
    } bands[] = {{9.9f, Reaction::Flee}, {10.0f, Reaction::Threaten}, {24.9f, Reaction::Threaten}, {25.0f, Reaction::None}};
    for (const Band& b : bands) EXPECT_EQ(AnimalRules::ReactionAt(b.d), b.expected) << b.d;

    EXPECT_EQ(AnimalRules::WolfStars(110.0f, false, 115), 3) << "110.04 s rounds to 110.0";
    // The time limit itself still counts as in time: 115.0 s earns three stars and 115.1 s drops
    // to one. The flag marks a hurt animal, which costs one star even in time.
    EXPECT_EQ(AnimalRules::WolfStars(115.0f, false, 115), 3);
    EXPECT_EQ(AnimalRules::WolfStars(115.0f, true, 115), 2);
    EXPECT_EQ(AnimalRules::WolfStars(115.1f, false, 115), 1);
    // Each limit is inclusive, so 3 hits still earn two stars and the fourth leaves one.
    struct Hits {
        float hits;
        int stars;
    } hits[] = {{0, 3}, {1, 2}, {3, 2}, {4, 1}};
    for (const Hits& h : hits) EXPECT_EQ(AnimalRules::FewerIsBetterStars(h.hits, 0, 3), h.stars) << h.hits;

    bool up = false;
    // The first call lands exactly on 0.02 - 0.02 = 0 and leaves the flag alone. The second would
    // reach -0.01, so the result is held at 0 and the flag is set.
    EXPECT_FLOAT_EQ(AnimalRules::CountDown(0.02f, 0.02f, up), 0.0f);
    EXPECT_FALSE(up) << "exactly 0 is not yet past the limit";
    EXPECT_FLOAT_EQ(AnimalRules::CountDown(0.01f, 0.02f, up), 0.0f);
    EXPECT_TRUE(up);

    // The last argument is the present state and matters only at equality: 239 m shows a hidden
    // mesh and 241 m hides a shown one.
    EXPECT_TRUE(AnimalRules::MeshShown(239.0f, 240.0f, false));
    EXPECT_FALSE(AnimalRules::MeshShown(241.0f, 240.0f, true));
    EXPECT_TRUE(AnimalRules::MeshShown(240.0f, 240.0f, true)) << "at the limit it keeps what it has";
    EXPECT_FALSE(AnimalRules::MeshShown(240.0f, 240.0f, false));
}

// A boar 30 m to the side of the player's box at z = 0, facing it, set to run 20 m.
Json Boar(const char* name, float x, bool mover = true) {
    // One parameter sets two opposite switches, so a boar either runs straight or turns in
    // circles, never both.
    Json behaviour = {{"type", "SanglierOne"}, {"ActiveDist", 40.0}, {"distMove", 20.0}, {"maxSpeed", 0.1}, {"accMove", 0.01},
                      {"distActiveMesh", 60.0}, {"typeMoveFast", mover}, {"typeTurnCircle", !mover}};
    Json clip = [](const char* n) { return Json{{"name", n}, {"tracks", Json::array()}}; }("idle1");
    Json clips = {clip, {{"name", "run"}}, {{"name", "walk"}}, {{"name", "death"}, {"wrap", "clamp"}}};
    // The yaw follows the side the boar stands on: 270 for x > 0 heads it towards -x and 90 heads
    // it towards +x, so either way it looks at x = 0.
    return {{"name", name},
            {"position", {x, 2, -50}},
            {"rotation", {0, x > 0 ? 270 : 90, 0}},
            {"components",
             {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, Box(1, 1, 1.5f), {{"type", "Animation"}, {"clips", clips}},
              behaviour}},
            {"children", {{{"name", "Model"}}}}};
}

Json ForestRun(const Json& animals) {
    Json mission = {{"name", "Mission"}, {"components", {{{"type", "SanglierMain"}}}}};
    Json gate = {{"name", "EndMission"}, {"position", {0, 2, 300}}, {"components", {Box(10, 4, 1), {{"type", "EndMission"}, {"WaitTime", 0.8}}}}};
    return {{"name", "Run"}, {"children", {mission, gate, {{"name", "Animals"}, {"children", animals}}}}};
}

class CrossingTest : public CourseTest {
protected:
    SanglierMain* Referee() const { return talon::GameObject::Find("Mission")->GetComponent<SanglierMain>(); }
    SanglierOne* Animal(const char* name) const { return root->transform()->Find(std::string("Animals/") + name)->gameObject()->GetComponent<SanglierOne>(); }
};

TEST_F(CrossingTest, TheClockFailsOnTheFirstFrameItWouldGoNegativeButNotOnceTheGoalIsEntered) {
    Play(kForestRun, ForestRun(Json::array()));
    EXPECT_EQ(Config::winScore, "48.0");
    // A frame takes 0.02 s, so the first leaves 0.01 s and the second would go below zero, which
    // is the loss.
    Referee()->mytime = 0.03f;
    Frames(1);
    EXPECT_FALSE(Lost());
    Frames(1);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(Config::winScore, "0.0");
    EXPECT_EQ(hud->failedExplication, "Time is up...");

    TearDown();
    SetUp();
    Play(kForestRun, ForestRun(Json::array()));
    MovePlayer(0.0f, 2.0f, 300.0f);  // into the goal, 0.8 s before the win is declared
    // 0.1 s is used up after five frames, long before the 0.8 s wait ends. Sixty frames make 1.2
    // s, enough for both to have happened.
    Referee()->mytime = 0.1f;
    Frames(60);
    EXPECT_EQ(Config::Step, Config::stepWinMission) << "the goal reached: the clock no longer runs out";
    EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(CrossingTest, AnAnimalWakesOnceRunsItsDistanceAndIsCountedOnceWhenHit) {
    Play(kForestRun, ForestRun({Boar("Mover", 30.0f), Boar("Turner", -30.0f, false)}));
    SanglierOne* mover = Animal("Mover");
    EXPECT_TRUE(mover->meshActive) << "hidden at creation, shown from the first step in range";
    EXPECT_TRUE(mover->isActivate) << "woken at 30 m (within 40)";
    Frames(300);
    EXPECT_FALSE(mover->isActivate) << "stopped after its 20 m";
    EXPECT_NEAR(mover->transform()->position().x, 30.0f - mover->distTotal, 0.2f) << "moved along its heading";
    EXPECT_GT(mover->distTotal, 20.0f);
    EXPECT_TRUE(Animal("Turner")->isActivate) << "a turner keeps turning";

    // The spot is read once, before any hit, so both passes aim at the same place. Going back to z
    // = -50 in between makes the second pass a new contact.
    const talon::Vector3 at = mover->transform()->position();
    for (int pass = 0; pass < 2; ++pass) {
        MovePlayer(at.x, at.y, at.z);
        MovePlayer(0.0f, 2.0f, -50.0f);
    }
    EXPECT_TRUE(mover->isDead);
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f) << "hit twice, counted once";

    // The turner stays near z = -50, so the truck is now about 450 m away, against a limit of 60.
    MovePlayer(0.0f, 2.0f, 400.0f);
    EXPECT_FALSE(Animal("Turner")->meshActive) << "out of its drawing distance";
}

}  // namespace
