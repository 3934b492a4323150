// The gate-chain referee: gates lit one at a time and passed in order, the end gate armed
// by the last one, time-trial ratings and rounding, and the speed trap's windows, signs
// and its tables that stop one gate short of the chain.
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/mission_types/checkpoint/CourseRules.h"

using course_test::CourseTest;
using course_test::GateCourse;

namespace {

// Drives a referee along a chain of gates and checks how it moves from one gate to the next.
// Play() sets up a mission and course, PassGate() takes the player through a gate, and the outcome
// is read from the referee, the HUD and Config. Time trials are rated by time and touched cones;
// speed traps compare the car's speed with a minimum and a maximum table. Those tables may be
// shorter than the chain, so several tests pass gates that have no entry in them.
constexpr int kTimeTrial = 13;  // type 5, cones, two stars within 60 s
constexpr int kSpeedTrap = 4;   // type 37

std::string SignText(talon::GameObject* root, int gate) {
    talon::Transform* t = root->transform()->Find("Gates/Trap" + std::to_string(gate) + "/Info/Speed Value");
    talon::Component* text = t ? t->gameObject()->GetComponent("TextMesh") : nullptr;
    return text ? text->type()->field("text")->get(*text).get<std::string>() : "<none>";
}

TEST_F(CourseTest, GatesAreLitOneAtATimeAndOnlyTheLitOneCounts) {
    Play(kTimeTrial, GateCourse(3));
    EXPECT_TRUE(Gate(0)->isActive);
    EXPECT_FALSE(Gate(1)->gameObject()->activeSelf()) << "idle gates are hidden";
    PassGate(1);  // hidden: nothing happens
    EXPECT_EQ(referee->currentCheck.get(), Gate(0));
    PassGate(0);
    EXPECT_FALSE(Gate(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Gate(1)->isActive);
    EXPECT_EQ(hud->radarTarget.get(), Gate(1)->transform()) << "the arrow points at the next gate";
    EXPECT_FALSE(EndLight()->isWarning) << "the end gate waits for the last gate";
    PassGate(1);
    PassGate(2);
    EXPECT_TRUE(referee->isFinnished);
    EXPECT_TRUE(EndLight()->isWarning) << "the last gate arms the end gate";
    EXPECT_EQ(hud->msgTopLeft, "Good Work !");
}

// The first gate is also the last here, so one pass has to finish the chain and arm the end gate
// together. No cone was touched and hardly any time has gone by, hence three stars.
TEST_F(CourseTest, AOneGateChainFinishesAtItsOnlyGate) {
    Play(kTimeTrial, GateCourse(1));
    PassGate(0);
    EXPECT_TRUE(referee->isFinnished);
    EXPECT_TRUE(EndLight()->isWarning);
    EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(CourseTest, GatesAreIgnoredOutOfPlayAndTheClockRunsOnlyInPlay) {
    Play(kTimeTrial, GateCourse(2));
    Config::Step = Config::stepInGameButNotReady;
    const float before = referee->mytime;
    Frames(50);
    PassGate(0);
    EXPECT_FLOAT_EQ(referee->mytime, before);
    EXPECT_EQ(referee->currentCheck.get(), Gate(0)) << "not in play: the gate does not count";
    Away();
    Config::Step = Config::stepInGame;
    Frames(50);
    // Fifty frames of 0.02 s make one second; the tolerance of 0.03 allows for one frame more or
    // less. Config::winScore follows the running clock, shown to one decimal.
    EXPECT_NEAR(referee->mytime, before + 1.0f, 0.03f);
    EXPECT_EQ(Config::winScore, talon::FormatFixed(referee->mytime, 1));
}

// Times are rounded to a tenth with halves going to the even digit: 12.25 shows as "12.2" and
// 12.75 as "12.8". Three stars need both no cones and a time within the limit, a cone in time
// leaves two, and being late gives one with or without cones.
TEST_F(CourseTest, TimeTrialRatingAndItsRoundedTime) {
    struct Case {
        const char* name;
        float time;
        int cones;
        int stars;
        const char* score;
    } cases[] = {{"untouched in time", 12.25f, 0, 3, "12.2"}, {"one cone", 12.75f, 1, 2, "12.8"},
                 {"late and untouched", 61.0f, 0, 1, "61.0"},  {"late and touched", 75.0f, 2, 1, "75.0"}};
    for (const Case& c : cases) {
        SetUp();
        Play(kTimeTrial, GateCourse(1));
        for (int i = 0; i < c.cones; ++i) referee->TouchCone();
        // The clock is set by hand after the cones and just before the last gate is validated,
        // because that call fixes both the rating and the shown time.
        referee->mytime = c.time;
        referee->validCheckPoint();
        EXPECT_EQ(Config::winNbStar, c.stars) << c.name;
        EXPECT_EQ(Config::winScore, c.score) << c.name;
        EXPECT_FLOAT_EQ(Config::currentScore, static_cast<float>(c.cones)) << c.name;
    }
}

TEST_F(CourseTest, ATimeTrialDrivenOnPastTheLastGateKeepsItsFinishTime) {
    Play(kTimeTrial, GateCourse(2));
    Frames(100);
    PassGate(0);
    Frames(100);
    PassGate(1);
    ASSERT_TRUE(referee->isFinnished);
    const float finish = referee->mytime;
    const std::string shown = Config::winScore;
    // The text is made from the time already rounded to a tenth, so the expected value has to go
    // through RoundToTenth as well; formatting alone might settle a half differently.
    EXPECT_EQ(shown, talon::FormatFixed(CourseRules::RoundToTenth(finish), 1));
    Away();
    // The clock would gain four seconds here if it were still running, which is far more than
    // rounding could hide.
    Frames(200);  // four seconds of driving about before the end gate
    MovePlayer(0.0f, 2.0f, 500.0f);
    Frames(60);  // the end gate's wait
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_FLOAT_EQ(referee->mytime, finish) << "the clock stopped at the last gate";
    EXPECT_EQ(Config::winScore, shown) << "the win dialog shows the time at the last gate";
    EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(CourseTest, SpeedWindowsIncludeTheirBoundsAndAMissFailsOnce) {
    struct Case {
        float speed;
        bool passes;
    } cases[] = {{80.0f, true}, {120.0f, true}, {100.0f, true}, {79.9f, false}, {120.1f, false}};
    for (const Case& c : cases) {
        SetUp();
        // Three gates have two table entries, as the last gate takes none. The first list holds
        // the minimums and the second the maximums, so gate 0 allows 80 to 120 with both ends
        // included.
        Play(kSpeedTrap, GateCourse(3, true, {80, 60}, {120, 90}));
        referee->carSpeed = c.speed;
        PassGate(0);
        EXPECT_EQ(referee->currentWay, c.passes ? 1 : 0) << c.speed;
        EXPECT_EQ(Lost(), !c.passes) << c.speed;
        if (!c.passes) {
            EXPECT_EQ(hud->failedExplication, "You made a mistake in speed");
            // Play is switched back on by hand and the same gate validated again at the same wrong
            // speed. The step staying at stepInGame shows that the referee remembers the miss.
            Config::Step = Config::stepInGame;
            referee->validCheckPoint();
            EXPECT_EQ(Config::Step, Config::stepInGame) << "the miss is reported once";
        }
    }
}

// A sign joins its minimum and maximum with a dash and drops needless decimals, so 42.5 keeps its
// half while 60 stays bare. There is one gauge, handed from sign to sign by changing its parent.
TEST_F(CourseTest, SpeedTrapSignsShowTheirWindowsAndGoOutWhenPassed) {
    Play(kSpeedTrap, GateCourse(3, true, {80, 42.5f}, {120, 60}));
    EXPECT_EQ(SignText(root, 0), "80-120");
    EXPECT_EQ(SignText(root, 1), "42.5-60");
    EXPECT_EQ(referee->speedBar->transform()->parent(), root->transform()->Find("Gates/Trap0/Info")) << "the gauge sits under the first sign";
    referee->carSpeed = 100.0f;
    PassGate(0);
    EXPECT_FALSE(root->transform()->Find("Gates/Trap0/Info")->gameObject()->activeSelf());
    EXPECT_EQ(referee->speedBar->transform()->parent(), root->transform()->Find("Gates/Trap1/Info")) << "and moves on to the next";
}

TEST_F(CourseTest, TheLastGateIsNeverSpeedCheckedAndThePastTheTablesFramesReadNothing) {
    Play(kSpeedTrap, GateCourse(3, true, {80, 60}, {120, 90}));
    referee->carSpeed = 100.0f;
    PassGate(0);
    // The speed has to suit the next window before that gate is passed: 70 lies within 60 to 90
    // for gate 1, though it would fail at gate 0.
    referee->carSpeed = 70.0f;
    PassGate(1);
    ASSERT_EQ(referee->currentWay, 2) << "past the second-to-last gate: no table entry left";
    // The frames before the last gate: no sign, gauge or colour to update (and no reading
    // past the tables, which the sanitizers would catch).
    referee->carSpeed = 300.0f;
    Frames(20);
    PassGate(2);
    EXPECT_FALSE(Lost()) << "the last gate finishes whatever the speed";
    EXPECT_TRUE(referee->isFinnished);
    EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(CourseTest, TablesShorterThanTheChainLeaveTheUncoveredGatesUnchecked) {
    // One window for four gates: gate 0 is checked against 80 to 120, and gates 1 and 2 have
    // followers but no entry. Passing at 10 must therefore move on, which means the table's size
    // decides, not just the place in the chain.
    Play(kSpeedTrap, GateCourse(4, true, {80}, {120}));
    referee->carSpeed = 100.0f;
    PassGate(0);
    referee->carSpeed = 10.0f;
    PassGate(1);  // has a successor but no window
    EXPECT_FALSE(Lost());
    EXPECT_EQ(referee->currentCheck.get(), Gate(2));
    Frames(5);
    PassGate(2);
    PassGate(3);
    EXPECT_TRUE(referee->isFinnished);
}

}  // namespace
