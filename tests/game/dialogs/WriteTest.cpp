// The mission HUD text: what the score lines say for every mission type, where each line
// sits on the fictitious screen, the pause title taking over, the failure reason under the
// title and the races' wrong-way warning.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/missions/Write.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace {

using dialogs_test::DialogWorld;

// Checks the HUD text at two levels. The score line tests call the static ScoreLinesFor with a
// mission and the scores in Config, and need no scene. The layout and wrong-way tests use the
// dialog scene: they set texts on Write, run frames, and then read the rectangles, flags and skin
// styles that the drawing pass left behind. Since those are results of drawing, a check is
// meaningful after a Frame that follows the change.
struct ScoreCase {
    const char* name;
    int type;
    // Their meaning depends on the type. For type 5, opt1 picks what counts as touched: 0 cones, 1
    // grass, 2 border, and 3 gives no second line. For type 8 they are the two distance limits,
    // and for type 19 an opt1 of 1 says wolf instead of sheep.
    float opt1, opt2;
    float score, score2;
    // Already formatted text, which the time and distance lines show as it stands: "8" appears as
    // "8 sec", not "8.0 sec".
    const char* winScore;
    bool over;  // the copter chase has ended
    const char* a;
    const char* b;
    talon::Color tintA, tintB;
};

const talon::Color W = talon::Color::white;
const talon::Color Red{0.88f, 0.0f, 0.0f, 1.0f};
// Tints of the chase's distance line. With limits of 30 and 45, a shown distance of 12 m stays
// white, 30 m is in this colour and 45.5 m in the next one.
const talon::Color Orange{0.9f, 0.46f, 0.17f, 1.0f};
const talon::Color Far{0.9f, 0.18f, 0.18f, 1.0f};

// Config is static, so the scores a case writes there are reset after it; otherwise they would
// reach the next case.
class ScoreLines : public ::testing::TestWithParam<ScoreCase> {
protected:
    void TearDown() override { Config::ResetToDefaults(); }
};

TEST_P(ScoreLines, SayWhatTheMissionTypeMeasures) {
    const ScoreCase& c = GetParam();
    OneMission mission;
    mission.Type = c.type;
    mission.opt1 = c.opt1;
    mission.opt2 = c.opt2;
    // The function gets the mission as an argument but reads the scores from Config, so these must
    // be set before the call.
    Config::currentScore = c.score;
    Config::currentScore2 = c.score2;
    Config::winScore = c.winScore;
    const Write::ScoreLines lines = Write::ScoreLinesFor(mission, c.over);
    EXPECT_EQ(lines.a, c.a);
    EXPECT_EQ(lines.b, c.b);
    EXPECT_EQ(lines.tintA, c.tintA);
    EXPECT_EQ(lines.tintB, c.tintB);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, ScoreLines,
    ::testing::Values(
        ScoreCase{"Parking", 2, 0, 0, 1, 0, "", false, "Stars collected: 1 / 2", "", W, W},
        ScoreCase{"Parcours", 22, 0, 0, 2, 0, "", false, "Stars collected: 2 / 2", "", W, W},
        ScoreCase{"Hiker", 33, 0, 0, 0, 0, "", false, "Stars collected: 0 / 2", "", W, W},
        ScoreCase{"Towing", 34, 0, 0, 1, 0, "", false, "Stars collected: 1 / 2", "", W, W},
        ScoreCase{"ConesClean", 5, 0, 0, 0, 0, "12.4", false, "Time : 12.4 sec", "Touched Cone : NO", W, W},
        ScoreCase{"ConesTouched", 5, 0, 0, 1, 0, "12.4", false, "Time : 12.4 sec", "Touched Cone : YES", W, Red},
        ScoreCase{"Grass", 5, 1, 0, 2, 0, "8", false, "Time : 8 sec", "Touched Grass : YES", W, Red},
        ScoreCase{"Border", 5, 2, 0, 0, 0, "8", false, "Time : 8 sec", "Touched Border : NO", W, W},
        ScoreCase{"CheckpointOtherOpt", 5, 3, 0, 1, 0, "8", false, "Time : 8 sec", "", W, W},
        ScoreCase{"ChaseNotStarted", 8, 30, 45, -1, 0, "0", false, "Distance : -- m", "Max Distance : -- m", W, W},
        ScoreCase{"ChaseClose", 8, 30, 45, 12.34f, 0, "12", false, "Distance : 12 m", "Max Distance : 12.3 m", W, W},
        ScoreCase{"ChaseBetween", 8, 30, 45, 31, 0, "30", false, "Distance : 30 m", "Max Distance : 31.0 m", Orange, W},
        ScoreCase{"ChaseFar", 8, 30, 45, 50, 0, "45.5", false, "Distance : 45.5 m", "Max Distance : 50.0 m", Far, W},
        ScoreCase{"ChaseOver", 8, 30, 45, 50, 0, "50.2", true, "Max Distance : 50.2 m", "", W, W},
        ScoreCase{"Wolves", 19, 1, 0, 2, 0, "", false, "Wolf hurt : 2", "", W, W},
        ScoreCase{"SheepWithDistance", 19, 0, 0, 0, 12.25f, "", false, "Sheep hurt : 0", "Distance : 12.2", W, W},
        ScoreCase{"RaceSecond", 24, 0, 0, 0, 2.7f, "", false, "Position : 2nd", "", W, W},
        ScoreCase{"RaceFirst", 24, 0, 0, 0, 1.0f, "", false, "Position : 1st", "", W, W},
        ScoreCase{"NoEscape", 25, 0, 0, 2, 0, "", false, "Gangsters Crashed: 2 / 3", "", W, W},
        ScoreCase{"Pedestrian", 27, 0, 0, 3, 0, "41", false, "Timeleft : 41 sec", "Animals down : 3", W, W},
        ScoreCase{"Dodge", 29, 0, 0, 1, 0, "", false, "Collision Cars : 1", "", W, W},
        ScoreCase{"Demolition", 30, 0, 0, 4, 0, "", false, "Exploded things : 4 / 9", "", W, W},
        ScoreCase{"Rescue", 31, 0, 0, 120.5f, 0, "33", false, "Timeleft : 33 sec", "Car Accident : 120.5 m", W, W},
        ScoreCase{"RadarHealth", 32, 0, 0, 0, 12.5f, "20.1", false, "Time : 20.1 sec", "Car Health: 87.5%", W, W},
        ScoreCase{"Cargo", 35, 0, 0, 3, 0, "", false, "Whole Cargo: 3 / 3", "", W, W},
        ScoreCase{"SpeedTrap", 37, 0, 0, 0, 0, "51.3", false, "Time : 51.3 sec", "", W, W},
        ScoreCase{"FreeFlight", 0, 0, 0, 5, 5, "1", false, "", "", W, W},
        ScoreCase{"Survive", 28, 0, 0, 5, 5, "1", false, "", "", W, W}),
    [](const auto& info) { return std::string(info.param.name); });

// A score2 of 0 means there is no distance, so the line is empty rather than "0.0"; 3.04 gives
// 3.0. A plain TEST has no TearDown, hence the reset on its last line.
TEST(ScoreLinesDistance, TheSheepDistanceLineShowsOnlyWhileThereIsADistance) {
    OneMission sheep;
    sheep.Type = Config::typeBirds;
    Config::currentScore2 = 0.0f;
    EXPECT_EQ(Write::ScoreLinesFor(sheep, false).b, "");
    Config::currentScore2 = 3.04f;
    EXPECT_EQ(Write::ScoreLinesFor(sheep, false).b, "Distance : 3.0");
    Config::ResetToDefaults();
}

// ---- layout ---------------------------------------------------------------------------------

class WriteLayout : public DialogWorld {
protected:
    // The base runs first because it resets Config, which would undo the two settings made after
    // it.
    void SetUp() override {
        DialogWorld::SetUp();
        Config::showGUI = true;
        Config::Step = Config::stepInGame;
    }
    // Refers to the style inside the shared skin, which drawing changes. Font size, padding and
    // colour are therefore those of the last pass, and CalcSize measures with them.
    const talon::GUIStyle& Style(const char* name) { return Config::guiskin->GetStyle(name); }
};

TEST_F(WriteLayout, TheTopLineIsRightAlignedTwelveUnitsDownWithTheArrowToItsLeft) {
    talon::GameObject::Create("Beacon");
    // The 2 selects the colour checked below as colorVert, and the last argument asks for the
    // arrow.
    write->ecrireTopLeft("Go to the checkpoint", 2, true);
    Frame();
    const talon::Rect top = write->labelRectTopLeft;
    EXPECT_FLOAT_EQ(top.xMax(), 800.0f);
    EXPECT_FLOAT_EQ(top.y, 12.0f);
    EXPECT_EQ(Style("GameLabelTopLeft").fontSize, 19);
    EXPECT_EQ(Style("GameLabelTopLeft").padding.right, 10);
    EXPECT_EQ(Style("GameLabelTopLeft").normal.textColor, write->colorVert);
    const talon::Vector2 text = Style("GameLabelTopLeft").CalcSize("Go to the checkpoint");
    // CalcSize already contains the right padding of 10, so the 10 added here is the second
    // margin.
    EXPECT_FLOAT_EQ(top.width, text.x + 10.0f) << "text, its right margin and one more margin";
    EXPECT_FLOAT_EQ(top.height, text.y + 4.0f);
    // The arrow is 54 wide but moved left by 48.6, so it overlaps the start of the line by 5.4.
    EXPECT_FLOAT_EQ(write->radarRectTopLeft.x, top.x - 0.9f * 54.0f);
    EXPECT_FLOAT_EQ(write->radarRectTopLeft.width, 54.0f);
}

TEST_F(WriteLayout, ScoreLinesSitSixUnitsUnderTheTopLineAndTheSecondUnderTheFirst) {
    Config::MissionStep = Config::mstepInGame;
    PlayMission(13);  // time trial: time and cones
    Config::winScore = "12.5";
    Config::currentScore = 1.0f;
    Frame();
    // No top line laid out yet: its rectangle is empty, so the score starts 6 units down.
    EXPECT_FLOAT_EQ(write->labelRectLeft.y, 6.0f + write->labelRectLeft.height + 1.0f)
        << "the rectangle ends the pass moved down to the second line";
    write->ecrireTopLeft("Go", 0, false);
    Frame();
    const talon::Rect top = write->labelRectTopLeft;
    const talon::Rect second = write->labelRectLeft;
    // The rectangle holds the second line by now. Taking off one line height and the gap of 1
    // gives back where the first line started.
    const float firstY = second.y - second.height - 1.0f;
    EXPECT_FLOAT_EQ(firstY, top.yMax() + 6.0f);
    EXPECT_FLOAT_EQ(second.xMax(), 800.0f);
    EXPECT_EQ(Style("GameLabelLeft").fontSize, 15);
    EXPECT_EQ(Style("GameLabelLeft2").fontSize, 13);
    EXPECT_EQ(Style("GameLabelLeft2").normal.textColor, write->colorRouge) << "a touched cone is red";
    // The wider of the two lines sets the width: "Touched Cone : YES" in the small style
    // is narrower than "Time : 12.5 sec" in the large one, or the other way round.
    const float a = Style("GameLabelLeft").CalcSize("Time : 12.5 sec").x;
    const float b = Style("GameLabelLeft2").CalcSize("Touched Cone : YES").x;
    EXPECT_FLOAT_EQ(second.width, std::max(a, b) + 10.0f);
}

TEST_F(WriteLayout, OnAFullHdScreenEverythingScalesWithTheWidthRatio) {
    talon::Screen::width = 1920;
    talon::Screen::height = 1080;
    // 1920 / 800 = 2.4. The test sets the ratios itself, and the expected margins, fonts and
    // offsets below are the 800-wide values times this number.
    Config::WidthRatio = Config::HeightRatio = 2.4f;
    write->ecrireTopLeft("Go", 0, false);
    write->ecrireLimit(true, "Need gas !");
    Frame();
    EXPECT_EQ(Style("GameLabelTopLeft").fontSize, 46) << "19 x 2.4 = 45.6";
    EXPECT_EQ(Style("GameLabelTopLeft").padding.right, 24);
    // 32 x 2.4 = 76.8, which rounds to 77.
    EXPECT_EQ(Style("GameLabelLimit").fontSize, talon::RoundToInt(32 * 2.4f));
    EXPECT_FLOAT_EQ(write->labelRectTopLeft.xMax(), 1920.0f);
    EXPECT_FLOAT_EQ(write->labelRectTopLeft.y, 12.0f * 2.4f);
}

TEST_F(WriteLayout, ThePauseTitleNamesTheMissionAndHidesEverythingElseUntilResumed) {
    Config::MissionStep = Config::mstepInGame;
    PlayMission(7);
    write->ecrireTopLeft("Reach the goal", 0, false);
    write->ecrireLimit(true, "Careful");
    // The title is laid over texts that stay set: after clearPause the top line comes back without
    // being written again.
    write->ecrirePause();
    Frame();
    EXPECT_EQ(Write::PauseTitle(), "Pause : Mission 7");
    // The title borrows the top line's style at size 22, so each pass has to set the size anew;
    // the 19 after resuming checks that.
    EXPECT_EQ(Style("GameLabelTopLeft").fontSize, 22);
    EXPECT_FLOAT_EQ(write->labelRectPause.xMax(), 800.0f);
    EXPECT_FLOAT_EQ(write->labelRectPause.width, Style("GameLabelTopLeft").CalcSize("Pause : Mission 7").x + 10.0f);
    EXPECT_FALSE(write->initLabelTopLeft) << "the top line is not even laid out while paused";
    write->clearPause();
    Frame();
    EXPECT_TRUE(write->initLabelTopLeft);
    EXPECT_EQ(Style("GameLabelTopLeft").fontSize, 19);
    // Outside a mission the title drops the number, although Config::nbMission still holds 7.
    Config::MissionStep = Config::mstepNone;
    EXPECT_EQ(Write::PauseTitle(), "Pause");
}

TEST_F(WriteLayout, AFailureReasonGoesUnderTheTitleOnceAndIsForgottenAtClear) {
    // The reason is set before the message, because ecrireMission builds the combined text at the
    // moment it is called. The second argument marks a failure and gives the red colour.
    write->hasFailedExplication = true;
    write->failedExplication = "You touched a cone";
    write->ecrireMission("Mission  Failed", true);
    EXPECT_EQ(write->msgMission, "Mission  Failed\nYou touched a cone");
    EXPECT_EQ(write->colorMission, write->colorRouge);
    Frame();
    EXPECT_EQ(Style("GameLabelTopLeft").fontSize, 30);
    EXPECT_GT(write->labelRectMission.height, 2.0f * 30.0f) << "two lines";
    // Without this the old reason would still be pending when the next message is written.
    write->Clear();
    write->ecrireMission("Mission  Completed !", false);
    EXPECT_EQ(write->msgMission, "Mission  Completed !");
    EXPECT_EQ(write->colorMission, talon::Color::white);
}

TEST_F(WriteLayout, ScoreLinesNeedARunningMissionAndTheHudShown) {
    PlayMission(25);
    Config::currentScore = 3.0f;
    for (auto [missionStep, showGui, drawn] : {std::tuple{Config::mstepInGame, true, true},
                                              std::tuple{Config::mstepInGame, false, false},
                                              std::tuple{Config::mstepEnd, true, false},
                                              std::tuple{Config::mstepNone, true, false}}) {
        // Emptied by hand in each pass, because a frame that draws no score lines would leave the
        // rectangle of an earlier pass. A width above 0 then proves that this frame drew them.
        write->labelRectLeft = talon::Rect();
        Config::MissionStep = missionStep;
        Config::showGUI = showGui;
        Frame();
        EXPECT_EQ(write->labelRectLeft.width > 0.0f, drawn) << missionStep << " " << showGui;
    }
}

// ---- the wrong-way warning ------------------------------------------------------------------

class WrongWay : public WriteLayout {
protected:
    void SetUp() override {
        WriteLayout::SetUp();
        PlayMission(6);  // the race
        Config::MissionStep = Config::mstepInGame;
        talon::GameObject* player = talon::GameObject::Create("Player");
        // The radar measures from this transform, which stays at its initial place and rotation.
        // The beacon on the negative z axis is therefore behind the player and on the positive one
        // ahead.
        write->radarFrom = player->transform();
        beacon = talon::GameObject::Create("Beacon");
        write->ecrireTopLeft("Checkpoint 1/8", 0, true);
    }
    void TargetBehind() { beacon->transform()->setPosition({0.0f, 0.0f, -100.0f}); }
    void TargetAhead() { beacon->transform()->setPosition({0.0f, 0.0f, 100.0f}); }
    talon::GameObject* beacon = nullptr;
};

TEST_F(WrongWay, ShowsAfterTwoSecondsTheWrongWayAndClearsAtOneAndAHalfTimesTheSpeed) {
    TargetBehind();
    // 1.9 s and then 2.1 s of driving away bracket the two-second limit.
    RunSeconds(1.9f);
    EXPECT_FALSE(write->labelLimit);
    RunSeconds(0.2f);
    EXPECT_TRUE(write->labelLimit);
    EXPECT_EQ(write->msgLimit, "!! Wrong Way !!");
    // The counter stands near 2.0 although 2.1 s have passed, so it stops growing once the warning
    // is up.
    const float counted = write->beginCountAlert;
    EXPECT_NEAR(counted, 2.0f, 0.05f);
    TargetAhead();
    // Driving the right way takes the counter down at 1.5 times real time: 2.0 / 1.5 = 1.33 s. The
    // warning is still there at about 1.23 s and gone at 1.43 s.
    RunSeconds(counted / 1.5f - 0.1f);
    EXPECT_TRUE(write->labelLimit) << "still running down";
    RunSeconds(0.2f);
    EXPECT_FALSE(write->labelLimit);
}

TEST_F(WrongWay, CountsOnlyWhileDrivingAndOnlyInRaces) {
    TargetBehind();
    Config::Step = Config::stepInGameButNotReady;
    // Three seconds are well past the limit of two, so a counter left at 0 means that it did not
    // run at all.
    RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(write->beginCountAlert, 0.0f) << "not before the first throttle";
    Config::Step = Config::stepInGame;
    PlayMission(13);
    write->ecrireTopLeft("Checkpoint", 0, true);
    RunSeconds(3.0f);
    EXPECT_FALSE(write->labelLimit) << "a time trial has no wrong way";
}

TEST_F(WrongWay, ALeftoverWarningDoesNotGreetTheNextRace) {
    TargetBehind();
    RunSeconds(2.5f);
    // Fatal, because without a raised warning the rest of the test would prove nothing.
    ASSERT_TRUE(write->activeAlert);
    write->Clear();
    write->ecrireTopLeft("Checkpoint 1/8", 0, true);
    TargetAhead();
    // A single frame is the point: a counter left from the old race would need more than a second
    // to run down, so the warning would still be visible here.
    Frame();
    EXPECT_FALSE(write->labelLimit);
}

}  // namespace
