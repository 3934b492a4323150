// Clear the road on a small course: every breakable object counts once however often it is
// hit, at any game step, bursts with its effect, and the end gate rates the count.
#include <gtest/gtest.h>

#include "../CourseFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/mission_types/work/DemolitionCount.h"
#include "game/mission_types/work/DemolitionOne.h"

using course_test::Box;
using course_test::CourseTest;
using talon::Json;

namespace {

// Plays the clear-the-road mission on a generated course and checks both the live score and the
// final rating. RoadCourse lays out the objects and the end gate, Smash visits one object by its
// index, and ThroughEndGate finishes the run. The layout and the two helpers share hard-coded
// positions, so a change to one has to be made in the other.
constexpr int kClearTheRoad = 25;  // star3 9, star2 7

// `count` objects along +x, 10 m apart, then the end gate at x = 200.
Json RoadCourse(int count) {
    // Object i stands at x = 10 * (i + 1), so nine of them reach x = 90 and leave the gate at 200
    // well clear of the last.
    Json things = Json::array();
    for (int i = 0; i < count; ++i)
        things.push_back({{"name", "Thing" + std::to_string(i)},
                          {"position", {10.0f * (i + 1), 2, 0}},
                          {"components", {Box(2, 2, 2), {{"type", "DemolitionOne"}, {"balloonExplode", "mission/fx/Burst"}}}}});
    Json mission = {{"name", "Mission"}, {"components", {{{"type", "DemolitionCount"}}}}};
    Json end = {{"name", "EndMission"}, {"position", {200, 2, 0}}, {"components", {Box(4, 4, 4), {{"type", "EndMission"}}}}};
    return {{"name", "Course"}, {"children", {mission, {{"name", "Road"}, {"children", things}}, end}}};
}

class Demolition : public CourseTest {
protected:
    // Leaving again through Away lets a second Smash of the same index arrive as a new hit, which
    // the counted-once check depends on.
    void Smash(int i) {
        MovePlayer(10.0f * (i + 1), 2.0f, 0.0f);
        Away();
    }
    void ThroughEndGate() {
        MovePlayer(200.0f, 2.0f, 0.0f);
        Frames(60);  // the gate's wait before the win
    }
};

TEST_F(Demolition, EachObjectCountsOnceAndBurstsOnce) {
    Play(kClearTheRoad, RoadCourse(2));
    EXPECT_EQ(hud->msgTopLeft, "Clear the road : Remove all of the\nobjects on the road !");
    EXPECT_FLOAT_EQ(Config::currentScore, 0.0f);
    Smash(0);
    Smash(0);
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f) << "hit twice, counted once";
    auto bursts = [] {
        int n = 0;
        // The comparison adds 0 or 1, so this counts systems with live particles, not the
        // particles themselves.
        for (auto* p : talon::Engine::Get().scene().FindObjectsOfType<talon::ParticleSystem>()) n += p->particleCount() > 0;
        return n;
    };
    EXPECT_GT(bursts(), 0) << "the effect's copy is bursting";
    EXPECT_TRUE(root->transform()->Find("Road/Thing0")) << "the object itself stays";
    Config::Step = Config::stepInGameButNotReady;
    // Object 1 is still uncounted, so the score can only move from 1 to 2 if this hit is taken in
    // the not-ready step.
    Smash(1);
    EXPECT_FLOAT_EQ(Config::currentScore, 2.0f) << "a knock before the first throttle counts too";
    Config::Step = Config::stepInGame;
    // The division turns the effect's lifetime into 0.02 s frames, and ten more leave a margin for
    // the second burst, which started last.
    Frames(static_cast<int>(DemolitionOne::effectSeconds / 0.02f) + 10);
    EXPECT_EQ(bursts(), 0) << "the effect's copies are gone after their time";
}

TEST_F(Demolition, TheEndGateRatesTheCount) {
    struct Case {
        int smashed, stars;
    } cases[] = {{9, 3}, {8, 2}, {7, 2}, {6, 1}};
    for (const Case& c : cases) {
        // The framework has already run SetUp once; running it again gives each case a fresh
        // course and a zero score.
        SetUp();
        Play(kClearTheRoad, RoadCourse(9));
        for (int i = 0; i < c.smashed; ++i) Smash(i);
        ThroughEndGate();
        EXPECT_EQ(Config::Step, Config::stepWinMission) << c.smashed;
        EXPECT_EQ(Config::winNbStar, c.stars) << c.smashed << " smashed";
        EXPECT_EQ(Config::winScore, std::to_string(c.smashed));
        EXPECT_TRUE(DemolitionCount::OnMissionObject()->isFinnished);
    }
}

}  // namespace
